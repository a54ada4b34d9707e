/*
 * Moves the dragon in Update and runs its fights as timed routines that Update starts.
 * CheckEnemies picks a target and raises attackEnemy; Attack then strikes after a delay and hands
 * over to RecoverAttack. The flags checkEnemies, canAttack and canChangeRot are lowered before a
 * wait and raised when the pause is over, which keeps Update from starting the same routine again
 * meanwhile. Movement shares the target with the fight but does not wait for it.
 */
#include "Scripts/Store/DragonController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Animation/AnimationId.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(DragonController, "DragonController")

namespace {
constexpr const char* kEnemyTag = "Enemy";
constexpr float kFollowSmoothTime = 0.2f;
constexpr float kSideSmoothTime = 0.6f;
constexpr float kAttackDelay = 0.4f;
}  // namespace

void DragonController::Awake() {
    world().DontDestroyOnLoad(&gameObject());
    // Handles that are already set are kept; only empty ones are looked up among the children.
    if (!animatorController) animatorController = GetComponentInChildren<AnimatorController>(true);
    if (!combatGameObject) combatGameObject = GetComponentInChildren<CombatGameObject>(true);
    if (AnimatorController* animation = animatorController.get()) animation->PlayAnimation(AnimationId::Awake);
    canChangeRot = canAttack = checkEnemies = true;
    // Starts at the full offset, so the dragon does not drift out from the hero's centre first.
    currentOffset = offset;
}

// Removal is tested as well as the handle, because an object marked for removal can still be
// reached through it. A changed tag also ends the hunt.
engine::Object* DragonController::LiveTarget() {
    engine::Object* t = target.get();
    if (t && (t->markedForRemoval() || t->tag() != kEnemyTag)) {
        target.Reset();
        return nullptr;
    }
    return t;
}

void DragonController::Update() {
    const float dt = world().time().deltaTime;
    // The target may be stale here; Attack checks it again through LiveTarget after its delay.
    if (attackEnemy && target.get() && canAttack) StartRoutine(Attack());

    if (PlayerController* hero = PlayerController::instance()) {
        const engine::Vec3 heroAt = hero->transform().position();
        const engine::Vec3 at = transform().position();
        // With the hero at (5, 1) and currentOffset (1.5, 1.5) the goal is (6.5, 2.5). Prey at (8,
        // 3) and the default enemyOffset raise it to y 3.5; x becomes 8 only with canFollowEnemyX,
        // otherwise the dragon stays beside the hero.
        targetPos = {heroAt.x + currentOffset.x, heroAt.y + currentOffset.y};
        engine::Object* prey = target.get();
        if (prey) {
            const engine::Vec3 preyAt = prey->transform().position();
            targetPos.y = preyAt.y + enemyOffset.y;
            if (canFollowEnemyX) targetPos.x = preyAt.x + enemyOffset.x;
        }
        const float x = CameraController::SmoothStep(at.x, targetPos.x, posVel.x, kFollowSmoothTime, dt);
        const float y = CameraController::SmoothStep(at.y, targetPos.y, posVel.y, kFollowSmoothTime, dt);
        transform().SetPosition({x, y, 0});

        engine::Vec2 look;
        if (prey) {
            const engine::Vec3 preyAt = prey->transform().position();
            look = {preyAt.x - x + currentOffset.x, preyAt.y - y};
        } else {
            look = {heroAt.x - x + currentOffset.x, heroAt.y - y + currentOffset.y};
        }
        if (canChangeRot) {
            // Only the sign of x matters, so the direction need not be normalised.
            const engine::Vec3 rotation = transform().eulerAngles();
            // Turning about y by 180 degrees mirrors the dragon; zero counts as the mirrored side.
            transform().SetEulerAngles({rotation.x, look.x > 0 ? 0.0f : 180.0f, rotation.z});
            // On a rope the facing just set is held for a while. WaitRot lowers canChangeRot, so
            // this block is skipped until the hold ends.
            if (hero->playerIsOnRope) StartRoutine(WaitRot());
        }
        const float side = hero->facingRight() ? 1.0f : -1.0f;
        // When the hero turns, the goal slides from 1.5 to -1.5 instead of jumping. The new offset
        // takes effect in the next Update, as this one's position is already set.
        currentOffset.x = CameraController::SmoothStep(currentOffset.x, offset.x * side, vel.x, kSideSmoothTime, dt);
        currentOffset.y = CameraController::SmoothStep(currentOffset.y, offset.y, vel.y, kSideSmoothTime, dt);
    }

    if (checkEnemies) StartRoutine(CheckEnemies());
}

