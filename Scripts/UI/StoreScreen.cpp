/*
 * Shows the repository's dragons one at a time and lets the hero buy or select the one on view.
 * UpdateDragonInfo turns currentDragonIndex into the name, price, preview, buttons,
 * currentDragonObject and canBuy; browsing, buying and selecting all end by calling it, and the
 * buy and select actions rely on what it stored. Purchases and the chosen companion go through
 * SaveSystem. storeIsActive is set after the fade-in and closing_ by the first close, and Cancel
 * works only between the two. Opening, buying and closing are announced to the
 * IStoreScreenReporter objects in the world.
 */
#include "Scripts/UI/StoreScreen.h"

#include <cstdlib>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/Localization.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/Store/DragonObject.h"
#include "Scripts/Store/DragonRepository.h"
#include "Scripts/Store/IStoreScreenReporter.h"

ENGINE_REGISTER_COMPONENT(StoreScreen, "StoreScreen")
ENGINE_REGISTER_METHOD(StoreScreen, "NextDragon", &StoreScreen::NextDragon)
ENGINE_REGISTER_METHOD(StoreScreen, "PrevDragon", &StoreScreen::PrevDragon)
ENGINE_REGISTER_METHOD(StoreScreen, "BuyDragon", &StoreScreen::BuyDragon)
ENGINE_REGISTER_METHOD(StoreScreen, "SelectDragon", &StoreScreen::SelectDragon)
ENGINE_REGISTER_METHOD(StoreScreen, "HideScreen", &StoreScreen::HideScreen)

engine::Handle<StoreScreen> StoreScreen::_instance;

namespace {
// Pause between a purchase and the return of the buttons, giving the hatching animation time to
// play.
constexpr float kHatchSeconds = 1.2f;
// Grey marks the select button of the current companion and white that of another bought dragon;
// the buy button is green when the gold suffices and red when it does not.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

// A handle that is unset or whose object is gone is passed over, so a layout may lack any of these
// parts.
void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->SetActive(shown);
}
}  // namespace

StoreScreen* StoreScreen::instance() { return game::FindOrCreateSingleton(_instance, "UI/Screens/StoreScreen"); }

std::string StoreScreen::FormatPrice(int price, const std::string& language) {
    const bool comma = language == "Spanish";  // 1.000,00
    const char group = comma ? '.' : ',';
    const char decimal = comma ? ',' : '.';
    // Widened before abs because the lowest int has no positive counterpart in int. The sign is
    // put back at the end.
    std::string digits = std::to_string(std::abs(static_cast<long long>(price)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in front of a digit when the digits still to come, this one included,
        // are a multiple of 3. For 1234567 that is at i = 1 and i = 4, giving 1,234,567; i > 0
        // keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    // Prices are whole numbers, so the decimals are fixed: -1500 in English gives -1,500.00.
    return (price < 0 ? "-" : "") + out + decimal + "00";
}

void StoreScreen::Awake() {
    // A surplus copy removes itself before it touches the canvas or the dragon list.
    if (StoreScreen* known = _instance.get(); known && known != this) {
        world().Destroy(&gameObject());
        return;
    }
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera()) {
        // The sorting layer is set along with the camera; a canvas that already has a camera keeps
        // both settings.
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("UI");
    }
    // The list is rebuilt from the repository in the order GetDragons gives, replacing whatever it
    // held, and currentDragonIndex counts in that order.
    dragonsStore.clear();
    if (DragonRepository* repository = DragonRepository::instance())
        for (DragonObject* dragon : repository->GetDragons()) dragonsStore.emplace_back(dragon);
    // Comes after the list is filled, so the first dragon is in place before the screen fades in.
    UpdateDragonInfo();
}

int StoreScreen::playerCoins() const {
    const PlayerController* hero = PlayerController::instance();
    return hero ? hero->gold() : 0;
}

void StoreScreen::Play(const engine::AudioClipRef& clip) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clip);
}

void StoreScreen::ShowScreen() {
    if (storeIsActive) return;
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();
    StartRoutine(_ShowScreen());
}

