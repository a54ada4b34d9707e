// Particle emitter: bursts, rate, lifetime, motion, colour into the draw list, visibility, seeds and
// documents. Collisions are in ParticleCollisionTest.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

// Drives emitters through fixed frames and checks the results as particle counts, velocities,
// bounds, draw commands and loaded fields. All tests but the document one build their emitter with
// AddEmitter, which quiets it, then switch on the settings under test and advance the world with
// Steps. Those settings go in before the first step, because a burst at time 0 fires in that step.
// Frames are 1/60 s long, so frame counts turn directly into seconds and the expected counts can
// be exact.
constexpr float kDt = Time::kFrameStep;

// An emitter that only does what a test asks: no rate, long-lived particles standing still.
ParticleEmitter* AddEmitter(World& w, Vec3 at = {}, const std::string& name = "Sparks") {
    Object* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    auto* e = o->AddComponent<ParticleEmitter>();
    e->rateOverTime = 0;
    // 100 s outlasts each run that keeps this value; the longest, 161 frames, is under 3 s. A
    // count that drops there cannot come from ageing.
    e->lifetime = {100, 100};
    e->startSpeed = {0, 0};
    return e;
}

void Steps(World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.Step();
}

// Picks one renderer's commands out of the last draw list by matching its creation index. The
// pointers lead into that list, so callers fetch them again after stepping the world.
std::vector<const DrawCommand*> CommandsOf(const Scene& s, const Renderer& r) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : s.render.lastDrawList().commands)
        if (c.owner == r.creationIndex()) out.push_back(&c);
    return out;
}

// The slack of 0.02 is a little more than one frame of a full one-second fade, 1/60 or about
// 0.017.
void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << what;
    EXPECT_NEAR(got.g, want.g, 0.02f) << what;
    EXPECT_NEAR(got.b, want.b, 0.02f) << what;
    EXPECT_NEAR(got.a, want.a, 0.02f) << what;
}

// Keeps the callbacks in the order they arrive, so a test can also catch a repeated or missing
// change. It has to sit on the emitter's own object to hear them.
class VisibilityLog : public Component {
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

}  // namespace

TEST(ParticleEmitter, BurstsAndEmitStopAtTheCap) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        int emitNow;
        int maxParticles;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"one burst", {{0, 10}}, 0, 1000, 10},
        {"two bursts at the start add up", {{0, 5}, {0, 7}}, 0, 1000, 12},
        {"a burst over the cap", {{0, 30}}, 0, 20, 20},
        {"Emit from code over the cap", {}, 50, 40, 40},
        {"Emit on top of a burst", {{0, 6}}, 10, 12, 12},
        {"no room at all", {{0, 5}}, 5, 0, 0},
    };
    for (const Case& c : cases) {
        World w;
        ParticleEmitter* e = AddEmitter(w);
        e->bursts = c.bursts;
        e->maxParticles = c.maxParticles;
        // Emit comes before the first step, so its particles take their room first. In the case
        // with a cap of 12, these 10 go in and the burst of 6 finds room for 2.
        e->Emit(c.emitNow);
        w.Step();
        EXPECT_EQ(e->particleCount(), c.expected) << c.what;
        Steps(w, 10);
        EXPECT_EQ(e->particleCount(), c.expected) << c.what << ": a burst fires once per cycle";
    }
}

