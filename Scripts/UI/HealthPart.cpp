/*
 * Switches one heart's image between its full and empty sprites and remembers which state was
 * asked for last.
 */
#include "Scripts/UI/HealthPart.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Image.h"

ENGINE_REGISTER_COMPONENT(HealthPart, "HealthPart")

void HealthPart::ShowHealth(bool has) {
    // Stored even when the object has no Image to change.
    has_ = has;
    if (engine::Image* image = GetComponent<engine::Image>())
        image->SetSprite((has ? hasHealthSprite : hasNotHealthSprite).sprite());
}

void HealthPart::Fields(engine::FieldVisitor& f) {
    f("hasHealthSprite", hasHealthSprite);
    f("hasNotHealthSprite", hasNotHealthSprite);
}