engine::Routine StoreScreen::_ShowScreen() {
    // Listeners hear of the opening before the fade begins, not once the store is usable.
    ReportShowScreen();
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
    // From here Cancel closes the store; Update ignores it during the fade-in.
    storeIsActive = true;
    FocusChoice();
}

// The keyboard and pad start on the dragon's own button.
void StoreScreen::FocusChoice() {
    engine::Object* choice = nullptr;
    // UpdateDragonInfo shows either the buy or the select button, so the visible one is the action
    // open for this dragon. With neither visible the focus stays where it is.
    if (engine::Object* buy = buyButton.get(); buy && buy->activeInHierarchy())
        choice = buy;
    else if (engine::Object* select = selectButton.get(); select && select->activeInHierarchy())
        choice = select;
    if (!choice) return;
    if (auto* button = choice->GetComponent<engine::Button>()) world().GetSystem<engine::UISystem>().SetFocus(button);
}

void StoreScreen::NextDragon() {
    if (dragonsStore.empty()) return;  // nothing to wrap around
    // Wraps at the end: with 3 dragons, index 2 goes to (2 + 1) % 3 = 0.
    currentDragonIndex = (currentDragonIndex + 1) % static_cast<int>(dragonsStore.size());
    Play(buttonSfx);
    UpdateDragonInfo();
}

void StoreScreen::PrevDragon() {
    if (dragonsStore.empty()) return;
    // The step below 0 is handled apart because -1 % 3 is -1 in C++, not 2. With 3 dragons, index
    // 0 goes to 2.
    currentDragonIndex =
        currentDragonIndex - 1 < 0 ? static_cast<int>(dragonsStore.size()) - 1 : currentDragonIndex - 1;
    Play(buttonSfx);
    UpdateDragonInfo();
}

void StoreScreen::BuyDragon() {
    // canBuy holds the price check made when the dragon was last displayed. A dragon that costs
    // too much gets the error sound and nothing is saved.
    if (!canBuy || !currentDragonObject) {
        Play(errSfx);
        return;
    }
    Play(buySfx);
    StartRoutine(_BuyDragon());
}

engine::Routine StoreScreen::_BuyDragon() {
    DragonObject* dragon = currentDragonObject.get();
    SaveSystem* save = SaveSystem::instance();
    if (!dragon || !save) co_return;
    // The gold in hand, collected since the last floor change included, is what pays.
    save->SaveGold(playerCoins());
    // Has to follow SaveGold, or the purchase would be settled against an older amount.
    save->SaveUnlockDragon(*dragon);
    ReportBuy();
    // Clips are played by name on the preview. A dragon without a hatching clip is bought all the
    // same, and the wait below still runs.
    if (engine::Animator* preview = dragonAnimator.get(); preview && dragon->bornDragon.clip())
        preview->Play(dragon->bornDragon.clip()->name());
    // Both buttons go once the purchase is saved; UpdateDragonInfo brings back the fitting one
    // after the wait.
    SetShown(buyButton, false);
    SetShown(selectButton, false);
    co_await engine::Wait(kHatchSeconds);
    // Works from the index as it is now, so if the player has browsed on during the wait, the
    // dragon on view is refreshed and not the one bought.
    UpdateDragonInfo();
    FocusChoice();
}

void StoreScreen::SelectDragon() {
    DragonObject* dragon = currentDragonObject.get();
    // A dragon still in its egg cannot become the companion.
    if (!dragon || !dragon->IsUnlocked()) return;
    Play(selectSfx);
    if (SaveSystem* save = SaveSystem::instance()) save->SaveCurrentDragon(dragon->dragonId);
    // Repaints after the save, so that the button turns grey and reads "Selected".
    UpdateDragonInfo();
}

void StoreScreen::HideScreen() {
    if (closing_) return;  // the close button and Escape in one frame close once
    closing_ = true;
    Play(buttonSfx);
    // Listeners are told before the fade-out, while this object still exists.
    ReportHideScreen();
    StartRoutine(_HideScreen());
}

engine::Routine StoreScreen::_HideScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    // Ends the visit; index, flags and list go with the object.
    world().Destroy(&gameObject());
}

void StoreScreen::Update() {
    // Escape, or the pad's back button, closes the store like its close button.
    if (!storeIsActive || closing_) return;
    if (world().GetSystem<engine::Input>().GetButtonDown("Cancel")) HideScreen();
}

