/*
 * Runs one enemy, from waking to its death or sleep. Awake gathers the attached EnemyState
 * components, and sight, the activation probe or the awake mode leads to WakeUp, before which
 * Update drives no state. From then on Update drives currentState, and the Execute calls pick a
 * successor and start it through StartState, which closes the running one. The Try calls for the
 * next or a random state wait for stateFinished. Hits all end in ReceiveHit, which starts the hurt
 * state and, at no health, reports the kill, drops rewards and removes or hides the enemy.
 */
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyRunStats.h"
#include "Scripts/AI/Commons/Enemies/IEnemyStateReporter.h"
#include "Scripts/AI/States/EnemyHurtState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/Pickups/RewardSpawner.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/DashObject.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Effects/AlphaBlinkEffect.h"
#include "Scripts/Presentation/Effects/SplatParticles.h"
#include "Scripts/World/CameraController.h"

namespace {
constexpr const char* kInactiveEnemyTag = "InactiveEnemy";
constexpr const char* kEnemyTag = "Enemy";
constexpr const char* kAppleResource = "Apple/Apple";

// Equal to a hundredth of a degree, either way round the circle: the physics hands angles back
// with a rounding of its own.
bool SameAngles(engine::Vec3 a, engine::Vec3 b) {
    for (float d : {a.x - b.x, a.y - b.y, a.z - b.z}) {
        // The remainder brings the difference to between -180 and 180: 359.995 against 0 gives
        // -0.005, which counts as equal.
        const float r = std::fabs(std::remainder(d, 360.0f));
        if (r > 0.01f) return false;
    }
    return true;
}
}  // namespace

// ---- creation and the frame ----------------------------------------------------

void EnemyBehaviour::Awake() {
    gameObject().SetTag(kInactiveEnemyTag);
    // As authored: read back from the world matrix 180 comes out a hair off.
    rotation = transform().parent() ? transform().eulerAngles() : transform().localEulerAngles();
    enemyStates.clear();
    // The order of the components is the order of the states, and currentStateIndex counts in it.
    // It is filled before OnAwakeObject, which can already use the list.
    for (EnemyState* state : gameObject().GetComponents<EnemyState>()) enemyStates.emplace_back(state);
    OnAwakeObject();
    if (enemyAwakeMode == EnemyAwakeMode::AlwaysAwake) AwakeEnemy();
    // No state is running yet, so the first Try call has to be let through.
    stateFinished = true;
}

void EnemyBehaviour::Update() {
    if (enemyAwakeMode == EnemyAwakeMode::AwakeByVision && !enemyIsActive) {
        LayerChecker* probe = activationVision.get();
        if (probe && probe->isTouching()) {
            // Set at once so that the probe wakes the enemy a single time. WakeUp is called
            // directly because _AwakeEnemy would take this mode's value, 6, for a delay of six
            // seconds.
            enemyIsActive = true;
            WakeUp();
        }
    }
    if (!enemyIsAwake) return;
    GameManager* manager = GameManager::instance();
    if (!enemyIsDead && manager && manager->InGame()) {
        if (EnemyState* state = currentState.get()) state->OnUpdateState();
        if (enemyIsDead || markedForRemoval()) return;  // a state may have killed its own enemy
        OnEnemyUpdate();
        // changingDirection stays true for the whole turn, so there is one turn routine at a time
        // and not a new one each frame.
        if (targetToLook && !changingDirection) StartRoutine(_ChangeLookDirection());
        // Rewritten only when it differs: an unchanged write would still move the body and its probes.
        if (transform().parent() || !SameAngles(transform().localEulerAngles(), rotation))
            transform().SetEulerAngles(rotation);
        // Cleared while the game runs, so that the next game over puts the enemy in idle again.
        inIdle = false;
    }
    if (enemyIsAwake && manager && manager->InGameOverState() && !inIdle) TryToPutInIdle();
}

void EnemyBehaviour::LateUpdate() {
    // Without a hero the enemy stops altogether: with enemyIsAwake false, Update returns early,
    // and no routine is left to act later.
    if (enemyIsAwake && !PlayerController::_instace) {
        enemyIsActive = false;
        enemyIsAwake = false;
        StopAllRoutines();
    }
}

