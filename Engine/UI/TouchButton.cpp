/*
 * Keeps the ids of the pointers pressing a button, so that it stays held until the last one lifts
 * or is cancelled, or the component is disabled.
 */
#include "Engine/UI/TouchButton.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(engine::TouchButton, "TouchButton")

namespace engine {

void TouchButton::OnPointerDown(const PointerEvent& e) {
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) == pointers_.end()) pointers_.push_back(e.pointerId);
}

// Where the finger lifts makes no difference, so the inside flag is ignored.
void TouchButton::OnPointerUp(const PointerEvent& e, bool) { OnPointerCancel(e.pointerId); }

void TouchButton::OnPointerCancel(int pointerId) { std::erase(pointers_, pointerId); }

void TouchButton::OnDisable() { pointers_.clear(); }

void TouchButton::Fields(FieldVisitor& f) { f("buttonName", buttonName_); }

}  // namespace engine
