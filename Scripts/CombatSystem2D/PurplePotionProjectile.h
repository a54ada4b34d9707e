#pragma once
// A purple potion: on its first target its art goes and a row of explosions
// runs away from the thrower, one every 0.2 seconds, `delta` apart.
#include <vector>

#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

class PurplePotionProjectile : public PorjectileGameObject {
public:
    float delta = 0;  // world units between explosions
    std::vector<engine::TemplateRef> explosions;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnCollision(engine::Object& other) override;
};