// ---- starting states -----------------------------------------------------------

void EnemyBehaviour::ExecuteState(EnemyState* state) { StartState(state, false); }
void EnemyBehaviour::ForceExecutionState(EnemyState* state) { StartState(state, true); }

// Closes the running state, then starts the given one if it agrees. Forcing skips only the last
// check: a state that can't be executed or is inactive is refused either way.
void EnemyBehaviour::StartState(EnemyState* state, bool forced) {
    if (!state) return;
    if (EnemyState* running = currentState.get()) {
        running->isCurrentState = false;
        running->OnExitState();
        running->RestoreState();
    }
    if (!state->StateCanBeExecuted()) {
        // The refused state is told of the attempt, and OnExecuteState isn't called.
        state->TryExecuted();
        return;
    }
    if (state->stateInactive) return;
    if (!forced && (state->onlyExternExecution || state->isBeingRestoring)) return;
    stateFinished = false;
    currentState = state;
    // The state gets its enemy before OnExecuteState, which may need it.
    state->SetEnemyGameObject(this);
    state->OnExecuteState();
    state->SetIsCurrentState(true);
    // Holds the latest state started, which is the running one until it ends.
    // TryExecuteRandomState compares with it to avoid a repeat.
    previousState = state;
}

// Starts a state looked up by its type. A null state means the component isn't attached; that is
// logged under its registered name, or the compiler's type name if it has none, and nothing
// changes.
void EnemyBehaviour::StartByType(const std::type_info& type, EnemyState* state, bool forced) {
    if (!state) {
        const auto* entry = engine::ComponentRegistry::instance().Find(std::type_index(type));
        engine::Log::Error(std::string("COMPONENT ") + (entry ? entry->name : type.name()) + " IS NOT ATTACHED TO " +
                           name());
        return;
    }
    currentStateName = state->name();
    StartState(state, forced);
}

// Null for an index out of range and for a state component that has since been removed; StartState
// ignores null.
EnemyState* EnemyBehaviour::StateAt(std::size_t index) const {
    return index < enemyStates.size() ? enemyStates[index].get() : nullptr;
}

// Asked before each pick from the list. The flag keeps an enemy without states from filling the
// log, and the cast is there because the method is const.
bool EnemyBehaviour::HasStates() const {
    if (!enemyStates.empty()) return true;
    if (!reportedNoStates_) {
        const_cast<EnemyBehaviour*>(this)->reportedNoStates_ = true;
        engine::Log::Error("Enemy " + gameObject().path() + " has no states; it stays idle");
    }
    return false;
}

void EnemyBehaviour::ExecuteDefaultState() {
    if (!HasStates()) return;
    // The first state marked initialState wins; with none marked, the one at index 0 starts.
    // Either way currentStateIndex is set, so the next-state calls go on from there.
    for (std::size_t i = 0; i < enemyStates.size(); ++i) {
        EnemyState* state = StateAt(i);
        if (state && state->initialState) {
            currentStateIndex = static_cast<int>(i);
            ExecuteState(state);
            return;
        }
    }
    currentStateIndex = 0;
    ExecuteState(StateAt(0));
}

// Moves to the next state once the current one has finished; ExecuteNextState does the same
// without waiting. A state that refuses leaves stateFinished true, so the next call passes on to
// the one after it.
void EnemyBehaviour::TryExecuteNextState() {
    if (!stateFinished || !HasStates()) return;
    ++currentStateIndex;
    ENEMY_LOG(this, "TRYEXECYTE " + std::to_string(currentStateIndex));
    // Back to the start after the last: with three states, index 2 goes to 3 and then to 0.
    if (currentStateIndex >= static_cast<int>(enemyStates.size())) {
        currentStateIndex = 0;
        ENEMY_LOG(this, "currentStateIndex >= enemyStates.Count");
    }
    if (EnemyState* state = StateAt(currentStateIndex)) {
        ENEMY_LOG(this, "currentStateIndex EXECUTE " + std::to_string(currentStateIndex));
        ExecuteState(state);
    }
}

