#pragma once
// A trigger volume in a floor: the hero walking in unlocks one achievement and
// reports the score 5 to the leaderboard, each time it walks in.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Scripts/Services/AchievementId.h"

class AchievementUnlocker : public engine::Component {
public:
    static constexpr int kScore = 5;

    std::vector<std::string> achievements;  // the four identifiers, in AchievementId order
    AchievementId unlockAchievement = AchievementId::achievement_el_gigante;

    AchievementUnlocker();

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
