/*
 * Owns the scene's objects, runs the life of their components and advances the game one frame per
 * Step. Destroy flags and queues; FlushRemovals, the last phase of Step, makes the removal calls
 * and then frees the memory, so raw pointers held in the lists last through the frame's walks.
 * DestroyNow and RemoveSceneObjects make the removal calls at once but also leave the freeing to
 * that flush. Register fills the component lists, and RefreshLive compares a component's flags
 * with its live state to send OnEnable or OnDisable.
 */
#include "Engine/Core/World.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

// Worlds nest: the newest becomes current and remembers the one it replaced.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
    // Systems must outlive this teardown, because RemoveObjectNow reports each removed object to
    // them. The walk uses the copy made by roots(), so it does not depend on the hierarchy
    // changing underneath.
    for (Object* r : roots()) RemoveObjectNow(*r);
    FlushRemovals();
    systems_.clear();
    systemIndex_.clear();
    // A world that is no longer the current one leaves the newer one in place.
    if (g_current == this) g_current = previous_;
}

World* World::current() { return g_current; }

// --- objects -------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    // Each object has its own allocation, so its address stays the same when the list grows.
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* o = objects_.back().get();
    o->id_ = nextObjectId_++;
    // With false the new child keeps its default local values and so starts at the parent's
    // origin.
    if (parent) o->transform_.SetParent(&parent->transform_, false);
    // Objects made inside a construction batch are activated together when the outermost batch
    // ends.
    if (constructionDepth_ > 0) constructed_.push_back(o);
    return o;
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->removed_ || !object->alive()) return;
    if (delay > 0) {
        // The clock is chosen now and stored with the entry, so the due time is later compared
        // with the clock it was counted on.
        const bool unscaled = object->runsWhilePaused();
        delayedRemovals_.push_back(
            {Handle<Object>(object), (unscaled ? time_.unscaledTime : time_.time) + delay, unscaled});
        return;
    }
    struct Mark {
        static void Run(Object& o) {
            o.removed_ = true;
            for (Transform* c : o.transform_.children()) Run(c->gameObject());
        }
    };
    // The whole subtree is flagged at once, so lookups skip it from here on, but only its top is
    // queued. A child queued earlier on its own does no harm: whichever entry comes second finds
    // it no longer alive.
    Mark::Run(*object);
    removeQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->removed_) return;
    component->removed_ = true;  // lookups skip it from now on
    removeComponentQueue_.push_back(component);
}

// The removal calls have run by the time this returns, even in the middle of a frame. The memory
// stays until the next FlushRemovals.
void World::DestroyNow(Object* object) {
    if (!object || !object->alive()) return;
    RemoveObjectNow(*object);
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    // Set on the root because RemoveSceneObjects tests roots only; the rest of the tree stays with
    // it.
    object->persistent_ = true;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->alive() && !o->removed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->removed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

Object* World::Find(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (auto& o : objects_) {
        if (!o->alive() || o->removed_ || o->parent() || o->name_ != head) continue;
        if (rest.empty()) {
            if (o->activeInHierarchy_) return o.get();
            continue;
        }
        // An inactive match does not end the search; the next root of the same name is tried.
        if (Transform* t = o->transform_.Find(rest); t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

// Returns a copy, so callers can remove objects while walking it. Objects flagged but not yet
// removed are still included.
std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->parent()) out.push_back(o.get());
    return out;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive() && !o->removed_; }));
}

// --- registry ----------------------------------------------------------------------

void World::Register(Component* c) {
    c->creationIndex_ = nextComponentIndex_++;
    all_.push_back(c);
    if (c->callbacks_ & kCallUpdate) updates_.push_back(c);
    if (c->callbacks_ & kCallLateUpdate) lateUpdates_.push_back(c);
    if (c->callbacks_ & kCallFixedUpdate) fixedUpdates_.push_back(c);
    // Only types already asked for have a cache; Registered builds the others from all_ on first
    // request.
    for (auto& [type, cache] : caches_)
        if (cache.match(c)) cache.items.push_back(c);
}

// The first call for a type scans all_; later calls return the kept list and ignore match. The
// reference is to the live list, which Register can grow, so creating a component while iterating
// over it can invalidate iterators.
const std::vector<Component*>& World::Registered(std::type_index type, Matcher match) {
    auto it = caches_.find(type);
    if (it != caches_.end()) return it->second.items;
    Cache cache{{}, match};
    for (Component* c : all_)
        if (c->alive() && match(c)) cache.items.push_back(c);
    return caches_.emplace(type, std::move(cache)).first->second.items;
}

// --- lifecycle -------------------------------------------------------------------------

