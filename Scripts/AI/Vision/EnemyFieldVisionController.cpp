/*
 * Decides on each physics tick whether the hero is seen and which trigger segments are reached.
 * FixedUpdate first reads the facing from the parent, then runs Sight, Segments and DrawDebug. The
 * order matters: Sight compares against parentWatchingRight, and the later two read the
 * directionToPlayer and playerIsInEnemyVision it leaves behind.
 */
#include "Scripts/AI/Vision/EnemyFieldVisionController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/RenderSystem.h"
#include "Scripts/Hero/PlayerController.h"

ENGINE_REGISTER_COMPONENT(EnemyFieldVisionController, "EnemyFieldVisionController")

void EnemyFieldVisionController::OnEnable() {
    // touching runs parallel to visionTriggers by index, so the flags are rebuilt when the sizes
    // differ.
    if (touching.size() != visionTriggers.size()) InitTouches();
}

void EnemyFieldVisionController::FixedUpdate() {
    if (!active) return;
    // An object without a parent counts as facing right.
    parentWatchingRight = true;
    if (engine::Object* parent = gameObject().parent()) {
        // The parent can face left in two ways, by a negative x scale or by a yaw of 180, and
        // either one is enough.
        const engine::Transform& t = parent->transform();
        // Angles read back within a rounding of 180.
        if (t.localScale().x < 0 || std::fabs(t.eulerAngles().y - 180) < 0.01f) parentWatchingRight = false;
    }
    Sight();
    Segments();
    DrawDebug();
}

void EnemyFieldVisionController::DrawDebug() {
    engine::RenderSystem* render = world().FindSystem<engine::RenderSystem>();
    if (!render || !render->debugDrawing()) return;
    const engine::Vec2 own = transform().position().xy();
    const engine::Color grey{0.6f, 0.6f, 0.6f, 1}, seen{1, 0.3f, 0.2f, 1};
    auto ray = [&](float degrees, float length) {
        const float a = degrees * engine::kDeg2Rad;
        render->DrawDebugLine(own, own + engine::Vec2{std::cos(a), std::sin(a)} * length, grey);
    };
    // An all-round field has no edges, so 16 spokes at 22.5 degrees show its reach instead.
    if (fieldAngle == 360) {
        for (int i = 0; i < 16; ++i) ray(i * 22.5f, frontVisionRange);
    } else {
        // The edges lie on both sides of the facing: a fieldAngle of 10 gives rays at 10 and -10
        // facing right, and at 190 and 170 facing left.
        const float facing = parentWatchingRight ? 0.0f : 180.0f;
        ray(facing + fieldAngle, frontVisionRange);
        ray(facing - fieldAngle, frontVisionRange);
    }
    const engine::Vec2 along = directionToPlayer.Normalized();
    // With no direction to the hero there is no sight line to draw and nowhere to lay the
    // segments.
    if (along.Length() == 0) return;
    render->DrawDebugLine(own, own + along * frontVisionRange, playerIsInEnemyVision ? seen : grey);
    engine::Vec2 from = own;
    for (std::size_t i = 0; i < visionTriggers.size(); ++i) {
        const engine::Vec2 to = from + along * visionTriggers[i].triggerRange;
        engine::Color c = visionTriggers[i].rayColor;
        if (i < touching.size() && !touching[i]) c.a = 0.35f;  // faint until it reaches something seen
        render->DrawDebugLine(from, to, c);
        from = to;
    }
}

void EnemyFieldVisionController::Sight() {
    rightAngles = false;
    PlayerController* hero = PlayerController::_instace.get();
    if (!hero) return;
    const engine::Vec2 own = transform().position().xy();
    directionToPlayer = hero->transform().position().xy() - own;
    // Seeing all round skips the angle and facing tests: whatever targetLayerMask lets the circle
    // find counts as sight.
    if (fieldAngle == 360) {
        objectSpotted = engine::Physics2D::OverlapCircle(world(), own, frontVisionRange, targetLayerMask.value);
        playerIsInEnemyVision = objectSpotted;
    } else {
        // The ray goes towards the hero but reports what it meets in targetLayerMask, so the mask
        // decides what counts as a hit.
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world(), own, directionToPlayer.Normalized(),
                                                                    frontVisionRange, targetLayerMask.value);
        objectSpotted = static_cast<bool>(hit);
        playerIsInEnemyVision = false;
        if (hit) {
            // The factor turns radians into degrees, giving w from -180 to 180 with 0 pointing
            // right.
            float w = std::atan2(directionToPlayer.y, directionToPlayer.x) * 57.29578f;
            dot = w;
            // From -90 up to but not including 90 the hero is on the right. Angles below the
            // horizontal lose their sign here, so -30 becomes 30.
            if (w >= -90 && w < 0) {
                rightAngles = true;
                w = std::fabs(w);
                dot = w;
            } else if (w >= 0 && w < 90) {
                rightAngles = true;
            }
            // Folds the left half onto 0 to 90, measured from the horizontal: 135 becomes 180 -
            // 135 = 45, and -170 becomes -170 + 180 = 10.
            float a = w < -90 ? w + 180 : w;
            if (a > 90) a = 180 - a;
            if (w < -90 || w > 90) dot = a;
            // The hero must be on the side the parent faces and strictly inside the angle. With
            // fieldAngle 10, a hero at 175 degrees folds to 5 and is seen by a parent facing left;
            // one at 170 folds to exactly 10 and is not.
            playerIsInEnemyVision = -fieldAngle < a && a < fieldAngle && rightAngles == parentWatchingRight;
        }
    }
    playerSpottedFirstTime = playerIsInEnemyVision;
}

void EnemyFieldVisionController::Segments() {
    if (visionTriggers.empty()) return;
    // The trigger list may have changed size since OnEnable, and the loop below indexes both lists
    // with the same i.
    if (touching.size() != visionTriggers.size() || touching.empty()) InitTouches();
    const engine::Vec2 along = directionToPlayer.Normalized();
    engine::Vec2 from = transform().position().xy();
    for (std::size_t i = 0; i < visionTriggers.size(); ++i) {
        const float range = visionTriggers[i].triggerRange;
        const bool hit =
            static_cast<bool>(engine::Physics2D::Raycast(world(), from, along, range, targetLayerMask.value));
        // A segment's own hit is not enough; the hero must also have passed the sight test on this
        // tick.
        touching[i] = playerIsInEnemyVision && hit;
        visionTriggers[i].isTouching = touching[i];
        // The next segment starts where this one ends: ranges of 3 and 2 cover 0 to 3 and then 3
        // to 5 along the line.
        from = from + along * range;
    }
}

void EnemyFieldVisionController::Fields(engine::FieldVisitor& f) {
    f("active", active);
    f("frontVisionRange", frontVisionRange);
    f("backVisionRange", backVisionRange);
    f("objectSpotted", objectSpotted);
    f("dot", dot);
    f("fieldAngle", fieldAngle);
    f("playerIsInEnemyVision", playerIsInEnemyVision);
    f("playerSpottedFirstTime", playerSpottedFirstTime);
    f("directionToPlayer", directionToPlayer);
    f("targetLayerMask", targetLayerMask);
    f("rightAngles", rightAngles);
    f("parentWatchingRight", parentWatchingRight);
    f("visionTriggers", visionTriggers);
}
