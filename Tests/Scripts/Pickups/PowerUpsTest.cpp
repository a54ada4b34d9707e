// Power-ups: the pickup's uses and grace, the owner taking, stacking, replacing, firing and
// dismissing them, the HUD following, the hero's power-up button, and the breakable providers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Services/RunReport.h"
#include "Engine/UI/Image.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/CombatSystem2D/PowerUps/BasicPowerUpHolder.h"
#include "Scripts/CombatSystem2D/PowerUps/IPowerUpOwnerReporter.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpPickUpController.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpProvederController.h"
#include "Scripts/CombatSystem2D/PowerUps/ProviderHitRelay.h"
#include "Scripts/UI/ScreenInGameController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;
using namespace CombatSystem2D;

namespace {

// A weapon that counts what it is asked to do.
class CountingWeapon : public CombatGameObject {
public:
    // Only Attack is counted; the calls that stop or disable the weapon do nothing, so the number
    // is exactly how often it was fired.
    int attacks = 0;
    Vec2 force{};
    void Initialize(IDamageReporter*, Object*) override {}
    void Attack() override { ++attacks; }
    void StopAttack() override {}
    void StopAttack(float) override {}
    void ForceDisable() override {}
    void SetExternForce(Vec2 f) override { force = f; }
};
// The templates written in SetUp name the weapon by this string, so the two must stay the same.
ENGINE_REGISTER_COMPONENT(CountingWeapon, "Test.CountingWeapon")

// Writes down every broadcast.
class OwnerListener : public Component, public IPowerUpOwnerReporter {
public:
    // Kept in the order heard, so a test can ask for the first and the last value of a countdown.
    std::vector<int> amounts, durations;
    int updates = 0, dismissals = 0;
    void SetPowerUpAmount(int amount) override { amounts.push_back(amount); }
    void UpdatePowerUpDuration(int duration) override { durations.push_back(duration); }
    void UpdatePowerUp(PickUpGameObject&) override { ++updates; }
    void DissmissPowerUp() override { ++dismissals; }
};

// Gives the hero a power-up owner with a hand, and two small holder templates whose weapon only
// counts. Pickup builds a pickup with chosen uses and time, Take lets the hero touch it, and the
// result is read from the owner, the weapon, the listener and the HUD.
class PowerUps : public HeroTest {
protected:
    PowerUpOwnerController* owner = nullptr;
    Object* hand = nullptr;
    OwnerListener* listener = nullptr;

    void SetUp() override {
        // First, as the world and the hero used below come from it.
        HeroTest::SetUp();
        for (const char* name : {"Axe", "FireBall"})
            WriteTemplate(std::string("Test/") + name + "Holder",
                          {{"name", std::string(name) + "Holder"},
                           {"components",
                            {{{"type", "Test.CountingWeapon"}},
                             {{"type", "CombatSystem2D.BasicPowerUpHolder"},
                              {"fields", {{"combatGameObject", std::string(name) + "Holder"}}}}}}});
        hand = world->CreateObject("Hand", heroObject);
        hand->transform().SetLocalPosition({0.45f, 0.95f, 0});
        owner = heroObject->AddComponent<PowerUpOwnerController>();
        owner->parentOwner = heroObject;
        owner->handTransform = hand;
        // The hero's button goes through this link; without it a tap would know nothing of the
        // power-up held.
        hero->powerUpOwner = owner;
        // The listener is not handed to the owner: just being in the world has to be enough for
        // the broadcasts to reach it.
        listener = world->CreateObject("Listener")->AddComponent<OwnerListener>();
    }

