#pragma once
// Enemies summoned at random points of an area, each announced by an effect,
// while fewer than maxEnemiesNumber other living enemies are about. It runs
// until its exit time.
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class WayPointsManager;

namespace AI::States {

class EnemySummonEnemiesState : public EnemyState {
public:
    int maxEnemiesNumber = 5;
    int enemiesNumberToSpawn = 3;
    float feedbackDuration = 0.2f;
    float delayBetweenSpanwns = 0.1f;
    engine::TemplateRef feedBackPrefab;  // shown where an enemy will appear
    std::vector<engine::TemplateRef> enemies;
    engine::Handle<WayPointsManager> wayPointsManager;

    // Living enemies in the scene, this one included: dead ones and those being removed do not count.
    int LivingEnemies() const;

    bool StateCanBeExecuted() override;
    void OnEnterState() override { StartRoutine(Summon()); }
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Summon();
};

}  // namespace AI::States