TEST(ParticleEmitter, BurstsFireAtTheirTimeInEveryCycle) {
    World w;
    ParticleEmitter* e = AddEmitter(w);
    e->duration = 1;
    e->bursts = {{0.5f, 4}};
    Steps(w, 29);  // cycle time 29/60 s
    EXPECT_EQ(e->particleCount(), 0u);
    // The burst is due at 30/60 s. Going on to 31/60 keeps the check clear of rounding at the
    // exact instant.
    Steps(w, 2);
    EXPECT_EQ(e->particleCount(), 4u);
    // 91 frames in all, about 1.517 s: just past the second cycle's burst at 1.5 s, so 4 + 4 are
    // alive.
    Steps(w, 60);
    EXPECT_EQ(e->particleCount(), 8u) << "looping: the next cycle bursts again";

    // A one-shot cycle bursts once, its last instant included, then stops emitting.
    World w2;
    ParticleEmitter* once = AddEmitter(w2);
    once->looping = false;
    once->duration = 0.5f;
    // The second burst sits exactly on the end of the cycle. If the end were left out, the total
    // would be 3 instead of 5.
    once->bursts = {{0, 3}, {0.5f, 2}};
    Steps(w2, 40);
    EXPECT_EQ(once->particleCount(), 5u);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying()) << "its particles still live";
    // Two more seconds, four times the duration, would show a cycle that wrongly repeats.
    Steps(w2, 120);
    EXPECT_EQ(once->particleCount(), 5u);
    // Play keeps the living particles: the 5 old ones stay and the burst at time 0 adds 3.
    once->Play();
    w2.Step();
    EXPECT_EQ(once->particleCount(), 8u) << "Play starts a new cycle";
}

// The expected count is the rate times the emitting time, rounded down. At 30 per second, 2 s give
// 60 although they span eight cycles of 0.25 s, so nothing is lost where cycles meet. The one-shot
// emits for 0.5 s of its 2 s, 20 * 0.5 = 10. At 90 per second the second frame has 0.5 + 1.5 = 2
// due, 3 in all; dropping the fraction each frame would give 2.
TEST(ParticleEmitter, RateEmitsThatManyPerSecond) {
    struct Case {
        float rate;
        bool looping;
        float duration;
        int frames;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {10, true, 5, 60, 10},       // a second of frames
        {30, true, 0.25f, 120, 60},  // the rate runs on across cycles
        {20, false, 0.5f, 120, 10},  // a one-shot cycle stops after its duration
        {90, true, 5, 1, 1},         // 1.5 due in the first frame: the half carries over
        {90, true, 5, 2, 3},
    };
    for (const Case& c : cases) {
        World w;
        ParticleEmitter* e = AddEmitter(w);
        e->rateOverTime = c.rate;
        e->looping = c.looping;
        e->duration = c.duration;
        Steps(w, c.frames);
        EXPECT_EQ(e->particleCount(), c.expected) << c.rate << "/s for " << c.frames << " frames";
    }
}

TEST(ParticleEmitter, StopAndPlayOnAwake) {
    World w;
    ParticleEmitter* e = AddEmitter(w);
    // One particle per frame, so ten frames give ten.
    e->rateOverTime = 60;
    Steps(w, 10);
    EXPECT_EQ(e->particleCount(), 10u);
    e->Stop();
    Steps(w, 10);
    EXPECT_EQ(e->particleCount(), 10u) << "stopped: no new particles, the old ones live on";
    // With true the living particles go as well, at once and without a step. isPlaying needs them
    // gone, since it stays true while particles live.
    e->Stop(true);
    EXPECT_EQ(e->particleCount(), 0u);
    EXPECT_FALSE(e->isPlaying());

    // Switched off before its creation calls (as a document does), it waits for Play.
    Object* o = w.CreateObject("Idle");
    o->SetActive(false);
    auto* idle = o->AddComponent<ParticleEmitter>();
    idle->playOnAwake = false;
    // Activation brings the creation calls, and by now playOnAwake is already false.
    o->SetActive(true);
    Steps(w, 30);
    EXPECT_EQ(idle->particleCount(), 0u);
    // This emitter was not made by AddEmitter, so it keeps the default rate: half a second at 10
    // per second gives 5.
    idle->Play();
    Steps(w, 30);
    EXPECT_EQ(idle->particleCount(), 5u);  // the default 10 per second
}

