// Carrying platforms and the swinging rope, breakable platforms, moving platforms and
// the chain lift.
#include <gtest/gtest.h>

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlatformSwitchParent.h"
#include "Scripts/Hero/RopeEmulation.h"
#include "Scripts/Mechanisms/BreakablePlatformController.h"
#include "Scripts/Mechanisms/FollowWayPointsController.h"
#include "Scripts/Mechanisms/MovablePlatformController.h"
#include "Scripts/Mechanisms/PlatformChainManager.h"
#include "Scripts/Mechanisms/PlatformChainTrapController.h"
#include "Scripts/Mechanisms/WayPointManager.h"
#include "Scripts/Presentation/Motion/GameObjectRotation.h"
#include "Scripts/World/TextureOffset.h"
#include "Tests/Scripts/Mechanisms/MechanismsTestSupport.h"

using namespace mechanismstest;

namespace {

// A layer's index, not a mask: SetLayer takes 8 as it is, while the layer masks below need the bit
// 1u << 8, which is 256.
constexpr int kPlayerLayer = 8;

// Stands in for a contact from the physics step, so a test picks the order of enters and exits
// itself. Tag and layer are read here, so set them on the object before calling.
Collision2D Contact(Object& other) {
    Collision2D c;
    c.gameObject = &other;
    c.tag = other.tag();
    c.layer = other.layer();
    return c;
}

Object* Hero(World& w, Vec2 at) {
    Object* hero = Make(w, "Hero", at);
    hero->SetTag("Player");
    hero->SetLayer(kPlayerLayer);
    return hero;
}

// Counts the links it is told of.
class Reporter : public Component, public SwitchParentReporter {
public:
    // Holds the reports in order of arrival. The test compares the whole list, so a report too
    // many fails it as surely as a missing one.
    std::vector<Transform*> told;
    void OnParent(Transform& parent) override { told.push_back(&parent); }
};

}  // namespace

TEST(PlatformSwitchParent, HandsTheHeroFromOnePlatformToTheNextInEitherContactOrder) {
    // A hero crossing between platforms can touch B before or after losing A, and both orders must
    // end in the same link, place and reports. Each pass builds a new world, so nothing carries
    // over from the first.
    for (bool exitFirst : {false, true}) {
        SCOPED_TRACE(exitFirst ? "A's exit first" : "B's enter first");
        World w;
        Object* hero = Hero(w, {0, 1});
        Object* a = Make(w, "A", {0, 0});
        Object* b = Make(w, "B", {3, 0});
        auto* reporter = Make(w, "Rope", {0, 5})->AddComponent<Reporter>();
        PlatformSwitchParent* carry[2];
        int i = 0;
        for (Object* p : {a, b}) {
            // The index follows the order of the loop, so carry[0] belongs to A and carry[1] to B.
            auto* c = carry[i++] = p->AddComponent<PlatformSwitchParent>();
            c->layerMaskTarget.value = 1u << kPlayerLayer;
            c->reporterParent = &reporter->gameObject();
        }
        // Set on B alone, so the two ways of riding can be told apart: the hero arrives at x 1.5
        // and would stay there if B did not take it to 3.
        carry[1]->takeThisPositionOnParent = true;

        carry[0]->OnCollisionEnter2D(Contact(*hero));
        EXPECT_EQ(hero->parent(), a);
        hero->transform().SetPosition({1.5f, 1});
        // With the exit first the hero has no parent for a moment. With the enter first it goes
        // straight from A to B, and A's late exit must see that the link is no longer its own.
        if (exitFirst) {
            carry[0]->OnCollisionExit2D(Contact(*hero));
            EXPECT_EQ(hero->parent(), nullptr);
            carry[1]->OnTriggerEnter2D(Contact(*hero));
        } else {
            carry[1]->OnTriggerEnter2D(Contact(*hero));
            carry[0]->OnCollisionExit2D(Contact(*hero));  // no longer A's: stays on B
        }
        EXPECT_EQ(hero->parent(), b);
        EXPECT_FLOAT_EQ(hero->transform().position().x, 3);  // B takes riders to its x
        // Two links, two reports: A's exit in between adds none, whichever order the contacts came
        // in.
        EXPECT_EQ(reporter->told, (std::vector<Transform*>{&a->transform(), &b->transform()}));

        // B moves; the hero with it. Leaving B lets go, and the hero survives loads again.
        b->transform().SetPosition({5, 2});
        // The hero sat at (3, 1) on B at (3, 0), an offset of (0, 1), so B at (5, 2) puts it at
        // (5, 3).
        EXPECT_EQ(hero->transform().position().xy(), Vec2(5, 3));
        carry[1]->OnTriggerExit2D(Contact(*hero));
        EXPECT_EQ(hero->parent(), nullptr);
        // A null parent alone would not save the hero, since B has none either and is removed.
        // Letting go must also leave the hero marked to stay.
        w.RemoveSceneObjects();
        EXPECT_NE(w.Find("Hero"), nullptr);
        EXPECT_EQ(w.Find("B"), nullptr);
    }
}

