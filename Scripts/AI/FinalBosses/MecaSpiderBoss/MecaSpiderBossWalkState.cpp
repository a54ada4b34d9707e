/*
 * Steers the spider horizontally towards a point beside the hero. Entry draws the offset, turns
 * the spider and sets a first target; each update drives the body towards the stored target, then
 * lets DistanceCheck move that target with the hero. Arrival or a touching block probe finishes
 * the state, and exit stops the body.
 */
#include "Scripts/AI/FinalBosses/MecaSpiderBoss/MecaSpiderBossWalkState.h"

#include <cmath>
#include <limits>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossWalkState,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossWalkState")

namespace AI::FinalBosses::MecaSpiderBoss {

// Writes target as well as measuring, so a call changes where the next update steers. With the
// hero at x 10, an offset of 3 and a facing sign of 1, the target is 7, and a spider at 2 gets 5.
float MecaSpiderBossWalkState::DistanceCheck() {
    engine::Object* player = hero();
    if (!player) return std::numeric_limits<float>::max();
    target = {player->transform().position().x - offset.x * FacingSign(), 0};
    return std::fabs(target.x - transform().position().x);
}

// Without a hero the distance is the largest float, so the state is allowed.
bool MecaSpiderBossWalkState::StateCanBeExecuted() { return DistanceCheck() >= kArrival; }

void MecaSpiderBossWalkState::OnEnterState() {
    engine::Random& random = world().random();
    offset = {random.Range(minOffset.x, maxOffset.x), random.Range(minOffset.y, maxOffset.y)};
    // Fetched before the hero check, so that OnExitState can stop the body even when no hero was
    // found.
    if (!_rigidbody2D) _rigidbody2D.Reset(GetComponent<engine::Rigidbody2D>());
    engine::Object* player = hero();
    if (!player) return;
    const float sign = FacingSign();
    const float heroX = player->transform().position().x;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->SetRotationY(heroX > transform().position().x ? 0 : 180);
    target = {heroX + offset.x * sign, 0};
}

void MecaSpiderBossWalkState::OnUpdateState() {
    const engine::Vec3 p = transform().position();
    direction = {target.x - p.x, target.y - p.y};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The length guard avoids dividing by zero when the spider stands exactly on the target.
    if (engine::Rigidbody2D* body = _rigidbody2D.get())
        body->SetVelocity({length > 0 ? direction.x / length * speed : 0, 0});
    // Without a hero the target stays put and this distance never counts as arrival, leaving the
    // block probes to end the walk.
    const float distance = DistanceCheck();
    if (distance < kArrival || AI::States::Touches(frontBlockChecker) || AI::States::Touches(backBlockChecker))
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void MecaSpiderBossWalkState::OnExitState() {
    if (engine::Rigidbody2D* body = _rigidbody2D.get()) body->SetVelocity({0, 0});
}

void MecaSpiderBossWalkState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("frontBlockChecker", frontBlockChecker);
    f("backBlockChecker", backBlockChecker);
    f("minOffset", minOffset);
    f("maxOffset", maxOffset);
    f("offset", offset);
    f("target", target);
    f("speed", speed);
    f("direction", direction);
}

}  // namespace AI::FinalBosses::MecaSpiderBoss
