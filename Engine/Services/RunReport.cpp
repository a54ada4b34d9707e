/*
 * Collects a run's figures and writes them as one JSON object. Game code registers section
 * functions beforehand; they are called only when Build runs, so they describe the world at that
 * moment. Build merges their results with the report's own keys, and Write puts the text in a
 * file.
 */
#include "Engine/Services/RunReport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

// Build merges sections over these keys, so a section with such a name would replace the report's
// own value.
constexpr const char* kOwnKeys[] = {"frames",    "time", "activeScene",           "objectCount",
                                    "errorCount", "seed", "version", RunReport::kFrameTimeKey};

// The value at fraction `q` of the sorted times (nearest rank).
double Rank(const std::vector<double>& sorted, double q) {
    // Five times at q 0.5 give ceil(2.5) = 3, the third smallest; at 0.99, ceil(4.95) = 5, the
    // largest. The list must not be empty, or the index wraps below zero.
    const std::size_t n = sorted.size();
    std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(n)));
    return sorted[std::min(n, std::max<std::size_t>(i, 1)) - 1];
}

}  // namespace

bool RunReport::AddSection(const std::string& name, Section section) {
    for (const char* key : kOwnKeys)
        if (name == key) {
            Log::Error("run report: section name '" + name + "' is taken by the report itself");
            return false;
        }
    if (name.empty() || !section) {
        Log::Error("run report: a section needs a name and a function");
        return false;
    }
    sections_[name] = std::move(section);
    return true;
}

bool RunReport::RemoveSection(const std::string& name) { return sections_.erase(name) != 0; }

nlohmann::json RunReport::Build() const {
    nlohmann::json report = nlohmann::json::object();
    // Sections first: an error one of them logs is then counted below.
    nlohmann::json sections = nlohmann::json::object();
    // A section that throws a standard exception becomes null, and the others are still written.
    for (const auto& [name, section] : sections_) {
        try {
            sections[name] = section();
        } catch (const std::exception& e) {
            Log::Error("run report: section '" + name + "' failed: " + e.what());
            sections[name] = nullptr;
        }
    }
    report["frames"] = world_.time().frameCount;
    report["time"] = world_.time().time;
    report["activeScene"] = world_.activeSceneName();
    report["objectCount"] = world_.objectCount();
    report["errorCount"] = Log::errorCount();
    report["seed"] = seed_;
    report["version"] = FLOORBOUND_VERSION;
    if (!frameTimes_.empty()) {
        // Sorts a copy, as Build is const and the recorded times keep their frame order.
        std::vector<double> sorted = frameTimes_;
        std::sort(sorted.begin(), sorted.end());
        report[kFrameTimeKey] = {{"frames", sorted.size()},
                                 {"medianMs", Rank(sorted, 0.5)},
                                 {"p99Ms", Rank(sorted, 0.99)},
                                 {"worstMs", sorted.back()},
                                 {"processMsPerFrame", processMs_ / double(sorted.size())}};
    }
    report.update(sections);
    return report;
}

bool RunReport::Write(const std::string& path) const {
    // The replace handler swaps invalid UTF-8 for a replacement character; the default would throw
    // and lose the report.
    std::string text = Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Flushing here brings out write errors, such as a full disk, that buffering would hide until
    // the stream closes.
    if (!(out << text) || !out.flush()) {
        Log::Error(path + ": cannot write the run report");
        return false;
    }
    return true;
}

}  // namespace engine
