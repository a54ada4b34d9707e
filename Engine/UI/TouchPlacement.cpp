/*
 * Moves a control between its authored place and a second one by rewriting its RectTransform, and
 * remembers which of the two is in force.
 */
#include "Engine/UI/TouchPlacement.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::TouchPlacement, "TouchPlacement")

namespace engine {

void TouchPlacement::Use(bool here) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || here == inUse_) return;
    // Taken once, on the first real move: inUse_ starts false, so that move goes to the second
    // place and the rect still holds the authored values.
    if (!captured_) {
        authoredMin_ = rt->anchorMin();
        authoredMax_ = rt->anchorMax();
        authoredPivot_ = rt->pivot();
        authoredPosition_ = rt->anchoredPosition();
        captured_ = true;
    }
    if (here) {
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(anchor);
        rt->SetAnchoredPosition(anchoredPosition);
    } else {
        rt->SetAnchors(authoredMin_, authoredMax_);
        rt->SetPivot(authoredPivot_);
        rt->SetAnchoredPosition(authoredPosition_);
    }
    inUse_ = here;
}

void TouchPlacement::Fields(FieldVisitor& f) {
    f("anchor", anchor);
    f("anchoredPosition", anchoredPosition);
}

}  // namespace engine
