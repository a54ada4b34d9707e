/*
 * Runs a hovering vehicle from creation through riding, path following, explosion and restart.
 * Start() snapshots the configured settings, and RestartObject() puts them back through the same
 * set-up calls. Each late tick HeroOnBoard() turns the probes into a sinking direction, Balance()
 * tilts, Movement() applies the directions, and Path() picks the heading that the next tick moves
 * along, so their order matters. Contact callbacks attach and release the hero; boarding at Midle
 * health or a hit on a light vehicle leads to the delayed Explosion(). Once destroyed is set, the
 * tick does nothing but watch for a restart request.
 */
#include "Scripts/Vehicles/FloatingVehicleController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Mechanisms/WayPointManager.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Vehicles/VehicleFire.h"
#include "Scripts/Vehicles/VehicleSkin.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(FloatingVehicleController, "FloatingVehicleController")

namespace {

// Largest tilt each way, before the weight scale. LimitsFor() fills it by position, so right must
// stay first.
struct TiltLimits {
    float right, left;
};

// The side named in the type gets the smaller limit: RightEasy allows 20 to the right and 33 to
// the left, LeftEasy the reverse. Central types are even, which is how Flames() recognises a
// balanced vehicle.
TiltLimits LimitsFor(CenterMassType type) {
    switch (type) {
        case CenterMassType::None:
            return {0, 0};
        case CenterMassType::CentralEasy:
            return {15, 15};
        case CenterMassType::CentralNormal:
            return {34, 34};
        case CenterMassType::CentralHard:
            return {78, 78};
        case CenterMassType::RightEasy:
            return {20, 33};
        case CenterMassType::RightNormal:
            return {45, 57};
        case CenterMassType::RightHard:
            return {60, 90};
        case CenterMassType::LeftEasy:
            return {33, 20};
        case CenterMassType::LeftNormal:
            return {57, 45};
        case CenterMassType::LeftHard:
            return {90, 60};
    }
    // Reached for a number outside the enum, which an int-backed type can hold; zero limits keep
    // the vehicle level.
    return {0, 0};
}

// Flame size by difficulty, whatever the side; None and the Easy types fall to Normal. Flames()
// then replaces one or both sizes with Small.
AnimationSize BaseSizeFor(CenterMassType type) {
    switch (type) {
        case CenterMassType::CentralNormal:
        case CenterMassType::RightNormal:
        case CenterMassType::LeftNormal:
            return AnimationSize::Big;
        case CenterMassType::CentralHard:
        case CenterMassType::RightHard:
        case CenterMassType::LeftHard:
            return AnimationSize::VeryBig;
        default:
            return AnimationSize::Normal;
    }
}

// An unset probe counts as not touching, so a vehicle can do without some of them.
bool Touches(engine::Handle<LayerChecker>& probe) {
    LayerChecker* p = probe.get();
    return p && p->isTouching();
}

}  // namespace

// --- creation and restart -----------------------------------------------------------------