void EnemyBehaviour::ExecuteNextState() {
    if (!HasStates()) return;
    ++currentStateIndex;
    if (currentStateIndex >= static_cast<int>(enemyStates.size())) currentStateIndex = 0;
    ExecuteState(StateAt(currentStateIndex));
}

void EnemyBehaviour::ExecuteRandomState() {
    if (!HasStates()) return;
    // The upper end of a whole-number Range is left out, so the size itself is never drawn.
    ExecuteState(StateAt(world().random().Range(0, static_cast<int>(enemyStates.size()))));
}

void EnemyBehaviour::TryExecuteRandomState() {
    if (!stateFinished || !HasStates()) return;
    // Draws up to ten times for a state other than the latest one. An enemy with a single state
    // draws that one each time, and nothing new starts.
    for (int draw = 0; draw < 10; ++draw) {
        EnemyState* state = StateAt(world().random().Range(0, static_cast<int>(enemyStates.size())));
        if (state != previousState.get()) {
            ExecuteState(state);
            return;
        }
    }
}

void EnemyBehaviour::ExecuteRandomStateExecptCurrent() {
    if (!HasStates()) return;
    std::vector<EnemyState*> others;
    for (const auto& h : enemyStates)
        if (EnemyState* state = h.get(); state && !state->isCurrentState) others.push_back(state);
    // Nothing but the running state: it goes on, and the author hears of it once.
    if (others.empty()) {
        if (!reportedNoOtherState_) {
            reportedNoOtherState_ = true;
            engine::Log::Error("Enemy " + gameObject().path() + " has no other state to pick; it keeps its own");
        }
        return;
    }
    ExecuteState(others[world().random().Range(0, static_cast<int>(others.size()))]);
}

// Looks for a hurt state first, so an enemy without one simply carries on. It is forced, so the
// hurt state may start even if it is kept for outside calls or still being restored.
void EnemyBehaviour::TryExecuteEnemyHurtState() {
    for (const auto& h : enemyStates)
        if (dynamic_cast<AI::States::EnemyHurtState*>(h.get())) {
            ForceExecuteState<AI::States::EnemyHurtState>();
            return;
        }
}

void EnemyBehaviour::TryToPutInIdle() {
    ENEMY_LOG(this, "TryToPutInIdle");
    AI::States::EnemyIdleState* idle = nullptr;
    // Without an idle state nothing is touched: routines and the running state go on.
    for (const auto& h : enemyStates)
        if ((idle = dynamic_cast<AI::States::EnemyIdleState*>(h.get()))) break;
    if (!idle) return;
    StopAllRoutines();
    changingDirection = false;  // the turn routine just stopped
    if (EnemyState* running = currentState.get()) {
        running->OnExitState();
        running->RestoreState();
    }
    ExecuteState(idle);
    ENEMY_LOG(this, "ExecuteState(idle)");
    // The routines that steered the body are stopped, so its last speed would otherwise carry it
    // on.
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
    // Keeps Update from doing all this again on each frame of the game-over screen.
    inIdle = true;
    ENEMY_LOG(this, "   inIdle = true");
}

// Closes the running state without starting another. The handle is cleared last, so Update has
// nothing to drive and a later StartState doesn't close the same state twice.
void EnemyBehaviour::EndCurrentState() {
    if (EnemyState* running = currentState.get()) {
        running->isCurrentState = false;
        running->OnExitState();
        running->RestoreState();
    }
    currentState.Reset();
}

// ---- looking ------------------------------------------------------------------

void EnemyBehaviour::SetLookAt(engine::Object* target) { targetToLook.Reset(target); }

void EnemyBehaviour::SetLookAt(engine::Object* target, float delay) {
    targetToLook.Reset(target);
    changeLookDirectionDelay = delay;
}

void EnemyBehaviour::SetLookAtPlayer() {
    // With no hero the earlier target stays.
    if (PlayerController* hero = PlayerController::_instace.get()) targetToLook.Reset(&hero->gameObject());
}