TEST(PlatformSwitchParent, OnlyTheTargetLayersRide) {
    World w;
    Object* crate = Make(w, "Crate", {0, 1});
    crate->SetLayer(3);
    auto* carry = Make(w, "Platform", {0, 0})->AddComponent<PlatformSwitchParent>();
    // The crate's layer 3 is bit 8 and the mask is 256; they share no bit, so the contact is
    // ignored.
    carry->layerMaskTarget.value = 1u << kPlayerLayer;
    carry->OnCollisionEnter2D(Contact(*crate));
    EXPECT_EQ(crate->parent(), nullptr);
}

namespace {

// The order of the members matters: the initialiser of rope uses w, so w has to be declared before
// it.
struct Rope {
    World w;
    Object* rope = Make(w, "Rope", {10, 10});
    std::vector<Object*> links;
    RopeEmulation* emulation = nullptr;

    Rope(int linkCount, int points) {
        // The emulation's fields are filled before EndConstruction, and the first test reads
        // ropeSegments with no step in between. Its set-up therefore has to run inside this
        // bracket, with the links and both ends already given.
        w.BeginConstruction();
        for (int i = 0; i < linkCount; ++i)
            links.push_back(Make(w, "Link" + std::to_string(i), {10, 10 - 0.25f * i}, rope));
        // One spacing below the last link: eight links run from 10 down to 8.25, and the end sits
        // at 8.
        Object* end = Make(w, "End", {10, 10 - 0.25f * linkCount}, rope);
        emulation = rope->AddComponent<RopeEmulation>();
        for (Object* l : links) emulation->ropeTransforms.push_back(l);
        emulation->startPoint = links.front();
        emulation->endPoint = end;
        // A count of simulated points, not a distance. It is passed apart from the number of links
        // so that a test can make the two disagree.
        emulation->segmentLength = points;
        w.EndConstruction();
    }
};

}  // namespace

TEST(RopeEmulation, ThePointsStartInAColumnAtTheTopAndTheLinksSwingSidewaysAtTheirHeights) {
    Rope r(8, 8);
    ASSERT_EQ(r.emulation->ropeSegments.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(r.emulation->ropeSegments[i].posNow.x, 10);
        EXPECT_FLOAT_EQ(r.emulation->ropeSegments[i].posNow.y, 10 - 0.25f * i);
    }
    EXPECT_EQ(r.emulation->segmentLength, 8);
    // Both targets lie around 2 with some spread, 0.1 for the amplitude and 0.3 for the speed. The
    // extra 1e-5 lets a value on the very edge survive float rounding.
    EXPECT_NEAR(r.emulation->pendullumAmplitudeTarget, 2, 0.1f + 1e-5f);
    EXPECT_NEAR(r.emulation->pendullumSpeedTarget, 2, 0.3f + 1e-5f);
    float widest = 0;
    // Three seconds of swinging. The widest reach is kept over all frames, because a single look
    // could catch the rope as it passes the middle.
    for (int f = 0; f < 180; ++f) {
        r.w.Step();
        widest = std::max(widest, std::fabs(r.links.back()->transform().position().x - 10));
    }
    EXPECT_GT(widest, 0.3f);  // the bottom swings
    for (std::size_t i = 0; i < r.links.size(); ++i)
        EXPECT_NEAR(r.links[i]->transform().position().y, 10 - 0.25f * i, 1e-4f) << "link " << i;
    EXPECT_NEAR(r.links.front()->transform().position().x, 10, 1e-3f);  // the top stays put
}