void FloatingVehicleController::Start() {
    // Only a yaw within one degree of 180 counts as facing left. It must be read first, because
    // Balance(), reached through BalanceSetUp(), writes a yaw of 0.
    isFacingRight = std::fabs(transform().eulerAngles().y - 180) > 1;
    if (!vehicleSkin) vehicleSkin = GetComponentInChildren<VehicleSkin>(true);
    if (!spriteHolder) spriteHolder = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (VehicleSkin* skin = vehicleSkin.get()) skin->ChangeSprites(vehicleSkinId);

    // Saved before HealthUpdate() below, which may start an explosion that changes healthLevel.
    _floatingVehicleType = floatingVehicleType;
    _fuelLevel = fuelLevel;
    _healthLevel = healthLevel;
    _centerMassType = centerMassType;
    currentTargetPoint = transform().position().xy();
    WayPointManager* path = wayPointManager.get();
    const bool wantsPath = floatingVehicleType != FloatingVehicleType::Static;
    // An empty path counts as broken even for a Static vehicle; a missing one matters only to a
    // type that follows a path.
    if ((path && path->PointCount() == 0) || (wantsPath && !path)) {
        // Nothing to follow: the vehicle stays where it was placed, looking as it does.
        engine::Log::Error(gameObject().path() + ": FloatingVehicleController has " +
                           (path ? "an empty path" : "no path") + "; the vehicle stays where it is");
        pathBroken_ = true;
    } else if (path) {
        currentTargetPoint = path->GetCurrentPoint();
        if (wantsPath) transform().SetPosition({currentTargetPoint.x, currentTargetPoint.y, 0});
    }
    // Taken after the jump to the path, so a restart and the height test in HeroOnBoard() both
    // refer to the point where the vehicle really begins.
    _initialPosition = transform().position().xy();
    _currentTargetPoint = currentTargetPoint;
    playerCollisionOnVehicle = false;

    // BalanceSetUp() must run before Flames(), which compares the tilt limits it works out.
    HealthUpdate();
    BalanceSetUp();
    Flames();
    StartPathDelay();
}

void FloatingVehicleController::RestartObject() {
    floatingVehicleType = _floatingVehicleType;
    fuelLevel = _fuelLevel;
    healthLevel = _healthLevel;
    centerMassType = _centerMassType;
    // A delay still running from before would switch path following on too early.
    StopRoutine(pathDelay_);
    if (isGoingToExplode) {
        // A restart during the blink calls the explosion off.
        StopAllRoutines();
        // Cleared before HealthUpdate(), which would otherwise take a vehicle configured as
        // AlmostEmpty for one already exploding and skip it.
        isGoingToExplode = false;
    }
    transform().SetPosition({_initialPosition.x, _initialPosition.y, 0});
    if (WayPointManager* path = wayPointManager.get()) path->RestartWayPoints();
    // Movement() reuses the last heading until Path() sets another, so a leftover one would make
    // the vehicle drift through the whole start delay.
    directionPath = {};
    directionWeight = {};
    currentTargetPoint = _currentTargetPoint;
    activeToFollowPoints = false;
    playerCollisionOnVehicle = false;
    SetSolid(true);
    HealthUpdate();
    BalanceSetUp();
    Flames();
    StartPathDelay();
}

// Following stays off until the delay has passed. The handle is kept so that RestartObject() can
// cancel the wait.
void FloatingVehicleController::StartPathDelay() {
    activeFollowPoints = false;
    pathDelay_ = StartRoutine(PathDelay());
}

engine::Routine FloatingVehicleController::PathDelay() {
    co_await engine::Wait(delayActivateFollowPoints);
    activeFollowPoints = true;
}

// --- health -------------------------------------------------------------------------------

void FloatingVehicleController::ShowBody(bool shown) {
    if (engine::SpriteRenderer* body = spriteHolder.get()) body->SetEnabled(shown);
}

// Applies healthLevel to the body, the blink and the destroyed flag; call it after each change of
// level. Empty needs nothing here, since Explosion() does that work itself.
void FloatingVehicleController::HealthUpdate() {
    switch (healthLevel) {
        case HealthLevel::Full:
            destroyed = false;
            ShowBody(true);
            if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->StopBlinkDamageEffect();
            break;
        case HealthLevel::Midle:
            destroyed = false;
            ShowBody(true);
            break;
        case HealthLevel::AlmostEmpty:
            // One countdown at a time: a second call during the blink must not start another
            // explosion.
            if (isGoingToExplode) break;
            isGoingToExplode = true;
            ShowBody(true);
            if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->PlayBlinkDamageEffect();
            StartRoutine(Explosion());
            break;
        case HealthLevel::Empty:
            break;
    }
}

