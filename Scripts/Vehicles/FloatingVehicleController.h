#pragma once
// A hovering craft the hero can ride. It tilts towards whichever end the hero
// stands on, sinks under the hero when its fuel runs low, follows its path
// (always, once boarded, or only with the hero on board), carries the hero as
// its child, and blows up when hit (a light one) or when boarded at low
// health. Its flames show fuel and health by colour and balance by size.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/IChildCollisionReporter.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Vehicles/FloatingVehicleTypes.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class DamageFeedbackEffect;
class LayerChecker;
class VehicleFire;
class VehicleSkin;
class WayPointManager;

class FloatingVehicleController : public engine::Component, public IChildCollisionReporter, public ISceneStateReporter {
public:
    static constexpr float kSmoothTime = 0.3f;
    static constexpr float kExplosionDelay = 1;
    static constexpr float kArrivedDistance = 0.5f;
    static constexpr float kHeightTolerance = 0.1f;
    static constexpr float kFacingThreshold = 0.3f;

    // Configuration.
    FloatingVehicleType floatingVehicleType = FloatingVehicleType::Static;
    FuelLevel fuelLevel = FuelLevel::Full;
    HealthLevel healthLevel = HealthLevel::Full;
    VehicleWeight vehicleWeight = VehicleWeight::Light;
    CenterMassType centerMassType = CenterMassType::CentralEasy;
    bool followPointsInLoop = false;
    bool stopOnFinalWayPoint = false;
    VehicleSkinId vehicleSkinId = VehicleSkinId::Skin1;
    engine::Handle<VehicleSkin> vehicleSkin;
    bool restartObject = false;
    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;
    engine::TemplateRef explosionEffect;
    engine::Handle<VehicleFire> fireA;
    engine::Handle<VehicleFire> fireB;
    engine::Handle<LayerChecker> playerCheckerA;
    engine::Handle<LayerChecker> playerCheckerCentral;
    engine::Handle<LayerChecker> playerCheckerB;
    float rotationSpeed = 1;  // degrees per late tick
    float maxRotationRight = 20;
    float maxRotationLeft = 20;
    engine::Handle<engine::SpriteRenderer> spriteHolder;
    engine::AudioClipRef turbineSfx;
    engine::AudioClipRef damageSfx;
    float delayActivateFollowPoints = 1;
    engine::Handle<WayPointManager> wayPointManager;
    float speedFalling = 1;
    float moveSpeed = 2;

    // Run-time state.
    FloatingVehicleType _floatingVehicleType = FloatingVehicleType::Static;
    FuelLevel _fuelLevel = FuelLevel::Full;
    HealthLevel _healthLevel = HealthLevel::Full;
    CenterMassType _centerMassType = CenterMassType::CentralEasy;
    engine::Vec2 _initialPosition{};
    engine::Vec2 _currentTargetPoint{};
    AnimationColor fireColor = AnimationColor::Blue;
    bool isFacingRight = true;
    bool isGoingToExplode = false;
    bool destroyed = false;
    bool playerIsOnVehicle = false;
    bool playerIsTouchingLayer = false;
    bool playerCollisionOnVehicle = false;
    bool damageSfxWasPlayed = false;  // the hero is on board, latched at boarding
    bool activeToFollowPoints = false;
    bool activeFollowPoints = false;
    float angle = 0;
    float factor = 1;
    engine::Vec3 rotation{};
    engine::Vec3 rotationVel{};
    engine::Vec3 targetRotation{};
    engine::Vec2 directionPath{};
    engine::Vec2 directionWeight{};
    float distanceTarget = 0;
    engine::Vec2 currentTargetPoint{};
    engine::Handle<engine::Object> collisionGameObject;

    void RestartObject();
    void GameRestarted() { RestartObject(); }

    void OnPhysicsEnter(engine::Object* collision) override;
    void OnPhysicsExit(engine::Object* collision) override;
    void OnTakeDamage() override;

    // A scene change must not take the hero along with the vehicle it rides.
    void OnLoadSceneStart() override { LetGoOfHero(); }
    void OnNewSceneLoaded() override {}

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override { LetGoOfHero(); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnTriggerExit2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void HealthUpdate();
    void BalanceSetUp();
    void Flames();
    void StartPathDelay();
    void HeroOnBoard();
    void Balance();
    void Movement();
    void Path();
    void FollowPath();
    bool AnyProbeTouches();
    // The path can be followed: a manager with points, for a vehicle that is not Static.
    bool PathUsable() const;
    void LetGoOfHero();
    void SetSolid(bool solid);
    void ShowBody(bool shown);
    engine::Routine Explosion();
    engine::Routine PathDelay();

    engine::RoutineHandle pathDelay_;
    bool pathBroken_ = false;  // asked to follow a path that has no points: it stays where it is
    std::vector<engine::Handle<engine::Collider2D>> switchedOff_;  // solid parts put out by the explosion
};
