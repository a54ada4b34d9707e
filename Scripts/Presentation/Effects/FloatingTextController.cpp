/*
 * Moves the text along its up axis every frame, scaled by frame time, until the destruction
 * scheduled in Awake takes the whole object. The delay is read in Awake, so changing it later has
 * no effect.
 */
#include "Scripts/Presentation/Effects/FloatingTextController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Text.h"

ENGINE_REGISTER_COMPONENT(FloatingTextController, "FloatingTextController")

void FloatingTextController::Awake() { world().Destroy(&gameObject(), destroyDelay); }

void FloatingTextController::Update() { transform().Translate(transform().up() * (speed * world().time().deltaTime)); }

void FloatingTextController::UpdateText(const std::string& text) {
    // Without a label the new text is dropped silently.
    if (engine::Text* label = floatingText.get()) label->SetText(text);
}

void FloatingTextController::Fields(engine::FieldVisitor& f) {
    f("speed", speed);
    f("destroyDelay", destroyDelay);
    f("floatingText", floatingText);
}
