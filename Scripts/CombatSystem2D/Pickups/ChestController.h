#pragma once
// A chest: the first hit of any strength opens it for good and spills its
// rewards all at once; it then wears the tag "InactiveEnemy" so weapons leave it.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

namespace engine {
class Animator;
}

class ChestController : public engine::Component, public IDamageReporter {
public:
    engine::TemplateRef keyPrefab;  // carried for the art; nothing depends on it
    std::vector<engine::TemplateRef> collectables;
    int maxObjectsToGive = 10;
    engine::Handle<engine::Animator> animator;
    bool destroyed = false;  // opened
    engine::AudioClipRef openSfx;

    void TakeDamage(int damagePoints) override;
    void Die() override {}

    void Fields(engine::FieldVisitor& f) override;

private:
    bool reportedEmpty_ = false;
};