TEST(ParticleEmitter, ParticlesDieAtTheEndOfTheirLifetime) {
    World w;
    ParticleEmitter* e = AddEmitter(w);
    e->lifetime = {0.5f, 1.0f};
    e->bursts = {{0, 20}};
    w.Step();
    ASSERT_EQ(e->particleCount(), 20u);
    // Both start outside the range on the far side, so the first particle replaces them.
    float shortest = 2, longest = 0;
    for (const auto& p : e->particles()) {
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
    }
    EXPECT_GE(shortest, 0.5f);
    EXPECT_LE(longest, 1.0f);
    EXPECT_LT(shortest, longest) << "lifetimes are drawn from the range";

    // The burst was born in the first step at age 0. After 28 more its particles are 0.467 s old,
    // still under the shortest possible lifetime of 0.5 s.
    Steps(w, 28);  // ages 28/60 s
    EXPECT_EQ(e->particleCount(), 20u);
    // Now 40/60 s, about 0.667: inside the range of lifetimes, so some particles have ended and
    // others have not.
    Steps(w, 12);
    EXPECT_LT(e->particleCount(), 20u);
    EXPECT_GT(e->particleCount(), 0u);
    // A particle that reached its lifetime must be gone from the list, not merely left undrawn.
    for (const auto& p : e->particles()) EXPECT_LT(p.age, p.lifetime);
    // 62/60 s, just beyond the longest possible lifetime.
    Steps(w, 22);  // past one second
    EXPECT_EQ(e->particleCount(), 0u);
}

