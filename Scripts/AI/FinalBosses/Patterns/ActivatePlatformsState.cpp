/*
 * Activates randomly drawn platforms on entry and, with or without platforms, starts the timed
 * routine that finishes the state, so an empty list does not hold the boss up.
 */
#include "Scripts/AI/FinalBosses/Patterns/ActivatePlatformsState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/Mechanisms/FollowWayPoints.h"

ENGINE_REGISTER_COMPONENT(ActivatePlatformsState, "ActivatePlatformsState")
ENGINE_REGISTER_COMPONENT(DraculaBoss::MovePlatformsState, "DraculaBoss.MovePlatformsState")

void ActivatePlatformsState::OnEnterState() {
    if (platforms.empty()) {
        if (!reportedEmpty_) {
            // Kept for the life of the object, so repeated entries log the error once.
            reportedEmpty_ = true;
            engine::Log::Error(gameObject().path() + ": ActivatePlatformsState has no platforms to set moving");
        }
    } else {
        for (int i = 0; i < 2; ++i) {
            // The upper bound is exclusive: three platforms give 0, 1 or 2.
            const int pick = world().random().Range(0, static_cast<int>(platforms.size()));
            // An empty handle uses up its draw; no other platform is picked in its place.
            if (FollowWayPoints* platform = platforms[static_cast<std::size_t>(pick)].get()) platform->Activate();
        }
    }
    StartRoutine(_Finish());
}

engine::Routine ActivatePlatformsState::_Finish() {
    co_await engine::Wait(stateExitTime);
    if (!isCurrentState) co_return;  // another state took over meanwhile
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void ActivatePlatformsState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("platforms", platforms);
}