    // A pickup built whole before its creation calls; its uses are then set by hand.
    PowerUpPickUpController* Pickup(PowerUpId id, int amount, int duration = -1, float destroyDelay = 0,
                                    Vec2 at = {30, 5}) {
        world->BeginConstruction();
        Object* o = world->CreateObject("PowerUp");
        o->transform().SetPosition(at);
        o->SetLayer(15);
        // Without gravity the pickup stays where it was put while the grace and delay tests let
        // time pass.
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        o->AddComponent<CircleCollider2D>()->SetTrigger(true);
        auto* p = o->AddComponent<PowerUpPickUpController>();
        p->powerUpId = id;
        // A duration of -1 means no time limit, and it is the default here, so most tests deal
        // with uses alone.
        p->powerUpDuration = duration;
        // Before the pickup is taken this is also its grace: the default 0 lets Take work right
        // after the creation, while 0.5 keeps it from being taken for half a second.
        p->destroyDelay = destroyDelay;
        // Any id but the axe gets the fire ball's holder, so a test with a third power-up needs
        // its own template here.
        p->powerUpGameObject = TemplateRef(id == PowerUpId::AxePowerUp ? "Test/AxeHolder" : "Test/FireBallHolder");
        world->EndConstruction();
        p->amount = amount;
        return p;
    }
    // Goes straight to the trigger handler, so the distance between hero and pickup does not
    // matter; the grace still does.
    void Take(PickUpGameObject& pickup) {
        Collision2D c;
        c.gameObject = heroObject;
        c.tag = heroObject->tag();
        c.layer = heroObject->layer();
        c.isTrigger = true;
        pickup.OnTriggerEnter2D(c);
    }
    // Looked up anew on each call, as replacing a power-up brings another holder. It is null when
    // nothing is held.
    CountingWeapon* weapon() const {
        PowerUpHolderGameObject* holder = owner->powerUpGameObject.get();
        return holder ? holder->GetComponent<CountingWeapon>() : nullptr;
    }
    ScreenInGameController& hud() { return *ScreenInGameController::instance(); }
    bool IconShown() {
        Image* icon = hud().powerUpIcon.get();
        return icon && icon->enabled();
    }
};

}  // namespace

TEST_F(PowerUps, UsesAreDrawnFromTwoToBelowTheirBoundAndASmallOrNegativeBoundIsSafe) {
    Random random(5);
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 500; ++i) {
        // The bound itself is never drawn: 7 gives 2 to 6, so eight counters are enough.
        const int n = PickUpGameObject::DrawAmount(random, 7);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 6);
        ++seen[static_cast<std::size_t>(n)];
    }
    for (int n = 2; n <= 6; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << n;
    // Bound 3 leaves only 2. Bounds 2, 1 and 0 leave no range at all and still give 2 uses, while
    // a negative bound gives -1, which means unlimited.
    const std::pair<int, int> table[] = {{3, 2}, {2, 2}, {1, 2}, {0, 2}, {-1, -1}, {-5, -1}};
    for (auto [bound, uses] : table)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(PickUpGameObject::DrawAmount(random, bound), uses) << bound;
}

TEST_F(PowerUps, ASecondAxeAddsItsUsesToTheSameHolderAndAFireBallReplacesIt) {
    Take(*Pickup(PowerUpId::AxePowerUp, 2));
    ASSERT_TRUE(owner->HasPowerUp());
    // Kept as a handle to compare the holder after stacking and to see it gone after the
    // replacement.
    Handle<PowerUpHolderGameObject> axe = owner->powerUpGameObject;
    EXPECT_EQ(&axe->gameObject().parent()->transform(), &hand->transform()) << "in the hand";
    EXPECT_EQ(axe->GetComponent<CountingWeapon>()->weaponHolder.get(), heroObject);
    EXPECT_EQ(owner->powerUpAmount(), 2);

    Take(*Pickup(PowerUpId::AxePowerUp, 3));
    EXPECT_EQ(owner->powerUpAmount(), 5);
    EXPECT_EQ(owner->powerUpGameObject.get(), axe.get()) << "the same holder";
    EXPECT_EQ(listener->updates, 1) << "stacking announces no new power-up";

    Take(*Pickup(PowerUpId::FireBallPowerUp, 4, 9));
    // The old holder leaves the world only in a step. That one frame also takes 1/60 s off the
    // fire ball's 9 s, as the duration below shows.
    Step();
    EXPECT_FALSE(axe) << "the axe holder is gone";
    EXPECT_TRUE(owner->CurretPowerUpIs(PowerUpId::FireBallPowerUp));
    EXPECT_EQ(owner->powerUpAmount(), 4);
    EXPECT_FLOAT_EQ(owner->powerUpDuration(), 9 - 1.f / 60);
    EXPECT_EQ(owner->powerUpGameObject->gameObject().name(), "FireBallHolder");
    // One dismissal for the axe that was replaced, and two updates, for the first axe and the fire
    // ball; the second axe only added uses.
    EXPECT_EQ(listener->dismissals, 1);
    EXPECT_EQ(listener->updates, 2);
}

