#include "Scripts/Hero/PlatformSwitchParent.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Scripts/Hero/SwitchParentReporter.h"

ENGINE_REGISTER_COMPONENT(PlatformSwitchParent, "PlatformSwitchParent")

engine::Object* PlatformSwitchParent::Rider(const engine::Collision2D& collision) const {
    if (!layerMaskTarget.Contains(collision.layer)) return nullptr;
    // The body is what moves; a collider on a child still carries its whole body.
    if (engine::Rigidbody2D* rb = collision.rigidbody.get()) return &rb->gameObject();
    return collision.gameObject.get();
}

void PlatformSwitchParent::TakeOn(const engine::Collision2D& collision) {
    engine::Object* rider = Rider(collision);
    if (!rider || rider == &gameObject() || gameObject().transform().IsChildOf(rider->transform())) return;
    if (takeThisPositionOnParent) {
        const engine::Vec3 at = rider->transform().position();
        rider->transform().SetPosition({transform().position().x, at.y, 0});
    }
    rider->SetParent(&gameObject());
    if (engine::Object* reporter = reporterParent.get())
        if (auto* listener = reporter->GetComponent<SwitchParentReporter>()) listener->OnParent(transform());
}

void PlatformSwitchParent::LetGo(const engine::Collision2D& collision) {
    engine::Object* rider = Rider(collision);
    // Only our own rider: one that has stepped on to another platform stays there.
    if (!rider || rider->parent() != &gameObject()) return;
    rider->SetParent(nullptr);
    // Marked once it is a root again, so the mark is its own and not this platform's.
    if (rider->CompareTag("Player")) world().DontDestroyOnLoad(rider);
}

void PlatformSwitchParent::Fields(engine::FieldVisitor& f) {
    f("takeThisPositionOnParent", takeThisPositionOnParent);
    f("layerMaskTarget", layerMaskTarget);
    f("reporterParent", reporterParent);
}
