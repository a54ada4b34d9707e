// Coins, chests, score gems, hearts and the reward spray, on the hero's small floor with the
// bundled templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/UI/Text.h"
#include "Scripts/CombatSystem2D/Pickups/ChestController.h"
#include "Scripts/CombatSystem2D/Pickups/CollectablePickUp.h"
#include "Scripts/CombatSystem2D/Pickups/HeartPickUp.h"
#include "Scripts/CombatSystem2D/Pickups/RewardController.h"
#include "Scripts/CombatSystem2D/Pickups/RewardSpawner.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;

namespace {

// Every test puts a bundled template in the world with Place, delivers contacts itself with Touch,
// and lets time pass with Step or StepSeconds. What a chest or a spray handed out is read back by
// counting root objects by name, so a test starts from a floor without coins or gems, or clears
// them itself.
class Pickups : public HeroTest {
protected:
    // A copy of a bundled template, held still where it was put.
    Object* Place(const std::string& path, Vec2 at) {
        Object* o = Instantiate(*world, TemplateRef(path), {at.x, at.y, 0});
        if (o)
            if (auto* body = o->GetComponent<Rigidbody2D>()) {
                // Both are needed: gravity would pull the body down during later steps, and a
                // speed it got at its creation would carry it on.
                body->SetGravityScale(0);
                body->SetVelocity({0, 0});
            }
        return o;
    }
    // The hero touches the pickup, as a trigger contact delivers it.
    static void Touch(PickUpGameObject& pickup, Object& by) {
        // The tag and layer are copied from the toucher, so the pickup tells the hero from a stone
        // just as in play. Other fields of the contact keep their defaults; a handler that comes
        // to read more of them needs them filled here.
        Collision2D c;
        c.gameObject = &by;
        c.tag = by.tag();
        c.layer = by.layer();
        c.isTrigger = true;
        pickup.OnTriggerEnter2D(c);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // An object marked for removal can still stand among the roots until it is taken out, so
        // it is not counted. Children are not looked at either: a coin put under a parent would be
        // missed.
        for (Object* o : world->roots()) n += o->name() == name && !o->markedForRemoval();
        return n;
    }
    // A reward with another object name has to be added here and in the chest test's clean-up, or
    // it goes uncounted and stays behind.
    int Rewards() const { return Count("Coin") + Count("ScoreGem"); }
};

}  // namespace

TEST_F(Pickups, ACoinWaitsItsFirstPointFourSecondsThenAddsOneGoldSavedAtTheNextSceneChange) {
    Object* coinObject = Place("Pickups/Coin", {20, 5});
    ASSERT_NE(coinObject, nullptr);
    // A handle, not a plain pointer: it turns false once the coin is destroyed, which is what the
    // end of the test asks.
    Handle<RewardController> coin = coinObject->GetComponent<RewardController>();
    const int before = hero->gold();

    Touch(*coin, *heroObject);
    // 0.35 s is still inside the 0.4 s wait; the 0.1 s added below makes 0.45 s, just past it.
    StepSeconds(0.35f);
    Touch(*coin, *heroObject);
    EXPECT_EQ(hero->gold(), before) << "not collectable in its first 0.4 s";
    ASSERT_TRUE(coin);

    StepSeconds(0.1f);
    // Two colliders of the hero in one frame: one gold.
    Touch(*coin, *heroObject);
    // No step has run since the first touch, so the coin is still there to receive this one. Its
    // own mark of being taken has to stop a second gold.
    Touch(*coin, *heroObject);
    EXPECT_EQ(hero->gold(), before + 1);
    Step();
    EXPECT_FALSE(coin) << "a coin goes at once";

    // The gold is in the hero only; the save keeps the old sum until the scene change makes the
    // hero write it.
    EXPECT_EQ(save().LoadGold(), before);
    hero->OnLoadSceneStart();
    EXPECT_EQ(save().LoadGold(), before + 1);
}

TEST_F(Pickups, ACoinIsLeftByWhatIsNotTheHeroAndSlowsToAStopAfterItsFirstTouch) {
    Object* coinObject = Place("Pickups/Coin", {20, 5});
    auto* coin = coinObject->GetComponent<RewardController>();
    auto* body = coinObject->GetComponent<Rigidbody2D>();
    // The 0.4 s wait is over, so if the coin stays it is because of who touched it, not because it
    // was too early.
    StepSeconds(0.5f);
    // The stone stands far from the coin, so the one contact between them is the one given by
    // hand.
    Object* stone = Box("Stone", {30, 30}, {1, 1}, kGroundLayer, "Ground");
    body->SetVelocity({3, 0});
    Touch(*coin, *stone);
    EXPECT_TRUE(coin->stopped);
    EXPECT_FALSE(coin->powerUpWasTaken);
    StepSeconds(0.3f);
    EXPECT_NE(body->velocity().x, 0) << "the stop comes 0.4 to 1 s after the touch";
    // 1.05 s after the touch in all, past the latest stop at 1 s; the check before it came at 0.3
    // s, ahead of the earliest at 0.4 s.
    StepSeconds(0.75f);
    EXPECT_EQ(body->velocity().x, 0);
}

