/*
 * Drives the enemy horizontally towards a point beside the hero. CalculateDirection() works out
 * the aim point, the direction and the distance; StateCanBeExecuted() combines these with the
 * probes, and OnUpdateState() either moves or reports the state finished. Asking whether the state
 * can run is not a passive question: it refreshes the shared fields and notifies the enemy of
 * edges and walls.
 */
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyChasePlayerOnGroundState, "AI.States.EnemyChasePlayerOnGroundState")
ENGINE_REGISTER_COMPONENT(CombatSystem2D::ChasePlayerOnGroundState, "CombatSystem2D.ChasePlayerOnGroundState")
ENGINE_REGISTER_COMPONENT(CombatSystem2D::FinalBossChasePlayerOnGroundState,
                          "CombatSystem2D.FinalBossChasePlayerOnGroundState")

namespace AI::States {

void EnemyChasePlayerOnGroundState::OnEnterState() {
    isUsingRigidbody = _rigidbody2D.get() != nullptr || GetComponent<engine::Rigidbody2D>() != nullptr;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->SetLookAtPlayer();
    // Drawn once per entry, so the stopping point does not jitter during a chase. A maximum of 0
    // means no draw: the defaults 2 and 0 give 2.
    _chaseOfFset.x = chaseOfFsetMax.x != 0 ? world().random().Range(chaseOfFset.x, chaseOfFsetMax.x) : chaseOfFset.x;
    _chaseOfFset.y = chaseOfFset.y;
}

void EnemyChasePlayerOnGroundState::CalculateDirection() {
    engine::Object* player = hero();
    if (!player) return;
    // With FacingSign() 1 and an offset of 2, the aim point lies at hero x - 2, short of the hero.
    currentOffset = {-(FacingSign() * _chaseOfFset.x), 0, 0};
    const engine::Vec2 own = Position2D(gameObject());
    const engine::Vec2 aim = Position2D(*player) + engine::Vec2{currentOffset.x, 0};
    direction = (aim - own).Normalized();  // zero when on the aim point
    direction.y = 0;
    distance = std::fabs(aim.x - own.x);
    // The height difference took part in the normalizing, so it slows the run: an aim 3 across and
    // 4 up gives 0.6, or 3 units a second at speed 5. Small values are raised to a full step, or a
    // hero almost straight above would bring the enemy nearly to a halt.
    if (std::fabs(direction.x) <= 0.2f) direction.x = StateSign(direction.x);
}

bool EnemyChasePlayerOnGroundState::StateCanBeExecuted() {
    CalculateDirection();
    // Compares with the aim point, not the hero: at x 0 with FacingSign() 1, a hero at 1 and an
    // offset of 2 put the aim at -1, so the enemy has to back away.
    goBack = StateSign(direction.x) != FacingSign();
    const bool frontFalls = fallChecker && !Touches(fallChecker);
    const bool frontBlocked = Touches(blockChecker);
    // The back probes are asked only when the hero is behind.
    const bool possible = !(distance <= minDistance || (frontFalls && !goBack) ||
                            (goBack && fallCheckerBack && !Touches(fallCheckerBack)) || (frontBlocked && !goBack) ||
                            (goBack && Touches(blockCheckerBack)));
    // The front reports go out even when the enemy is backing away and the front probes do not
    // stop it.
    if (EnemyBehaviour* enemy = enemyBehaviour()) {
        if (frontFalls) enemy->OnIsGoingToFall();
        if (frontBlocked) enemy->OnWayIsBlocked();
        enemy->SetLookAtPlayer();
    }
    if (!possible) return false;
    // Without a vision probe the hero counts as seen.
    return !enemyVision || Touches(enemyVision);
}

void EnemyChasePlayerOnGroundState::OnUpdateState() {
    if (!hero()) return;
    CalculateDirection();
    if (!StateCanBeExecuted()) {
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
        return;
    }
    // With a body only the x velocity is replaced, which leaves falling to physics; without one
    // the transform is moved directly.
    engine::Rigidbody2D* rb = isUsingRigidbody ? GetComponent<engine::Rigidbody2D>() : nullptr;
    if (rb)
        rb->SetVelocity({direction.x * speed, rb->velocity().y});
    else
        transform().Translate({speed * direction.x * deltaTime(), 0, 0});
}

void EnemyChasePlayerOnGroundState::OnExitState() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->targetToLook.Reset();
    // The velocity set by the last update would otherwise carry the enemy on into the next state.
    if (isUsingRigidbody)
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
}

void EnemyChasePlayerOnGroundState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("fallChecker", fallChecker);
    f("blockChecker", blockChecker);
    f("fallCheckerBack", fallCheckerBack);
    f("blockCheckerBack", blockCheckerBack);
    f("speed", speed);
    f("chaseOfFset", chaseOfFset);
    f("chaseOfFsetMax", chaseOfFsetMax);
    f("minDistance", minDistance);
    f("canWalkInReverse", canWalkInReverse);
    f("enemyVision", enemyVision);
    f("goBack", goBack);
    f("distance", distance);
    f("direction", direction);
    f("currentOffset", currentOffset);
    f("_chaseOfFset", _chaseOfFset);
    f("isUsingRigidbody", isUsingRigidbody);
}

}  // namespace AI::States
