/*
 * Gives a component its owner's transform, world, name and tag, and manages its enabled state and
 * routines. The lookups go through object_, so they need an owner.
 */
#include "Engine/Core/Component.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before the component is attached and awoken only the flag changes.
    if (object_ && awoken_) object_->world().RefreshLive(*this);
}

bool Component::isActiveAndEnabled() const { return live_ && !removed_ && !object_->markedForRemoval(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (removed_ || !object_->activeInHierarchy() || object_->markedForRemoval()) {
        Log::Error("routine not started: '" + object_->path() + "' is inactive or being removed");
        return RoutineHandle();
    }
    // Ended routines are cleared out at each start, so the list does not build up.
    std::erase_if(routines_, [](const auto& s) { return s->ended(); });
    return world().routines().Start(this, std::move(routine));  // registers it with us before it runs
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // A handle to another component's routine, or to none, is ignored.
    if (handle.state() && handle.state()->task && handle.state()->task->owner == this)
        world().routines().Stop(handle.state());
}

void Component::StopAllRoutines() {
    // The list is moved out first, so changes to routines_ during the stops cannot upset the loop.
    auto running = std::move(routines_);
    routines_.clear();
    for (auto& s : running) world().routines().Stop(s);
}

}  // namespace engine