// Keeps the vehicle flying and blinking for kExplosionDelay, then turns it into a hidden wreck.
// The object itself stays, so RestartObject() can bring it back.
engine::Routine FloatingVehicleController::Explosion() {
    healthLevel = HealthLevel::Empty;
    co_await engine::Wait(kExplosionDelay);
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->StopBlinkDamageEffect();
    isGoingToExplode = false;
    destroyed = true;
    ShowBody(false);
    if (VehicleFire* fire = fireA.get()) fire->Hide();
    if (VehicleFire* fire = fireB.get()) fire->Hide();
    if (AudioManager* audio = AudioManager::instance()) audio->StopSfx(gameObject(), turbineSfx);
    // Nothing is left to stand on: the hero drops, and the wreck stops being solid.
    LetGoOfHero();
    // OnPhysicsEnter() ignores the hero while this latch is set, so it has to be cleared for
    // boarding to work after a restart.
    damageSfxWasPlayed = false;
    playerIsOnVehicle = false;
    SetSolid(false);
    const engine::Vec3 at = transform().position();
    if (explosionEffect) engine::Instantiate(world(), explosionEffect, {at.x, at.y + 0.3f, 0});
    if (CameraController* camera = CameraController::instace()) camera->ShakeVerticalCameraSmooth();
}

// Switching off records just the colliders it disabled, and switching on restores exactly those.
// Triggers, and parts that were already off, are left as they were. With an empty record,
// switching on does nothing.
void FloatingVehicleController::SetSolid(bool solid) {
    if (solid) {
        for (auto& h : switchedOff_)
            if (engine::Collider2D* c = h.get()) c->SetEnabled(true);
        switchedOff_.clear();
        return;
    }
    for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>())
        if (c->enabled() && !c->isTrigger()) {
            c->SetEnabled(false);
            switchedOff_.emplace_back(c);
        }
}

// --- balance and flames -------------------------------------------------------------------

void FloatingVehicleController::BalanceSetUp() {
    Balance();
    if (AudioManager* audio = AudioManager::instance()) {
        // Stopped first so that a restart does not play the turbine sound on top of itself.
        audio->StopSfx(gameObject(), turbineSfx);
        if (turbineSfx) audio->PlaySfx(gameObject(), turbineSfx, true);
    }
    const TiltLimits limits = LimitsFor(centerMassType);
    // Heavier vehicles tilt less: RightNormal at Middle weight gets 45 * 0.45 = 20.25 to the right
    // and 57 * 0.45 = 25.65 to the left.
    const float scale = vehicleWeight == VehicleWeight::Middle  ? 0.45f
                        : vehicleWeight == VehicleWeight::Heavy ? 0.35f
                                                                : 1.0f;
    // Replaces whatever was configured in these two fields, at creation and at each restart.
    maxRotationRight = limits.right * scale;
    maxRotationLeft = limits.left * scale;
}

// Also resets the tilt target to level; the visible rotation is not reset but eases back in
// Balance().
void FloatingVehicleController::Flames() {
    targetRotation = {};
    angle = 0;
    fireColor = fuelLevel == FuelLevel::AlmostEmpty ? AnimationColor::Green
                : fuelLevel == FuelLevel::Middle    ? AnimationColor::Purple
                                                    : AnimationColor::Blue;
    // Midle health overrides the fuel colour, warning that the next boarding sets off the
    // explosion.
    if (healthLevel == HealthLevel::Midle) fireColor = AnimationColor::Orange;
    const AnimationSize base = BaseSizeFor(centerMassType);
    // The flame on the side with the smaller limit shrinks, and facing decides which flame that
    // is. RightEasy facing right (20 < 33) gives A Normal and B Small. Equal limits make both
    // Small, whatever the base size.
    AnimationSize sizeA = base, sizeB = base;
    if (maxRotationRight < maxRotationLeft)
        (isFacingRight ? sizeB : sizeA) = AnimationSize::Small;
    else if (maxRotationRight > maxRotationLeft)
        (isFacingRight ? sizeA : sizeB) = AnimationSize::Small;
    else
        sizeA = sizeB = AnimationSize::Small;
    if (VehicleFire* fire = fireA.get()) fire->Play(fireColor, sizeA);
    if (VehicleFire* fire = fireB.get()) fire->Play(fireColor, sizeB);
}

