#pragma once
// A self-moving projectile that homes in on the first object with its target
// tag and bursts on arrival. Without a target (none found, or it has gone) it
// flies on along its last heading and bursts two seconds later.
#include <string>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileBehaviour.h"

namespace Projectiles {

class ProjectileChaserController : public ProjectileBehaviour {
public:
    static constexpr float kArrivedDistance = 0.2f;
    static constexpr float kLostTargetBurstDelay = 2;

    std::string targetTagName;
    float speed = 12;  // kept for authors; the pace is the length of `force`
    engine::Handle<engine::Object> target;
    bool destroy = false;  // the target is lost and the burst is on its way
    engine::Vec2 direction{};

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnAwakeProjectile() override;
};

}  // namespace Projectiles