void World::RefreshLive(Component& c) {
    Object& o = *c.object_;
    // Whatever changes one of these flags has to call this afterwards for the callbacks to follow.
    bool shouldBeLive = c.enabled_ && c.awoken_ && !c.removed_ && !o.removed_ && o.activeInHierarchy_;
    if (shouldBeLive == c.live_) return;
    // Stored before the callback, so a nested call with the same outcome returns early instead of
    // sending it twice.
    c.live_ = shouldBeLive;
    if (shouldBeLive) {
        // A component switched off and on before its first tick is queued twice; RunStarts skips
        // the second entry through started_.
        if (!c.started_) pendingStarts_.push_back(&c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

// Goes parent first, and gives each component Awake and then OnEnable before the next component's
// turn. Calling it again on an active tree repeats neither for components already awake and live.
void World::Activate(Object& o) {
    if (o.removed_ || !o.activeInHierarchy_) return;
    // Indexes, not iterators: a creation call may add components or children.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.removed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
            // Awake may have destroyed or deactivated this object, in which case its remaining
            // components and children must not be woken.
            if (o.removed_ || !o.activeInHierarchy_) return;
        }
        RefreshLive(c);
        if (o.removed_ || !o.activeInHierarchy_) return;
    }
    for (std::size_t i = 0; i < o.transform_.children().size(); ++i) Activate(o.transform_.children()[i]->gameObject());
}

void World::Deactivated(Object& o) {
    if (o.activeInHierarchy_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        RefreshLive(c);
        // Routines stop even on a component that was not live, since RefreshLive does nothing for
        // those.
        c.StopAllRoutines();
    }
    for (std::size_t i = 0; i < o.transform_.children().size(); ++i) Deactivated(o.transform_.children()[i]->gameObject());
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    // An inner batch only lowers the depth; an end without a begin is ignored.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Taken out first, because an Awake below may open and close a batch of its own, which would
    // fill constructed_ again.
    auto built = std::move(constructed_);
    constructed_.clear();
    auto inBatch = [&](Object* o) { return std::find(built.begin(), built.end(), o) != built.end(); };
    for (Object* o : built) {
        if (!o->alive()) continue;
        // Start from the top of each built tree; Activate walks down from there.
        Object* p = o->parent();
        // If A and its child B were built together, only A is started here and B is reached
        // through it. An object built under an older parent is started directly.
        if (p && inBatch(p)) continue;
        Activate(*o);
    }
}

// Repeats until nothing is pending, so a component that goes live during another's Start gets its
// own Start in the same call.
void World::RunStarts() {
    std::vector<Component*> held;  // made while paused: their first tick waits for the resume
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        // Components are queued in the order they went live; sorting makes Start follow creation
        // order within a batch.
        std::sort(batch.begin(), batch.end(),
                  [](Component* a, Component* b) { return a->creationIndex_ < b->creationIndex_; });
        for (Component* c : batch)
            if (c->live_ && !c->started_ && !c->object_->removed_) {
                if (Holds(*c)) {
                    held.push_back(c);
                    continue;
                }
                // Set before the call, so a component that disables and enables itself inside
                // Start is not queued again.
                c->started_ = true;
                c->Start();
            }
    }
    pendingStarts_ = std::move(held);
}

template <class F>
void World::Tick(std::vector<Component*>& list, F call) {
    const std::size_t n = list.size();  // components added during the walk wait for the next frame
    // Indexing survives growth of the list during a call, and n stays in range because these lists
    // shrink only in FlushRemovals, which Step runs last.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked at each component's turn, since an earlier call in the same walk may have
        // disabled or destroyed it.
        if (c->live_ && c->started_ && !c->object_->removed_ && !Holds(*c)) call(c);
    }
}

void World::Step() {
    // 1. input
    pausedThisFrame_ = pauseRequested_;
    ++time_.frameCount;
    if (!pausedThisFrame_) ++playFrames_;
    // Multiplied from a frame count instead of summed, so rounding does not build up: 3600 play
    // frames read as 60 seconds.
    time_.time = static_cast<double>(playFrames_) * Time::kFrameStepExact;
    time_.unscaledTime = static_cast<double>(time_.frameCount) * Time::kFrameStepExact;
    // Comes before the other phases, so a routine started anywhere in this frame counts its wait
    // from this frame's time.
    routines_.SetClock(time_.time, time_.unscaledTime, time_.frameCount, pausedThisFrame_);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollInput(*this);
    // 2. first ticks of what was made since the last frame's ticks (by a routine, a late tick,
    // a removal call), while the scene they were made in is still the active one: a manager a
    // menu routine creates has its first tick in the menu, not on the floor swapped in next
    RunStarts();
    // 3. a finished scene load
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SwapScenes(*this);
    // 4. physics ticks (none while paused: the accumulator holds what it had)
    if (!pausedThisFrame_) physicsAccumulator_ += time_.deltaTime;
    // The small slack keeps rounding from delaying a tick that is due. With both steps at their
    // default of 1/60, an unpaused frame runs one physics tick.
    while (!pausedThisFrame_ && physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        Tick(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
        // Systems get the moves made by the fixed ticks before they step the physics.
        DeliverTransformChanges();
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*this, time_.fixedDeltaTime);
    }
    // 5. first ticks (the swapped-in scene's), then frame ticks
    RunStarts();
    Tick(updates_, [](Component* c) { c->Update(); });
    // 6. routines
    routines_.ResumeDue(time_.time, time_.frameCount);  // the clocks set in phase 1
    // 7. animation
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(*this, time_.deltaTime);
    // 8. late ticks
    Tick(lateUpdates_, [](Component* c) { c->LateUpdate(); });
    // 9. visibility and drawing
    DeliverTransformChanges();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);
    // 10. removals
    FlushRemovals();
}