engine::Routine EnemyBehaviour::_ChangeLookDirection() {
    changingDirection = true;
    float x = 0;
    // Measured before the wait, so the enemy turns to where the target was when the turn began.
    // For an enemy at x 5 and a target at 3 this is -2, which turns it left, to 180 degrees. No
    // target, or one straight above, gives 0 and also turns it left.
    if (engine::Object* target = targetToLook.get()) x = target->transform().position().x - transform().position().x;
    co_await engine::Wait(changeLookDirectionDelay);
    // Only the wanted angle is set here; Update writes it to the transform.
    rotation.y = x > 0 ? 0.0f : 180.0f;
    changingDirection = false;
    isLookingRight = x > 0;
}

engine::Vec2 EnemyBehaviour::GetMassCenter() const {
    const engine::Vec3 p = transform().position();
    return {p.x + centerOffset.x, p.y + centerOffset.y};
}

std::string EnemyBehaviour::RunningStateTypeName() const {
    const EnemyState* state = currentState.get();
    if (!state) return "";
    return std::string(engine::ComponentRegistry::instance().NameOf(*state));
}

std::string EnemyBehaviour::GetCurrentStateName() const {
    const EnemyState* state = currentState.get();
    if (!state) return "No State";
    std::string text = RunningStateTypeName();
    const std::string& objectName = state->name();
    // An empty name would be found at position 0 again and again, and the loop below would never
    // end.
    if (objectName.empty()) return text;
    // Cuts the object's name out of the type's name: a state type BatFly on an object called Bat
    // reads as Fly.
    for (std::size_t at; (at = text.find(objectName)) != std::string::npos;) text.erase(at, objectName.size());
    return text;
}

void EnemyBehaviour::PlayAnimation(const engine::AnimationClipRef& clip) {
    if (!clip) return;
    if (AnimatorController* animator = animatorController.get()) animator->PlayAnimation(clip);
}

// ---- waking and sleeping ------------------------------------------------------

void EnemyBehaviour::AwakeEnemy() { StartRoutine(_AwakeEnemy()); }

void EnemyBehaviour::ForceAwakeEnemy() {
    // The mode is changed for good, not just for this call: its value 0 means no delay now, and
    // later wakings go by it too.
    enemyAwakeMode = EnemyAwakeMode::NormalAwake;
    StartRoutine(_AwakeEnemy());
}

engine::Routine EnemyBehaviour::_AwakeEnemy() {
    // The mode's value is the delay: 3 waits three seconds and 0 waits for zero seconds, while
    // AlwaysAwake, at -1, skips the wait.
    if (static_cast<int>(enemyAwakeMode) >= 0) co_await engine::Wait(static_cast<float>(enemyAwakeMode));
    WakeUp();
}

void EnemyBehaviour::WakeUp() {
    enemyIsAwake = true;
    gameObject().SetTag(kEnemyTag);
    OnEnemyAwake();
}

void EnemyBehaviour::OnVisible() {
    // In this mode coming into view changes the tag and shows the dash point, but doesn't wake the
    // enemy; that is left to the probe in Update.
    if (enemyAwakeMode == EnemyAwakeMode::AwakeByVision) {
        gameObject().SetTag(kEnemyTag);
        ENEMY_LOG(this, " CHANGE TAG  TO ENEMY  AwakeByVision");
    }
    if (DashObject* dash = dashPoint.get()) dash->gameObject().SetActive(true);
    ENEMY_LOG(this, "OnVisible");
    if (enemyAwakeMode == EnemyAwakeMode::AwakeByVision) return;
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->StopBlinkDamageEffect();
    // Set before the delay has run, so being seen again during the wait doesn't start a second
    // waking.
    if (!enemyIsActive) {
        enemyIsActive = true;
        AwakeEnemy();
    }
}

void EnemyBehaviour::OnInvisible() {
    if (enemyAwakeMode == EnemyAwakeMode::AwakeByVision) gameObject().SetTag(kInactiveEnemyTag);
    ENEMY_LOG(this, "OnInvisible");
    if (DashObject* dash = dashPoint.get()) dash->gameObject().SetActive(false);
    SleepEnemy();
}

