/*
 * Turns the hero's contact with a probe into a store prompt, and a button press into an open store
 * screen. Update handles the press before it refreshes playerNear, so a press counts from the
 * frame after contact begins. storeIsOpen follows the OnShowStore and OnHideStore callbacks, not
 * the press itself, and blocks presses in between. On Android the same changes also drive the
 * touch layout.
 */
#include "Scripts/Store/MerchantController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/TagId.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/UI/StoreScreen.h"

ENGINE_REGISTER_COMPONENT(MerchantController, "MerchantController")

bool MerchantController::OnPhone() {
    // Without a GameManager the answer is false, so the desktop input applies.
    const GameManager* manager = GameManager::instance();
    return manager && manager->GetPlatformId() == PlatformId::Android;
}

void MerchantController::Awake() {
    if (!playerChecker) playerChecker = GetComponentInChildren<LayerChecker>(true);
}

void MerchantController::Update() {
    HandleOpenStore();
    LayerChecker* probe = playerChecker.get();
    const bool touching = probe && probe->IsTouching(TagId::Player);
    // Acts only on a change, so the touch layout is told once per arrival and once per departure.
    // A missing probe counts as not touching.
    if (touching && !playerNear) {
        playerNear = true;
        if (OnPhone())
            if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->ShowStore();
    } else if (!touching && playerNear) {
        if (OnPhone())
            if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->HideStore();
        playerNear = false;
    }
}

void MerchantController::HandleOpenStore() {
    if (!playerNear || storeIsOpen) return;
    // Not while the floor is loading, the hero is dead or a door is taking him.
    const GameManager* manager = GameManager::instance();
    if (!manager || !manager->InGame()) return;
    const engine::Input& input = world().GetSystem<engine::Input>();
    // The phone reads the button's held state, so storeIsOpen is what keeps a long press from
    // calling ShowScreen again.
    storeButtonPressed = OnPhone() ? input.GetButton("StoreButton") : input.GetButtonDown("Jump");
    if (storeButtonPressed)
        if (StoreScreen* store = StoreScreen::instance()) store->ShowScreen();
}

void MerchantController::OnShowStore() {
    storeIsOpen = true;
    if (OnPhone())
        if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->HideControls();
}

void MerchantController::OnHideStore() {
    // Cleared before the phone-only part, since HandleOpenStore refuses on the desktop too while
    // it is set.
    storeIsOpen = false;
    if (!OnPhone()) return;
    // The layout comes back as authored, with its store button hidden; the hero still
    // standing here needs it to shop again without walking off first.
    if (JoysticksUIController* controls = JoysticksUIController::instance()) {
        controls->ShowControls();
        if (playerNear) controls->ShowStore();
    }
}

void MerchantController::Fields(engine::FieldVisitor& f) {
    f("playerChecker", playerChecker);
    f("storeIsOpen", storeIsOpen);
    f("playerNear", playerNear);
    f("storeButtonPressed", storeButtonPressed);
}
