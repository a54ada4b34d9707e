/*
 * Dresses a blood drop when it is thrown and decides its fate when it lands. Initialize needs the
 * renderer that Awake finds, then picks sprite, angle, tint and size. Trigger and collision
 * contacts both pass through Landed to Settle, which waits a random moment, looks at what lies
 * under the drop, and either destroys the object or removes its body.
 */
#include "Scripts/Presentation/Effects/BloodSplat.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(BloodSplat, "BloodSplat")

void BloodSplat::Awake() { spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true); }

void BloodSplat::Fields(engine::FieldVisitor& f) {
    f("backgroundTint", backgroundTint);
    f("minSizeMod", minSizeMod);
    f("maxSizeMode", maxSizeMode);
    f("sprites", sprites);
    f("splatLocation", splatLocation);
    f("spriteRenderer", spriteRenderer);
    f("groundMask", groundMask);
}

void BloodSplat::Initialize(SplatLocation location) {
    splatLocation = location;
    engine::SpriteRenderer* r = spriteRenderer.get();
    if (sprites.empty() || !r) {
        engine::Log::Error(gameObject().path() + ": BloodSplat needs a sprite renderer and at least one sprite");
        return;
    }
    engine::Random& random = world().random();
    // The upper end of the integer range is left out, so with 3 sprites the index is 0, 1 or 2;
    // the empty check above must come first.
    r->SetSprite(sprites[static_cast<std::size_t>(random.Range(0, static_cast<int>(sprites.size())))].sprite());
    transform().SetEulerAngles({0, 0, random.Range(-360.0f, 360.0f)});
    // A foreground splat keeps the colour and sorting order the renderer already has.
    if (splatLocation == SplatLocation::Background) {
        r->SetColor(backgroundTint);
        r->SetSortingOrder(0);
    }
    // Multiplies the current scale, so the template's own size counts and a second call would
    // compound it: 2 times 1.5 gives 3.
    transform().SetLocalScale(transform().localScale() * random.Range(minSizeMod, maxSizeMode));
}

void BloodSplat::OnTriggerEnter2D(const engine::Collision2D& other) { Landed(other); }
void BloodSplat::OnCollisionEnter2D(const engine::Collision2D& other) { Landed(other); }

void BloodSplat::Landed(const engine::Collision2D& other) {
    if (other.CompareTag("Ground") || other.CompareTag("Spikes")) StartRoutine(Settle());
}

engine::Routine BloodSplat::Settle() {
    engine::Random& random = world().random();
    // Most drops (3 in 4) take a little longer to settle.
    if (random.Range(-2, 2) <= 0)
        co_await engine::Wait(random.Range(0.32f, 0.6f));
    else
        co_await engine::Wait(random.Range(0.0f, 0.32f));
    if (!GetComponent<engine::Rigidbody2D>()) co_await engine::NextFrame();

    // Looks again after the wait, because the drop may have moved since the contact that started
    // this routine.
    engine::Collider2D* under =
        engine::Physics2D::OverlapCircle(world(), transform().position().xy(), 0.2f, groundMask.value);
    if (!under || !under->gameObject().CompareTag("Ground")) {
        world().Destroy(&gameObject());  // only ground keeps blood
        co_return;
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        world().Destroy(body);  // no body: the splat stays where it landed
    }
}
