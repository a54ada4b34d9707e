// A stress room of 200 awake enemies on a ground with platforms: patrollers, hoppers and
// chasers running their states, each with its probes, over the real game manager and hero (the
// bundled templates, from the default assets root).
// Each iteration also steps the same bodies in bare Box2D, so the counters give our frame
// next to the bare step and their ratio (target at most 1.5).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Services/Application.h"
#include "Scripts/AI/Commons/Enemies/EnemyController.h"
#include "Scripts/AI/States/Jumping/EnemyJumpRightLeftState.h"
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"
#include "Scripts/AI/States/Walking/WalkRightLeftState.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"

using namespace engine;

namespace {

constexpr int kEnemies = 200;
constexpr int kFrames = 300;
constexpr int kPlayer = 8, kEnemy = 9, kGround = 10;
constexpr float kGroundTop = 0;

// Fills rows of 40 from the bottom left: i = 0 lands at (-38, 0.5), i = 39 at x = 36.1 and i = 199
// in the fifth row at y = 9.3. The walls' inner faces are at -42 and 42, so a larger step or
// longer row must still end inside them.
Vec2 Spawn(int i) { return {-38.0f + static_cast<float>(i % 40) * 1.9f, 0.5f + static_cast<float>(i / 40) * 2.2f}; }
// Platforms over the ground: x centre, height, width.
struct Platform {
    float x, y, w;
};
constexpr Platform kPlatforms[] = {{-30, 3, 6}, {-15, 5, 6}, {0, 3, 8}, {15, 5, 6}, {30, 3, 6}};

// Takes the full size, while BareStaticBox takes half sizes; the two rooms match only if a change
// to one is halved in the other. No Rigidbody2D is added here.
Object* StaticBox(World& w, Vec2 at, Vec2 size, int layer) {
    Object* o = w.CreateObject("Ground");
    o->SetLayer(layer);
    o->SetTag("Ground");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

// The probe is a child of its enemy and placed in local coordinates, so it moves and turns with
// it. The mask holds a single layer as one bit: layer 10 gives 1u << 10 = 1024.
LayerChecker* Probe(World& w, Object& parent, Vec2 local, LayerCheckerType type, float angle, float distance,
                    int layer) {
    Object* o = w.CreateObject("Probe", &parent);
    o->transform().SetLocalPosition(local);
    auto* p = o->AddComponent<LayerChecker>();
    p->layerCheckerType = type;
    p->angle = angle;
    p->distance = distance;
    p->targetLayerMask.value = 1u << layer;
    return p;
}

void BuildRoom(World& w) {
    StaticBox(w, {0, kGroundTop - 0.5f}, {84, 1}, kGround);
    StaticBox(w, {-42.5f, 10}, {1, 20}, kGround);
    StaticBox(w, {42.5f, 10}, {1, 20}, kGround);
    for (const Platform& p : kPlatforms) StaticBox(w, {p.x, p.y}, {p.w, 0.4f}, kGround);

    w.CreateObject("Game Manager")->AddComponent<GameManager>()->gameState = GameState::InGame;
    // The hero's tag, layer, position and components are all set between this call and
    // EndConstruction, and each enemy below gets a pair of its own. Keep added setup inside the
    // pair.
    w.BeginConstruction();
    Object* hero = w.CreateObject("Hero");
    hero->SetTag("Player");
    hero->SetLayer(kPlayer);
    hero->transform().SetPosition({0, 0.5f});
    hero->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    hero->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1});
    hero->AddComponent<PlayerController>();
    w.EndConstruction();