engine::Routine DragonController::CheckEnemies() {
    checkEnemies = false;
    const std::vector<engine::Object*> enemies = world().FindAllWithTag(kEnemyTag);
    // Drops a lost target before the search, so it is forgotten even when no other enemy is in
    // reach.
    LiveTarget();
    for (engine::Object* enemy : enemies) {
        PlayerController* hero = PlayerController::instance();
        if (!hero) break;
        const engine::Vec3 heroAt = hero->transform().position();
        const engine::Vec3 enemyAt = enemy->transform().position();
        // Measured from the hero, not from the dragon; the field keeps the value of the last enemy
        // looked at.
        distance = std::hypot(heroAt.x - enemyAt.x, heroAt.y - enemyAt.y);
        // While an attack or the rest after it runs, canAttack is false, so the target cannot be
        // swapped in mid-strike.
        if (distance < minDistance && canAttack) {
            target = enemy;  // the last one in reach wins
            attackEnemy = true;
        }
    }
    // The enemy pointers above are not used past this wait, during which those objects may be
    // destroyed.
    co_await engine::Wait(checkEnemiesWaitDuration.Draw(world().random()));
    checkEnemies = true;
}

engine::Routine DragonController::Attack() {
    canAttack = false;
    co_await engine::Wait(kAttackDelay);
    // The prey may have died or fallen asleep during the wait: then there is nothing to strike.
    engine::Object* prey = LiveTarget();
    CombatGameObject* weapon = combatGameObject.get();
    if (prey && weapon) {
        // A melee weapon must be told its prey before Attack; other weapons are only triggered.
        if (auto* melee = dynamic_cast<CombatMeeleGameObject*>(weapon)) melee->SetTargetDamage(prey);
        weapon->Attack();
    }
    if (AnimatorController* animation = animatorController.get()) animation->PlayAnimation(AnimationId::Attack);
    co_await engine::Wait(attackWaitDuration.Draw(world().random()));
    // Handles are resolved again after the wait, since either component may have gone in the
    // meantime.
    if (AnimatorController* animation = animatorController.get()) animation->PlayAnimation(AnimationId::Idle);
    if (CombatGameObject* w = combatGameObject.get()) w->StopAttack();
    // Another strike now needs both a new hit from CheckEnemies and the end of RecoverAttack.
    attackEnemy = false;
    StartRoutine(RecoverAttack());
}

engine::Routine DragonController::RecoverAttack() {
    canAttack = false;
    co_await engine::Wait(recoverAttackWaitDuration.Draw(world().random()));
    canAttack = true;
}

engine::Routine DragonController::WaitRot() {
    canChangeRot = false;
    co_await engine::Wait(static_cast<float>(world().random().Range(2, 6)));
    canChangeRot = true;
}

// Lists the working state, such as target, posVel and the flags, along with the tuning values.
void DragonController::Fields(engine::FieldVisitor& f) {
    f("dragonId", dragonId);
    f("attackEnemy", attackEnemy);
    f("canAttack", canAttack);
    f("canFollowEnemyX", canFollowEnemyX);
    f("animatorController", animatorController);
    f("checkEnemiesWaitDuration", checkEnemiesWaitDuration);
    f("attackWaitDuration", attackWaitDuration);
    f("recoverAttackWaitDuration", recoverAttackWaitDuration);
    f("offset", offset);
    f("enemyOffset", enemyOffset);
    f("minDistance", minDistance);
    f("target", target);
    f("combatGameObject", combatGameObject);
    f("currentOffset", currentOffset);
    f("vel", vel);
    f("posVel", posVel);
    f("checkEnemies", checkEnemies);
    f("distance", distance);
    f("targetPos", targetPos);
    f("canChangeRot", canChangeRot);
}
