#pragma once
// Small scenes for the level mechanisms: a world stepped by hand, objects at a
// place, way-point sets built from a list of points, and a mechanism that
// writes down what a lever told it.
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Scripts/Mechanisms/ILever.h"
#include "Tests/Engine/LogCapture.h"

namespace mechanismstest {

using namespace engine;

inline Object* Make(World& w, const std::string& name, Vec2 at, Object* parent = nullptr) {
    Object* o = w.CreateObject(name, parent);
    o->transform().SetPosition(at);
    return o;
}

// An object whose children are the points, in order.
inline Object* Points(World& w, const std::vector<Vec2>& points, const std::string& name = "Points") {
    Object* set = Make(w, name, {0, 0});
    for (std::size_t i = 0; i < points.size(); ++i) Make(w, "P" + std::to_string(i), points[i], set);
    return set;
}

inline void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

inline void Seconds(World& w, float s) { Steps(w, static_cast<int>(s * 60 + 0.5f)); }

// Writes "right", "left" and, when asked, "can?" into its list; `locked` answers the lever's ask.
class Mechanism : public Component, public ILever {
public:
    std::vector<std::string> calls;
    bool locked = false;
    std::uint64_t askedAt = 0, toldAt = 0;
    void LeverIsInRightState() override {
        calls.push_back("right");
        toldAt = world().time().frameCount;
    }
    void LeverIsInLeftState() override {
        calls.push_back("left");
        toldAt = world().time().frameCount;
    }
    bool CanMoveMechanism() override {
        calls.push_back("can?");
        askedAt = world().time().frameCount;
        return !locked;
    }
};

using testsupport::ErrorLog;
using testsupport::LogLines;

}  // namespace mechanismstest
