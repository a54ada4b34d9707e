#pragma once
// Keeps one enemy alive at its place while it is on screen: whenever its enemy is
// gone it waits, shows its effect, copies a fresh enemy and, for a flyer, sends it
// to the target point.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

namespace AI::SpawnSystem {
class Respawner : public engine::Component, public InvisibleReport {
public:
    float spawnDelay = 2;
    float waitExecution = 2;
    engine::Handle<engine::Object> currentEnemy;
    engine::TemplateRef enemyPrefab;
    engine::TemplateRef spawnEffect;
    engine::Handle<engine::Object> targetPosition;
    bool startSpawn = false;
    bool active = false;
    int spawnCount = 0;  // enemies made so far

    void OnVisible() override { active = true; }
    // A pending spawn is dropped, and the next sight starts a fresh one.
    void OnInvisible() override;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Spawn();
};
}  // namespace AI::SpawnSystem
