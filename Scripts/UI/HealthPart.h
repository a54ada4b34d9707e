#pragma once
// A heart of the older HUD (HUDController): shown on the image of its own object.
#include "Engine/Core/Component.h"
#include "Engine/Render/SpriteRef.h"

class HealthPart : public engine::Component {
public:
    engine::SpriteRef hasHealthSprite;
    engine::SpriteRef hasNotHealthSprite;

    void ShowHealth(bool has);
    bool showsHealth() const { return has_; }

    void Fields(engine::FieldVisitor& f) override;

private:
    bool has_ = true;
};
