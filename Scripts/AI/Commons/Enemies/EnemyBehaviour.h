#pragma once
// The enemy: one per enemy object, with its states beside it. It sleeps until
// seen, wakes after its mode's delay, starts and ticks its states, turns towards
// what it looks at, takes hits and dies with its effects and drops, and sleeps
// (or goes) when it leaves the screen. Ordinary enemies are EnemyController;
// bosses derive their own.
#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyAwakeMode.h"
#include "Scripts/AI/Commons/Enemies/EnemyChasePlayerOnGround.h"
#include "Scripts/AI/Commons/Enemies/EnemySleepMode.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"
#include "Scripts/AI/Commons/Enemies/IWeakPointReporter.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

namespace engine {
class SpriteRenderer;
}
class AlphaBlinkEffect;
class AnimatorController;
class DamageFeedbackEffect;
class DashObject;
class LayerChecker;

// The trace log entry of the calling line.
#define ENEMY_LOG(enemy, message) (enemy)->AppendLog((message), __func__, __FILE__, __LINE__)

class EnemyBehaviour : public engine::Component,
                       public IDamageReporter,
                       public InvisibleReport,
                       public IWeakPointReporter,
                       public AI::States::EnemyChasePlayerOnGround {
public:
    static constexpr std::size_t kLogEntries = 200;  // the trace log keeps this many, newest last

    int difficulty = 4;
    EnemyAwakeMode enemyAwakeMode = EnemyAwakeMode::NormalAwake;
    EnemySleepMode enemySleepMode = EnemySleepMode::NormalSleep;
    engine::Handle<LayerChecker> activationVision;
    std::string currentStateName;
    engine::Handle<engine::SpriteRenderer> spriteHolder;
    engine::Handle<AnimatorController> animatorController;
    bool enemyIsActive = false;
    bool enemyIsAwake = false;
    float awakeDelay = 0;
    int health = 1;
    bool canReborn = false;
    float rebornDelay = 0;
    bool canBeDestroy = false;
    bool useWeakPoints = false;
    engine::Handle<DashObject> dashPoint;
    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;
    engine::Handle<AlphaBlinkEffect> alphaBlinkEffect;
    bool enemyIsDead = false;
    engine::TemplateRef dieEffect;
    engine::TemplateRef damageEffect;
    engine::Handle<engine::Object> deadBody;
    engine::Vec3 rotation{};
    engine::Handle<EnemyState> currentState;
    bool stateFinished = false;
    engine::Vec2 centerOffset{0, 0.2f};
    engine::Handle<engine::Object> targetToLook;
    bool isLookingRight = false;
    int currentStateIndex = 0;
    std::vector<engine::Handle<EnemyState>> enemyStates;
    engine::Handle<EnemyState> previousState;
    float changeLookDirectionDelay = 0.1f;
    bool changingDirection = false;
    bool inIdle = false;

    // IDamageReporter, InvisibleReport, IWeakPointReporter.
    void TakeDamage(int damagePoints) override;
    void Die() override {}
    void OnInvisible() override;
    void OnVisible() override;
    void TakeDamageFromWeakPoint(int damagePoints) override;
    // The death of an ordinary enemy: effects, dead body, coins and apples, then gone or hidden.
    virtual void OnDie();
    virtual void OnAwakeObject() {}
    virtual void OnEnemyAwake() = 0;
    virtual void OnEnemyUpdate() = 0;

    // Starting states.
    void ExecuteState(EnemyState* state);
    void ForceExecutionState(EnemyState* state);
    template <class T>
    void ExecuteState() {
        StartByType(typeid(T), GetComponent<T>(), false);
    }
    template <class T>
    void ForceExecuteState() {
        StartByType(typeid(T), GetComponent<T>(), true);
    }
    template <class T>
    bool CurrentStateIs() const {
        return dynamic_cast<const T*>(currentState.get()) != nullptr;
    }
    template <class T>
    bool StateFinished() const {
        return CurrentStateIs<T>() && stateFinished;
    }
    bool CurrentStateFinished() const { return currentState && stateFinished; }
    void StateFinished() { stateFinished = true; }

    // The choosers.
    void ExecuteDefaultState();
    void ExecuteNextState();
    void TryExecuteNextState();
    void ExecuteRandomState();
    void TryExecuteRandomState();
    void ExecuteRandomStateExecptCurrent();
    void TryExecuteEnemyHurtState();
    void TryToPutInIdle();

    // Looking.
    void SetLookAt(engine::Object* target);
    void SetLookAt(engine::Object* target, float delay);
    void SetLookAt(engine::Vec2 direction) { rotation.y = direction.x > 0 ? 0.0f : 180.0f; }
    void SetLookAtPlayer();
    void SetRotationY(float y) { rotation.y = y; }
    void SetRotationZ(float z) { rotation.z = z; }

    engine::Vec2 GetMassCenter() const;
    DamageFeedbackEffect* GetDamageFeedbackEffect() const { return damageFeedbackEffect.get(); }
    std::string GetCurrentStateName() const;
    // The registered type name of the running state, or "" when none runs.
    std::string RunningStateTypeName() const;
    void PlayAnimation(const engine::AnimationClipRef& clip);

    void AwakeEnemy();
    void ForceAwakeEnemy();
    void ChangeAwakeMode(EnemyAwakeMode mode) { enemyAwakeMode = mode; }
    void SleepEnemy();

    void AppendLog(const std::string& line, const std::string& funcion, const std::string& directorio,
                   int lineaDelCodigo);
    void ClearLog() { debugLog.clear(); }
    // The trace log as one text, oldest entry first.
    std::string DebugLog() const;
    std::size_t LogEntries() const { return debugLog.size(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    engine::Routine _AwakeEnemy();
    engine::Routine _SleepEnemy();
    engine::Routine _ChangeLookDirection();
    void WakeUp();
    // Ends the running state: exit, cool-down, no current state.
    void EndCurrentState();
    void ReceiveHit(int damagePoints);
    // Copies an effect at the body centre, laid flat when it splats.
    void SpawnEffect(const engine::TemplateRef& effect);
    void DropRewards();
    // Counted over the run and by the report.
    void CountKill();

private:
    void StartState(EnemyState* state, bool forced);
    void StartByType(const std::type_info& type, EnemyState* state, bool forced);
    // Every state started by a chooser goes through here; an empty list leaves the enemy as it is.
    EnemyState* StateAt(std::size_t index) const;
    bool HasStates() const;

    std::deque<std::string> debugLog;  // a ring of the newest kLogEntries entries
    bool reportedNoStates_ = false;
    bool reportedNoOtherState_ = false;
};