TEST_F(PowerUps, OneUseFiresOnceThenGoesWhileUnlimitedUsesNeverRunOut) {
    PowerUpPickUpController* single = Pickup(PowerUpId::AxePowerUp, 1);
    std::string error;
    single->uiIcon = SpriteRef("Art/pickups.png#gem_ruby");
    // The icon is given after the pickup was built, so it is loaded here, before the touch passes
    // it on to the HUD.
    ASSERT_TRUE(single->uiIcon.Load(error)) << error;
    Take(*single);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(hud().powerUpIcon->sprite(), single->uiIcon.sprite());
    EXPECT_EQ(hud().powerUpsAmount, 1);
    CountingWeapon* axe = weapon();
    ASSERT_NE(axe, nullptr);
    // The counter is static and outlives each test, so only its growth is checked.
    const int before = PowerUpOwnerController::usedInRun;
    owner->Attack();
    // This shot was the last, so the power-up is already dismissed; the weapon's counter is read
    // before a step takes the holder away.
    EXPECT_EQ(axe->attacks, 1);
    EXPECT_EQ(PowerUpOwnerController::usedInRun, before + 1);
    EXPECT_FALSE(owner->HasPowerUp());
    EXPECT_TRUE(owner->CurretPowerUpIs(PowerUpId::None));
    EXPECT_EQ(owner->powerUpAmount(), 0);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(hud().powerUpsAmount, 0);

    auto* unlimited = Pickup(PowerUpId::AxePowerUp, 0);
    // Both are set to -1, the mark for unlimited uses. It is a mark and not a count, so fifty
    // attacks must leave it at -1.
    unlimited->maxAmount = -1;
    unlimited->amount = -1;
    Take(*unlimited);
    for (int i = 0; i < 50; ++i) owner->Attack();
    EXPECT_EQ(weapon()->attacks, 50);
    EXPECT_TRUE(owner->HasPowerUp());
    EXPECT_EQ(owner->powerUpAmount(), -1);
}

TEST_F(PowerUps, AHeroWhoDiesHoldingAPowerUpTakesItOffTheHud) {
    std::string error;
    PowerUpPickUpController* axe = Pickup(PowerUpId::AxePowerUp, 3);
    axe->uiIcon = SpriteRef("Art/pickups.png#gem_ruby");
    ASSERT_TRUE(axe->uiIcon.Load(error)) << error;
    Take(*axe);
    ASSERT_TRUE(IconShown());
    // Nobody dismisses the power-up here: the death alone has to clear the icon and the number.
    hero->Die();
    Step();
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(hud().powerUpsAmount, 0);
}

TEST_F(PowerUps, StackingWithAnUnlimitedSideStaysUnlimited) {
    // In the first four, -1 means no limit; the last two are the uses and the time expected once
    // both pickups are taken.
    struct Case {
        int heldUses, heldTime, newUses, newTime, uses;
        float time;
    } cases[] = {
        {-1, -1, 3, 5, -1, -1},  // unlimited uses and time, more of both: still unlimited
        {2, 6, -1, -1, -1, -1},  // a pickup without limits lifts them
        {2, 6, 3, 4, 5, 10},     // two limited ones add up
    };
    for (const Case& c : cases) {
        // Each row starts with an empty hand, or it would stack on the row before. In the first
        // pass nothing is held, and the call has to cope with that.
        owner->DismissPowerUp();
        Take(*Pickup(PowerUpId::AxePowerUp, c.heldUses, c.heldTime));
        Take(*Pickup(PowerUpId::AxePowerUp, c.newUses, c.newTime));
        EXPECT_EQ(owner->powerUpAmount(), c.uses) << c.heldUses << " + " << c.newUses;
        // No step runs between the two pickups, so the time is exact: 6 + 4 gives 10 with no frame
        // taken off.
        EXPECT_FLOAT_EQ(owner->powerUpDuration(), c.time) << c.heldTime << " + " << c.newTime;
    }
}

