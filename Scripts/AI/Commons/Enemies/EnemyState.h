#pragma once
// One piece of an enemy's behaviour (walk, chase, fly, wait...). Several sit on
// the enemy's object; the enemy starts them, ticks the running one and picks the
// next when it finishes. This class is the frame every state runs in: the
// execute delay, the exit time, the cool-down and the once-only rule. A concrete
// state overrides the five state operations and nothing else.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Rigidbody2D;
}
class EnemyBehaviour;

class EnemyState : public engine::Component {
public:
    bool stateInactive = false;
    bool isCurrentState = false;
    bool initialState = false;
    bool onlyExternExecution = false;
    engine::AnimationClipRef animationClip;
    float stateExecuteDelay = 0;
    float stateExitTime = -1;
    float stateExitTimeMax = -1;
    float stateRestoreTime = -1;
    float stateRestoreTimeMax = -1;
    bool canBeExecutedOnce = false;
    bool wasExecuted = false;
    bool isBeingRestoring = false;
    engine::Handle<engine::Rigidbody2D> _rigidbody2D;
    engine::Handle<EnemyBehaviour> _enemyBehaviour;
    int executionTimes = 0;
    int tryExecutionTimes = 0;

    // The five state operations.
    virtual void OnEnterState() = 0;
    virtual bool ExecuteStateByTrigger() { return false; }
    virtual void OnUpdateState() {}
    virtual bool StateCanBeExecuted() { return !(canBeExecutedOnce && wasExecuted); }
    virtual void OnExitState() = 0;

    // Asks the owning enemy to force this state.
    void ExecuteState();
    bool IsInactive() const { return stateInactive; }
    bool IsCurrentState() const { return isCurrentState; }
    // Becoming current fetches the rigid body on first use and counts the run.
    void SetIsCurrentState(bool current);
    bool IsInitialState() const { return initialState; }
    void SetInitialState(bool initial) { initialState = initial; }
    bool CanBeExecutedOnce() const { return canBeExecutedOnce; }
    void SetCanBeExecutedOnce(bool once) { canBeExecutedOnce = once; }
    bool WasExecuted() const { return wasExecuted; }
    int GetExecutionTimes() const { return executionTimes; }
    int GetTryExecutionTimes() const { return tryExecutionTimes; }
    void TryExecuted() { ++tryExecutionTimes; }
    bool IsOnlyExternExecution() const { return onlyExternExecution; }
    bool StateIsBeingRestoring() const { return isBeingRestoring; }
    const engine::AnimationClipRef& GetAnimationClip() const { return animationClip; }
    void SetRigidBody2D(engine::Rigidbody2D* rb);
    void SetEnemyGameObject(EnemyBehaviour* enemy);
    // The owner, looked up on the same object the first time.
    EnemyBehaviour* enemyBehaviour();

    // Entering: after the execute delay when there is one.
    void OnExecuteState();
    void BeginExecution();
    void PlayStateAnimation();
    // The cool-down, when the state has one.
    void RestoreState();
    engine::Routine Exit();

    // A vision-triggered state interrupts whatever runs.
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    // Shared by the states: the frame time, the hero, the facing sign.
    float deltaTime() const;
    engine::Object* hero() const;
    float FacingSign() const;
    // Writes into the owner's trace log.
    void Log(const std::string& message, const char* function, const char* file, int line);

private:
    engine::Routine _DelayedEnter();
    engine::Routine _Restore();
};

// "sign" as the states use it: +1 for 0.
inline float StateSign(float x) { return x < 0 ? -1.0f : 1.0f; }
