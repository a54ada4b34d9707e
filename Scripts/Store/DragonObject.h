#pragma once
// One dragon the store sells: which it is, what it costs, the clips of its
// store preview (egg, grown dragon, hatching) and the companion it becomes.
// Authored as a child of the repository's template.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Animation/AnimatorControllerRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/Store/DragonId.h"

class DragonObject : public engine::Component {
public:
    DragonId dragonId = DragonId::None;
    int dragonCost = 1000;
    engine::AnimatorControllerRef animator;  // the preview's states
    engine::AnimationClipRef idleEgg;        // named like the preview state of a dragon not yet bought
    engine::AnimationClipRef idleDragon;     // ... of a bought one
    engine::AnimationClipRef bornDragon;     // ... played as the egg hatches
    engine::TemplateRef dragonGameObject;    // the companion in play

    // The slot's unlock flag.
    bool IsUnlocked() const;
    // Pays and unlocks through the save system; nothing in the game calls it.
    bool Unlock();

    void Fields(engine::FieldVisitor& f) override;
};
