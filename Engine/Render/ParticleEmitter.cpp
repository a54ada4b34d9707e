#include "Engine/Render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Render/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(engine::ParticleEmitter, "ParticleEmitter")

namespace engine {

namespace {

// Shortest looping cycle we run: a smaller one would only burn steps inside one frame.
constexpr float kMinLoopCycle = 0.01f;
// A bounced particle starts this far off the surface, so its next cast does not begin inside.
constexpr float kBounceLift = 1e-3f;

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

float ParticleRange::Draw(Random& random) const { return random.Range(min, max); }

void ParticleEmitter::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("playOnAwake", playOnAwake);
    f("looping", looping);
    f("duration", duration);
    f("maxParticles", maxParticles);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f("lifetime", lifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("angle", angle);
    f("spread", spread);
    f("radius", radius);
    f("gravityScale", gravityScale);
    f("gravity", gravity);
    f("startColor", startColor);
    f("endColor", endColor);
    f("sprite", sprite);
    f("collide", collide);
    f("collisionMask", collisionMask);
    f("collideWithTriggers", collideWithTriggers);
    f("collisionMode", collisionMode);
    f("bounceDamping", bounceDamping);
    f("minBounceSpeed", minBounceSpeed);
}

void ParticleEmitter::Awake() {
    Renderer::Awake();
    // A bad setting from a document is reported and replaced by the nearest one that plays.
    const std::string who = "'" + gameObject().path() + "' ParticleEmitter: ";
    if (maxParticles < 0) {
        Log::Error(who + "maxParticles " + std::to_string(maxParticles) + " is negative; using 0");
        maxParticles = 0;
    }
    if (rateOverTime < 0 || !std::isfinite(rateOverTime)) {
        Log::Error(who + "rateOverTime must be a number of 0 or more; using 0");
        rateOverTime = 0;
    }
    if (duration < 0 || !std::isfinite(duration)) {
        Log::Error(who + "duration must be a number of 0 or more; using 0");
        duration = 0;
    }
    if (looping && duration <= 0) {
        Log::Error(who + "a looping emitter needs a duration above 0; using 1");
        duration = 1;
    }
    if (playOnAwake) Play();
}

void ParticleEmitter::Update() { Simulate(world().time().deltaTime); }

void ParticleEmitter::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    rateDebt_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0)) return;
    std::vector<ParticleCollision> hits;
    Advance(dt, hits);
    EmitOverCycle(dt);
    Report(hits);  // last: a listener may remove this emitter
}

Vec2 ParticleEmitter::EmitDirection(float degrees) const {
    // The right axis in the picture plane; a mirrored emitter turns its angles the other way.
    const Mat3& m = transform().worldLinear();
    Vec2 right = Vec2{m.m[0][0], m.m[1][0]}.Normalized();
    if (right == Vec2{}) right = {1, 0};  // turned edge-on: fall back to the world's right
    const float a = (transform().mirrored() ? -degrees : degrees) * kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {right.x * c - right.y * s, right.x * s + right.y * c};
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Random& random = world().random();
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(std::max(0, maxParticles)); ++i) {
        Particle p;
        p.position = origin;
        p.lifetime = lifetime.Draw(random);
        const float speed = startSpeed.Draw(random);
        p.size = startSize.Draw(random);
        const float a = angle + random.Range(-spread * 0.5f, spread * 0.5f);
        p.velocity = EmitDirection(a) * speed;
        if (radius > 0) {
            // sqrt keeps the points even over the disc instead of crowding the centre.
            const float at = random.Range(0.0f, 360.0f) * kDeg2Rad;
            const float r = radius * std::sqrt(random.value());
            p.position += Vec2{std::cos(at), std::sin(at)} * r;
        }
        particles_.push_back(p);
    }
}

void ParticleEmitter::FireBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (includeEnd && b.time <= to))) Emit(b.count);
}

void ParticleEmitter::EmitOverCycle(float dt) {
    float remaining = dt;
    while (emitting_ && remaining > 0) {
        const float cycle = looping ? std::max(duration, kMinLoopCycle) : std::max(duration, 0.0f);
        const float room = std::max(cycle - cycleTime_, 0.0f);
        const bool endsCycle = remaining >= room;
        const float step = endsCycle ? room : remaining;
        // A one-shot cycle's last moment belongs to it; a loop's belongs to the next cycle's start.
        FireBursts(cycleTime_, cycleTime_ + step, endsCycle && !looping);
        rateDebt_ += static_cast<double>(rateOverTime) * step;
        // The small allowance keeps float steps that sum to a whole number from losing a particle.
        const double due = std::floor(rateDebt_ + 1e-4);
        if (due >= 1) {
            rateDebt_ -= due;
            Emit(static_cast<int>(std::min(due, 1e6)));
        }
        remaining -= step;
        if (!endsCycle) {
            cycleTime_ += step;
        } else if (looping) {
            cycleTime_ = 0;
        } else {
            cycleTime_ = cycle;
            emitting_ = false;
        }
    }
}

