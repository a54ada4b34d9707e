#pragma once
// A second place for a touch control, for windows whose shape leaves the game
// picture more room that way (a wide phone: the buttons stand in a column in
// the bar beside the picture instead of a row under it). The layer tries its
// authored places and these, and keeps whichever leaves the larger picture.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class TouchPlacement : public Component {
public:
    Vec2 anchor{1, 0};  // anchors and pivot, like the corner a control is tucked into
    Vec2 anchoredPosition{};

    // Moves the control here (true) or back to where it was authored (false).
    void Use(bool here);
    bool inUse() const { return inUse_; }

    void Fields(FieldVisitor& f) override;

private:
    bool captured_ = false;
    bool inUse_ = false;
    Vec2 authoredMin_, authoredMax_, authoredPivot_, authoredPosition_;
};

}  // namespace engine
