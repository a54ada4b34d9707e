#pragma once
// The reward spray of dying enemies and bosses: a persistent singleton (copied
// from "Rewards/RewardSpawner" on first use) that throws rewards out of a point,
// one every 0.3 s. An entry of `collectables` without a template is a step that
// gives nothing; the bundled spawner starts its list with one, which keeps the
// share of empty steps the game was tuned with. A spray ends with its floor: the
// steps still due when a scene load starts are dropped, not thrown into the next one.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/Game/ISceneStateReporter.h"

namespace engine {
class Object;
class Random;
}  // namespace engine

class RewardSpawner : public engine::Component, public ISceneStateReporter {
public:
    static constexpr const char* kResourcePath = "Rewards/RewardSpawner";
    static constexpr float kStepSeconds = 0.3f;

    std::vector<engine::TemplateRef> collectables;

    static engine::Handle<RewardSpawner> _instance;
    static RewardSpawner* instance();

    // Starts a spray of about 0.7 to 1 times `maxObjectsToGive` steps at `position`.
    void SpawnRewards(engine::Vec2 position, int maxObjectsToGive);
    engine::Routine _SpawnRewards(engine::Vec2 position, int maxObjectsToGive);

    // How many rewards (or steps) a spray of `maxObjectsToGive` gives: a real n drawn from
    // [0.7 max, max], rounded up.
    static int DrawCount(engine::Random& random, int maxObjectsToGive);
    // The throw of one reward: (±(4..11), 12..13).
    static engine::Vec2 DrawImpulse(engine::Random& random);
    // Copies `reward` at `position` and throws it; null for an empty entry or a failed copy.
    static engine::Object* ThrowReward(engine::World& world, const engine::TemplateRef& reward, engine::Vec2 position);

    void Awake() override;
    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    bool reportedEmpty_ = false;
};