void EnemyBehaviour::SleepEnemy() {
    // Both are needed: an enemy still waiting out its wake delay is active but not awake, and
    // isn't put to sleep.
    if (!enemyIsActive || !enemyIsAwake) return;
    // Going with its scene: the renderer's last notice is no reason to sleep.
    if (gameObject().markedForRemoval()) return;
    if (enemySleepMode == EnemySleepMode::NeverSleep || enemyIsDead) return;
    // An object that is inactive in the hierarchy is destroyed too, whatever its sleep mode, and
    // gets no sleep routine.
    if (enemySleepMode == EnemySleepMode::DestroyAfterSleep || !gameObject().activeInHierarchy()) {
        world().Destroy(&gameObject());
        return;
    }
    StartRoutine(_SleepEnemy());
}

engine::Routine EnemyBehaviour::_SleepEnemy() {
    // A mode of 0 or more is the delay in seconds; a negative one sleeps at once.
    if (static_cast<int>(enemySleepMode) >= 0) co_await engine::Wait(static_cast<float>(enemySleepMode));
    gameObject().SetTag(kInactiveEnemyTag);
    if (EnemyState* running = currentState.get()) {
        running->isCurrentState = false;
        // Stopped before OnExitState, so that none of the state's own routines acts after it has
        // been closed.
        running->StopAllRoutines();
        running->OnExitState();
        running->RestoreState();
        currentState.Reset();
        // Lets the Try calls start a state when the enemy wakes again.
        stateFinished = true;
    }
    isLookingRight = false;
    enemyIsActive = false;
    enemyIsAwake = false;
    // StopAllRoutines below also ends a turn in progress, which then can't clear this itself; left
    // true, it would keep Update from ever starting another turn.
    changingDirection = false;
    StopAllRoutines();  // this routine too: nothing follows
}

// ---- damage and death ---------------------------------------------------------

void EnemyBehaviour::TakeDamage(int damagePoints) {
    // With weak points in use, hits on the body do nothing and damage comes in through
    // TakeDamageFromWeakPoint alone.
    if (enemyIsDead || useWeakPoints) return;
    ReceiveHit(damagePoints);
}

void EnemyBehaviour::TakeDamageFromWeakPoint(int damagePoints) {
    if (enemyIsDead) return;
    ReceiveHit(damagePoints);
}

void EnemyBehaviour::ReceiveHit(int damagePoints) {
    if (CameraController* camera = CameraController::instace()) camera->ShakeVerticalCameraMedium();
    // Started before the health is checked, so a killing hit starts the hurt state too, and
    // EndCurrentState below closes it again.
    TryExecuteEnemyHurtState();
    health -= damagePoints;
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->PlayBlinkDamageEffect(0.2f);
    SpawnEffect(damageEffect);
    if (health > 0) return;
    EndCurrentState();
    StopAllRoutines();
    // Handles: a listener may remove anything, this enemy included.
    engine::Handle<EnemyBehaviour> self(this);
    for (IEnemyStateReporter* listener : world().FindAll<IEnemyStateReporter>()) listener->EnemyWasKilled();
    // If a listener removed this enemy, its members must not be touched any more, so the kill
    // isn't counted and nothing drops.
    if (!self) return;
    enemyIsDead = true;
    CountKill();
    OnDie();
}

void EnemyBehaviour::SpawnEffect(const engine::TemplateRef& effect) {
    if (!effect) return;
    const engine::Vec2 at = GetMassCenter();
    engine::Object* copy = engine::Instantiate(world(), effect, {at.x, at.y, 0});
    // Only effects with SplatParticles in them are turned; the rest keep the rotation they were
    // created with.
    if (copy && copy->GetComponentInChildren<SplatParticles>(true)) copy->transform().SetEulerAngles({-90, 0, 0});
}

void EnemyBehaviour::CountKill() { ++world().GetSystem<EnemyRunStats>().killedInRun; }

void EnemyBehaviour::OnDie() {
    StopAllRoutines();
    SpawnEffect(dieEffect);
    if (engine::Object* body = deadBody.get()) {
        // Taken out from under the enemy first: as a child it would be destroyed along with it
        // below.
        body->SetParent(nullptr);
        body->SetActive(true);
    }
    DropRewards();
    if (canReborn) {
        // An enemy that can come back keeps its object and only hides its sprite; enemyIsDead
        // stays true, so it takes no more hits and Update drives no state.
        if (engine::SpriteRenderer* sprite = spriteHolder.get()) sprite->gameObject().SetActive(false);
    } else {
        world().Destroy(&gameObject());
    }
}