TEST(RopeEmulation, MoreLinksThanPointsGetPointsMadeWithOneErrorLine) {
    // The log must exist before the rope: the error is expected before the first step, so it is
    // written while the rope is being built.
    ErrorLog errors;
    Rope r(12, 5);
    EXPECT_EQ(errors.lines.size(), 1u);
    // EXPECT_EQ above does not end the test, so at() is used: on an empty list it throws instead
    // of reading past the end.
    EXPECT_NE(errors.lines.at(0).find("12 links but 5 simulated points"), std::string::npos);
    EXPECT_EQ(r.emulation->ropeSegments.size(), 12u);
    // Sixty more steps must add no line, so the mismatch is reported once and not every frame.
    Seconds(r.w, 1);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(RopeEmulation, CatchingALowerLinkSwingsItFasterForAWhile) {
    Rope r(8, 8);
    const float rest = r.emulation->pendullumSpeedTarget;
    r.emulation->OnParent(r.links[0]->transform());
    EXPECT_FALSE(r.emulation->movingPendullum);  // the top link pushes nothing
    r.emulation->OnParent(r.links[5]->transform());
    // The push grows with the link's index: link 5 gives 2 * 0.6 * 5 = 6. Link 2 would give 2.4,
    // so the same check after the next call shows that a running push is not replaced.
    EXPECT_FLOAT_EQ(r.emulation->pendullumSpeedTarget, 2 * 0.6f * 5);
    r.emulation->OnParent(r.links[2]->transform());  // ignored while pushed
    EXPECT_FLOAT_EQ(r.emulation->pendullumSpeedTarget, 2 * 0.6f * 5);
    // The push is over after 2.1 seconds, but the speed is given four more to settle. It is then
    // compared with exactly 2, without the spread allowed at the start.
    Seconds(r.w, 2.1f);
    EXPECT_FALSE(r.emulation->movingPendullum);
    Seconds(r.w, 4);
    EXPECT_FLOAT_EQ(r.emulation->pendullumSpeedTarget, 2);
    EXPECT_NE(rest, 2 * 0.6f * 5);
}

namespace {

// A breakable platform on the ground with a probe looking up for the hero.
struct Breakable {
    World w;
    Object* hero = Hero(w, {0, 0.5f});
    Object* platform = nullptr;
    SpriteRenderer* holder = nullptr;
    DamageFeedbackEffect* blink = nullptr;
    BoxCollider2D* solid = nullptr;
    BreakablePlatformController* breakable = nullptr;

    explicit Breakable(int stages) {
        // Kinematic, so gravity does not move the hero and it stays where the test puts it, even
        // when the platform drops from under it.
        hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        hero->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1});
        w.BeginConstruction();
        platform = Make(w, "Breakable", {0, -0.5f});
        solid = platform->AddComponent<BoxCollider2D>();
        solid->SetSize({3, 1});
        Object* sprite = Make(w, "Sprite", {0, -0.5f}, platform);
        holder = sprite->AddComponent<SpriteRenderer>();
        blink = sprite->AddComponent<DamageFeedbackEffect>();
        // The platform's top and the hero's feet both lie at y 0. The probe starts at 0.1 and
        // looks up to 0.4, which is inside the hero's box from 0 to 1.
        Object* probeObject = Make(w, "Probe", {0, 0.1f}, platform);
        auto* probe = probeObject->AddComponent<LayerChecker>();
        probe->angle = 90;
        probe->distance = 0.3f;
        probe->targetLayerMask.value = 1u << kPlayerLayer;
        breakable = platform->AddComponent<BreakablePlatformController>();
        breakable->spriteHolder = holder;
        breakable->playerChecker = probe;
        breakable->fallSpeed = 40;
        breakable->respawnDelay = 0.5f;
        // Each sprite carries its stage in its name, which is how shown() tells the stages apart.
        // Zero stages leaves the list empty.
        for (int i = 0; i < stages; ++i) {
            engine::SpriteRef s;
            s.Set(Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 16, "stage" + std::to_string(i)));
            breakable->damageSprites.push_back(s);
        }
        w.EndConstruction();
    }
    // With no stages the holder may have no sprite at all, so the pointer is tested before its
    // name is read.
    std::string shown() const { return holder->sprite() ? holder->sprite()->name : ""; }
};

}  // namespace

