#pragma once
// A component that writes every lifecycle call it gets into a shared journal.
#include <string>
#include <vector>

#include "Engine/Core/World.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

// Adds a Recorder (or a kind of one) to `o` inside a construction, so its journal is set before Awake.
template <class R = Recorder>
R* AddRecorder(engine::World& w, engine::Object* o, Journal& j, std::string label) {
    w.BeginConstruction();
    auto* r = o->AddComponent<R>();
    r->journal = &j;
    r->label = std::move(label);
    w.EndConstruction();
    return r;
}

inline std::vector<std::string> Only(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : j)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

}  // namespace coretest
