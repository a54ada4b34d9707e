#pragma once
// Holds a spell caster (on the same object) and casts through it from a pivot,
// the way the holder faces.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

class SpellCasterGameObject;

class SpellHolderController : public engine::Component {
public:
    engine::Handle<SpellCasterGameObject> spellCasterGameObject;
    engine::Handle<engine::Object> pivot;
    engine::AudioClipRef attackSfx;

    void SetTarget(engine::Object* target);
    void Attack();
    void Attack(engine::Vec2 direction);
    // The pivot's position; this object's without one.
    engine::Vec2 GetPivotPosition() const;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    bool LooksRight() const;
};