TEST_F(Pickups, AChestHitTwiceInOneFrameOpensOnceAndSpillsSevenToTenRewards) {
    // Both start outside the possible range, so the first chest replaces them.
    int least = 100, most = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // Each seed gives a draw of its own that repeats from run to run.
        world->random().Seed(static_cast<std::uint64_t>(seed));
        Object* chestObject = Place("Pickups/Chest", {-10, 0});
        auto* chest = chestObject->GetComponent<ChestController>();
        ASSERT_EQ(chest->maxObjectsToGive, 10);
        // The rewards are counted with no step in between: a chest spills them all within the hit,
        // unlike the spawner, which spreads them over time.
        chest->TakeDamage(1);
        const int spilled = Rewards();
        chest->TakeDamage(5);
        EXPECT_EQ(Rewards(), spilled) << "opens once";
        EXPECT_TRUE(chest->destroyed);
        EXPECT_EQ(chestObject->tag(), "InactiveEnemy");
        EXPECT_EQ(chestObject->GetComponent<Animator>()->currentStateName(), "Open");
        least = std::min(least, spilled);
        most = std::max(most, spilled);
        // Chest and rewards go before the next seed, as Rewards counts all that are lying about;
        // leftovers would add to the next chest's number.
        world->DestroyNow(chestObject);
        for (Object* o : world->roots())
            if (o->name() == "Coin" || o->name() == "ScoreGem") world->DestroyNow(o);
    }
    // n is a real drawn from [7, 10] and rounded up: 7 only when the draw is exactly 7.
    EXPECT_GE(least, 7);
    // A draw of 7.2 gives 8 and one of 9.4 gives 10, so 8 and 10 are the ends these forty seeds
    // are expected to show. Another way of drawing or other seeds can shift them.
    EXPECT_EQ(least, 8);
    EXPECT_EQ(most, 10);
}

