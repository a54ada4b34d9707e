// The ranged content: every projectile, explosion and effect template loads cleanly and carries
// its kind, and the test range runs headless with every launcher firing, the same way twice.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/AxeProjectile.h"
#include "Scripts/CombatSystem2D/BallProjectile.h"
#include "Scripts/CombatSystem2D/BasicProjectileController.h"
#include "Scripts/CombatSystem2D/BluePotionProjectile.h"
#include "Scripts/CombatSystem2D/BulletController.h"
#include "Scripts/CombatSystem2D/CrashEffect.h"
#include "Scripts/CombatSystem2D/ExploitableProjectileController.h"
#include "Scripts/CombatSystem2D/ExplosionController.h"
#include "Scripts/CombatSystem2D/FireBallProjectile.h"
#include "Scripts/CombatSystem2D/FireEffect.h"
#include "Scripts/CombatSystem2D/FireThrowable.h"
#include "Scripts/CombatSystem2D/PlayerChaserProjectile.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileChaserController.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileController.h"
#include "Scripts/CombatSystem2D/PurplePotionProjectile.h"
#include "Scripts/CombatSystem2D/RollingProjectile.h"
#include "Scripts/CombatSystem2D/ShootEffect.h"
#include "Scripts/CombatSystem2D/TargetChaser.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/RoadRun.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;

namespace {

// Two checks on ranged content. The first walks a table of template paths, loads each into the
// fixture's world, asks that row's predicate whether the object carries the expected component,
// and destroys it before the next row. The second fixture plays the RangedRange scene twice,
// requires the two reports to be equal, and only then reads launcher names and shot counts from
// the first one.
class RangedContent : public flowtest::FlowTest {
protected:
    // Being a fixture member, it exists before SetUp and the test body run, and it gathers lines
    // across all the rows rather than for one template.
    testsupport::ErrorLog errors;
};

// An instance such as Has<AxeProjectile> converts to the std::function type of the table below, so
// plain rows need no lambda.
template <class T>
bool Has(Object& o) {
    return o.GetComponent<T>() != nullptr;
}

}  // namespace

TEST_F(RangedContent, EveryProjectileAndEffectTemplateLoadsAndCarriesItsKind) {
    // The predicate type takes both Has<T> and lambdas, which lets two rows look inside the
    // component instead of only finding it.
    const std::vector<std::pair<const char*, std::function<bool(Object&)>>> templates = {
        {"Projectiles/Apple", Has<BasicProjectileController>},
        {"Projectiles/Dart", Has<BasicProjectileController>},
        {"Projectiles/Bolt", Has<TargetChaser>},
        {"Projectiles/Bomb", Has<ExploitableProjectileController>},
        {"Projectiles/ClusterBomb",
         [](Object& o) {
             // The size test comes before pivots[2], so a short list gives false instead of a read
             // past its end. The parent test shows that the last pivot belongs to this very
             // instance.
             auto* bomb = o.GetComponent<ExploitableProjectileController>();
             return bomb && bomb->pivots.size() == 3 && bomb->pivots[2] && bomb->pivots[2]->parent() == &o;
         }},
        {"Projectiles/HunterOrb", Has<PlayerChaserProjectile>},
        {"Projectiles/Axe", Has<AxeProjectile>},
        {"Projectiles/BluePotion", Has<BluePotionProjectile>},
        {"Projectiles/PurplePotion",
         [](Object& o) {
             // Finding the component is not enough here: the three explosions and the sprite
             // holder have to arrive from the template too.
             auto* potion = o.GetComponent<PurplePotionProjectile>();
             return potion && potion->explosions.size() == 3 && potion->spriteHolder;
         }},
        {"Projectiles/FireBall", Has<FireBallProjectile>},
        {"Projectiles/Ball", Has<BallProjectile>},
        {"Projectiles/RollingBall", Has<RollingProjectile>},
        {"Projectiles/MagicBolt", Has<Projectiles::ProjectileController>},
        {"Projectiles/HomingBolt", Has<Projectiles::ProjectileChaserController>},
        {"Projectiles/Bullet", Has<BulletController>},
        {"Projectiles/Spike", Has<ThrowableObject>},
        {"Projectiles/FirePot", Has<FireThrowable>},
        {"Effects/Explosion", Has<ExplosionController>},
        {"Effects/Impact", Has<CrashEffect>},
        {"Effects/Splash", Has<CrashEffect>},
        {"Effects/Crash", Has<CrashEffect>},
        {"Effects/Fire", Has<FireEffect>},
        {"Effects/MuzzleFlash", Has<ShootEffect>},
    };
    for (const auto& [path, carries] : templates) {
        // Every row shares the same assertions, so the path in the trace is what tells which
        // template failed.
        SCOPED_TRACE(path);
        Object* o = Instantiate(*world, TemplateRef(path), {0, 0, 0});
        // Has to stop the test, because the next line dereferences the object. The check after it
        // only records a failure, so later rows still run.
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(carries(*o));
        // Removed at once, as no frame is stepped between rows and the objects would otherwise
        // pile up in one world.
        world->DestroyNow(o);
    }
    // Looked at once after the loop, so an error logged while loading any row fails the test. The
    // message shows just the first line.
    EXPECT_TRUE(errors.lines.empty()) << (errors.lines.empty() ? "" : errors.lines[0]);
}

namespace {

class RangedRange : public RoadTest {
protected:
    // The name is the only thing that differs between calls. The report goes through
    // RepeatableReport first, and that form is what gets compared.
    nlohmann::json RunRange(const std::string& name) {
        return RepeatableReport(Run(SceneOptions("RangedRange", 1200, 9, "data", name)));
    }
};

}  // namespace

TEST_F(RangedRange, EveryLauncherFiresItsPatternTheSameWayEachRun) {
    const nlohmann::json first = RunRange("first");
    const nlohmann::json second = RunRange("second");
    // Compares the whole reports, so one differing field anywhere fails. The checks below read
    // only the first report because the second has to equal it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["errorCount"], 0);
    EXPECT_EQ(first["activeScene"], "RangedRange");
    ASSERT_TRUE(first["projectiles"].is_number());
    const char* const kinds[] = {"CombatRangedGameObject",          "OneShootController",
                                 "HeavyLauncherController",         "SpellLauncherController",
                                 "SemiAutomaticLauncherController", "AutomaticLauncherController",
                                 "MultiCannonGunController",        "MultiCannonSemiAutomaticGunController",
                                 "MultiCannonMachinegunController", "RandomLauncherController",
                                 "MultiCombatRangedGameObject"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const auto& list = first["launchers"];
        // Takes the first launcher whose name contains the kind, so a name may carry other text
        // around it.
        const auto it = std::find_if(list.begin(), list.end(), [&](const nlohmann::json& l) {
            return l["name"].get<std::string>().find(kind) != std::string::npos;
        });
        // Stops the test when no launcher matches, since the iterator is dereferenced next.
        ASSERT_NE(it, list.end());
        // The several-as-one weapon fires through the two it lists.
        if (std::string(kind) != "MultiCombatRangedGameObject") {
            EXPECT_GE((*it)["shots"].get<int>(), 3);
        }
    }
    // Starts at 0, so a report without a launcher named exactly "Upper" fails the final check as
    // well.
    int upper = 0;
    for (const auto& l : first["launchers"])
        if (l["name"] == "Upper") upper = l["shots"];
    EXPECT_GE(upper, 3);
}
