// The run report's "hero" section: where the hero is, what carries it, its counters and its flags.
// Present while a hero is registered; the registered hero adds and removes it.
#include <nlohmann/json.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/Hero/HeroRunStats.h"
#include "Scripts/Hero/PlayerController.h"

namespace {

// The power-up in hand: its id, uses and seconds left (-1 for no limit), and the shots fired this run.
nlohmann::json PowerUpSection(const PlayerController& hero) {
    const CombatSystem2D::PowerUpOwnerController* owner = hero.powerUpOwner.get();
    // False for a missing owner as well as for one with empty hands, so the ternaries below read
    // owner only when it is set.
    const bool held = owner && owner->HasPowerUp();
    // Empty hands give 0 uses and 0 seconds, which keeps them apart from the -1 of a power-up
    // without a limit. usedInRun is static and is reported whether or not something is held.
    return {
        {"id", PowerUpIdName(held ? owner->currentPowerUpId : PowerUpId::None)},
        {"uses", held ? owner->powerUpAmount() : 0},
        {"timeLeft", held ? owner->powerUpDuration() : 0.f},
        {"usedInRun", CombatSystem2D::PowerUpOwnerController::usedInRun},
    };
}

nlohmann::json HeroSection(const PlayerController& hero) {
    const engine::Vec3 at = hero.transform().position();
    const engine::Rigidbody2D* rb = hero.GetComponent<engine::Rigidbody2D>();
    // A hero without a body reports a velocity of (0, 0) rather than leaving the key out.
    const engine::Vec2 v = rb ? rb->velocity() : engine::Vec2{};
    const engine::Object* parent = hero.gameObject().parent();
    // The flags are copied as they stand, with no check that they agree, so contradictory ones
    // show up together. Each key repeats its member's name by hand; a new or renamed flag has to
    // be changed here too.
    nlohmann::json flags = {
        {"playerIsOnGround", hero.playerIsOnGround},
        {"playerIsOnWall", hero.playerIsOnWall},
        {"playerCanMove", hero.playerCanMove},
        {"canFlip", hero.canFlip},
        {"playerCanLook", hero.playerCanLook},
        {"canAttack", hero.canAttack},
        {"playerCanJump", hero.playerCanJump},
        {"playerCanClimbOnWall", hero.playerCanClimbOnWall},
        {"canDoubleJump", hero.canDoubleJump},
        {"playerIsJumping", hero.playerIsJumping},
        {"playerIsDoubleJumping", hero.playerIsDoubleJumping},
        {"isRestoringFromFall", hero.isRestoringFromFall},
        {"playJumpSfx", hero.playJumpSfx},
        {"playerIsAttacking", hero.playerIsAttacking},
        {"playerIsDoingDashingAttack", hero.playerIsDoingDashingAttack},
        {"playerIsFinishingDashingAttack", hero.playerIsFinishingDashingAttack},
        {"playerIsRecovering", hero.playerIsRecovering},
        {"playerIsDead", hero.playerIsDead},
        {"playerIsSliding", hero.playerIsSliding},
        {"startSliding", hero.startSliding},
        {"playerIsJumpingFromWall", hero.playerIsJumpingFromWall},
        {"playerIsGrabOnWall", hero.playerIsGrabOnWall},
        {"playerIsJumpingFromCorner", hero.playerIsJumpingFromCorner},
        {"playerIsClimbing", hero.playerIsClimbing},
        {"startClimbing", hero.startClimbing},
        {"playerIsOnRope", hero.playerIsOnRope},
        {"canCheckRope", hero.canCheckRope},
        {"playerIsSlidingOnRope", hero.playerIsSlidingOnRope},
        {"playerIsOnMovableChain", hero.playerIsOnMovableChain},
        {"playerIsEnteringDoor", hero.playerIsEnteringDoor},
        {"isControlable", hero.isControlable},
    };
    // nlohmann reads a braced list as an object only if every element is a pair starting with a
    // string; one entry of another shape would turn the whole section into an array. The same rule
    // makes position an array: a hero at (3.5, 1, 0) gives [3.5, 1.0], with z dropped.
    return {
        {"position", {at.x, at.y}},
        {"velocity", {v.x, v.y}},
        {"health", hero.health},
        {"initialHealth", hero.initialHealth},
        {"apples", hero.applesNumber()},
        {"applesLevelNumber", hero.applesLevelNumber},
        {"heroLevel", hero.heroLevel},
        {"gold", hero.gold()},
        {"powerUp", PowerUpSection(hero)},
        {"facing", hero.facingRight() ? "right" : "left"},
        // What carries the hero (a platform, a rope link), if anything.
        {"parent", parent ? nlohmann::json(parent->name()) : nlohmann::json(nullptr)},
        {"flags", flags},
        {"hitsTakenInRun", hero.world().GetSystem<HeroRunStats>().hitsTakenInRun},
    };
}

}  // namespace

void PlayerController::AddReportSection() {
    // The lambda holds a handle and not a bare pointer because it may run after the hero is gone;
    // it then returns an empty object. Values are read at each call, not at registration.
    world().GetSystem<engine::RunReport>().AddSection("hero", [self = engine::Handle<PlayerController>(this)] {
        const PlayerController* hero = self.get();
        return hero ? HeroSection(*hero) : nlohmann::json::object();
    });
}

void PlayerController::RemoveReportSection() {
    // The name must match the one given to AddSection. With no run report in the world there is
    // nothing to remove, and the call does nothing.
    if (engine::RunReport* report = world().FindSystem<engine::RunReport>()) report->RemoveSection("hero");
}
