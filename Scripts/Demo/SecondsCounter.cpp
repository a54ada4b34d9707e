/*
 * Start runs an endless routine that adds one to ticks after each wait of interval seconds, so the
 * first count comes one interval late.
 */
#include "Scripts/Demo/SecondsCounter.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(Demo::SecondsCounter, "Demo.SecondsCounter")

namespace Demo {

void SecondsCounter::Start() { StartRoutine(Count()); }

void SecondsCounter::Fields(engine::FieldVisitor& f) { f("interval", interval); }

engine::Routine SecondsCounter::Count() {
    while (true) {
        co_await engine::Wait(interval);
        ++ticks;
    }
}

}  // namespace Demo
