#pragma once
// Adds the demo's numbers to the run report: where the falling body ended,
// how often the trigger fired, how many seconds the routine counted.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/Demo/SecondsCounter.h"
#include "Scripts/Demo/TriggerCounter.h"

namespace Demo {

class DemoReport : public engine::Component {
public:
    engine::Handle<engine::Object> body;
    engine::Handle<TriggerCounter> trigger;
    engine::Handle<SecondsCounter> clock;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Demo
