#include "Scripts/World/Background.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/PersistentSingleton.h"

ENGINE_REGISTER_COMPONENT(Background, "Background")

engine::Handle<Background> Background::_instance;

Background* Background::instance() { return game::FindOrCreateSingleton(_instance, "Game/Background"); }

// Only the registered one is asked, never the template: at creation a copy must not be made.
void Background::Awake() {
    Background* known = _instance.get();
    if (!known) {
        _instance = this;
        world().DontDestroyOnLoad(&gameObject());
    } else if (known != this) {
        world().Destroy(&gameObject());
    }
}

void Background::Fields(engine::FieldVisitor& f) { f("currentMusic", currentMusic); }
