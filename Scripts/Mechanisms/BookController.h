#pragma once
// A book that flies outward from its holder along the holder's angle, then
// blinks for a while and vanishes with its parent.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"

class DamageFeedbackEffect;
class IWeaponHolder;

class BookController : public engine::Component {
public:
    static constexpr float kVanishTime = 4;

    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;
    float maxRadius = 2;
    float speed = 1;
    bool finishTask = true;
    engine::Vec3 localPos{};
    bool reachedMaxRadius = false;
    engine::Handle<IWeaponHolder> weaponHolder;  // optional: the parent follows it

    void ResetBook();
    bool GetFinishTask() const { return finishTask; }

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Vanish();
};
