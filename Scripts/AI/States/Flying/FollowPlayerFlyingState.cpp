/*
 * Flies the enemy towards a point offset from the hero and turns it after a delay. Each update
 * works out the way to that point, starts the turn routine if the horizontal sign has changed, and
 * then moves. The routine shares direction and startChangeFacing with the update.
 */
#include "Scripts/AI/States/Flying/FollowPlayerFlyingState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AIEnemies::FollowPlayerFlyingState, "AIEnemies.FollowPlayerFlyingState")

namespace AIEnemies {

void FollowPlayerFlyingState::OnUpdateState() {
    if (engine::Object* player = hero()) {
        // Mirrored by facing: an offset.x of 3 aims at hero x - 3 when looking right and x + 3
        // when looking left.
        _offset = {AI::States::LooksRight(gameObject()) ? -offset.x : offset.x, offset.y};
        const engine::Vec2 aim = AI::States::Position2D(*player) + _offset;
        direction = aim - AI::States::Position2D(gameObject());
        // The flag keeps a second turn from starting while one is still waiting.
        if (StateSign(direction.x) != StateSign(lastDirection.x) && !startChangeFacing) {
            startChangeFacing = true;
            StartRoutine(_ChangeFacing());
        }
        distance = direction.Length();
    }
    if (distance > maxDistance) transform().Translate(engine::Vec3(direction.Normalized() * (speed * deltaTime())));
    lastDirection = direction;
}

engine::Routine FollowPlayerFlyingState::_ChangeFacing() {
    co_await engine::Wait(0.4f);
    // Read after the wait, so the side the aim point is on now decides, not the one that started
    // the turn.
    const float y = direction.x > 0 ? 0.0f : 180.0f;
    transform().SetEulerAngles({0, y, 0});
    // The enemy rewrites its orientation every tick: without this the turn would not last a frame.
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->rotation = {0, y, 0};
    startChangeFacing = false;
}

void FollowPlayerFlyingState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("speed", speed);
    f("offset", offset);
    f("maxDistance", maxDistance);
    f("distance", distance);
    f("direction", direction);
    f("lastDirection", lastDirection);
    f("_offset", _offset);
    f("startChangeFacing", startChangeFacing);
}

}  // namespace AIEnemies
