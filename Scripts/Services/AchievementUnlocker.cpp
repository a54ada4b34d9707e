/*
 * When an object tagged "Player" enters the trigger, the chosen enum value becomes an index into
 * the identifier list, and the identifier found there goes to the PlayServicesController singleton
 * together with the score.
 */
#include "Scripts/Services/AchievementUnlocker.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Services/GameServiceIds.h"
#include "Scripts/Services/PlayServicesController.h"

ENGINE_REGISTER_COMPONENT(AchievementUnlocker, "AchievementUnlocker")

AchievementUnlocker::AchievementUnlocker() {
    // This order must match the AchievementId values, which index the list.
    const GameServiceIds& ids = GameServiceIds::Get();
    achievements = {ids.achievement_el_gigante, ids.achievement_quellinos_al_ataque, ids.achievement_manitas_de_fuego,
                    ids.achievement_increible_habilidad};
}

void AchievementUnlocker::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (!c.CompareTag("Player")) return;
    const int index = static_cast<int>(unlockAchievement);
    // Both the list and the choice are exposed through Fields, so the index is checked first; a
    // bad one unlocks nothing and reports no score.
    if (index < 0 || index >= static_cast<int>(achievements.size())) {
        engine::Log::Error("AchievementUnlocker '" + name() + "': no achievement at place " + std::to_string(index));
        return;
    }
    PlayServicesController* controller = PlayServicesController::instance();
    if (!controller) return;
    controller->UnlockAchievement(achievements[static_cast<std::size_t>(index)]);
    controller->AddScoreToLeaderboard(GameServiceIds::Get().leaderboard_quellinos, kScore);
}

void AchievementUnlocker::Fields(engine::FieldVisitor& f) {
    f("achievements", achievements);
    f("unlockAchievement", unlockAchievement);
}
