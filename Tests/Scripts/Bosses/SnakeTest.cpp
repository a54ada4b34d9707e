// The segmented snake: the bundled one coiling round its path with its parts in
// tow, a part held to its box, and the bite that costs the hero health.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/AI/FinalBosses/Snake/SnakeBodyController.h"
#include "Scripts/AI/FinalBosses/Snake/SnakeHeadController.h"
#include "Scripts/Mechanisms/FollowWayPoints.h"
#include "Scripts/Mechanisms/WayPointsManager.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace engine;

namespace {

class SnakeTest : public herotest::HeroTest {
protected:
    Object* snake = nullptr;
    SnakeBodyController* head = nullptr;
    std::vector<SnakeBodyController*> parts;  // from the one behind the head to the tail

    void Spawn(Vec2 at) {
        snake = Instantiate(*world, TemplateRef("Mechanisms/Snake"), {at.x, at.y, 0});
        ASSERT_TRUE(snake);
        Object* headObject = snake->transform().Find("Head") ? &snake->transform().Find("Head")->gameObject() : nullptr;
        ASSERT_TRUE(headObject);
        head = headObject->GetComponent<SnakeBodyController>();
        // The head's list gives the parts in chain order.
        for (const Handle<SnakeBodyController>& h : headObject->GetComponent<SnakeHeadController>()->snakeBodyParts)
            parts.push_back(h.get());
        ASSERT_FALSE(parts.empty());
        for (SnakeBodyController* p : parts) ASSERT_TRUE(p);
    }
    static Vec2 At(const Component& c) { return c.transform().position().xy(); }
};

}  // namespace

TEST_F(SnakeTest, TheHeadKeepsToItsPathAndEachPartTrailsTheOneAheadAtItsRange) {
    Spawn({-14, 6});
    auto* path = snake->transform().Find("Path")->gameObject().GetComponent<WayPointsManager>();
    const std::vector<Vec2> points = path->GetAllPoints();
    ASSERT_GE(points.size(), 2u);
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};

    Vec2 seenLo = At(*head), seenHi = At(*head);
    Vec2 tailLo = At(*parts.back()), tailHi = At(*parts.back());
    float widest = 0, closest = 1e9f;
    for (int frame = 0; frame < 20 * 60; ++frame) {  // more than one round of the path
        Step();
        const Vec2 h = At(*head);
        ASSERT_TRUE(h.x >= lo.x - 0.01f && h.x <= hi.x + 0.01f && h.y >= lo.y - 0.01f && h.y <= hi.y + 0.01f)
            << "frame " << frame << ": the head left its path at " << h.x << ", " << h.y;
        seenLo = {std::min(seenLo.x, h.x), std::min(seenLo.y, h.y)};
        seenHi = {std::max(seenHi.x, h.x), std::max(seenHi.y, h.y)};
        const Vec2 t = At(*parts.back());
        tailLo = {std::min(tailLo.x, t.x), std::min(tailLo.y, t.y)};
        tailHi = {std::max(tailHi.x, t.x), std::max(tailHi.y, t.y)};
        if (frame < 60) continue;  // the parts settle behind a head that has just set off
        const SnakeBodyController* ahead = head;
        for (const SnakeBodyController* p : parts) {
            const float gap = Vec2::Distance(At(*p), At(*ahead));
            widest = std::max(widest, gap);
            closest = std::min(closest, gap);
            ahead = p;
        }
    }
    EXPECT_NEAR(seenLo.x, lo.x, 0.2f) << "the head goes round its whole path";
    EXPECT_NEAR(seenHi.x, hi.x, 0.2f);
    EXPECT_NEAR(seenLo.y, lo.y, 0.2f);
    EXPECT_NEAR(seenHi.y, hi.y, 0.2f);
    const float range = parts.front()->movementRange;
    EXPECT_GE(closest, range * 0.75f) << "no part runs into the one ahead, even round a bend";
    EXPECT_LE(widest, range * 1.6f) << "no part falls behind";
    EXPECT_GT(tailHi.x - tailLo.x, (hi.x - lo.x) * 0.8f) << "the tail follows the head round";
    EXPECT_GT(tailHi.y - tailLo.y, (hi.y - lo.y) * 0.6f);
}

