#pragma once
// The world: every scene object of the loaded scenes and the persistent ones,
// the frame loop, the clock, the random generator and the engine's systems.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

namespace engine {

// An engine service that takes part in the frame (physics, rendering, input,
// scene loading...). Created on first use through World::GetSystem<T>().
class System {
public:
    virtual ~System() = default;
    virtual void PollInput(World&) {}                 // phase 1
    virtual void SwapScenes(World&) {}                // phase 3
    virtual void PhysicsStep(World&, float) {}        // phase 4, after the physics-tick calls
    virtual void Animate(World&, float) {}            // phase 7
    virtual void Render(World&) {}                    // phase 9
    virtual void ObjectRemoved(World&, Object&) {}    // an object is going (phase 10 or removal now)
    // Objects that asked to be watched and moved since the last delivery.
    virtual void TransformsChanged(World&, const std::vector<Object*>&) {}
    virtual void LayerChanged(World&, Object&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive; singletons reach it from static code.
    static World* current();

    // --- objects -------------------------------------------------------------
    Object* CreateObject(std::string name = "Object", Object* parent = nullptr);
    // Marks for removal at the end of the frame, or after `delay` seconds.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component);
    // Removes at once: removal calls run now, handles read empty now.
    void DestroyNow(Object* object);
    // The object's root survives scene loads from now on.
    void DontDestroyOnLoad(Object* object);

    // Every component, active in the hierarchy, implementing I, in creation order.
    template <class I>
    std::vector<I*> FindAll() {
        std::vector<I*> out;
        for (Component* c : Registered(typeid(I), [](Component* c) { return dynamic_cast<I*>(c) != nullptr; }))
            if (Listed(c)) out.push_back(dynamic_cast<I*>(c));
        return out;
    }
    template <class I>
    I* FindFirst() {
        for (Component* c : Registered(typeid(I), [](Component* c) { return dynamic_cast<I*>(c) != nullptr; }))
            if (Listed(c)) return dynamic_cast<I*>(c);
        return nullptr;
    }
    // Active objects by exact tag, in creation order.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // An active object by name, or by path from a root ("Hero/Sword").
    Object* Find(std::string_view path) const;
    std::vector<Object*> roots() const;
    std::size_t objectCount() const;

    // --- the frame -------------------------------------------------------------
    // Runs one frame, phases 1 to 10.
    void Step();
    const Time& time() const { return time_; }
    void SetFixedDeltaTime(float step) { time_.fixedDeltaTime = step; }

    // --- pause -----------------------------------------------------------------------
    // A paused world holds everything that does not run while paused (Object::runsWhilePaused):
    // no physics, no first, frame, late or physics ticks, no routines, no animation, no delayed
    // removals, and the game's clock stands still; input, the UI system and drawing go on. The
    // request takes effect from the next frame, so one frame never runs half paused.
    void SetPaused(bool paused) { pauseRequested_ = paused; }
    bool paused() const { return pauseRequested_; }
    // This frame is held (the request as it stood when the frame began).
    bool pausedThisFrame() const { return pausedThisFrame_; }
    // This frame holds the object, or the component's object.
    bool Holds(const Object& object) const { return pausedThisFrame_ && !object.runsWhilePaused(); }
    bool Holds(const Component& component) const { return Holds(*component.object_); }
    Random& random() { return random_; }
    // For draws that only change what is shown or said (a remark, a flourish), never what
    // happens: seeded from the game's seed, so a seeded run repeats them, yet drawing from it
    // leaves the game's own sequence, and so every replay of play, untouched.
    Random& presentationRandom() {
        if (presentationSeedings_ != random_.seedings()) {
            presentation_.Seed(random_.seed() ^ 0xA5A5F00D5EEDull);
            presentationSeedings_ = random_.seedings();
        }
        return presentation_;
    }
    RoutineScheduler& routines() { return routines_; }

    // --- scenes ----------------------------------------------------------------
    const std::string& activeSceneName() const { return activeScene_; }
    void SetActiveSceneName(std::string name) { activeScene_ = std::move(name); }
    // Removes every object whose root does not survive scene loads.
    void RemoveSceneObjects();

    // While a construction is open, new objects get no creation calls; closing
    // the outermost one runs them for every object built inside, parent first.
    void BeginConstruction();
    void EndConstruction();

    // --- systems ----------------------------------------------------------------
    template <class S>
    S& GetSystem() {
        auto it = systemIndex_.find(typeid(S));
        if (it != systemIndex_.end()) return *static_cast<S*>(systems_[it->second].get());
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        systemIndex_.emplace(typeid(S), systems_.size());
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* FindSystem() {
        auto it = systemIndex_.find(typeid(S));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
    }

    // Systems that keep their own copy of world poses ask to hear of moves.
    void WatchTransform(Object& object) { object.watched_ = true; }
    // Hands the moves made since the last call to every system (before a step or a query).
    void DeliverTransformChanges();

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    using Matcher = bool (*)(Component*);
    static bool Listed(const Component* c) {
        return !c->removed_ && !c->object_->removed_ && c->object_->activeInHierarchy_;
    }
    const std::vector<Component*>& Registered(std::type_index type, Matcher match);
    void Register(Component* c);
    void Activate(Object& object);  // creation and enabling calls below an object
    void RefreshLive(Component& c);
    void Deactivated(Object& object);
    void RemoveObjectNow(Object& object);
    void RemoveComponentNow(Component& c);
    void FlushRemovals();
    void NotifyMoved(Object& object) { moved_.push_back(&object); }
    void RunStarts();
    template <class F>
    void Tick(std::vector<Component*>& list, F call);

    Time time_;
    Random random_;
    Random presentation_;
    std::uint64_t presentationSeedings_ = 0;
    RoutineScheduler routines_;
    std::string activeScene_;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t nextComponentIndex_ = 1;
    double physicsAccumulator_ = 0;
    std::uint64_t playFrames_ = 0;  // frames that were not paused
    bool pauseRequested_ = false;
    bool pausedThisFrame_ = false;

    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    std::vector<Component*> all_, updates_, lateUpdates_, fixedUpdates_, pendingStarts_;
    struct Cache {
        std::vector<Component*> items;
        Matcher match;
    };
    std::unordered_map<std::type_index, Cache> caches_;
    std::vector<Object*> removeQueue_;
    std::vector<Component*> removeComponentQueue_;
    struct Delayed {
        Handle<Object> object;
        double at;
        bool unscaled;  // counted on the clock that runs while paused
    };
    std::vector<Delayed> delayedRemovals_;
    std::vector<Object*> moved_;
    bool anyDead_ = false;

    int constructionDepth_ = 0;
    std::vector<Object*> constructed_;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    World* previous_ = nullptr;
};

}  // namespace engine