// The scaled project gravity and the plain vector add up. In the case with both, 2 * -9.81 gives
// -19.62 downwards and the vector adds 1 sideways.
TEST(ParticleEmitter, GravityPullsTheParticles) {
    struct Case {
        const char* what;
        float scale;
        Vec2 plain;
        Vec2 acceleration;
    };
    // No physics world in these scenes: a scale multiplies the project's gravity.
    const std::vector<Case> cases = {
        {"physics gravity", 1, {}, {0, -9.81f}},
        {"a plain vector", 0, {0, -10}, {0, -10}},
        {"both", 2, {1, 0}, {1, -19.62f}},
        {"none", 0, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        World w;
        ParticleEmitter* e = AddEmitter(w, {1, 2, 0});
        e->gravityScale = c.scale;
        e->gravity = c.plain;
        e->Emit(1);
        Steps(w, 30);
        ASSERT_EQ(e->particleCount(), 1u);
        const auto& p = e->particles()[0];
        // Half a second. At -9.81 the velocity reaches -4.905 and the exact fall is about 1.226.
        // Updating velocity before position adds a * t * kDt / 2, about 0.041, which is half the
        // tolerance used below. Where the acceleration is 0 the tolerance is 0 too, so that axis
        // must not move at all.
        const float t = 30 * kDt;
        EXPECT_NEAR(p.velocity.x, c.acceleration.x * t, 1e-3f) << c.what;
        EXPECT_NEAR(p.velocity.y, c.acceleration.y * t, 1e-3f) << c.what;
        // Semi-implicit steps travel a little more than the exact a t^2 / 2.
        EXPECT_NEAR(p.position.y - 2, c.acceleration.y * t * t / 2, std::fabs(c.acceleration.y) * t * kDt) << c.what;
        EXPECT_NEAR(p.position.x - 1, c.acceleration.x * t * t / 2, std::fabs(c.acceleration.x) * t * kDt) << c.what;
    }
}

// The angle counts from the object's right axis. A half turn about y flips x and leaves y alone,
// so 30 degrees still points upwards. A turn about z adds to the angle: 90 + 30 = 120 degrees,
// whose cosine is -s30 and sine c30.
TEST(ParticleEmitter, DirectionFollowsTheRightAxisAndFacing) {
    struct Case {
        const char* what;
        Vec3 euler;
        float angle;
        Vec2 expected;
    };
    const float c30 = std::cos(30 * kDeg2Rad), s30 = std::sin(30 * kDeg2Rad);
    const std::vector<Case> cases = {
        {"facing right", {0, 0, 0}, 30, {c30, s30}},
        {"facing left mirrors", {0, 180, 0}, 30, {-c30, s30}},
        {"turned about z", {0, 0, 90}, 30, {-s30, c30}},
        {"straight up, facing left", {0, 180, 0}, 90, {0, 1}},
    };
    for (const Case& c : cases) {
        World w;
        ParticleEmitter* e = AddEmitter(w);
        e->transform().SetEulerAngles(c.euler);
        e->startSpeed = {2, 2};
        e->angle = c.angle;
        e->Emit(1);
        // Read straight after Emit, before any step, so this is the launch velocity itself. The
        // speed range is the single value 2, hence the factor below.
        const Vec2 v = e->particles()[0].velocity;
        EXPECT_NEAR(v.x, c.expected.x * 2, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y * 2, 1e-4f) << c.what;
    }

    // Spread keeps every particle within half the cone on either side; the emitter moving later
    // leaves its particles where they are.
    World w;
    ParticleEmitter* e = AddEmitter(w);
    e->startSpeed = {1, 1};
    e->angle = 90;
    // Half the spread lies on each side of the angle: 90 - 20 = 70 to 90 + 20 = 110 degrees.
    e->spread = 40;
    // With this many draws the outermost directions should come within 5 degrees of both edges,
    // which shows that the whole cone is used and not just its middle.
    e->Emit(200);
    float lo = 180, hi = 0;
    for (const auto& p : e->particles()) {
        const float a = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_GE(lo, 70 - 1e-3f);
    EXPECT_LE(hi, 110 + 1e-3f);
    EXPECT_LT(lo, 75);
    EXPECT_GT(hi, 105);
    e->startSpeed = {0, 0};
    // Empties the list so that the particle at index 0 is the one emitted next. It has no speed,
    // so it could move only by following the emitter.
    e->Clear();
    e->Emit(1);
    e->transform().SetPosition({5, 5, 0});
    w.Step();
    EXPECT_EQ(e->particles()[0].position, (Vec2{0, 0}));
}

TEST(ParticleEmitter, ColourOverLifeReachesTheDrawCommands) {
    Scene s;
    ParticleEmitter* e = AddEmitter(s.world, {1, 2, 0});
    // With a lifetime of one second, the frames since birth divided by 60 are the fraction of life
    // used up.
    e->lifetime = {1, 1};
    e->startSize = {0.5f, 0.5f};
    e->startColor = {1, 0, 0, 1};
    e->endColor = {0, 0, 1, 0};
    e->bursts = {{0, 1}};
    s.world.Step();
    auto cmds = CommandsOf(s, *e);
    ASSERT_EQ(cmds.size(), 1u);
    ExpectColor(cmds[0]->color, {1, 0, 0, 1}, "just born");
    EXPECT_EQ(cmds[0]->texture, nullptr) << "no sprite: a plain square";
    // World (1, 2) is pixel (90, 25); half a unit is 5 pixels.
    EXPECT_NEAR(cmds[0]->x, 87.5f, 1e-3f);
    // x and y give the top left corner: half of 5 pixels is taken from the centre, 90 - 2.5 and 25
    // - 2.5.
    EXPECT_NEAR(cmds[0]->y, 22.5f, 1e-3f);
    EXPECT_NEAR(cmds[0]->w, 5, 1e-3f);
    EXPECT_NEAR(cmds[0]->h, 5, 1e-3f);

    Steps(s.world, 30);
    cmds = CommandsOf(s, *e);
    ASSERT_EQ(cmds.size(), 1u);
    ExpectColor(cmds[0]->color, {0.5f, 0, 0.5f, 0.5f}, "half way");

    // The renderer's "_Color" tints every particle.
    e->SetColor("_Color", Color{1, 1, 1, 0.5f});
    // Age 45/60: red has faded to 0.25, blue has risen to 0.75, and the alpha of 0.25 times the
    // tint's 0.5 gives 0.125.
    Steps(s.world, 15);
    cmds = CommandsOf(s, *e);
    ASSERT_EQ(cmds.size(), 1u);
    ExpectColor(cmds[0]->color, {0.25f, 0, 0.75f, 0.125f}, "three quarters, tinted");

    // With a sprite, the sprite is drawn `size` wide in its own shape.
    e->sprite.Set(MakeSprite(2, 1, {kWhite, kWhite}, 10));
    s.world.Step();
    cmds = CommandsOf(s, *e);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NE(cmds[0]->texture, nullptr);
    // The size of 0.5 units sets the width, 5 pixels as before. The height follows from the 2 by 1
    // shape, 5 / 2 = 2.5.
    EXPECT_NEAR(cmds[0]->w, 5, 1e-3f);
    EXPECT_NEAR(cmds[0]->h, 2.5f, 1e-3f);
}

TEST(ParticleEmitter, VisibleWhileItsParticlesAreInView) {
    Scene s;
    ParticleEmitter* e = AddEmitter(s.world, {0, 0, 0});
    auto* log = e->gameObject().AddComponent<VisibilityLog>();
    e->lifetime = {0.5f, 0.5f};
    e->startSize = {1, 1};
    EXPECT_TRUE(e->worldBounds().empty());
    s.world.Step();
    EXPECT_FALSE(e->isVisible()) << "no particles, nothing to see";

    // Particles thrown to the right: the box covers all of them, their size included.
    e->startSpeed = {6, 12};
    e->Emit(10);
    s.world.Step();
    EXPECT_TRUE(e->isVisible());
    // 11 frames after birth the fastest possible particle is 12 * 11 / 60 = 2.2 units out, and
    // none has reached its 0.5 s lifetime.
    Steps(s.world, 10);
    const Bounds2D box = e->worldBounds();
    for (const auto& p : e->particles()) {
        // 0.5 is half the particle size, so the box must reach the outer edge of each square and
        // not just its centre.
        EXPECT_LE(box.min.x, p.position.x - 0.5f + 1e-4f);
        EXPECT_GE(box.max.x, p.position.x + 0.5f - 1e-4f);
    }
    // The particles fly level along y = 0, which leaves half a size above and below.
    EXPECT_NEAR(box.min.y, -0.5f, 1e-4f);
    EXPECT_NEAR(box.max.y, 0.5f, 1e-4f);
    Steps(s.world, 30);
    EXPECT_EQ(e->particleCount(), 0u);
    EXPECT_FALSE(e->isVisible());
    // One pair of events for the whole flight: no repeats while the particles stay in view, and
    // nothing reported for the empty start.
    EXPECT_EQ(log->events, (std::vector<std::string>{"visible", "invisible"}));

    // Particles of an emitter far off screen are never seen.
    ParticleEmitter* far = AddEmitter(s.world, {0, 40, 0});
    // These particles are alive and stand still, so it is their place that keeps them unseen,
    // unlike the empty emitter at the start.
    far->Emit(5);
    Steps(s.world, 3);
    EXPECT_FALSE(far->isVisible());
    EXPECT_TRUE(CommandsOf(s, *far).empty());
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    auto run = [](std::uint64_t seed) {
        World w;
        // Seeded before the emitter exists, so that no random draw can come from the earlier
        // state.
        w.random().Seed(seed);
        ParticleEmitter* e = AddEmitter(w);
        e->rateOverTime = 40;
        e->lifetime = {0.5f, 2};
        e->startSpeed = {1, 5};
        e->startSize = {0.1f, 0.3f};
        e->spread = 120;
        e->radius = 0.5f;
        e->gravityScale = 1;
        // 45 frames at 40 per second make 30 births. The first are older than the shortest
        // lifetime by then, so deaths can be part of the comparison too.
        Steps(w, 45);
        std::vector<float> out;
        for (const auto& p : e->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.lifetime});
        return out;
    };
    const auto a = run(7);
    ASSERT_FALSE(a.empty());
    // Exact float equality: the same seed must lead to the same draws in the same order.
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

TEST(ParticleEmitter, ReadsItsFieldsFromADocumentAndReportsBadOnes) {
    World w;
    Document doc;
    std::string error;
    ASSERT_TRUE(ParseDocument(R"({ "objects": [
        { "name": "Blood", "components": [ { "type": "ParticleEmitter", "fields": {
            "sortingOrder": 3, "playOnAwake": false, "looping": false, "duration": 0.2, "maxParticles": 50,
            "rateOverTime": 0, "bursts": [ { "time": 0, "count": 12 }, { "time": 0.1, "count": 3 } ],
            "lifetime": { "min": 0.4, "max": 0.8 }, "startSpeed": { "min": 3, "max": 6 },
            "startSize": { "min": 0.1, "max": 0.2 }, "angle": 90, "spread": 60, "radius": 0.25,
            "gravityScale": 1.5, "gravity": [0, -1], "startColor": [1, 0, 0, 1], "endColor": [0.5, 0, 0, 0],
            "collide": true, "collisionMask": [8, 9], "collideWithTriggers": true,
            "collisionMode": "Bounce", "bounceDamping": 0.3, "minBounceSpeed": 0.5 } } ] },
        { "name": "Broken", "components": [ { "type": "ParticleEmitter", "fields": {
            "maxParticles": -4, "duration": 0, "looping": true, "rateOverTime": -1 } } ] } ] })",
                              "emitters.json", doc, error))
        << error;
    // Listens from after parsing until the test ends, so the lines counted below do not include
    // parse errors.
    ErrorLog log;
    ASSERT_TRUE(LoadDocument(w, doc));
    auto* e = w.Find("Blood")->GetComponent<ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->sortingOrder(), 3);
    EXPECT_FALSE(e->playOnAwake);
    EXPECT_FALSE(e->looping);
    EXPECT_FLOAT_EQ(e->duration, 0.2f);
    EXPECT_EQ(e->maxParticles, 50);
    ASSERT_EQ(e->bursts.size(), 2u);
    EXPECT_FLOAT_EQ(e->bursts[1].time, 0.1f);
    EXPECT_EQ(e->bursts[1].count, 3);
    EXPECT_FLOAT_EQ(e->lifetime.max, 0.8f);
    EXPECT_FLOAT_EQ(e->startSpeed.min, 3);
    EXPECT_FLOAT_EQ(e->startSize.max, 0.2f);
    EXPECT_FLOAT_EQ(e->angle, 90);
    EXPECT_FLOAT_EQ(e->spread, 60);
    EXPECT_FLOAT_EQ(e->radius, 0.25f);
    EXPECT_FLOAT_EQ(e->gravityScale, 1.5f);
    EXPECT_EQ(e->gravity, (Vec2{0, -1}));
    EXPECT_EQ(e->endColor, (Color{0.5f, 0, 0, 0}));
    EXPECT_TRUE(e->collide);
    // A list of layer numbers becomes a bit mask: 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(e->collisionMask.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(e->collideWithTriggers);
    EXPECT_EQ(e->collisionMode, ParticleCollisionMode::Bounce);
    EXPECT_FLOAT_EQ(e->bounceDamping, 0.3f);
    EXPECT_FLOAT_EQ(e->minBounceSpeed, 0.5f);
    // Had it played, the burst at time 0 would have made 12 particles in this step.
    w.Step();
    EXPECT_EQ(e->particleCount(), 0u) << "not played on awake";

    auto* bad = w.Find("Broken")->GetComponent<ParticleEmitter>();
    // Bad values are replaced and the load still succeeds: -4 becomes 0, the rate of -1 becomes 0,
    // and a looping cycle of length 0 becomes one second.
    EXPECT_EQ(bad->maxParticles, 0);
    EXPECT_FLOAT_EQ(bad->rateOverTime, 0);
    EXPECT_FLOAT_EQ(bad->duration, 1);
    // One line for each of the three bad fields, and none from the valid emitter.
    ASSERT_EQ(log.lines.size(), 3u);
    for (const std::string& line : log.lines)
        EXPECT_NE(line.find("'Broken' ParticleEmitter"), std::string::npos) << line;
    EXPECT_NE(log.lines[0].find("maxParticles"), std::string::npos);
    EXPECT_NE(log.lines[2].find("looping"), std::string::npos);
}
