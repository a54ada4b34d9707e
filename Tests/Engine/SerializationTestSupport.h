#pragma once
// Small components, a log listener and an assets fixture shared by the
// document, resource and scene-loading tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/TemplateRef.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/Fields.h"

namespace sertest {

enum class Mood { Calm = 1, Angry = 2, Asleep = 5 };

struct Waypoint {
    engine::Vec2 at;
    float wait = 0.5f;
    void Fields(engine::FieldVisitor& f) {
        f("at", at);
        f("wait", wait);
    }
};

// "SerTest.Target": something to point component references at.
class Target : public engine::Component {
public:
    int id = 0;
    void Fields(engine::FieldVisitor& f) override { f("id", id); }
};

// "SerTest.AllKinds": one field of every kind a document can hold.
class AllKinds : public engine::Component {
public:
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    engine::Vec2 offset{1, 2};
    engine::Vec3 spot{4, 5, 6};
    engine::Color tint = engine::Color::White();
    Mood mood = Mood::Calm;
    engine::LayerMask mask{1};
    std::vector<int> numbers{7};
    std::vector<Waypoint> route;
    Waypoint home;
    engine::Handle<engine::Object> buddy;
    engine::Handle<Target> target;
    engine::TemplateRef bullet;
    std::vector<engine::Handle<engine::Object>> friends;

    void Fields(engine::FieldVisitor& f) override;
};

// "SerTest.Recorder": notes its creation calls with what it could see at the time.
struct Entry {
    std::string call;   // "Awake", "OnEnable"
    std::string where;  // "Hero/Sword:label"
    std::string scene;  // the active scene name during the call
    engine::Vec3 position;
};
std::vector<Entry>& Journal();
std::vector<std::string> Calls(const std::string& call);  // "where" of each entry of that call, in order

class Recorder : public engine::Component {
public:
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Fields(engine::FieldVisitor& f) override { f("label", label); }

private:
    void Note(const char* call);
};

// Listens to the log's error lines for the life of the object.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    // True when one error line holds every part.
    bool Has(const std::vector<std::string_view>& parts) const;
    std::string All() const;
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

// Points the assets root at Tests/Fixtures/Documents/Assets and clears the journal.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Parses text that the test means to be well formed.
    static engine::Document Doc(std::string_view text, std::string file = "test.json");

private:
    std::string previousRoot_;
};

}  // namespace sertest

template <>
struct engine::EnumNames<sertest::Mood> {
    static constexpr std::pair<int, const char*> values[] = {{1, "Calm"}, {2, "Angry"}, {5, "Asleep"}};
};