// A part that may not move freely takes the next part's place less its offset, inside its box
// round where it started (size plus offsetSize each way).
TEST_F(SnakeTest, APartThatIsNotFreeKeepsToItsBox) {
    world->BeginConstruction();
    Object* leader = world->CreateObject("Leader");
    leader->transform().SetPosition({-10, 4, 0});
    auto* lead = leader->AddComponent<SnakeBodyController>();
    Object* follower = world->CreateObject("Follower");
    follower->transform().SetPosition({-11, 4, 0});
    auto* part = follower->AddComponent<SnakeBodyController>();
    part->nextBodyPart = lead;
    part->moveOffset = {1, 0};
    part->size = {0.5f, 0.5f};
    part->offsetSize = {0.25f, 0.25f};
    world->EndConstruction();

    struct Case {
        Vec2 leaderAt;
        Vec2 expected;
    };
    for (const Case& c : {Case{{-9.5f, 4.3f}, {-10.5f, 4.3f}},       // inside the box: the offset place
                          Case{{-5, 4}, {-10.25f, 4}},               // far right: held at the box's edge
                          Case{{-20, -3}, {-11.75f, 3.25f}},         // far down-left: the opposite corner
                          Case{{-11.9f, 4.6f}, {-11.75f, 4.6f}}}) {  // clamped in x only
        SCOPED_TRACE(testing::Message() << c.leaderAt.x << ", " << c.leaderAt.y);
        leader->transform().SetPosition({c.leaderAt.x, c.leaderAt.y, 0});
        StepSeconds(1.5f);
        EXPECT_NEAR(At(*part).x, c.expected.x, 0.01f);
        EXPECT_NEAR(At(*part).y, c.expected.y, 0.01f);
    }
    EXPECT_FLOAT_EQ(lead->transform().position().x, -11.9f) << "the head part is moved by other means only";
}

TEST_F(SnakeTest, ItHurtsTheHeroItTouches) {
    ASSERT_TRUE(Land());
    const int before = hero->health;
    // The head sets off 1.5 to the hero's left, rising across the hero's head.
    Spawn({-1.5f, 0.2f});
    StepSeconds(0.1f);
    EXPECT_EQ(hero->health, before) << "not yet touched";
    ASSERT_TRUE(StepUntil([&] { return hero->health < before; }, 3)) << "the snake bites on its way past";
    EXPECT_EQ(hero->health, before - 1);
}

// The body object is made once, at the head, with the parts under it where they were; removing
// it takes every part along (building it first when there was none) and the snake stays gone.
TEST_F(SnakeTest, TheBodyGathersThePartsOnceAndGoesWithThemAll) {
    Spawn({-14, 6});
    StepSeconds(0.5f);
    auto* snakeHead = head->gameObject().GetComponent<SnakeHeadController>();
    std::vector<Handle<Object>> partObjects;
    std::vector<Vec2> before;
    for (SnakeBodyController* p : parts) partObjects.push_back(&p->gameObject()), before.push_back(At(*p));

    snakeHead->BuildSnakeBody();
    Object* body = snakeHead->snakeBody.get();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->name(), "HeadBody");
    EXPECT_NEAR(body->transform().position().x, At(*head).x, 1e-4f);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->gameObject().parent(), body);
        EXPECT_NEAR(Vec2::Distance(At(*parts[i]), before[i]), 0, 1e-4f) << "gathered where it was";
    }
    snakeHead->BuildSnakeBody();
    EXPECT_EQ(snakeHead->snakeBody.get(), body) << "one body only";
    StepSeconds(1);
    EXPECT_LE(Vec2::Distance(At(*parts.front()), At(*head)), parts.front()->movementRange * 1.6f)
        << "the parts still follow from under the body";

    snakeHead->DestroySnakeBody();
    Step();
    EXPECT_TRUE(snakeHead->destroyed);
    EXPECT_FALSE(snakeHead->snakeBody);
    for (const Handle<Object>& p : partObjects) EXPECT_FALSE(p) << "every part goes with the body";
    snakeHead->BuildSnakeBody();
    EXPECT_FALSE(snakeHead->snakeBody) << "a snake once removed is not built again";

    // Never gathered: removing it gathers the parts first, then takes them all.
    Object* second = Instantiate(*world, TemplateRef("Mechanisms/Snake"), {-14, 2, 0});
    auto* otherHead = second->transform().Find("Head")->gameObject().GetComponent<SnakeHeadController>();
    std::vector<Handle<Object>> otherParts;
    for (const Handle<SnakeBodyController>& h : otherHead->snakeBodyParts) otherParts.push_back(&h->gameObject());
    otherHead->DestroySnakeBody();
    Step();
    for (const Handle<Object>& p : otherParts) EXPECT_FALSE(p);
    EXPECT_TRUE(otherHead->gameObject().activeInHierarchy()) << "the head itself stays";
}
