#pragma once
// The touch direction pad: the finger's offset from the pad's centre, over
// half the pad's size, clamped to length 1 (y up), with a dead zone near the
// centre. It follows the finger that pressed it until that finger lifts, even
// outside the pad.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/PointerHandler.h"

namespace engine {

class TouchDPad : public Component, public IPointerHandler {
public:
    const std::string& axisName() const { return axisName_; }
    void SetAxisName(std::string name) { axisName_ = std::move(name); }
    void SetDeadZone(float d) { deadZone_ = Clamp01(d); }
    Vec2 direction() const { return direction_; }
    bool held() const { return pointer_ != kNone; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void OnPointerCancel(int pointerId) override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    static constexpr int kNone = -1000000;
    void Follow(Vec2 pixel);

    std::string axisName_ = "DPad";
    float deadZone_ = 0.2f;
    Vec2 direction_;
    int pointer_ = kNone;
};

}  // namespace engine
