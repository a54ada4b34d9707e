// A room of 200 bodies (boxes and circles) falling onto a ground, with trigger zones and a few
// queries each frame: stepped through our World, and the same bodies in bare Box2D (the same
// mass of 1, angular damping, friction and step). The last line prints our frame time over the
// bare step time, both measured in this run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kBodies = 200;
constexpr int kFrames = 240;  // long enough to fall, pile up and settle
constexpr int kZones = 6;

// Ten rows of 20, from (-9, 2) to (9.05, 11.9), inside walls whose inner faces are at -10 and 10.
// The spacing of 0.95 and 1.1 leaves gaps between bodies 0.8 across, so none start overlapped.
Vec2 Spawn(int i) { return {-9.0f + static_cast<float>(i % 20) * 0.95f, 2.0f + static_cast<float>(i / 20) * 1.1f}; }
// Centres run from -8 to 8. A zone is 3 high, so around y = 1.5 it spans 0 to 3 and stands on the
// ground's top.
Vec2 ZoneAt(int i) { return {-8.0f + static_cast<float>(i) * 3.2f, 1.5f}; }

// The library may call a benchmark function several times while it settles on an iteration count.
// Seconds and frames add up over all those calls, so perFrame is a mean over everything run, and 0
// if nothing was.
struct Totals {
    double seconds = 0;
    long frames = 0;
    double meanHeight = 0;  // of the bodies at the end of the last run: the same pile on both sides
    double perFrame() const { return frames ? seconds / static_cast<double>(frames) : 0; }
};
Totals g_ours, g_bare;

// Holds the balance of enters and exits, which is the number of bodies inside as long as the two
// callbacks come in pairs.
class ZoneCounter : public Component {
public:
    int inside = 0;
    void OnTriggerEnter2D(const Collision2D&) override { ++inside; }
    void OnTriggerExit2D(const Collision2D&) override { --inside; }
};

void BuildOurs(World& w) {
    Object* ground = w.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    for (float x : {-10.5f, 10.5f}) {
        Object* wall = w.CreateObject("Wall");
        wall->transform().SetPosition({x, 10});
        wall->AddComponent<BoxCollider2D>()->SetSize({1, 20});
    }
    for (int i = 0; i < kZones; ++i) {
        Object* z = w.CreateObject("Zone");
        z->transform().SetPosition(ZoneAt(i));
        auto* box = z->AddComponent<BoxCollider2D>();
        box->SetSize({2, 3});
        box->SetTrigger(true);
        z->AddComponent<ZoneCounter>();
    }
    for (int i = 0; i < kBodies; ++i) {
        Object* o = w.CreateObject("Body");
        o->transform().SetPosition(Spawn(i));
        o->AddComponent<Rigidbody2D>();
        // Odd numbers are circles and even ones boxes, 100 of each, all 0.8 across. The bare room
        // uses the same rule, so both piles have the same shapes in the same places.
        if (i % 2) o->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        else o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    }
}

// The sweep moves x from -8 to 7 and starts over every 16 frames, so the queries do not keep
// hitting one spot. BareBox2D repeats these four queries by hand; change both together or the
// ratio compares different work.
void QueryOurs(World& w, int frame) {
    float x = -8.0f + static_cast<float>(frame % 16);
    benchmark::DoNotOptimize(Physics2D::Raycast(w, {x, 20}, {0, -1}, 25));
    benchmark::DoNotOptimize(Physics2D::Raycast(w, {-9.5f, 1}, {1, 0}, 19));
    benchmark::DoNotOptimize(Physics2D::OverlapCircle(w, {x, 1}, 0.5f));
    benchmark::DoNotOptimize(Physics2D::OverlapBox(w, {0, 2}, {1, 1}, 0));
}

// The world lives in an inner block so that it is destroyed while timing is paused. Timing resumes
// after the block because the library expects a running timer when the loop goes round.
void OurWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            World w;
            BuildOurs(w);
            w.Step();  // bodies built before timing starts
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f) {
                w.Step();
                QueryOurs(w, f);
            }
            g_ours.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            g_ours.frames += kFrames;
            double sum = 0;
            for (Rigidbody2D* rb : w.FindAll<Rigidbody2D>()) sum += rb->transform().position().y;
            // Only the falling bodies were given a Rigidbody2D, so the sum covers exactly kBodies
            // heights.
            g_ours.meanHeight = sum / kBodies;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = g_ours.perFrame() * 1e6;
}

// The same room in Box2D alone, with a listener that counts trigger contacts.
struct BareListener : b2ContactListener {
    int inside = 0;
    // The || yields 0 or 1, so a contact counts once at most, and EndContact takes off the same
    // amount for the same pair.
    void BeginContact(b2Contact* c) override { inside += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
    void EndContact(b2Contact* c) override { inside -= c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
};

// Box2D reports fixtures along a ray in no set order. Returning the fraction cuts the ray off at
// this hit, so a later report can only be nearer and the last one stored is the closest. A miss
// leaves hit null.
struct ClosestRay : b2RayCastCallback {
    b2Fixture* hit = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = f;
        return fraction;
    }
};

// QueryAABB offers fixtures whose bounding boxes overlap the area, so the exact shape test is
// still needed here. Returning false ends the query at the first real overlap. The caller must set
// shape and xf before the query and keep the shape alive during it.
struct FirstOverlap : b2QueryCallback {
    const b2Shape* shape;
    b2Transform xf;
    b2Fixture* hit = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) {
            hit = f;
            return false;
        }
        return true;
    }
};

