/*
 * Awake registers a callback with the run report, and the callback reads the linked components at
 * the moment it runs, so the section shows their values at that time.
 */
#include "Scripts/Demo/DemoReport.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/RunReport.h"

ENGINE_REGISTER_COMPONENT(Demo::DemoReport, "Demo.DemoReport")

namespace Demo {

void DemoReport::Awake() {
    // The callback holds a handle instead of a raw pointer because it can outlive this component.
    world().GetSystem<engine::RunReport>().AddSection("demo", [self = engine::Handle<DemoReport>(this)] {
        nlohmann::json section = nlohmann::json::object();
        if (!self) return section;  // the demo object is gone: nothing to say
        // A target that is unset or destroyed leaves its key out, so a missing key is different
        // from a count of 0.
        if (engine::Object* b = self->body.get()) section["bodyY"] = b->transform().position().y;
        if (TriggerCounter* t = self->trigger.get()) {
            section["triggerEntries"] = t->entries;
            section["triggerExits"] = t->exits;
        }
        if (SecondsCounter* c = self->clock.get()) section["routineTicks"] = c->ticks;
        return section;
    });
}

void DemoReport::Fields(engine::FieldVisitor& f) {
    f("body", body);
    f("trigger", trigger);
    f("clock", clock);
}

}  // namespace Demo