TEST(BreakablePlatform, CracksStageByStageBlinkingFromTheMiddleAndSteppingOffDoesNotStopIt) {
    // The expected first blinking stage is half the count, rounded down: 5 gives 2, 4 gives 2, and
    // a single stage blinks from 0.
    const struct {
        int stages;
        int blinkFrom;
    } cases[] = {{5, 2}, {4, 2}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stages);
        Breakable b(c.stages);
        b.w.Step();
        EXPECT_EQ(b.breakable->breakablePlatformState, BreakablePlatformState::StartBreaking);
        // The hero must also be away for the last checks: if it still stood there, the probe could
        // find it after the respawn and the cracking could start again.
        b.hero->transform().SetPosition({30, 0.5f});  // off it at once
        for (int i = 0; i < c.stages; ++i) {
            EXPECT_EQ(b.shown(), "stage" + std::to_string(i));
            EXPECT_EQ(b.blink->playBlinkEffect, i >= c.blinkFrom) << "stage " << i;
            EXPECT_TRUE(b.solid->enabled());
            Seconds(b.w, 1);
        }
        EXPECT_EQ(b.breakable->middleSpriteNumber, c.blinkFrom);
        // The loop used up one second a stage; this extra step leaves room for the change to Fall
        // after the last one.
        b.w.Step();
        EXPECT_EQ(b.breakable->breakablePlatformState, BreakablePlatformState::Fall);
        EXPECT_FALSE(b.solid->enabled());
        Seconds(b.w, 0.6f);  // 20 units at 40 a second
        EXPECT_LE(b.holder->transform().position().y, -20);
        // The fall takes 0.5 seconds and the respawn delay another 0.5. The two waits of 0.6 end
        // at 1.2, once in the middle of the delay and once after it.
        Seconds(b.w, 0.6f);
        EXPECT_EQ(b.breakable->breakablePlatformState, BreakablePlatformState::None);
        EXPECT_TRUE(b.solid->enabled());
        EXPECT_FALSE(b.blink->playBlinkEffect);
        EXPECT_FLOAT_EQ(b.holder->transform().position().y, -0.5f);  // back where it was
        EXPECT_EQ(b.shown(), "stage0");
    }
}

TEST(BreakablePlatform, WithoutSpritesItStillCracksFallsAndComesBackLookingTheSame) {
    Breakable b(0);
    b.w.Step();
    EXPECT_EQ(b.breakable->breakablePlatformState, BreakablePlatformState::StartBreaking);
    EXPECT_TRUE(b.blink->playBlinkEffect);
    Seconds(b.w, 0.9f);
    // An empty sprite list still counts as one stage of a second: solid after 54 steps, falling by
    // step 66.
    EXPECT_TRUE(b.solid->enabled());  // one stage's time of cracking
    Seconds(b.w, 0.2f);
    EXPECT_EQ(b.breakable->breakablePlatformState, BreakablePlatformState::Fall);
    // The hero has to leave before the platform returns, or it would be standing on it again when
    // None is expected.
    b.hero->transform().SetPosition({30, 0.5f});
    Seconds(b.w, 1.5f);
    EXPECT_EQ(b.breakable->breakablePlatformState, BreakablePlatformState::None);
    EXPECT_TRUE(b.solid->enabled());
    EXPECT_EQ(b.shown(), "");
}

namespace {

struct Lift {
    World w;
    Object* hero = Hero(w, {0, 1});
    Object* lift = nullptr;
    PlatformChainTrapController* trap = nullptr;
    TextureOffset* chain = nullptr;
    GameObjectRotation* gear = nullptr;

    explicit Lift(float upSpeed) {
        // The points are already children of the set when WayPointManager is added to it, and the
        // set is complete before the lift that uses it is built.
        auto* points = Points(w, {{0, 0}, {0, 6}})->AddComponent<WayPointManager>();
        w.BeginConstruction();
        lift = Make(w, "Lift", {0, 0});
        chain = Make(w, "Chain", {0, 3}, lift)->AddComponent<TextureOffset>();
        gear = Make(w, "Gear", {1, 3}, lift)->AddComponent<GameObjectRotation>();
        auto* looks = lift->AddComponent<PlatformChainManager>();
        looks->chainA = chain;
        looks->gearA = gear;
        trap = lift->AddComponent<PlatformChainTrapController>();
        trap->platformChainManager = looks;
        trap->wayPointManager = points;
        trap->upSpeed = upSpeed;
        w.EndConstruction();
    }
    float y() const { return lift->transform().position().y; }
};

}  // namespace

