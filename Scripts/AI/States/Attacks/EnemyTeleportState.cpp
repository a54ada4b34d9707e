/*
 * Moves the enemy in one coroutine: the destination is fixed first, the sprite's object is
 * switched off after teleportDelay, and half a second later it is shown again at the new position.
 * ChooseDestination gives either a spot beside the hero, limited by KeepWithinWayPoints, or a
 * random way point, and falls back to the current position. The visibility reporter is off for the
 * whole routine, and OnExitState turns it back on if the state ends early.
 */
#include "Scripts/AI/States/Attacks/EnemyTeleportState.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/InvisibleReporter.h"
#include "Scripts/Mechanisms/WayPointsManager.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyTeleportState, "AI.States.EnemyTeleportState")
ENGINE_REGISTER_COMPONENT(CombatSystem2D::TeleportState, "CombatSystem2D.TeleportState")
ENGINE_REGISTER_COMPONENT(CombatSystem2D::FinalBossTeleportState, "CombatSystem2D.FinalBossTeleportState")

namespace AI::States {

// Clamps to the upright box around the points, not to the nearest point: with points (0, 0) and
// (10, 4), a spot at (12, 2) becomes (10, 2). Without points the spot is returned unchanged.
engine::Vec2 EnemyTeleportState::KeepWithinWayPoints(engine::Vec2 at) const {
    WayPointsManager* points = wayPointsManager.get();
    if (!points || points->PointCount() == 0) return at;
    const std::vector<engine::Vec2> all = points->GetAllPoints();
    engine::Vec2 lo = all.front(), hi = all.front();
    for (const engine::Vec2& p : all) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A row of points at one height keeps it at that height.
    return {std::clamp(at.x, lo.x, hi.x), std::clamp(at.y, lo.y, hi.y)};
}

engine::Vec2 EnemyTeleportState::ChooseDestination() {
    engine::Random& random = world().random();
    const engine::Vec2 here = Position2D(gameObject());
    const engine::Object* h = hero();
    if (teleportNextToPlayer && h) {
        const engine::Vec2 at = Position2D(*h);
        // -1 or 0 drawn; 0 reads as the right side.
        const float s = StateSign(static_cast<float>(random.Range(-1, 1)));
        // Before clamping, the distance is 30 to 100 percent of the offset, which keeps the enemy
        // from landing on the hero: an offset of 4 gives 1.2 to 4 units to the drawn side.
        const float x = at.x + s * random.Range(0.3f * teleportOffset.x, teleportOffset.x);
        // A walker keeps its own height, whatever the hero's.
        if (!canFly) return KeepWithinWayPoints({x, here.y});
        const float s2 = StateSign(static_cast<float>(random.Range(-1, 1)));
        return KeepWithinWayPoints({x, at.y + s2 * random.Range(0.3f * teleportOffset.y, teleportOffset.y)});
    }
    if (teleportNextToPlayer) return here;  // no hero to go next to: it reappears where it was
    return wayPointsManager ? wayPointsManager->GetRandomPoint() : here;
}

engine::Routine EnemyTeleportState::Teleport() {
    // Held while the sprite is gone; the object may not outlive the wait.
    engine::Handle<InvisibleReporter> reporter = invisibleReporter;
    if (reporter) reporter->Desactivate();
    // Chosen before the waits, so a hero who moves meanwhile is not followed.
    teleportPosition = ChooseDestination();
    if (engine::Object* effect = teleportEffect.get()) {
        effect->transform().SetPosition(transform().position());
        // Without a parent the effect stays at the point of departure when the enemy jumps. It no
        // longer follows the enemy afterwards, which is why each teleport places it first.
        effect->SetParent(nullptr);
        effect->SetActive(true);
    }
    co_await engine::Wait(teleportDelay);
    if (reporter) reporter->gameObject().SetActive(false);
    LookAtHero(*this);
    co_await engine::Wait(0.5f);
    if (reporter) reporter->gameObject().SetActive(true);
    // No wait lies between showing the sprite and this move, so the enemy is not left visible at
    // the old place.
    transform().SetPosition({teleportPosition.x, teleportPosition.y, 0});
    if (reporter) reporter->Activate();
    // With a positive exit time the routine leaves the ending of the state to that time.
    if (stateExitTime <= 0) FinishIfCurrent(*this);
}

void EnemyTeleportState::OnExitState() {
    StopLooking(*this);
    if (InvisibleReporter* reporter = invisibleReporter.get()) reporter->active = true;
}

void EnemyTeleportState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("teleportEffect", teleportEffect);
    f("teleportNextToPlayer", teleportNextToPlayer);
    f("teleportOffset", teleportOffset);
    f("canFly", canFly);
    f("teleportDelay", teleportDelay);
    f("invisibleReporter", invisibleReporter);
    f("teleportPosition", teleportPosition);
    f("wayPointsManager", wayPointsManager);
}

}  // namespace AI::States
