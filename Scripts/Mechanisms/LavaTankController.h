#pragma once
// A tank of lava whose two balls jump out one after another, for as long as it is there.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class LavaBallController;

class LavaTankController : public engine::Component {
public:
    engine::Handle<LavaBallController> lavaBall1;
    engine::Handle<LavaBallController> lavaBall2;
    bool launchBalls = false;

    void OnEnable() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Launch();
};
