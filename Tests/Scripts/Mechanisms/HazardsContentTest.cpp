// The hazards' and the vehicle's templates: each loads cleanly, is wired to its own parts, and runs
// a few seconds in a room with a camera without a single error line.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/Hero/WeaponController.h"
#include "Scripts/Mechanisms/ChainSawController.h"
#include "Scripts/Mechanisms/LavaTankController.h"
#include "Scripts/Mechanisms/LightningController.h"
#include "Scripts/Mechanisms/TurretHalfMoon.h"
#include "Scripts/Vehicles/FloatingVehicleController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;

namespace {

// Adds a tagged camera to the content world of the base fixture, so that templates which look for
// the main camera or react to being on screen have one to work with.
class HazardsContent : public flowtest::ContentTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up would return from that function alone; this wrapper
        // stops here too, before the world is used.
        ASSERT_NO_FATAL_FAILURE(ContentTest::SetUp());
        Object* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(4.5f);
    }
    // Templates appear at the origin, in front of the camera. In the wiring test they stay there
    // together, as no step is run.
    Object* Spawn(const std::string& path) { return Instantiate(*world, TemplateRef(path), {0, 0, 0}); }
};

}  // namespace

TEST_F(HazardsContent, EveryTemplateLoadsAndRunsWithoutAnErrorLine) {
    for (const char* path :
         {"Mechanisms/MoveTrap", "Mechanisms/ChainSaw", "Mechanisms/LaserTurret", "Mechanisms/TrackingTurret",
          "Mechanisms/WeaponEmplacement", "Mechanisms/EmplacementWreck", "Mechanisms/SnakeTrap", "Mechanisms/Pendulum",
          "Mechanisms/LavaTank", "Mechanisms/LightningRow", "Mechanisms/Book", "Mechanisms/Asteroid",
          "Mechanisms/Shell", "Mechanisms/Snake", "Mechanisms/BossPlatform", "Effects/Blast",
          "Vehicles/FloatingVehicle"}) {
        SCOPED_TRACE(path);
        Handle<Object> o = Spawn(path);  // a short-lived effect removes itself meanwhile
        ASSERT_TRUE(o) << Errors();
        StepSeconds(3);
        // The error list is not emptied between templates, so a line logged by one also fails
        // those after it. The first path named in the output is the one to look at.
        EXPECT_TRUE(errors.lines.empty()) << Errors();
        // An effect may have removed itself during the three seconds, so the handle is asked again
        // before destroying.
        if (Object* still = o.get()) world->Destroy(still);
        // Lets the destruction, and whatever the template does on its way out, finish before the
        // next one is spawned.
        StepSeconds(0.1f);
    }
}

TEST_F(HazardsContent, TemplatesAreWiredToTheirOwnParts) {
    auto* saw = Spawn("Mechanisms/ChainSaw")->GetComponent<ChainSawController>();
    EXPECT_TRUE(saw->damage && saw->chainSawAnimator && saw->feedBackAnimator && saw->chainSawAudio);
    auto* turret = Spawn("Mechanisms/LaserTurret")->GetComponentInChildren<TurretHalfMoon>();
    // Checked before the loop, which would pass without testing anything if the list were empty.
    ASSERT_EQ(turret->states.size(), 4u);
    for (const TurretStateRotation& s : turret->states) EXPECT_TRUE(s.target);
    EXPECT_TRUE(turret->laserController);
    // The controller is searched for below the root as well, like the turret's, while the saw,
    // tank, gun and vehicle must carry theirs on the root object.
    auto* row = Spawn("Mechanisms/LightningRow")->GetComponentInChildren<LightningController>();
    EXPECT_EQ(row->rightFires.size(), 4u);
    EXPECT_EQ(row->leftFires.size(), 4u);
    auto* tank = Spawn("Mechanisms/LavaTank")->GetComponent<LavaTankController>();
    EXPECT_TRUE(tank->lavaBall1 && tank->lavaBall2);
    auto* gun = Spawn("Mechanisms/WeaponEmplacement")->GetComponent<WeaponController>();
    EXPECT_TRUE(gun->laserGameObject && gun->pivot && gun->destroyPrefab && gun->damageFeedbackEffect);
    auto* vehicle = Spawn("Vehicles/FloatingVehicle")->GetComponent<FloatingVehicleController>();
    EXPECT_TRUE(vehicle->fireA && vehicle->fireB && vehicle->vehicleSkin && vehicle->spriteHolder);
    EXPECT_TRUE(vehicle->playerCheckerA && vehicle->playerCheckerCentral && vehicle->playerCheckerB);
    EXPECT_TRUE(vehicle->explosionEffect && vehicle->turbineSfx && vehicle->damageSfx);
}
