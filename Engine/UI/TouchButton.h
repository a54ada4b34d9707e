#pragma once
// A touch button of the controls layer: held while any finger that pressed it
// stays down (sliding off does not release it, lifting does).
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerHandler.h"

namespace engine {

class TouchButton : public Component, public IPointerHandler {
public:
    const std::string& buttonName() const { return buttonName_; }
    void SetButtonName(std::string name) { buttonName_ = std::move(name); }
    bool held() const { return !pointers_.empty(); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void OnPointerCancel(int pointerId) override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    std::string buttonName_ = "Jump";
    std::vector<int> pointers_;
};

}  // namespace engine