TEST(ChainLift, RisesWithItsRiderSinksWithoutAndARiderWhoLandsAgainKeepsItRising) {
    Lift l(3);
    // No step has run yet, so the chain and the gear have to be stopped by the lift's own set-up.
    EXPECT_FALSE(l.chain->enabled());
    EXPECT_FALSE(l.gear->activated);
    // Only the tag is filled in, so the lift has to turn this contact down without help from an
    // object or a layer.
    Collision2D enemy;
    enemy.tag = "Enemy";
    l.trap->OnCollisionEnter2D(enemy);
    Seconds(l.w, 0.5f);
    EXPECT_FLOAT_EQ(l.y(), 0);

    l.trap->OnCollisionEnter2D(Contact(*l.hero));
    EXPECT_TRUE(l.chain->enabled());
    EXPECT_TRUE(l.gear->activated);
    Seconds(l.w, 1);
    // The tolerance is a little over one frame's travel, 3 / 60 = 0.05.
    EXPECT_NEAR(l.y(), 3, 0.06f);
    // The rider jumps and lands again on the way up.
    l.trap->OnCollisionExit2D(Contact(*l.hero));
    EXPECT_FALSE(l.chain->enabled());
    // One step without a rider lets the lift react to the exit before the hero lands again. Half a
    // second of rising then adds about 1.5, well over the 1 asked for.
    l.w.Step();
    const float low = l.y();
    l.trap->OnCollisionEnter2D(Contact(*l.hero));
    Seconds(l.w, 0.5f);
    EXPECT_GT(l.y(), low + 1);
    EXPECT_TRUE(l.trap->goingUp);
    Seconds(l.w, 1.5f);
    EXPECT_FALSE(l.trap->goingUp);
    EXPECT_NEAR(l.y(), 6, 0.1f);

    l.trap->OnCollisionExit2D(Contact(*l.hero));
    // Six units at 2 a second take 3 seconds, which leaves half a second to spare.
    Seconds(l.w, 3.5f);  // down at 2 a second
    EXPECT_FALSE(l.trap->goingDown);
    EXPECT_NEAR(l.y(), 0, 0.1f);
}

TEST(ChainLift, AFastLiftStopsOnItsTopPoint) {
    Lift l(600);  // 10 units a frame: past the top in one step
    l.trap->OnCollisionEnter2D(Contact(*l.hero));
    // A check for nearness alone would miss the top, since the height would go from 0 to 10
    // without coming close to 6. The lift has to stop on the point exactly, so the comparison
    // allows no slack.
    Steps(l.w, 3);
    EXPECT_FLOAT_EQ(l.y(), 6);
    EXPECT_FALSE(l.trap->goingUp);
}

TEST(MovablePlatform, StartsItsFollowerWhenFirstEnabledAndCanLetThingsThrough) {
    World w;
    auto* points = Points(w, {{0, 0}, {4, 0}})->AddComponent<WayPointManager>();
    w.BeginConstruction();
    Object* platform = Make(w, "Platform", {0, 0});
    auto* solid = platform->AddComponent<BoxCollider2D>();
    auto* follow = platform->AddComponent<FollowWayPointsController>();
    follow->wayPointManager = points;
    auto* movable = platform->AddComponent<MovablePlatformController>();
    movable->followWayPointsController = follow;
    w.EndConstruction();
    // Checked before any step: the follower has to be started by the end of construction, which is
    // why its pointer is set inside the bracket.
    EXPECT_TRUE(follow->active);
    Seconds(w, 2);
    EXPECT_GT(platform->transform().position().x, 1);
    movable->DesactiveActive();
    EXPECT_FALSE(solid->enabled());
    // The collider comes back by itself after about a second; 1.05 seconds is 63 steps, three more
    // than a full second.
    Seconds(w, 1.05f);
    EXPECT_TRUE(solid->enabled());
}