void ParticleEmitter::Advance(float dt, std::vector<ParticleCollision>& hits) {
    if (particles_.empty()) return;
    Vec2 accel = gravity;
    ParticleSystem* system = nullptr;
    if (gravityScale != 0 || collide) system = &world().GetSystem<ParticleSystem>();
    if (gravityScale != 0) accel += system->gravity() * gravityScale;
    const bool casting = collide && collisionMask.value != 0;

    // Survivors are packed to the front, oldest first, so drawing order stays the emission order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += accel * dt;
        Vec2 to = p.position + p.velocity * dt;
        ParticleHit hit;
        if (casting && system->CastMove(p.position, to, collisionMask.value, collideWithTriggers, hit)) {
            hits.push_back(
                {hit.point, hit.normal, p.velocity, hit.collider, hit.object, Handle<ParticleEmitter>(this)});
            if (collisionMode == ParticleCollisionMode::Kill) continue;
            // The rest of the move after the bounce is dropped: less than a frame's travel.
            Vec2 v = p.velocity - hit.normal * (2 * Vec2::Dot(p.velocity, hit.normal));
            v *= bounceDamping;
            if (v.Length() < minBounceSpeed) continue;
            p.velocity = v;
            to = hit.point + hit.normal * kBounceLift;
        }
        p.position = to;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleEmitter::Report(const std::vector<ParticleCollision>& hits) {
    if (hits.empty()) return;
    Object& self = gameObject();
    Handle<Object> keep(&self);
    // Handles: a listener may add or remove components, or this object.
    std::vector<Handle<Component>> listeners;
    for (auto& c : self.components())
        if (dynamic_cast<IParticleCollisionListener*>(c.get())) listeners.emplace_back(c.get());
    for (const ParticleCollision& hit : hits)
        for (const Handle<Component>& h : listeners) {
            if (!keep || keep->markedForRemoval()) return;
            Component* c = h.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            dynamic_cast<IParticleCollisionListener*>(c)->OnParticleCollision(hit);
        }
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    return LerpColor(startColor, endColor, t);
}

namespace {

// Half the drawn size of a particle: square, or the sprite's shape `size` wide.
Vec2 HalfExtent(const ParticleEmitter::Particle& p, float aspect) { return {p.size * 0.5f, p.size * aspect * 0.5f}; }

}  // namespace

Bounds2D ParticleEmitter::worldBounds() const {
    const Sprite* s = sprite.sprite().get();
    const float aspect = s && s->rect.w > 0 ? float(s->rect.h) / float(s->rect.w) : 1.0f;
    Bounds2D box;
    for (const Particle& p : particles_) {
        const Vec2 half = HalfExtent(p, aspect);
        box.Encapsulate(p.position - half);
        box.Encapsulate(p.position + half);
    }
    return box;
}

void ParticleEmitter::Submit(DrawList& list, const RenderView& view) const {
    const Sprite* s = sprite.sprite().get();
    const bool textured = s && s->texture && s->rect.w > 0 && s->rect.h > 0;
    const float aspect = textured ? float(s->rect.h) / float(s->rect.w) : 1.0f;
    static const std::shared_ptr<const Texture> kNoTexture;  // a filled square in the particle's colour
    // The material's tint and flash once; each particle only multiplies its own colour in.
    const QuadStyle base = StyleFor(Color::White());
    for (const Particle& p : particles_) {
        if (!(p.size > 0)) continue;
        const Vec2 half = HalfExtent(p, aspect);
        if (!Bounds2D{p.position - half, p.position + half}.Overlaps(view.world)) continue;
        Affine2D at;
        at.origin = p.position;
        QuadStyle style = base;
        const Color c = ColorOf(p);
        style.color = {c.r * base.color.r, c.g * base.color.g, c.b * base.color.b, c.a * base.color.a};
        EmitQuad(list, view, at, -half, half, textured ? s->texture : kNoTexture, textured ? s->rect : RectInt{},
                 style);
    }
}

}  // namespace engine
