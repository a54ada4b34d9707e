// The training dummy: the hero's sword hits it, it counts, flashes, shows the points and never dies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Engine/Resources/ResourceStore.h"
#include "Engine/UI/Text.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Hero/SwordController.h"
#include "Scripts/Mechanisms/TrainingTarget.h"
#include "Scripts/Presentation/Effects/FloatingTextController.h"
#include "Tests/Engine/RenderTestSupport.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// A dummy in view with its flash, tagged Enemy like the floor's, and the hero's sword beside it.
struct Dummy {
    // Members initialise in the order they are declared, and the ones below use the scene, the
    // dummy or the sword object, so this order must be kept.
    rendertest::Scene scene;
    World& w = scene.world;
    SpriteRenderer* sprite = scene.Add("Dummy", rendertest::Solid(rendertest::kRed), {0.5f, 0, 0});
    Object& dummy = sprite->gameObject();
    Object* swordObject = Make(w, "Sword", {0, 0}, 13);
    // The sword and the dummy stand half a unit apart, so their boxes overlap from the start and
    // no movement is needed for a hit.
    BoxCollider2D* box = AddBox(swordObject, {1, 1}, true);
    SwordController* sword = swordObject->AddComponent<SwordController>();
    TrainingTarget* target = nullptr;

    Dummy() {
        dummy.SetTag("Enemy");
        dummy.SetLayer(9);
        // A kinematic body is not pulled down by gravity, so the dummy stays within the sword's
        // reach.
        dummy.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        AddBox(&dummy, {1, 1}, true);
        auto* flash = dummy.AddComponent<DamageFeedbackEffect>();
        target = dummy.AddComponent<TrainingTarget>();
        target->damageFeedbackEffect = flash;
        sword->damagePoints = 3;
    }
    // Reads the value the flash effect drives on the sprite: 1 while flashing, 0 when normal.
    float flash() const { return sprite->GetFloat("_FlashAmount"); }
};

}  // namespace

TEST(TrainingTarget, CountsEverySwordHitAndFlashesForEach) {
    Dummy d;
    for (int swing = 1; swing <= 3; ++swing) {
        d.sword->Attack(0.1f, 0.2f);
        Steps(d.w, 6);  // the window opens and the dummy is inside it
        Steps(d.w, 1);
        EXPECT_EQ(d.target->hitCount, swing);
        EXPECT_EQ(d.flash(), 1) << "flashing after hit " << swing;
        // Long enough for the flash to end, so the next round's 1 must come from a new hit. The
        // next count also shows that the lasting overlap added no hits in between.
        Steps(d.w, 30);
        EXPECT_EQ(d.flash(), 0) << "back to normal after hit " << swing;
    }
    // Three swings of 3 points each.
    EXPECT_EQ(d.target->damageTaken, 9);
    EXPECT_EQ(d.target->lastDamage, 3);
    EXPECT_TRUE(d.dummy.activeSelf());

    d.target->Die();  // a kill is one more hit of no points; the dummy stays
    EXPECT_EQ(d.target->hitCount, 4);
    EXPECT_EQ(d.target->damageTaken, 9);
    // A step gives any removal asked for by Die the chance to show.
    Steps(d.w, 1);
    EXPECT_FALSE(d.dummy.markedForRemoval());

    d.target->ResetCount();
    EXPECT_EQ(d.target->hitCount, 0);
    EXPECT_EQ(d.target->damageTaken, 0);
}

TEST(TrainingTarget, ShowsTheLastHitsPointsRisingAboveIt) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("floorbound-dummy-" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources" / "Test");
    // The text starts as "?" so that the 12 read later can only come from the hit. The unnamed
    // stream closes here, before the template is loaded.
    std::ofstream(root / "Resources" / "Test" / "HitNumber.json") << R"({ "objects": [
      { "name": "HitNumber", "components": [
        { "type": "FloatingTextController", "fields": { "speed": 1, "destroyDelay": 0.5, "floatingText": "HitNumber" } },
        { "type": "Text", "fields": { "text": "?" } } ] } ] })";
    // The assets root is shared by the whole process, so the old one is kept and put back for
    // later tests.
    const std::string previous = ResourceStore::assetsRoot();
    ResourceStore::SetAssetsRoot(root.string());
    {
        // The inner block destroys the dummy's world before the root is restored and the files are
        // deleted.
        Dummy d;
        d.target->hitNumberPrefab = TemplateRef("Test/HitNumber");
        d.target->TakeDamage(12);
        Object* number = d.w.Find("HitNumber");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponent<Text>()->text(), "12");
        // The dummy stands at y = 0, so this is the number's height above its centre before any
        // step has moved it.
        EXPECT_NEAR(number->transform().position().y, 1.8f, 1e-4f) << "above the dummy";
        // Outlasts the template's destroyDelay of 0.5.
        Steps(d.w, 60);
        EXPECT_EQ(d.w.Find("HitNumber"), nullptr) << "it goes after a while";
    }
    ResourceStore::SetAssetsRoot(previous);
    fs::remove_all(root);
}