// --- each late tick -----------------------------------------------------------------------

void FloatingVehicleController::LateUpdate() {
    if (!destroyed) {
        HeroOnBoard();
        Balance();
        Movement();
        Path();
    }
    // Checked outside the destroyed test so that a wreck can be restarted too. The flag is cleared
    // first, so one request gives one restart.
    if (restartObject) {
        restartObject = false;
        RestartObject();
    }
}

bool FloatingVehicleController::AnyProbeTouches() {
    return Touches(playerCheckerA) || Touches(playerCheckerB) || Touches(playerCheckerCentral);
}

// Being on board takes both a touching probe and a recorded contact; either alone does not count.
void FloatingVehicleController::HeroOnBoard() {
    playerIsTouchingLayer = AnyProbeTouches();
    playerIsOnVehicle = playerIsTouchingLayer && playerCollisionOnVehicle;
    // Covers a hero who left without an exit event: no probe feels him, so he must not stay a
    // child of the vehicle.
    if (!playerIsTouchingLayer && collisionGameObject) LetGoOfHero();
    const float height = transform().position().y;
    // Full fuel holds the height. Middle sinks under the hero and, once he is off, moves up while
    // the height differs from the start by more than 0.1. AlmostEmpty sinks too but does not climb
    // back.
    switch (fuelLevel) {
        case FuelLevel::Full:
            directionWeight = {};
            break;
        case FuelLevel::Middle:
            if (playerIsOnVehicle)
                directionWeight = {0, -1};
            else if (std::fabs(height - _initialPosition.y) > kHeightTolerance)
                directionWeight = {0, 1};
            else
                directionWeight = {};
            break;
        case FuelLevel::AlmostEmpty:
            directionWeight = playerIsOnVehicle ? engine::Vec2{0, -1} : engine::Vec2{};
            break;
    }
}

// Moves the target angle one step per call while an end probe is pressed, then eases the shown
// rotation towards it. With no end pressed the target is kept, so the vehicle holds its last tilt.
void FloatingVehicleController::Balance() {
    factor = 0;
    // The boarding latch drops once no probe touches, which lets the next contact count as a new
    // boarding.
    if (damageSfxWasPlayed) damageSfxWasPlayed = AnyProbeTouches();
    if (Touches(playerCheckerA)) factor = -1;
    if (Touches(playerCheckerB)) factor = 1;  // both ends at once: B wins
    if (factor != 0) {
        const float down = isFacingRight ? maxRotationRight : maxRotationLeft;
        const float up = isFacingRight ? maxRotationLeft : maxRotationRight;
        // The limit is tested before the step, so the angle can pass it by less than one step:
        // with a limit of 20.25 and a speed of 1, it stops at 21.
        if (factor > 0 && angle < up) angle += rotationSpeed * factor;
        if (factor < 0 && angle > -down) angle += rotationSpeed * factor;
        targetRotation.z = angle;
    }
    targetRotation.y = 0;
    const float dt = world().time().deltaTime;
    rotation.x = CameraController::SmoothStep(rotation.x, targetRotation.x, rotationVel.x, kSmoothTime, dt);
    rotation.y = CameraController::SmoothStep(rotation.y, 0, rotationVel.y, kSmoothTime, dt);
    rotation.z = CameraController::SmoothStep(rotation.z, targetRotation.z, rotationVel.z, kSmoothTime, dt);
    transform().SetEulerAngles({targetRotation.x, targetRotation.y, rotation.z});
}

