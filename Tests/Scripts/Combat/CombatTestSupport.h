#pragma once
// Small combat scenes: receivers that write down what they were told, objects
// with a box collider on a layer, contact records made by hand, and the debug
// lines logged meanwhile.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Tests/Engine/LogCapture.h"

namespace combattest {

using namespace engine;

// Writes "TakeDamage:<points>" and "Die" into its list.
class Receiver : public Component, public IDamageReporter {
public:
    std::vector<std::string> calls;
    void TakeDamage(int points) override { calls.push_back("TakeDamage:" + std::to_string(points)); }
    void Die() override { calls.push_back("Die"); }
};

inline Object* Make(World& w, const std::string& name, Vec2 at, int layer = 0, const std::string& tag = "Untagged") {
    Object* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    o->SetTag(tag);
    return o;
}

inline BoxCollider2D* AddBox(Object* o, Vec2 size = {1, 1}, bool trigger = false) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

// A kinematic body with a box, which meets static triggers and kinematic ones alike.
inline Object* MakeBody(World& w, const std::string& name, Vec2 at, int layer, const std::string& tag) {
    Object* o = Make(w, name, at, layer, tag);
    o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    AddBox(o);
    return o;
}

// A contact as the physics delivers it, with `other`'s collider (or none) and the body above it.
inline Collision2D ContactWith(Object& other, bool trigger) {
    Collision2D c;
    c.otherCollider = other.GetComponent<Collider2D>();
    c.gameObject = &other;
    c.rigidbody = other.GetComponentInParent<Rigidbody2D>();
    c.tag = other.tag();
    c.layer = other.layer();
    c.isTrigger = trigger;
    return c;
}

inline void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

using testsupport::LogLines;

}  // namespace combattest
