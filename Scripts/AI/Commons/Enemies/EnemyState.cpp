/*
 * Carries a state from its start to its cool-down. Entering may wait for the execute delay, then
 * marks the state as executed, starts the exit timer and calls the concrete state's enter
 * operation. The timer only raises the owner's finished flag; switching states is left to the
 * enemy. Because the waits outlast a switch, the delayed entry and the exit timer check
 * isCurrentState again before acting.
 */
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/Hero/PlayerController.h"

EnemyBehaviour* EnemyState::enemyBehaviour() {
    if (!_enemyBehaviour) _enemyBehaviour.Reset(GetComponent<EnemyBehaviour>());
    return _enemyBehaviour.get();
}

void EnemyState::ExecuteState() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->ForceExecutionState(this);
}

void EnemyState::SetIsCurrentState(bool current) {
    isCurrentState = current;
    if (!current) return;
    if (!_rigidbody2D) _rigidbody2D.Reset(GetComponent<engine::Rigidbody2D>());
    ++executionTimes;
}

void EnemyState::SetRigidBody2D(engine::Rigidbody2D* rb) { _rigidbody2D.Reset(rb); }
void EnemyState::SetEnemyGameObject(EnemyBehaviour* enemy) { _enemyBehaviour.Reset(enemy); }

void EnemyState::Update() {
    // The current-state test comes first: a running state does not poll its trigger, so it cannot
    // force itself to restart every frame.
    if (isCurrentState || !ExecuteStateByTrigger()) return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->ForceExecutionState(this);
}

void EnemyState::OnExecuteState() {
    if (stateExecuteDelay > 0) {
        StartRoutine(_DelayedEnter());
        return;
    }
    PlayStateAnimation();
    BeginExecution();
    OnEnterState();
}

engine::Routine EnemyState::_DelayedEnter() {
    co_await engine::Wait(stateExecuteDelay);
    // Another state may have taken over during the delay. Leaving here keeps wasExecuted unset, so
    // a once-only state that never got to enter is not used up.
    if (!isCurrentState) co_return;
    BeginExecution();
    PlayStateAnimation();
    OnEnterState();
}

void EnemyState::BeginExecution() {
    wasExecuted = true;
    // The exit time counts from here, after any execute delay: a delay of 1 and an exit time of 2
    // finish 3 seconds after the start. At zero or below no timer runs.
    if (stateExitTime > 0) {
        Log("EXECUTING", __func__, __FILE__, __LINE__);
        StartRoutine(Exit());
    }
}

void EnemyState::PlayStateAnimation() {
    if (!animationClip) return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(animationClip);
}

engine::Routine EnemyState::Exit() {
    // With times 2 and 4 the wait is drawn from that range; with the maximum left at -1 it is
    // exactly 2.
    const float wait = stateExitTimeMax > 0 ? world().random().Range(stateExitTime, stateExitTimeMax) : stateExitTime;
    co_await engine::Wait(wait);
    // The finished flag belongs to the enemy, so a late timer would otherwise finish whichever
    // state runs now.
    if (!isCurrentState) co_return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) {
        enemy->StateFinished();
        Log("StateFinished", __func__, __FILE__, __LINE__);
    }
}

void EnemyState::RestoreState() {
    if (stateRestoreTime < 0) {
        isBeingRestoring = false;
        return;
    }
    // A cool-down already under way is neither restarted nor extended, and a restore time of
    // exactly 0 starts none.
    if (!isBeingRestoring && stateRestoreTime > 0) StartRoutine(_Restore());
}

engine::Routine EnemyState::_Restore() {
    isBeingRestoring = true;
    const float wait =
        stateRestoreTimeMax > 0 ? world().random().Range(stateRestoreTime, stateRestoreTimeMax) : stateRestoreTime;
    co_await engine::Wait(wait);
    isBeingRestoring = false;
}

float EnemyState::deltaTime() const { return world().time().deltaTime; }

engine::Object* EnemyState::hero() const {
    PlayerController* player = PlayerController::_instace.get();
    return player ? &player->gameObject() : nullptr;
}

float EnemyState::FacingSign() const { return transform().right().x < 0 ? -1.0f : 1.0f; }

void EnemyState::Log(const std::string& message, const char* function, const char* file, int line) {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->AppendLog(message, function, file, line);
}

void EnemyState::Fields(engine::FieldVisitor& f) {
    f("stateInactive", stateInactive);
    f("isCurrentState", isCurrentState);
    f("initialState", initialState);
    f("onlyExternExecution", onlyExternExecution);
    f("animationClip", animationClip);
    f("stateExecuteDelay", stateExecuteDelay);
    f("stateExitTime", stateExitTime);
    f("stateExitTimeMax", stateExitTimeMax);
    f("stateRestoreTime", stateRestoreTime);
    f("stateRestoreTimeMax", stateRestoreTimeMax);
    f("canBeExecutedOnce", canBeExecutedOnce);
    f("wasExecuted", wasExecuted);
    f("isBeingRestoring", isBeingRestoring);
    f("executionTimes", executionTimes);
    f("tryExecutionTimes", tryExecutionTimes);
}