void StoreScreen::ReportShowScreen() {
    // The world is searched at each report, so listeners need not register and one created after
    // the store opened is still reached.
    for (IStoreScreenReporter* listener : world().FindAll<IStoreScreenReporter>()) listener->OnShowStore();
}

void StoreScreen::ReportBuy() {
    for (IStoreScreenReporter* listener : world().FindAll<IStoreScreenReporter>()) listener->OnBuy();
}

void StoreScreen::ReportHideScreen() {
    for (IStoreScreenReporter* listener : world().FindAll<IStoreScreenReporter>()) listener->OnHideStore();
}

void StoreScreen::UpdateDragonInfo() {
    // An empty store ends here, since index 0 is not below size 0, and the display is left as it
    // was.
    if (currentDragonIndex >= static_cast<int>(dragonsStore.size())) return;
    DragonObject* dragon = dragonsStore[static_cast<std::size_t>(currentDragonIndex)].get();
    if (!dragon) return;
    // BuyDragon and SelectDragon act on this handle, so it has to change together with what is
    // shown.
    currentDragonObject = dragon;
    if (engine::Text* name = dragonNameText.get()) name->SetText(DragonIdName(dragon->dragonId));
    engine::Animator* preview = dragonAnimator.get();
    // Set before any clip is played, because playPreview names a clip that the dragon's own
    // controller must know.
    if (preview && dragon->animator) preview->SetController(dragon->animator.controller());
    if (engine::Text* cost = dragonCostText.get())
        cost->SetText(FormatPrice(dragon->dragonCost, world().GetSystem<engine::Localization>().language()));

    DragonRepository* repository = DragonRepository::instance();
    const DragonObject* current = repository ? repository->LoadCurrentDragon() : nullptr;
    // Does nothing without an animator or a clip; the rest of the display does not depend on the
    // preview.
    auto playPreview = [&](const engine::AnimationClipRef& clip) {
        if (preview && clip.clip()) preview->Play(clip.clip()->name());
    };
    if (dragon->IsUnlocked()) {
        SetShown(selectButton, true);
        // Compared by address, so LoadCurrentDragon has to return the same object that GetDragons
        // listed. With no current dragon the result is false.
        const bool selected = current == dragon;
        if (engine::Image* image = selectButtonImage.get()) image->SetColor(selected ? kGrey : kWhite);
        if (engine::Text* text = selectButtonText.get()) text->SetText(selected ? "Selected" : "Select");
        SetShown(costInfoContainer, false);
        playPreview(dragon->idleDragon);
        SetShown(buyButton, false);
    } else {
        SetShown(buyButton, true);
        SetShown(selectButton, false);
        // Exactly enough gold will do: 500 coins buy a dragon costing 500. Worked out again each
        // time a locked dragon is displayed.
        canBuy = playerCoins() >= dragon->dragonCost;
        if (engine::Image* image = buyButtonImage.get()) image->SetColor(canBuy ? kGreen : kRed);
        SetShown(costInfoContainer, true);
        playPreview(dragon->idleEgg);
    }
}

// closing_ is not listed, so each copy of the screen starts out open to closing.
void StoreScreen::Fields(engine::FieldVisitor& f) {
    f("currentDragonIndex", currentDragonIndex);
    f("currentDragonObject", currentDragonObject);
    f("dragonsStore", dragonsStore);
    f("buyButtonImage", buyButtonImage);
    f("selectButtonImage", selectButtonImage);
    f("selectButtonText", selectButtonText);
    f("buyButton", buyButton);
    f("selectButton", selectButton);
    f("dragonAnimator", dragonAnimator);
    f("dragonNameText", dragonNameText);
    f("dragonCostText", dragonCostText);
    f("costInfoContainer", costInfoContainer);
    f("canBuy", canBuy);
    f("storeIsActive", storeIsActive);
    f("canvasFadeEffect", canvasFadeEffect);
    f("buttonSfx", buttonSfx);
    f("buySfx", buySfx);
    f("errSfx", errSfx);
    f("selectSfx", selectSfx);
}