TEST_F(Pickups, EmptyRewardListsGiveNothingAndSayItOnce) {
    testsupport::ErrorLog errors;
    Object* chestObject = world->CreateObject("Bare Chest");
    auto* chest = chestObject->AddComponent<ChestController>();
    // A chest with no list still opens and counts as destroyed; it only logs the first of the two
    // expected errors.
    chest->TakeDamage(1);
    EXPECT_TRUE(chest->destroyed);

    RewardSpawner* spawner = RewardSpawner::instance();
    ASSERT_NE(spawner, nullptr);
    spawner->collectables.clear();
    spawner->SpawnRewards({0, 3}, 10);
    // The repeated call must add no line: one error from the chest and one from the spawner make
    // two.
    spawner->SpawnRewards({0, 3}, 10);
    StepSeconds(1);
    EXPECT_EQ(Rewards(), 0);
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_NE(errors.lines[0].find("collectables is empty"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[1].find("RewardSpawner"), std::string::npos) << errors.lines[1];

    // Entries without a template are steps that give nothing, quietly.
    spawner->collectables = {TemplateRef(""), TemplateRef("")};
    spawner->SpawnRewards({0, 3}, 4);
    StepSeconds(2);
    EXPECT_EQ(Rewards(), 0);
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(Pickups, TheSpawnerIsCopiedOnceKeptAcrossLoadsAndThrowsOneRewardEveryStep) {
    RewardSpawner* spawner = RewardSpawner::instance();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(RewardSpawner::instance(), spawner);
    // Clears the floor as a scene change does; the spawner has to survive it, or the next call
    // would return another copy.
    world->RemoveSceneObjects();
    Step();
    ASSERT_EQ(RewardSpawner::instance(), spawner) << "persistent";

    spawner->collectables = {TemplateRef("Pickups/Coin")};
    world->random().Seed(7);
    spawner->SpawnRewards({0, 3}, 10);
    EXPECT_EQ(Count("Coin"), 1) << "the first at once";
    StepSeconds(0.3f);
    EXPECT_EQ(Count("Coin"), 2);
    // After 3.8 s in all the spray is over. The 10 passed in is a maximum, so the total may be
    // anything from 7 to 10.
    StepSeconds(3.5f);
    EXPECT_GE(Count("Coin"), 7);
    EXPECT_LE(Count("Coin"), 10);
}

TEST_F(Pickups, ASprayEndsWithItsFloorAndTheNextFloorGetsNoneOfItsSteps) {
    RewardSpawner* spawner = RewardSpawner::instance();
    ASSERT_NE(spawner, nullptr);
    spawner->collectables = {TemplateRef("Pickups/Coin")};
    world->random().Seed(7);
    spawner->SpawnRewards({0, 3}, 10);
    StepSeconds(0.3f);
    ASSERT_EQ(Count("Coin"), 2);
    // The loader tells every scene-state listener that the floor is being left.
    for (ISceneStateReporter* listener : world->FindAll<ISceneStateReporter>()) listener->OnLoadSceneStart();
    // The same wait lets a whole spray through in the test above, so a count still at 2 means the
    // spray was ended, not merely late.
    StepSeconds(3.5f);
    EXPECT_EQ(Count("Coin"), 2) << "no step of the old floor's spray comes after the load started";

    // Ending a spray must not switch the spawner off. The first coin of a new one comes within the
    // call, so 2 becomes 3 without a step.
    spawner->SpawnRewards({0, 3}, 10);
    EXPECT_EQ(Count("Coin"), 3) << "the spawner sprays again on the next floor";
}

TEST_F(Pickups, EachRewardIsThrownSidewaysFourToElevenAndUpTwelveOrThirteen) {
    Random random(3);
    bool left = false, right = false, sawFour = false, sawEleven = false, sawTwelve = false, sawThirteen = false;
    for (int i = 0; i < 400; ++i) {
        const Vec2 v = RewardSpawner::DrawImpulse(random);
        const float h = std::fabs(v.x);
        // Only whole numbers equal their own floor, so this rules out a fractional throw.
        ASSERT_EQ(h, std::floor(h));
        ASSERT_GE(h, 4);
        ASSERT_LE(h, 11);
        ASSERT_TRUE(v.y == 12 || v.y == 13) << v.y;
        if (v.x < 0) left = true;
        if (v.x > 0) right = true;
        if (h == 4) sawFour = true;
        if (h == 11) sawEleven = true;
        if (v.y == 12) sawTwelve = true;
        if (v.y == 13) sawThirteen = true;
    }
    // The checks in the loop only set the limits; the flags show that both sides and both ends of
    // each range are really reached.
    EXPECT_TRUE(left && right && sawFour && sawEleven && sawTwelve && sawThirteen);
    // A thrown coin of mass 1 leaves with the impulse as its speed.
    Object* coin = RewardSpawner::ThrowReward(*world, TemplateRef("Pickups/Coin"), {0, 3});
    ASSERT_NE(coin, nullptr);
    const Vec2 v = coin->GetComponent<Rigidbody2D>()->velocity();
    // Only lower bounds, since ThrowReward returns the coin and not the impulse it drew.
    EXPECT_GE(std::fabs(v.x), 4);
    EXPECT_GE(v.y, 12);
}

TEST_F(Pickups, AScoreGemIsWorthAThousandPerPlaceOfItsSpriteAndShowsTheNumber) {
    bool sawThird = false;
    for (int seed = 1; seed <= 30; ++seed) {
        world->random().Seed(static_cast<std::uint64_t>(seed));
        Object* gemObject = Place("Pickups/ScoreGem", {20, 5});
        auto* gem = gemObject->GetComponent<CollectablePickUp>();
        const auto& shown = gemObject->GetComponent<SpriteRenderer>()->sprite();
        // The gem's choice is found by looking for its shown sprite in its list. Place 0 is worth
        // 1000 and place 2 is worth 3000; a sprite not in a list of three ends at 3 and fails the
        // check.
        std::size_t place = 0;
        while (place < gem->collectableSprites.size() && gem->collectableSprites[place].sprite() != shown) ++place;
        ASSERT_LT(place, 3u);
        EXPECT_EQ(gem->scorePoints, 1000 * static_cast<int>(place + 1));
        // Only the first gem of the third place is taken. With one gem collected, the search by
        // name below can find no number but its own.
        if (place != 2 || sawThird) {
            world->DestroyNow(gemObject);
            continue;
        }
        sawThird = true;
        const int before = save().LoadScore();
        Touch(*gem, *heroObject);
        EXPECT_EQ(save().LoadScore(), before + 3000);
        Object* number = world->Find("HitNumber");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponentInChildren<Text>()->text(), "3000");
    }
    EXPECT_TRUE(sawThird);

    testsupport::ErrorLog errors;
    // The creation calls wait for EndConstruction, so the 50 is set before the gem looks for its
    // sprites. With no sprites to choose from, it must keep that value.
    world->BeginConstruction();
    Object* bare = world->CreateObject("Bare Gem");
    auto* gem = bare->AddComponent<CollectablePickUp>();
    gem->scorePoints = 50;
    world->EndConstruction();
    EXPECT_EQ(gem->scorePoints, 50);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("collectableSprites is empty"), std::string::npos);
}

TEST_F(Pickups, AHeartHealsTheHeroUpToFullHealthAndALandedOneGoesAtOnce) {
    // With 5 as full health and 2 left, the first heart shows the plain gain, 2 to 4. The second
    // would reach 6 and is cut to 5.
    hero->initialHealth = 5;
    hero->health = 2;
    Object* heartObject = Place("Pickups/Heart", {20, 5});
    Handle<HeartPickUp> heart = heartObject->GetComponent<HeartPickUp>();
    // The landing is reported by hand. It sets the delay to 0, which is why a single step after
    // the touch is enough for the heart to be gone.
    heart->OnCollisionLayer(kGroundLayer);
    EXPECT_EQ(heart->destroyDelay, 0);
    EXPECT_EQ(heartObject->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    Touch(*heart, *heroObject);
    EXPECT_EQ(hero->health, 4);
    Step();
    EXPECT_FALSE(heart);

    Object* second = Place("Pickups/Heart", {20, 5});
    Touch(*second->GetComponent<HeartPickUp>(), *heroObject);
    EXPECT_EQ(hero->health, 5) << "no more than full health";
}
