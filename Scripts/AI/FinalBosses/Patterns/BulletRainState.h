#pragma once
// Volleys of fire around a pivot. A circle rain places shootsPerRound copies
// round the pivot's angle, each round turned 10 degrees on; a ray rain fires
// along the pivot's angle; a cone does nothing. Both wait the execute delay
// once more before the first shot.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"
#include "Scripts/AI/FinalBosses/Patterns/ShootShape.h"

class BulletRainState : public EnemyState {
public:
    ShootShape shootShape = ShootShape::Circle;
    float angle = 0;       // not used
    float baseRadius = 0;  // not used
    engine::Handle<engine::Object> pivot;
    engine::TemplateRef firePrefab;
    float delayBetweenShoots = 0.3f;
    float shootRoundDelay = 0.3f;
    int shootsPerRound = 2;
    int shootRounds = 2;
    float shootForce = 12;          // the speed a copy that moves by itself is given along its shot
    float shootAliveDuration = -1;  // not used
    engine::AudioClipRef launchSfx;
    bool checkNumberOfProjectiles = false;
    int projectilesNumber = 0;  // not used
    engine::Vec2 direction{};
    int shotsFired = 0;  // copies made since the state was entered

    void OnEnterState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _CircleRain();
    engine::Routine _RayRain();
    engine::Routine _EndRain();
    void Fire(engine::Vec2 shot);
};

namespace HeadBoss {
class LaunchFireChaserState : public BulletRainState {};
class LaunchSpiralBulletsState : public BulletRainState {};
}  // namespace HeadBoss
namespace DraculaBoss {
class CircularBulletRainState : public BulletRainState {};
class SpiralBulletRainState : public BulletRainState {};
class LeftHandShootState : public BulletRainState {};
class RightHandShootState : public BulletRainState {};
}  // namespace DraculaBoss
namespace AlienBoss {
class CircularBulletRainState : public BulletRainState {};
}  // namespace AlienBoss
