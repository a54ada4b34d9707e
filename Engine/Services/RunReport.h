#pragma once
// The report a run writes at exit (--report FILE): what ran, for how long in
// world time, and sections game code adds:
//
//     world().GetSystem<RunReport>().AddSection("demo", [h = Handle<Demo>(this)] { ... return json; });
//
// Everything in it comes from the world clock and state, never the wall
// clock, so a seeded run with scripted input writes the same report each time,
// except "frameTime": the processor time the frames took, measured by the
// runner (a replay compares the reports without it).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/World.h"

namespace engine {

class RunReport final : public System {
public:
    using Section = std::function<nlohmann::json()>;

    explicit RunReport(World& world) : world_(world) {}

    // Adds or replaces a section; false (and an error logged) for a name the report itself uses.
    bool AddSection(const std::string& name, Section section);
    bool RemoveSection(const std::string& name);
    bool HasSection(const std::string& name) const { return sections_.count(name) != 0; }

    // Facts the runner knows and the world does not.
    void SetSeed(std::uint64_t seed) { seed_ = seed; }
    // One frame's processor time on the frame thread, in milliseconds.
    void AddFrameTime(double ms) { frameTimes_.push_back(ms); }
    // The whole process's processor time (every thread: a software rasteriser's too) over the
    // measured frames, start-up left out, in milliseconds.
    void SetProcessTime(double ms) { processMs_ = ms; }

    // The key of the measured frame times: {"frames", "medianMs", "p99Ms", "worstMs", "processMsPerFrame"};
    // absent when none were measured.
    static constexpr const char* kFrameTimeKey = "frameTime";

    // frames, time, activeScene, objectCount, errorCount, seed, version, then each section.
    nlohmann::json Build() const;
    bool Write(const std::string& path) const;

private:
    World& world_;
    std::map<std::string, Section> sections_;  // written in name order
    std::uint64_t seed_ = 0;
    std::vector<double> frameTimes_;
    double processMs_ = 0;
};

}  // namespace engine
