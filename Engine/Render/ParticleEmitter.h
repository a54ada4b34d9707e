#pragma once
// A particle emitter: small squares (or a sprite) thrown out of the object's position, living in
// world space so they stay behind when the emitter moves. Emission by a rate and by bursts within a
// cycle of `duration` seconds (repeated when looping), or Emit(n) from code. Each particle draws
// its lifetime, speed and size from a range and its direction from `angle` +- spread / 2 about the
// emitter's right axis (so a left-facing emitter throws to the left), falls by gravity and fades
// from startColor to endColor. With `collide`, every move is cast against the colliders of
// `collisionMask`; a particle that hits dies or bounces, and the components on the emitter's object
// that implement IParticleCollisionListener hear of it after the step (blood that sticks where it
// lands). Simulated in the emitter's frame tick with the world's frame time and random generator.
//
//   { "type": "ParticleEmitter", "fields": { "looping": false, "duration": 0.5, "rateOverTime": 0,
//     "bursts": [ { "time": 0, "count": 20 } ], "lifetime": { "min": 0.4, "max": 0.8 },
//     "startSpeed": { "min": 3, "max": 6 }, "angle": 90, "spread": 60, "gravityScale": 1,
//     "startColor": [1, 0, 0, 1], "endColor": [0.5, 0, 0, 0], "collide": true, "collisionMask": [8] } }
#include <cstdint>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRef.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class Collider2D;
class ParticleEmitter;
class Random;

// A range a particle draws a value from, both ends included.
struct ParticleRange {
    float min = 1;
    float max = 1;
    float Draw(Random& random) const;
    void Fields(FieldVisitor& f) {
        f("min", min);
        f("max", max);
    }
};

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Fields(FieldVisitor& f) {
        f("time", time);
        f("count", count);
    }
};

enum class ParticleCollisionMode { Kill = 0, Bounce = 1 };

template <>
struct EnumNames<ParticleCollisionMode> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Kill"}, {1, "Bounce"}};
};

struct ParticleCollision {
    Vec2 point;     // where the particle met the collider, world units
    Vec2 normal;    // the collider's surface normal there
    Vec2 velocity;  // the particle's velocity as it hit
    Handle<Collider2D> collider;
    Handle<Object> object;  // the collider's object
    Handle<ParticleEmitter> emitter;
};

class IParticleCollisionListener {
public:
    virtual ~IParticleCollisionListener() = default;
    virtual void OnParticleCollision(const ParticleCollision& collision) = 0;
};

class ParticleEmitter : public Renderer {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
    };

    // --- playing ---------------------------------------------------------------------------
    // Starts a new cycle from its beginning (bursts at time 0 come out on the next step).
    void Play();
    // Stops emitting; the live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Spawns `count` particles now, playing or not, up to maxParticles.
    void Emit(int count);
    // Emitting, or a stopped cycle whose particles still live.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }
    // One step of `dt` seconds: the live particles move (and collide), then new ones are emitted.
    // The frame tick calls it with the frame time; tools and tests may call it directly.
    void Simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    // The colour of a particle at its age.
    Color ColorOf(const Particle& p) const;

    // --- settings (all of them fields) -----------------------------------------------------
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;  // seconds in a cycle
    int maxParticles = 1000;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleRange lifetime{1, 1};         // seconds
    ParticleRange startSpeed{5, 5};       // units per second
    ParticleRange startSize{0.1f, 0.1f};  // world units across
    float angle = 0;                      // degrees from the emitter's right axis, counter-clockwise
    float spread = 0;                     // degrees, the whole cone
    float radius = 0;                     // particles start anywhere within this circle around the object
    float gravityScale = 0;               // of the physics gravity
    Vec2 gravity{};                       // a plain acceleration added to it
    Color startColor = Color::White();
    Color endColor = Color::White();
    SpriteRef sprite;  // no sprite: a plain square
    bool collide = false;
    LayerMask collisionMask{0xffffffffu};
    bool collideWithTriggers = false;
    ParticleCollisionMode collisionMode = ParticleCollisionMode::Kill;
    float bounceDamping = 0.5f;   // share of the speed kept by a bounce
    float minBounceSpeed = 0.1f;  // a bounce slower than this ends the particle

    // --- the renderer ----------------------------------------------------------------------
    Bounds2D worldBounds() const override;
    void Submit(DrawList& list, const RenderView& view) const override;
    void Awake() override;
    void Update() override;
    void Fields(FieldVisitor& f) override;

private:
    void Advance(float dt, std::vector<ParticleCollision>& hits);
    void EmitOverCycle(float dt);
    void FireBursts(float from, float to, bool includeEnd);
    void Report(const std::vector<ParticleCollision>& hits);
    Vec2 EmitDirection(float degrees) const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    double rateDebt_ = 0;  // particles owed by the rate, carried between steps
};

}  // namespace engine
