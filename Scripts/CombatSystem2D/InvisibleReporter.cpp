/*
 * Both visibility callbacks go through Forward, which finds the InvisibleReport on each target
 * object and calls the method that matches the change. The active flag gates the forwarding but
 * not the callbacks' own log lines.
 */
#include "Scripts/CombatSystem2D/InvisibleReporter.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

ENGINE_REGISTER_COMPONENT(InvisibleReporter, "InvisibleReporter")

void InvisibleReporter::OnBecameVisible() {
    engine::Log::Debug("OnBecameVisible " + name());
    Forward(true);
}

void InvisibleReporter::OnBecameInvisible() {
    engine::Log::Debug("OnBecameInvisible " + name());
    Forward(false);
}

void InvisibleReporter::Forward(bool visible) {
    // A change that comes while inactive is dropped, not queued: Activate does not report the
    // current visibility afterwards.
    if (!active) return;
    // Handles, not pointers: a report may remove the other target.
    for (engine::Handle<engine::Object>* target : {&targetReport, &targetReportSecondary}) {
        if (!*target) continue;
        // Looked up anew for each event, so no pointer to the component is kept between events.
        auto* report = (*target)->GetComponent<InvisibleReport>();
        // A target without the interface is passed over, and the other one is still told.
        if (!report) {
            engine::Log::Debug("imp null");
            continue;
        }
        engine::Log::Debug(std::string(visible ? "OnVisible " : "OnInvisible ") + (*target)->name());
        if (visible)
            report->OnVisible();
        else
            report->OnInvisible();
    }
}

void InvisibleReporter::Fields(engine::FieldVisitor& f) {
    f("targetReport", targetReport);
    f("targetReportSecondary", targetReportSecondary);
    f("active", active);
}
