/*
 * Swaps one image between two sprites: PutBar and RemoveBar record the state and hand the matching
 * sprite to Show.
 */
#include "Scripts/UI/BarFragment.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Image.h"

ENGINE_REGISTER_COMPONENT(BarFragment, "BarFragment")

void BarFragment::Awake() {
    if (!healthImage) healthImage = GetComponent<engine::Image>();
}

void BarFragment::PutBar() {
    full_ = true;
    Show(hasBar);
}

void BarFragment::RemoveBar() {
    full_ = false;
    Show(hasNotBar);
}

void BarFragment::Show(const engine::SpriteRef& sprite) {
    // Looked up again so that a call arriving before Awake still finds the image; without one,
    // only full_ changes.
    if (!healthImage) healthImage = GetComponent<engine::Image>();
    if (engine::Image* image = healthImage.get()) image->SetSprite(sprite.sprite());
}

void BarFragment::Fields(engine::FieldVisitor& f) {
    f("healthImage", healthImage);
    f("hasBar", hasBar);
    f("hasNotBar", hasNotBar);
}