void EnemyBehaviour::DropRewards() {
    engine::Random& random = world().random();
    EnemyRunStats& stats = world().GetSystem<EnemyRunStats>();
    const engine::Vec3 at = transform().position();
    // The template first, as the apples need it: a floor without it still drops coins.
    engine::TemplateRef apple(kAppleResource);
    // Whole numbers from -2 to 3: three of six are above 0.
    if (random.Range(-2, 4) > 0) {
        // For a difficulty of 10 the draw lies between 2.5 and 8 and is cut to a whole number: 6.9
        // gives 6.
        const int maxCount = static_cast<int>(random.Range(difficulty * 0.25f, difficulty * 0.8f));
        // Counts the winning draw, even if there is no spawner to drop the coins.
        ++stats.coinDrops;
        if (RewardSpawner* spawner = RewardSpawner::instance()) spawner->SpawnRewards({at.x, at.y}, maxCount);
    }
    // From -4 to 3: three of eight.
    if (random.Range(-4, 4) > 0) {
        // Kept as a fraction, so the loop rounds up: at a difficulty of 10 the draw lies between 1
        // and 5, and 2.3 gives three apples, for i of 0, 1 and 2.
        const float n = random.Range(1.0f, difficulty * 0.5f);
        ++stats.appleDrops;
        for (int i = 0; static_cast<float>(i) < n; ++i) {
            if (!engine::Instantiate(world(), apple, {at.x, at.y, 0})) break;  // the reason is logged
            ++stats.applesDropped;
        }
    }
}

// ---- the trace log ------------------------------------------------------------

void EnemyBehaviour::AppendLog(const std::string& line, const std::string& funcion, const std::string& directorio,
                               int lineaDelCodigo) {
    std::string file = directorio;
    // Either kind of slash ends the folder part, so Scripts/AI/Foo.cpp is logged as Foo.cpp; a
    // name without one is kept whole.
    const std::size_t cut = file.find_last_of("\\/");
    if (cut != std::string::npos) file = file.substr(cut + 1);
    // New entries go to the back, and the oldest are dropped from the front once there are more
    // than kLogEntries.
    debugLog.push_back("[" + funcion + ", linea: " + std::to_string(lineaDelCodigo) + ", " + file + "]\n" + line +
                       "\n\n");
    while (debugLog.size() > kLogEntries) debugLog.pop_front();
}

std::string EnemyBehaviour::DebugLog() const {
    std::string text;
    for (const std::string& entry : debugLog) text += entry;
    return text;
}

// Running values such as enemyIsAwake, stateFinished and currentStateIndex are visited along with
// the authored ones. The handles in enemyStates, currentState and previousState are not; Awake
// fills enemyStates from the components and sets rotation and stateFinished anew.
void EnemyBehaviour::Fields(engine::FieldVisitor& f) {
    f("difficulty", difficulty);
    f("enemyAwakeMode", enemyAwakeMode);
    f("enemySleepMode", enemySleepMode);
    f("activationVision", activationVision);
    f("currentStateName", currentStateName);
    f("spriteHolder", spriteHolder);
    f("animatorController", animatorController);
    f("enemyIsActive", enemyIsActive);
    f("enemyIsAwake", enemyIsAwake);
    f("awakeDelay", awakeDelay);
    f("health", health);
    f("canReborn", canReborn);
    f("rebornDelay", rebornDelay);
    f("canBeDestroy", canBeDestroy);
    f("useWeakPoints", useWeakPoints);
    f("dashPoint", dashPoint);
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("alphaBlinkEffect", alphaBlinkEffect);
    f("enemyIsDead", enemyIsDead);
    f("dieEffect", dieEffect);
    f("damageEffect", damageEffect);
    f("deadBody", deadBody);
    f("rotation", rotation);
    f("stateFinished", stateFinished);
    f("centerOffset", centerOffset);
    f("targetToLook", targetToLook);
    f("isLookingRight", isLookingRight);
    f("currentStateIndex", currentStateIndex);
    f("changeLookDirectionDelay", changeLookDirectionDelay);
    f("changingDirection", changingDirection);
    f("inIdle", inIdle);
}
