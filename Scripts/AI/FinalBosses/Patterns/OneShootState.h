#pragma once
// A single copy of the fire template at the pivot, after the execute delay a
// second time; the state finishes after its exit time, waited twice.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class OneShootState : public EnemyState {
public:
    engine::Handle<engine::Object> pivot;
    engine::TemplateRef firePrefab;
    float shootForce = 12;               // not used
    float projectileAliveDuration = -1;  // not used
    engine::AudioClipRef launchSfx;
    bool checkNumberOfProjectiles = false;
    int projectilesNumber = 0;  // not used
    int shotsFired = 0;

    void OnEnterState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Shoot();
};

namespace AlienBoss {
class LaunchFireWaveState : public OneShootState {};
}  // namespace AlienBoss
