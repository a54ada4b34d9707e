/*
 * Turns each particle collision into a new sprite object and keeps handles to these in a queue,
 * oldest first, from which the surplus is destroyed.
 */
#include "Scripts/Demo/GroundMarks.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(Demo::GroundMarks, "Demo.GroundMarks")

namespace Demo {

using namespace engine;

void GroundMarks::Fields(FieldVisitor& f) {
    f("mark", mark);
    f("maxMarks", maxMarks);
}

void GroundMarks::OnParticleCollision(const ParticleCollision& collision) {
    Object* o = world().CreateObject("Mark");
    o->transform().SetPosition({collision.point.x, collision.point.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    if (mark) r->SetSprite(mark.sprite());
    r->SetColor({0.7f, 0.1f, 0.1f, 0.9f});
    r->SetSortingOrder(5);
    marks_.emplace_back(o);
    // A running total that does not drop when old marks are removed.
    ++marksMade;
    // With maxMarks at 40, the 41st mark removes the first. A handle whose object is already gone
    // is simply popped.
    while (static_cast<int>(marks_.size()) > maxMarks) {
        if (Object* old = marks_.front().get()) world().Destroy(old);
        marks_.pop_front();
    }
}

}  // namespace Demo
