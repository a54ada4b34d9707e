/*
 * Walks the list of throwable objects in a coroutine and starts each chosen one moving in the set
 * direction and speed. Entry resets the counters and picks the routine by throw type; both
 * routines share Throw and end in _Finish, which waits the exit time and reports the state
 * finished. Exit stops them at any wait.
 */
#include "Scripts/AI/FinalBosses/Patterns/ThrowObjectsState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(ThrowObjectsState, "ThrowObjectsState")
ENGINE_REGISTER_COMPONENT(HeadBoss::FireRainState, "HeadBoss.FireRainState")
ENGINE_REGISTER_COMPONENT(AlienBoss::ThrowSpikesState, "AlienBoss.ThrowSpikesState")

void ThrowObjectsState::OnEnterState() {
    thrown = 0;
    waits = 0;
    if (throwType == ThrowType::Random) {
        // Overwrites the field itself: from 0.8 a draw may give 0.5, and the next entry then draws
        // between 0 and 0.5. A delay of zero is left alone.
        if (delayBetweenObjects > 0) delayBetweenObjects = world().random().Range(0.0f, delayBetweenObjects);
        StartRoutine(_ThrowRandom());
    } else {
        StartRoutine(_ThrowAll());
    }
}

void ThrowObjectsState::OnExitState() { StopAllRoutines(); }

void ThrowObjectsState::Throw(ThrowableObject* object) {
    if (AudioManager* audio = AudioManager::instance(); audio && launchSfx) audio->PlaySfx(launchSfx);
    if (CameraController* camera = CameraController::instace()) camera->ShakeVerticalCameraSmooth();
    // An empty handle still brings the sound and the shake, but is not counted as thrown.
    if (!object) return;
    object->StartMove(moveTrap, trapSpeed);
    ++thrown;
}

engine::Routine ThrowObjectsState::_ThrowAll() {
    co_await engine::Wait(stateExecuteDelay);
    for (std::size_t i = 0; i < spikes.size(); ++i) {
        Throw(spikes[i].get());
        ++waits;
        co_await engine::Wait(delayBetweenObjects);
    }
    co_await _Finish();
}

engine::Routine ThrowObjectsState::_ThrowRandom() {
    co_await engine::Wait(stateExecuteDelay);
    // Whole numbers from -2 to 1: the even places one time in four.
    const bool even = world().random().Range(-2, 2) > 0;
    for (std::size_t i = 0; i < spikes.size(); ++i) {
        // With five objects, even throws places 0, 2 and 4, otherwise 1 and 3. The choice is made
        // once and holds for the whole run.
        if ((i % 2 == 0) == even) Throw(spikes[i].get());
        ++waits;
        co_await engine::Wait(delayBetweenObjects);
    }
    co_await _Finish();
}

engine::Routine ThrowObjectsState::_Finish() {
    co_await engine::Wait(stateExitTime);
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void ThrowObjectsState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("throwType", throwType);
    f("moveTrap", moveTrap);
    f("trapSpeed", trapSpeed);
    f("delayBetweenObjects", delayBetweenObjects);
    f("spikes", spikes);
    f("launchSfx", launchSfx);
}
