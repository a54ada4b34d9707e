/*
 * Keeps one on-screen control layout alive across scene loads and swaps it between the play
 * buttons and a store button. instance() returns the registered layout or obtains one; Awake
 * registers the object, makes sure it has controls beneath it and then looks the buttons up by
 * name. ShowStore and HideStore switch the two groups in opposite directions. HideControls
 * destroys the whole layout, so the next instance() call has to obtain another.
 */
#include "Scripts/Hero/JoysticksUIController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/TouchControls.h"
#include "Scripts/Game/PersistentSingleton.h"

ENGINE_REGISTER_COMPONENT(JoysticksUIController, "JoysticksUIController")

engine::Handle<JoysticksUIController> JoysticksUIController::_instance;

JoysticksUIController* JoysticksUIController::instance() {
    JoysticksUIController* known = _instance.get();
    if (known && !known->gameObject().markedForRemoval()) return known;
    // A layout hidden this frame is as good as gone: showing the controls again must not get it back.
    _instance.Reset();
    known = game::FindOrCreateSingleton(_instance, "UI/Screens/Joysticks");
    // Only a layout at the root is moved to the origin; one under a parent keeps its place.
    if (known && !known->gameObject().parent()) known->transform().SetPosition({0, 0, 0});
    return known;
}

void JoysticksUIController::Awake() {
    JoysticksUIController* known = _instance.get();
    if (known && known != this && !known->gameObject().markedForRemoval()) {
        // A scene brought its own copy: the layout already shown stays.
        world().Destroy(&gameObject());
        // Leaving here keeps the duplicate from replacing _instance and from being carried across
        // scene loads.
        return;
    }
    _instance = this;
    world().DontDestroyOnLoad(&gameObject());
    // A template without its own layout gets the engine's stock one below it.
    if (!GetComponentInChildren<engine::TouchControls>(true)) {
        engine::TouchControls* stock = engine::TouchControls::Create(world(), true, "TouchControls");
        stock->gameObject().SetParent(&gameObject(), false);
    }
    // Must come after the stock layout is parented, since the lookup searches below this object.
    FindControls();
}

void JoysticksUIController::FindControls() {
    auto named = [this](const char* name) -> engine::Object* {
        engine::TouchControls* controls = GetComponentInChildren<engine::TouchControls>(true);
        if (!controls) return nullptr;
        // Only direct children are compared, so a button nested deeper is not found.
        for (engine::Transform* child : controls->transform().children())
            if (child->gameObject().name() == name) return &child->gameObject();
        return nullptr;
    };
    // A list already filled in is kept as it is; when it is empty, names that are not found are
    // skipped.
    if (buttonsGame.empty())
        for (const char* name : {"DPad", "Jump", "Attack", "PowerUp"})
            if (engine::Object* o = named(name)) buttonsGame.emplace_back(o);
    if (!buttonStore) buttonStore = named("StoreButton");
}

void JoysticksUIController::ShowStore() {
    for (auto& button : buttonsGame)
        if (engine::Object* o = button.get()) o->SetActive(false);
    if (engine::Object* store = buttonStore.get()) store->SetActive(true);
}

void JoysticksUIController::HideStore() {
    for (auto& button : buttonsGame)
        if (engine::Object* o = button.get()) o->SetActive(true);
    if (engine::Object* store = buttonStore.get()) store->SetActive(false);
}

void JoysticksUIController::HideControls() { world().Destroy(&gameObject()); }

void JoysticksUIController::Fields(engine::FieldVisitor& f) {
    f("buttonsGame", buttonsGame);
    f("buttonStore", buttonStore);
}
