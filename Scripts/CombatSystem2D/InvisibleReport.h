#pragma once
// Told by an InvisibleReporter when a watched renderer leaves or enters the camera's view.
class InvisibleReport {
public:
    virtual ~InvisibleReport() = default;
    virtual void OnInvisible() = 0;
    virtual void OnVisible() = 0;
};
