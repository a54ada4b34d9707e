#pragma once
// Told by a carrying platform (or a rope link) each time it takes something on.
namespace engine {
class Transform;
}

class SwitchParentReporter {
public:
    virtual ~SwitchParentReporter() = default;
    virtual void OnParent(engine::Transform& parent) = 0;
};