void FloatingVehicleController::Movement() {
    const float dt = world().time().deltaTime;
    // Sinking and path travel add up: with speeds 1 and 2 and dt 0.02, flying right while sinking
    // gives a step of (0.04, -0.02).
    const engine::Vec2 step = (directionWeight * speedFalling + directionPath * moveSpeed) * dt;
    transform().Translate({step.x, step.y, 0});
    if (directionPath == engine::Vec2{}) return;
    // Near-vertical travel, with x between -0.3 and 0.3, keeps the previous facing instead of
    // flickering.
    const float x = directionPath.Normalized().x;
    if (x > kFacingThreshold) isFacingRight = true;
    if (x < -kFacingThreshold) isFacingRight = false;
}

bool FloatingVehicleController::PathUsable() const {
    return !pathBroken_ && wayPointManager && floatingVehicleType != FloatingVehicleType::Static;
}

void FloatingVehicleController::Path() {
    if (!activeFollowPoints || !PathUsable()) return;
    switch (floatingVehicleType) {
        case FloatingVehicleType::FollowPathAutonomous:
            FollowPath();
            break;
        case FloatingVehicleType::FollowPathActivateByPlayer:
            // Latched: one boarding starts the journey, and it goes on after the hero leaves,
            // until a restart clears it.
            if (playerIsOnVehicle) activeToFollowPoints = true;
            if (activeToFollowPoints) FollowPath();
            break;
        case FloatingVehicleType::FollowPathWithPlayer:
            // Without the hero the heading must be zeroed, or Movement() would keep using the last
            // one.
            if (playerIsOnVehicle)
                FollowPath();
            else
                directionPath = {};
            break;
        case FloatingVehicleType::Static:
            break;
    }
}

// Sets the heading for the next Movement() and steps to the next point when close enough. Reaching
// the last point either loops, jumps back or stops, depending on the two flags.
void FloatingVehicleController::FollowPath() {
    WayPointManager* path = wayPointManager.get();
    if (!path) return;
    const engine::Vec2 delta = currentTargetPoint - transform().position().xy();
    distanceTarget = delta.Length();
    directionPath = delta.Normalized();  // on the point itself: no way to go, zero
    for (VehicleFire* fire : {fireA.get(), fireB.get()}) {
        if (!fire) continue;
        if (std::fabs(directionPath.x) <= kFacingThreshold)
            fire->Stop();
        else if (directionPath.x > 0)
            fire->GoRight();
        else
            fire->GoLeft();
    }
    // Arrival is a radius of 0.5, because a step may carry the vehicle past the exact point.
    if (distanceTarget >= kArrivedDistance) return;
    if (!path->IsLastPoint()) {
        currentTargetPoint = path->GetNextPoint();
        return;
    }
    currentTargetPoint = path->GetNextPoint();  // the path starts over at its first point
    // Without looping the vehicle jumps straight to the first point, with its tilt target
    // levelled; with looping it flies there.
    if (!followPointsInLoop) {
        angle = 0;
        targetRotation.z = 0;
        transform().SetPosition({currentTargetPoint.x, currentTargetPoint.y, 0});
    }
    // Path() stays idle from here until StartPathDelay() runs again at a restart.
    if (stopOnFinalWayPoint) {
        directionPath = {};
        activeFollowPoints = false;
    }
}

// --- the hero -----------------------------------------------------------------------------

void FloatingVehicleController::LetGoOfHero() {
    // Read before the reset, which empties the handle. The hero is detached only if still a child
    // of this vehicle, so a parent set elsewhere is respected.
    engine::Object* hero = collisionGameObject.get();
    collisionGameObject.Reset();
    if (hero && hero->parent() == &gameObject()) hero->SetParent(nullptr);
}

