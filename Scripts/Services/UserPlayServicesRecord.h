#pragma once
// One row of a leaderboard as the service reports it.
#include <string>

struct UserPlayServicesRecord {
    std::string id;
    std::string playerScore;
    std::string userId;
    std::string formattedValue;
};
