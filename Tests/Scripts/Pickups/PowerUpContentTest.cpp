// The bundled power-ups: one pickup for every power-up, each putting a holder in the hero's hand
// whose weapon throws something ahead (or from above) and leaves the hero unhurt.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpHolderGameObject.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpPickUpController.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpProvederController.h"
#include "Scripts/CombatSystem2D/ThrowingLauncherController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;
using namespace CombatSystem2D;

namespace {

// The order is that of the ids: the name at place i belongs to id i + 1, and it is also part of
// the pickup's template path. A new power-up goes at the place of its id, and the loop's bound and
// the crate's count of 11 change with it.
const char* const kPowerUps[] = {"RedPotion",    "PurplePotion", "BluePotion", "FireBall", "Thunders", "Storm",
                                 "HeavyThunder", "Knife",        "Axe",        "Ice",      "Shadow"};

class PowerUpContent : public HeroTest {};

}  // namespace

TEST_F(PowerUpContent, EveryPowerUpHasAPickupWhoseWeaponThrowsFromTheHerosHand) {
    testsupport::ErrorLog errors;
    auto* owner = heroObject->AddComponent<PowerUpOwnerController>();
    Object* hand = world->CreateObject("Hand", heroObject);
    hand->transform().SetLocalPosition({0.45f, 0.95f, 0});
    owner->parentOwner = heroObject;
    owner->handTransform = hand;
    // Ids start at 1 because 0 would not name a row: id 1 reads place 0, RedPotion, and loads
    // Pickups/PowerUps/RedPotionPowerUp.
    for (int id = 1; id <= 11; ++id) {
        const std::string name = kPowerUps[id - 1];
        SCOPED_TRACE(name);
        Object* pickupObject = Instantiate(*world, TemplateRef("Pickups/PowerUps/" + name + "PowerUp"), {30, 5, 0});
        ASSERT_NE(pickupObject, nullptr);
        auto* pickup = pickupObject->GetComponent<PowerUpPickUpController>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(static_cast<int>(pickup->GetPowerUpId()), id);
        EXPECT_TRUE(pickup->GetUIIcon()) << "an icon for the HUD";
        StepSeconds(0.4f);  // past its grace
        // The contact is given by hand, as the pickup is placed well away and would not meet the
        // hero by itself.
        pickup->Collides(*heroObject, heroObject->layer());
        ASSERT_TRUE(owner->HasPowerUp());
        EXPECT_TRUE(owner->CurretPowerUpIs(static_cast<PowerUpId>(id)));

        // Counted after the holder is in the hand, so that only what Attack creates can raise the
        // number.
        const std::size_t before = world->objectCount();
        owner->Attack();
        EXPECT_GT(world->objectCount(), before) << "something is thrown";
        // Half a second gives the thrown thing time to act, so a weapon that could hit its owner
        // would show in the health.
        StepSeconds(0.5f);
        EXPECT_EQ(hero->health, 3) << "the hero is not hurt by its own throw";
        // The hand is emptied before the next id; otherwise a power-up with uses left would still
        // be held when the next one is taken.
        owner->DismissPowerUp();
        Step();
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(PowerUpContent, TheCrateOffersEveryPowerUpAndGold) {
    Object* crate = Instantiate(*world, TemplateRef("Mechanisms/PowerUpCrate"), {30, 0, 0});
    ASSERT_NE(crate, nullptr);
    auto* provider = crate->GetComponent<PowerUpProvederController>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->availablePowerUps.size(), 11u);
    EXPECT_EQ(provider->gold.path(), "Pickups/Coin");
    EXPECT_EQ(crate->tag(), "Enemy") << "the sword breaks it";
}

TEST_F(PowerUpContent, AThrownAxeLeavesTheWayTheHeroFacesAtTheLaunchersSpeedAndHitsOnlyItsLayers) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        // Half a turn about the vertical axis is how the hero faces left; the throw has to follow
        // it.
        heroObject->transform().SetEulerAngles({0, left ? 180.f : 0.f, 0});
        Object* holder = Instantiate(*world, TemplateRef("PowerUps/AxeHolder"), {0, 1, 0});
        ASSERT_NE(holder, nullptr);
        auto* launcher = holder->GetComponentInChildren<ThrowingLauncherController>();
        ASSERT_NE(launcher, nullptr);
        // This comes before Throw, since the holder stands alone in the world here and has no
        // owner to take the facing from.
        launcher->SetWeaponHolder(heroObject);
        Object* axe = launcher->Throw();
        ASSERT_NE(axe, nullptr);
        // Read before any step, so gravity has not yet changed the launch speed or its angle.
        const Vec2 v = axe->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_EQ(v.x < 0, left);
        EXPECT_NEAR(v.Length(), launcher->shootForce, 0.01f);
        EXPECT_GT(v.y, 0) << "thrown up into an arc";
        // The axe carries the launcher's own mask. As the hero's layer is not in it, the throw
        // cannot strike the one who made it.
        EXPECT_EQ(axe->GetComponent<PorjectileGameObject>()->targetLayerMask.value, launcher->targetLayerMask.value);
        EXPECT_FALSE(launcher->targetLayerMask.Contains(heroObject->layer()));
        world->DestroyNow(axe);
        world->DestroyNow(holder);
    }
}
