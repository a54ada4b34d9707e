#include "Scripts/Hero/DashObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(DashObject, "DashObject")

namespace {
// The default layer: the dash-target probe never looks at it.
constexpr int kOffLayer = 0;
}  // namespace

void DashObject::Awake() {
    dashMask = gameObject().layer();
    // Riding an enemy: not a target until the enemy has been seen.
    if (desactivateOnInvisible) gameObject().SetLayer(kOffLayer);
}

void DashObject::OnVisible() { BackOnLayer(); }

void DashObject::Desactivate() {
    gameObject().SetLayer(kOffLayer);
    // Each dash buys the full delay, even one made before the last delay ran out.
    StopRoutine(_return);
    _return = StartRoutine(_Reactivate());
}

engine::Routine DashObject::_Reactivate() {
    co_await engine::Wait(activationDelay);
    BackOnLayer();
}

void DashObject::BackOnLayer() {
    if (dashMask >= 0) gameObject().SetLayer(dashMask);
}

void DashObject::Fields(engine::FieldVisitor& f) {
    f("dashMask", dashMask);
    f("activationDelay", activationDelay);
    f("desactivateOnInvisible", desactivateOnInvisible);
}
