#pragma once
// A committed road script names the options it runs with on its first line
// ("# run: --scene NAME --frames N ..."); the road tests run it with exactly those.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Services/Runner.h"

inline std::string RoadScriptPath(const std::string& name) {
    return std::string(FLOORBOUND_FIXTURES) + "/Road/" + name + ".input";
}

// The run line's options, read into a headless, quiet run of the script itself;
// `extra` options follow the run line's and win over them.
inline engine::RunOptions RoadRunOptions(const std::string& path, const std::vector<std::string>& extra = {}) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    const std::string prefix = "# run:";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << path << " starts without its run line";
    std::istringstream words(line.substr(std::min(prefix.size(), line.size())));
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    args.insert(args.end(), extra.begin(), extra.end());
    engine::RunOptions o;
    std::string error;
    EXPECT_TRUE(engine::ParseRunOptions(args, o, error)) << path << ": " << error;
    o.headless = true;
    o.inputFile = path;
    o.logLevel = engine::LogLevel::None;
    return o;
}

// A value the run's save holds, as the report's "save" section lists it (null when absent).
inline nlohmann::json SavedValue(const nlohmann::json& report, const std::string& name) {
    for (const auto& v : report["save"]["values"])
        if (v["name"] == name) return v["value"];
    return nullptr;
}