// Takes half sizes: the 40 x 1 ground of BuildOurs is {20, 0.5} here.
void AddStaticBox(b2World& w, b2Vec2 at, b2Vec2 half, bool sensor) {
    b2BodyDef def;
    def.position = at;
    b2Body* b = w.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = sensor;
    b->CreateFixture(&fd);
}

void BareBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            b2World w({0, -9.81f});
            BareListener listener;
            // Set before the first step so that contacts beginning in the untimed step are counted
            // too.
            w.SetContactListener(&listener);
            AddStaticBox(w, {0, -0.5f}, {20, 0.5f}, false);
            AddStaticBox(w, {-10.5f, 10}, {0.5f, 10}, false);
            AddStaticBox(w, {10.5f, 10}, {0.5f, 10}, false);
            for (int i = 0; i < kZones; ++i) AddStaticBox(w, {ZoneAt(i).x, ZoneAt(i).y}, {1, 1.5f}, true);
            for (int i = 0; i < kBodies; ++i) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = {Spawn(i).x, Spawn(i).y};
                def.angularDamping = 0.05f;  // a Rigidbody2D's default angular drag
                b2Body* b = w.CreateBody(&def);
                b2FixtureDef fd;
                fd.density = 1;
                fd.friction = 0.4f;
                b2CircleShape circle;
                circle.m_radius = 0.4f;
                b2PolygonShape box;
                box.SetAsBox(0.4f, 0.4f);
                // CreateFixture copies the shape, so it does no harm that circle and box end with
                // this pass of the loop.
                fd.shape = i % 2 ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
                b->CreateFixture(&fd);
                // A mass of 1, as a Rigidbody2D has: the shape gives the centre and the inertia's form.
                b2MassData md;
                b->GetMassData(&md);
                // Must come before the mass is overwritten, as it divides by the old one. A box
                // has mass 0.64 and inertia of about 0.068, giving 0.107 for a mass of 1; a circle
                // comes to 0.08.
                md.I /= md.mass;
                md.mass = 1;
                b->SetMassData(&md);
            }
            // Matches the untimed step in OurWorld, so both clocks start one step into the fall.
            w.Step(1.0f / 60, 8, 3);
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f) {
                w.Step(1.0f / 60, 8, 3);
                float x = -8.0f + static_cast<float>(f % 16);
                ClosestRay r1, r2;
                // Box2D wants end points where our Raycast takes a direction and length: 20 - 25 =
                // -5 here, and -9.5 + 19 = 9.5 for the second ray.
                w.RayCast(&r1, {x, 20}, {x, -5});
                w.RayCast(&r2, {-9.5f, 1}, {9.5f, 1});
                b2CircleShape c;
                c.m_radius = 0.5f;
                FirstOverlap q1;
                q1.shape = &c;
                q1.xf.Set({x, 1}, 0);
                // The area is the circle's own bounding box: radius 0.5 around (x, 1) spans 0.5 to
                // 1.5 in height. If the radius or centre changes, this must follow, or overlaps
                // are missed.
                w.QueryAABB(&q1, b2AABB{{x - 0.5f, 0.5f}, {x + 0.5f, 1.5f}});
                b2PolygonShape box;
                box.SetAsBox(0.5f, 0.5f);
                FirstOverlap q2;
                q2.shape = &box;
                q2.xf.Set({0, 2}, 0);
                w.QueryAABB(&q2, b2AABB{{-0.5f, 1.5f}, {0.5f, 2.5f}});
                benchmark::DoNotOptimize(r1.hit);
                benchmark::DoNotOptimize(r2.hit);
                benchmark::DoNotOptimize(q1.hit);
                benchmark::DoNotOptimize(q2.hit);
            }
            g_bare.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            g_bare.frames += kFrames;
            double sum = 0;
            for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
                if (b->GetType() == b2_dynamicBody) sum += b->GetPosition().y;
            // The list also holds the ground, walls and zones, so the type test above keeps their
            // heights out of the mean.
            g_bare.meanHeight = sum / kBodies;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = g_bare.perFrame() * 1e6;
}

BENCHMARK(OurWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BareBox2D)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using the library's ready-made main because the comparison needs the
// totals of both benchmarks, which are complete only after the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A command-line filter may run only one of the two. Its partner then has no frames, and the
    // test skips both lines rather than dividing by zero for the ratio.
    if (g_ours.frames && g_bare.frames)
        std::printf("physics pile: mean body height ours %.3f, bare Box2D %.3f\n", g_ours.meanHeight, g_bare.meanHeight);
    if (g_ours.frames && g_bare.frames)
        std::printf("physics frame: ours %.1f us, bare Box2D %.1f us, ratio %.2f (target at most 1.5)\n",
                    g_ours.perFrame() * 1e6, g_bare.perFrame() * 1e6, g_ours.perFrame() / g_bare.perFrame());
    return 0;
}