    for (int i = 0; i < kEnemies; ++i) {
        w.BeginConstruction();
        Object* o = w.CreateObject("Enemy");
        o->SetLayer(kEnemy);
        o->transform().SetPosition(Spawn(i));
        // Half a turn about y mirrors the enemy, so its probes at local x = 0.55 end up on its
        // left. As 2 and 3 share no factor, all three behaviours get enemies facing both ways:
        // walker 0 is unturned, walker 3 is turned.
        if (i % 2) o->transform().SetEulerAngles({0, 180, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        auto* enemy = o->AddComponent<EnemyController>();
        enemy->enemyAwakeMode = EnemyAwakeMode::AlwaysAwake;
        enemy->enemySleepMode = EnemySleepMode::NeverSleep;
        // The body is 0.8 wide, so x = 0.55 is 0.15 beyond its edge: the ray looks at the ground
        // just ahead. Its length of 0.6 reaches 0.2 below the body's underside at -0.4.
        LayerChecker* fall = Probe(w, *o, {0.55f, 0}, LayerCheckerType::Ray, 270, 0.6f, kGround);
        LayerChecker* block = Probe(w, *o, {0.55f, 0}, LayerCheckerType::Circle, 0, 0.1f, kGround);
        // 200 enemies split into 67 walkers, 67 hoppers and 66 chasers.
        switch (i % 3) {
            case 0: {
                auto* walk = o->AddComponent<AI::States::WalkRightLeftState>();
                walk->fallChecker = fall;
                walk->blockChecker = block;
                walk->stateExitTime = 2;
                break;
            }
            case 1: {
                auto* hop = o->AddComponent<AI::States::EnemyJumpRightLeftState>();
                hop->jumpForce = {2, 8};
                hop->fallChecker = fall;
                hop->blockChecker = block;
                hop->groundChecker = Probe(w, *o, {0, -0.45f}, LayerCheckerType::Ray, 270, 0.1f, kGround);
                hop->stateExitTime = 3;
                break;
            }
            default: {
                auto* chase = o->AddComponent<AI::States::EnemyChasePlayerOnGroundState>();
                chase->fallChecker = fall;
                chase->blockChecker = block;
                chase->speed = 3;
                chase->stateExitTime = 2;
                break;
            }
        }
        o->AddComponent<AI::States::EnemyIdleState>()->stateExitTime = 0.5f;
        w.EndConstruction();
    }
}

// Returns the mean seconds per frame over kFrames steps. Building the room and the first step come
// before the clock starts, so one-off start-up work stays out of the mean.
double RunOurs(const std::filesystem::path& data) {
    World w;
    w.GetSystem<Application>().SetPersistentDataPath(data.string());  // the hero reads a throw-away slot
    BuildRoom(w);
    w.Step();
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) w.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

void BareStaticBox(b2World& w, b2Vec2 at, b2Vec2 half) {
    b2BodyDef def;
    def.position = at;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    w.CreateBody(&def)->CreateFixture(&box, 0);
}

double RunBare() {
    b2World w({0, -70});
    BareStaticBox(w, {0, kGroundTop - 0.5f}, {42, 0.5f});
    BareStaticBox(w, {-42.5f, 10}, {0.5f, 10});
    BareStaticBox(w, {42.5f, 10}, {0.5f, 10});
    // Half sizes again: a platform 6 wide and 0.4 high becomes 3 and 0.2.
    for (const Platform& p : kPlatforms) BareStaticBox(w, {p.x, p.y}, {p.w / 2, 0.2f});
    // The <= is deliberate: 201 bodies, where index 200 takes the hero's place at (0, 0.5).
    for (int i = 0; i <= kEnemies; ++i) {  // the enemies and the hero
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position = i < kEnemies ? b2Vec2{Spawn(i).x, Spawn(i).y} : b2Vec2{0, 0.5f};
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.4f);
        w.CreateBody(&def)->CreateFixture(&box, 1);
    }
    w.Step(1.0f / 60, 8, 3);
    // Moved as the enemies move them, so Box2D cannot put them to sleep: a third walk to and fro,
    // a third hop, a third runs at the hero.
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        int i = 0;
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext(), ++i) {
            if (b->GetType() != b2_dynamicBody) continue;
            const b2Vec2 v = b->GetLinearVelocity();
            // The integer division flips the direction every 120 frames, two seconds of steps, and
            // adding i sends neighbours opposite ways: body 0 gets -1 at frame 0 and +1 at frame
            // 120.
            const float dir = (f / 120 + i) % 2 ? 1.0f : -1.0f;
            switch (i % 3) {
                case 0:
                    b->SetLinearVelocity({2 * dir, v.y});
                    break;
                case 1:
                    // Each hopper jumps once in 60 frames, staggered by its number: frame 1
                    // launches bodies 1, 61, 121 and 181. A body weighs 0.8 x 0.8 x 1 = 0.64, so
                    // the impulse of 8 adds 12.5 units a second upwards.
                    if (f % 60 == i % 60) b->ApplyLinearImpulseToCenter({2 * dir, 8}, true);
                    break;
                default:
                    // Passing v.y back keeps the fall that gravity has built up; only the sideways
                    // speed is replaced.
                    b->SetLinearVelocity({(b->GetPosition().x < 0 ? 3.0f : -3.0f), v.y});
                    break;
            }
        }
        w.Step(1.0f / 60, 8, 3);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// The library's own time covers all of RunOurs, building and tearing down the world included. The
// counters come from the clocks inside RunOurs and RunBare, so read the frame cost there.
void EnemyStressRoom(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("floorbound-enemybench-" + std::to_string(::getpid()));
    double ours = 0, bare = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Starts each run without files left by the one before, so the hero finds the same empty
        // folder every time.
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        ours += RunOurs(data);
        state.PauseTiming();
        bare += RunBare();
        ++runs;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(data);
    state.counters["frame_us"] = ours / runs * 1e6;
    state.counters["bare_step_us"] = bare / runs * 1e6;
    // Both sums cover the same number of runs, so the count cancels out.
    state.counters["ratio"] = ours / bare;
}

BENCHMARK(EnemyStressRoom)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
