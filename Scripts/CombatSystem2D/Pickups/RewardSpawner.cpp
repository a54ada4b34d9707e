/*
 * Throws random rewards out of a point over time. SpawnRewards starts a routine that draws the
 * number of steps once, then on each step picks an entry of the list, copies it and gives the copy
 * an impulse. The draws and the throw are static and take their random source or world from the
 * caller, so they work without a spawner.
 */
#include "Scripts/CombatSystem2D/Pickups/RewardSpawner.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/PersistentSingleton.h"

ENGINE_REGISTER_COMPONENT(RewardSpawner, "RewardSpawner")

engine::Handle<RewardSpawner> RewardSpawner::_instance;

RewardSpawner* RewardSpawner::instance() { return game::FindOrCreateSingleton(_instance, kResourcePath); }

void RewardSpawner::Awake() {
    // Reads the handle instead of calling instance(), which could create another spawner from
    // inside Awake. With nothing registered the object stays.
    const RewardSpawner* registered = _instance.get();
    if (registered && registered != this) world().Destroy(&gameObject());  // a floor's own copy
}

// The floor the sprays belong to is being left.
void RewardSpawner::OnLoadSceneStart() { StopAllRoutines(); }

int RewardSpawner::DrawCount(engine::Random& random, int maxObjectsToGive) {
    const float max = static_cast<float>(maxObjectsToGive);
    const float n = random.Range(0.7f * max, max);
    // For a maximum of 5 the draw lies between 3.5 and 5, which gives 4 or 5; for 1 it always
    // gives 1, and for 0 it gives 0.
    return n > 0 ? static_cast<int>(std::ceil(n)) : 0;
}

engine::Vec2 RewardSpawner::DrawImpulse(engine::Random& random) {
    // The integer Range leaves out its upper bound, so Range(0, 2) gives 0 or 1, one for each
    // side. The sideways part is at least 4, so no reward goes straight up.
    const float side = random.Range(0, 2) == 0 ? -1.f : 1.f;
    const float h = static_cast<float>(random.Range(4, 12));
    const float v = static_cast<float>(random.Range(12, 14));
    return {side * h, v};
}

engine::Object* RewardSpawner::ThrowReward(engine::World& world, const engine::TemplateRef& reward,
                                           engine::Vec2 position) {
    if (!reward) return nullptr;
    engine::Object* copy = engine::Instantiate(world, reward, {position.x, position.y, 0});
    if (!copy) return nullptr;  // the reason is logged by Instantiate
    const engine::Vec2 impulse = DrawImpulse(world.random());
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) body->AddForce(impulse, engine::ForceMode2D::Impulse);
    return copy;
}

void RewardSpawner::SpawnRewards(engine::Vec2 position, int maxObjectsToGive) {
    StartRoutine(_SpawnRewards(position, maxObjectsToGive));
}

engine::Routine RewardSpawner::_SpawnRewards(engine::Vec2 position, int maxObjectsToGive) {
    if (collectables.empty()) {
        // Logged once per spawner, so repeated sprays do not fill the log.
        if (!reportedEmpty_) engine::Log::Error("RewardSpawner '" + name() + "': collectables is empty, no rewards");
        reportedEmpty_ = true;
        co_return;
    }
    const int steps = DrawCount(world().random(), maxObjectsToGive);
    for (int i = 0; i < steps; ++i) {
        const int pick = world().random().Range(0, static_cast<int>(collectables.size()));
        // The result is ignored, so a step that yields nothing still takes its wait. No wait
        // precedes the first throw: with 4 steps the last comes about 0.9 s after it.
        ThrowReward(world(), collectables[static_cast<std::size_t>(pick)], position);
        co_await engine::Wait(kStepSeconds);
    }
}

void RewardSpawner::Fields(engine::FieldVisitor& f) { f("collectables", collectables); }
