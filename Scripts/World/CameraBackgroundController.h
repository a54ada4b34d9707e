#pragma once
// A backdrop that hangs on the camera: after its first second it becomes a
// child of the main camera at depth offsetZ and moves with it from then on.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class ParallaxController;

class CameraBackgroundController : public engine::Component {
public:
    engine::Handle<ParallaxController> parallaxController;  // not used in play
    float offsetZ = 0;                                      // in front of or behind the camera

    static constexpr float kAttachDelay = 1;

    void Start() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine AttachToCamera();
};