TEST_F(PowerUps, TimeCountsDownInWholeSecondsToTheListenersAndThenDismisses) {
    Take(*Pickup(PowerUpId::FireBallPowerUp, 5, 2));
    // Forgets what was announced while taking, so that the first entry belongs to the countdown.
    listener->durations.clear();
    StepSeconds(1.5f);
    EXPECT_TRUE(owner->HasPowerUp());
    // 2.1 s in all, just past the limit of 2 s; at 1.5 s the power-up still had to be there.
    StepSeconds(0.6f);
    EXPECT_FALSE(owner->HasPowerUp());
    EXPECT_EQ(owner->powerUpDuration(), 0);
    EXPECT_EQ(listener->dismissals, 1);
    ASSERT_FALSE(listener->durations.empty());
    // The first frame brings 2 s down to about 1.98, whose whole seconds are 1, and the end is
    // announced as 0.
    EXPECT_EQ(listener->durations.front(), 1);
    EXPECT_EQ(listener->durations.back(), 0);
    EXPECT_FALSE(IconShown());
}

TEST_F(PowerUps, APickupCannotBeTakenDuringItsGraceEvenLandingOnTheHero) {
    const Vec3 at = heroObject->transform().position();
    // Put on the hero himself, so the physics makes the contact during the grace without Take.
    PowerUpPickUpController* pickup = Pickup(PowerUpId::AxePowerUp, 3, -1, 0.5f, {at.x, at.y + 0.6f});
    Handle<PowerUpPickUpController> alive = pickup;
    StepSeconds(0.4f);
    EXPECT_FALSE(owner->HasPowerUp()) << "touching the hero in its grace";
    EXPECT_FALSE(alive->powerUpCanBeTaken);
    StepSeconds(0.2f);
    EXPECT_TRUE(alive->powerUpCanBeTaken);
    // Now 0.6 s have passed and the 0.5 s grace is over. The touch is given by hand and does not
    // rely on the physics reporting a contact that began earlier.
    Take(*alive);
    EXPECT_TRUE(owner->HasPowerUp());
    // Once taken, the pickup's delay changes its role: from the grace it becomes the short time
    // until the pickup is removed.
    EXPECT_EQ(alive->destroyDelay, PowerUpPickUpController::kTakenDelay);
    StepSeconds(0.2f);
    EXPECT_FALSE(alive) << "gone after its delay";
}

TEST_F(PowerUps, TheHerosPowerUpButtonFiresTheHeldOneInsteadOfAnAppleAndTheReportSaysSo) {
    hero->SetApplesNumber(3);
    // The hero's apple launcher (without one the button throws no apple at all).
    auto* apples = world->CreateObject("AppleLauncher", heroObject)->AddComponent<CountingWeapon>();
    hero->appleLauncher = apples;
    Take(*Pickup(PowerUpId::AxePowerUp, 2));
    Tap("PowerUp");
    StepSeconds(0.5f);
    // The tap went to the held weapon: 2 uses become 1, and the 3 apples stay.
    EXPECT_EQ(weapon()->attacks, 1);
    EXPECT_EQ(hero->applesNumber(), 3) << "no apple thrown";
    const nlohmann::json held = world->GetSystem<RunReport>().Build()["hero"]["powerUp"];
    EXPECT_EQ(held["id"], "AxePowerUp");
    EXPECT_EQ(held["uses"], 1);
    // The axe was taken without a time limit, and the report passes that on as -1, not as 0.
    EXPECT_EQ(held["timeLeft"], -1);
    EXPECT_GE(held["usedInRun"].get<int>(), 1);

    Tap("PowerUp");
    StepSeconds(0.5f);
    EXPECT_FALSE(owner->HasPowerUp());
    EXPECT_EQ(world->GetSystem<RunReport>().Build()["hero"]["powerUp"]["id"], "None");
    // The hand is empty after the second use, so the same button goes to the apple launcher and 3
    // apples become 2.
    Tap("PowerUp");
    StepSeconds(0.7f);
    EXPECT_EQ(hero->applesNumber(), 2) << "with nothing held the button throws apples again";
    EXPECT_EQ(apples->attacks, 1);
}

