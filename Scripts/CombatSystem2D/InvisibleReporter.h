#pragma once
// Sits on the object whose renderer the camera sees and tells up to two other
// objects' InvisibleReport when it enters or leaves the view.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

class InvisibleReporter : public engine::Component {
public:
    engine::Handle<engine::Object> targetReport;
    engine::Handle<engine::Object> targetReportSecondary;
    bool active = true;

    void Activate() { active = true; }
    void Desactivate() { active = false; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Forward(bool visible);
};