void FloatingVehicleController::OnPhysicsEnter(engine::Object* other) {
    // The latch makes further contacts during the same ride count for nothing: no second sound and
    // no second loss of health.
    if (!other || other->tag() != "Player" || damageSfxWasPlayed || destroyed) return;
    // Boarding at Midle starts the countdown, yet the hero is still attached below and rides until
    // the explosion drops him.
    if (healthLevel == HealthLevel::Midle) {
        healthLevel = HealthLevel::AlmostEmpty;
        HealthUpdate();
    }
    damageSfxWasPlayed = true;
    if (!playerCollisionOnVehicle) {
        collisionGameObject = other;
        playerCollisionOnVehicle = true;
    }
    other->SetParent(&gameObject());
    if (damageSfx)
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(damageSfx);
}

// An exit while a probe still touches is ignored, since the hero has lost one contact but is still
// standing on the vehicle.
void FloatingVehicleController::OnPhysicsExit(engine::Object* other) {
    if (!other || other->tag() != "Player" || !damageSfxWasPlayed || AnyProbeTouches()) return;
    playerCollisionOnVehicle = false;
    if (other->parent() == &gameObject()) other->SetParent(nullptr);
    collisionGameObject.Reset();
    damageSfxWasPlayed = false;
}

void FloatingVehicleController::OnTakeDamage() {
    if (healthLevel == HealthLevel::AlmostEmpty || vehicleWeight != VehicleWeight::Light) return;
    // The AlmostEmpty test above does not cover this, because Explosion() sets the level to Empty
    // as its first step.
    if (isGoingToExplode || destroyed) return;  // already on its way out
    // Following ends and the heading is zeroed, so the vehicle stops travelling while it blinks. A
    // boarding explosion does not do this.
    activeFollowPoints = false;
    directionPath = {};
    healthLevel = HealthLevel::AlmostEmpty;
    HealthUpdate();
}

// Solid contacts and triggers share the same handlers; they differ just in how the touching object
// is looked up.
void FloatingVehicleController::OnCollisionEnter2D(const engine::Collision2D& c) {
    OnPhysicsEnter(ContactTarget::OfCollision(c).tagObject);
}
void FloatingVehicleController::OnCollisionExit2D(const engine::Collision2D& c) {
    OnPhysicsExit(ContactTarget::OfCollision(c).tagObject);
}
void FloatingVehicleController::OnTriggerEnter2D(const engine::Collision2D& c) {
    OnPhysicsEnter(ContactTarget::OfTrigger(c).tagObject);
}
void FloatingVehicleController::OnTriggerExit2D(const engine::Collision2D& c) {
    OnPhysicsExit(ContactTarget::OfTrigger(c).tagObject);
}

// Run-time state and the restart snapshots are left out. Setting restartObject asks for a restart
// at the end of the next late tick.
void FloatingVehicleController::Fields(engine::FieldVisitor& f) {
    f("floatingVehicleType", floatingVehicleType);
    f("fuelLevel", fuelLevel);
    f("healthLevel", healthLevel);
    f("vehicleWeight", vehicleWeight);
    f("centerMassType", centerMassType);
    f("followPointsInLoop", followPointsInLoop);
    f("stopOnFinalWayPoint", stopOnFinalWayPoint);
    f("vehicleSkinId", vehicleSkinId);
    f("vehicleSkin", vehicleSkin);
    f("restartObject", restartObject);
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("explosionEffect", explosionEffect);
    f("fireA", fireA);
    f("fireB", fireB);
    f("playerCheckerA", playerCheckerA);
    f("playerCheckerCentral", playerCheckerCentral);
    f("playerCheckerB", playerCheckerB);
    f("rotationSpeed", rotationSpeed);
    f("maxRotationRight", maxRotationRight);
    f("maxRotationLeft", maxRotationLeft);
    f("spriteHolder", spriteHolder);
    f("turbineSfx", turbineSfx);
    f("damageSfx", damageSfx);
    f("delayActivateFollowPoints", delayActivateFollowPoints);
    f("wayPointManager", wayPointManager);
    f("speedFalling", speedFalling);
    f("moveSpeed", moveSpeed);
}