TEST_F(PowerUps, AProviderDropsAPowerUpGoldOrNothingWithItsOdds) {
    world->BeginConstruction();
    auto* provider = world->CreateObject("Crate")->AddComponent<PowerUpProvederController>();
    provider->gold = TemplateRef("Pickups/Coin");
    provider->availablePowerUps = {TemplateRef("Test/AxeHolder"), TemplateRef("Test/FireBallHolder")};
    world->EndConstruction();

    Random random(11);
    int powerUps = 0, gold = 0, none = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        // The choice is left in pickUpGameObject, where an empty path means that nothing drops.
        provider->ChooseDrop(random);
        const std::string& drop = provider->pickUpGameObject.path();
        if (drop.empty())
            ++none;
        else if (drop == "Pickups/Coin")
            ++gold;
        else
            ++powerUps;
    }
    // 2/13, then 11/13 of 3/14, and the rest.
    EXPECT_NEAR(powerUps / double(kDraws), 2.0 / 13, 0.01);
    // In numbers: a power-up about 0.154, gold about 0.181, nothing about 0.665, together 1. Gold
    // is drawn only after the power-up draw has failed, hence the factor 11/13. The fixed seed
    // makes the counts the same in each run.
    EXPECT_NEAR(gold / double(kDraws), 11.0 / 13 * 3 / 14, 0.01);
    EXPECT_NEAR(none / double(kDraws), 11.0 / 13 * 11 / 14, 0.01);

    provider->forceGold = true;
    for (int i = 0; i < 50; ++i) {
        provider->ChooseDrop(random);
        ASSERT_EQ(provider->pickUpGameObject.path(), "Pickups/Coin");
    }
    // Forced gold is switched off first, so the next loop tests the forced pickup alone. That one
    // must keep the template set by hand, which a normal draw would overwrite.
    provider->forceGold = false;
    provider->forcePickUp = true;
    provider->pickUpGameObject = TemplateRef("Test/AxeHolder");
    for (int i = 0; i < 50; ++i) {
        provider->ChooseDrop(random);
        ASSERT_EQ(provider->pickUpGameObject.path(), "Test/AxeHolder");
    }
}

TEST_F(PowerUps, ABrokenProviderDropsWhatItHidOnceAndAnEmptyListDropsNothing) {
    world->BeginConstruction();
    Object* crate = world->CreateObject("Crate");
    auto* provider = crate->AddComponent<PowerUpProvederController>();
    // Forcing the coin makes the drop certain, so the test can ask for exactly one.
    provider->forcePickUp = true;
    provider->pickUpGameObject = TemplateRef("Pickups/Coin");
    auto* relay = crate->AddComponent<ProviderHitRelay>();
    world->EndConstruction();
    relay->TakeDamage(1);
    // The crate is still in the world, as no step has run, so the second hit arrives too and must
    // not drop another coin.
    relay->TakeDamage(1);
    Step();
    EXPECT_EQ(world->Find("Crate"), nullptr);
    int coins = 0;
    for (Object* o : world->roots()) coins += o->name() == "Coin";
    EXPECT_EQ(coins, 1);

    testsupport::ErrorLog errors;
    Random random(1);
    // This provider has no list of power-ups, and its gold is whatever it has by default, which is
    // why the check compares with its own path.
    auto* bare = world->CreateObject("Bare")->AddComponent<PowerUpProvederController>();
    int drawn = 0;
    for (int i = 0; i < 200; ++i) {
        bare->ChooseDrop(random);
        EXPECT_TRUE(bare->pickUpGameObject.empty() || bare->pickUpGameObject.path() == bare->gold.path());
    }
    // At 2 in 13, some 31 of the 200 draws should choose a power-up and meet the empty list. The
    // test asks for at least one such message and for no error of another kind.
    for (const std::string& line : errors.lines) drawn += line.find("availablePowerUps is empty") != std::string::npos;
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(drawn, static_cast<int>(errors.lines.size()));
}
