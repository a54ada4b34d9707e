/*
 * Registers the test components and gives them somewhere to leave evidence: Recorder writes each
 * creation call to one process-wide journal, and Calls filters it by call name. ErrorLog takes
 * over the global log sink and hands it back on destruction, so nested listeners must end in
 * reverse order. DocumentTest swaps the assets root around each test and empties the journal
 * before and after.
 */
#include "SerializationTestSupport.h"

#include "Engine/Core/ComponentRegistry.h"

namespace sertest {

void AllKinds::Fields(engine::FieldVisitor& f) {
    f("flag", flag);
    f("count", count);
    f("speed", speed);
    f("label", label);
    f("offset", offset);
    f("spot", spot);
    f("tint", tint);
    f("mood", mood);
    f("mask", mask);
    f("numbers", numbers);
    f("route", route);
    f("home", home);
    f("buddy", buddy);
    f("target", target);
    f("bullet", bullet);
    f("friends", friends);
}

std::vector<Entry>& Journal() {
    static std::vector<Entry> journal;
    return journal;
}

std::vector<std::string> Calls(const std::string& call) {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.call == call) out.push_back(e.where);
    return out;
}

void Recorder::Note(const char* call) {
    Journal().push_back({call, gameObject().path() + ":" + label, world().activeSceneName(), transform().position()});
}

ErrorLog::ErrorLog() {
    // The sink captures `this`, so the listener must stay at one address. Lines below Error level
    // are dropped, not passed on.
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) lines.emplace_back(m);
    });
}

ErrorLog::~ErrorLog() { engine::Log::SetSink(std::move(previous_)); }

bool ErrorLog::Has(const std::vector<std::string_view>& parts) const {
    for (auto& line : lines) {
        bool all = true;
        // The parts may occur in any order, and an empty list matches any line.
        for (auto p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

std::string ErrorLog::All() const {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

void DocumentTest::SetUp() {
    previousRoot_ = engine::ResourceStore::assetsRoot();
    engine::ResourceStore::SetAssetsRoot(FLOORBOUND_FIXTURES "/Documents/Assets");
    Journal().clear();
}

void DocumentTest::TearDown() {
    engine::ResourceStore::SetAssetsRoot(previousRoot_);
    Journal().clear();
}

engine::Document DocumentTest::Doc(std::string_view text, std::string file) {
    engine::Document doc;
    std::string error;
    // A parse error fails the test but does not stop it.
    EXPECT_TRUE(engine::ParseDocument(text, std::move(file), doc, error)) << error;
    return doc;
}

}  // namespace sertest

ENGINE_REGISTER_COMPONENT(sertest::Target, "SerTest.Target")
ENGINE_REGISTER_COMPONENT(sertest::AllKinds, "SerTest.AllKinds")
ENGINE_REGISTER_COMPONENT(sertest::Recorder, "SerTest.Recorder")