void World::DeliverTransformChanges() {
    if (moved_.empty()) return;
    // Moved out first, so a move made while systems are being told goes into a fresh list for the
    // next delivery.
    auto moved = std::move(moved_);
    moved_.clear();
    std::erase_if(moved, [](Object* o) { return !o->alive(); });
    if (moved.empty()) return;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->TransformsChanged(*this, moved);
}

// --- removal -----------------------------------------------------------------------------

void World::RemoveObjectNow(Object& root) {
    if (!root.alive()) return;
    std::vector<Object*> tree;
    struct Collect {
        static void Run(Object& o, std::vector<Object*>& out) {
            out.push_back(&o);
            for (Transform* c : o.transform_.children()) Run(c->gameObject(), out);
        }
    };
    Collect::Run(root, tree);
    // The whole tree is flagged before any callback runs, so lookups made from one no longer find
    // part of it.
    for (Object* o : tree) o->removed_ = true;
    // OnDisable goes to the live components of the whole tree before the first OnDestroy, so
    // neither call sees a half-finished mix.
    for (Object* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) RefreshLive(*o->components_[i]);
    for (Object* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.StopAllRoutines();
            // A component that never had Awake gets no OnDestroy. The alive test covers one that
            // an earlier callback already removed.
            if (c.awoken_ && c.alive()) c.OnDestroy();
        }
    for (Object* o : tree)
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectRemoved(*this, *o);
    for (Object* o : tree) {
        for (auto& c : o->components_) {
            c->removed_ = true;
            c->StopAllRoutines();  // a removal call may have started one
            // Kill ends the component's life but not its storage, which its object holds until
            // FlushRemovals.
            c->Kill();
        }
        o->Kill();
    }
    // Only the top has a living parent to be unlinked from; links inside the dead tree go when its
    // objects are freed.
    root.transform_.DetachFromParent();
    anyDead_ = true;
}

void World::RemoveComponentNow(Component& c) {
    // Also skips a queued component whose object was removed earlier in the same flush.
    if (!c.alive()) return;
    bool wasLive = c.live_;
    // Cleared by hand and before OnDisable, so a RefreshLive from inside that callback does not
    // send it again.
    c.live_ = false;
    if (wasLive) c.OnDisable();
    c.StopAllRoutines();
    if (c.awoken_) c.OnDestroy();
    c.StopAllRoutines();
    c.Kill();
    anyDead_ = true;
}

void World::RemoveSceneObjects() {
    for (Object* r : roots())
        if (!r->persistent_) RemoveObjectNow(*r);
}

void World::FlushRemovals() {
    // The index moves on only when an entry stays, because erasing slides the next one into its
    // place.
    for (std::size_t i = 0; i < delayedRemovals_.size();) {
        Delayed& d = delayedRemovals_[i];
        if (!d.object) {
            delayedRemovals_.erase(delayedRemovals_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if ((d.unscaled ? time_.unscaledTime : time_.time) + 1e-6 >= d.at) {
            // Read before the erase, which leaves d referring to a different entry or to none.
            Object* o = d.object.get();
            delayedRemovals_.erase(delayedRemovals_.begin() + static_cast<std::ptrdiff_t>(i));
            // Without a delay this lands in removeQueue_, so the loop below removes it in this
            // same flush.
            Destroy(o);
        } else {
            ++i;
        }
    }
    // Removal calls may ask for more removals; run until nothing is left.
    while (!removeQueue_.empty() || !removeComponentQueue_.empty()) {
        // Each queue is emptied into a local first, since removal calls may add to it during the
        // walk.
        auto objects = std::move(removeQueue_);
        removeQueue_.clear();
        for (Object* o : objects) RemoveObjectNow(*o);
        auto comps = std::move(removeComponentQueue_);
        removeComponentQueue_.clear();
        for (Component* c : comps) RemoveComponentNow(*c);
    }
    if (!anyDead_) return;
    anyDead_ = false;
    // Has to come before objects are freed: moved_ holds raw pointers, and the alive test there
    // reads the dead ones.
    DeliverTransformChanges();
    auto dead = [](Component* c) { return !c->alive(); };
    // These lists hold raw pointers to components, so they are purged before the owners below free
    // them. A new list of that kind needs its own purge here.
    std::erase_if(all_, dead);
    std::erase_if(updates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(fixedUpdates_, dead);
    std::erase_if(pendingStarts_, dead);
    for (auto& [type, cache] : caches_) std::erase_if(cache.items, dead);
    // Frees components removed singly from living objects; those of dead objects go with the
    // object on the next line.
    for (auto& o : objects_)
        if (o->alive()) std::erase_if(o->components_, [](const auto& c) { return !c->alive(); });
    std::erase_if(objects_, [](const auto& o) { return !o->alive(); });
}

}  // namespace engine
