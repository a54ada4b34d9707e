#include "Scripts/UI/DialogueUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/Localization.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Scripts/AI/FinalBosses/BossPresentation.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/UI/WinGameScreen.h"

ENGINE_REGISTER_COMPONENT(DialogueUI, "DialogueUI")

engine::Handle<DialogueUI> DialogueUI::_instance;

namespace {
constexpr float kHeadHeight = 2.6f;
constexpr float kOpenDelay = 1.4f;
constexpr float kLineDelay = 1;
constexpr float kCharacterSeconds = 0.03f;
constexpr float kSecondsPerCharacter = 0.1f;  // how long a typed line stays

std::string Padded(int value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    return buffer;
}

// Characters, not bytes: an accented letter is one.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

float StaySeconds(const std::string& line) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); i += CharacterLength(static_cast<unsigned char>(line[i]))) ++characters;
    return static_cast<float>(characters) * kSecondsPerCharacter;
}
}  // namespace

DialogueUI* DialogueUI::instance() { return game::FindOrCreateSingleton(_instance, "Hero/DialogueUI"); }

std::string DialogueUI::FloorLineTerm(int scene, int index) {
    return "levelx" + Padded(scene, 3) + "/cx" + Padded(index, 2);
}
std::string DialogueUI::DeadTerm(int n) { return "dead_dialogues/dx" + Padded(n, 2); }
std::string DialogueUI::KillTerm(int n) { return "kill_enemy_dialogue/kx" + Padded(n, 2); }

SceneId DialogueUI::CurrentScene() const { return SceneHelper::GetSceneIdFromName(world().activeSceneName()); }

bool DialogueUI::FloorChainTelling() const { return floorLineRunning || (active && nextDialogue && !playerDead); }

bool DialogueUI::Covered() const {
    if (storeShown_ || WinGameScreen::_instace.get()) return true;
    const BossPresentation* presentation = BossPresentation::_instance.get();
    return presentation && presentation->IsPresenting();
}

engine::Routine DialogueUI::HoldWhileCovered() {
    while (Covered()) co_await engine::NextFrame();
}

void DialogueUI::BindCanvas() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera()) {
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("DialogUI");
    }
}

void DialogueUI::Awake() {
    if (DialogueUI* known = _instance.get(); known && known != this) {
        world().Destroy(&gameObject());
        return;
    }
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    if (!dialogueTextUI) dialogueTextUI = GetComponentInChildren<engine::Text>(true);
    BindCanvas();
    fromScene = CurrentScene();
}

void DialogueUI::Update() {
    const GameManager* manager = GameManager::instance();
    if (manager && manager->InGame() && !initialized && !active) {
        active = true;
        StartRoutine(StartConversation());
    }
    if (!active) return;
    if (!PlayerController::instance()) return;
    if (nextDialogue && !playerDead) {
        MoveToNextDialogue();
        nextDialogue = false;
    }
}

// After every frame tick, so the camera has already followed the hero this frame.
void DialogueUI::LateUpdate() {
    // A boss's title card takes the middle of the screen, just where the bubble rides over the
    // hero, and the store's panel and the win screen are drawn beneath the bubble's layer: the
    // bubble keeps out of sight while any of them is up.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(!Covered());
    if (!active) return;
    PlayerController* hero = PlayerController::instance();
    if (!hero) return;
    const engine::Vec3 at = hero->transform().position();
    transform().SetPosition(InsideView({at.x, at.y + kHeadHeight}));
}

engine::Vec3 DialogueUI::InsideView(engine::Vec2 wanted) const {
    const engine::Camera* camera = engine::Camera::main(world());
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!camera || !canvas) return wanted;
    // The bubble's box around this object's position, in world units.
    const engine::UIRect rect = canvas->rootRect();
    const engine::Vec3 scale = transform().lossyScale();
    const engine::Vec2 low{rect.x * std::fabs(scale.x), rect.y * std::fabs(scale.y)};
    const engine::Vec2 high{(rect.x + rect.width) * std::fabs(scale.x), (rect.y + rect.height) * std::fabs(scale.y)};
    const engine::Bounds2D view = camera->viewBounds();
    auto clamp = [](float p, float lowEdge, float highEdge, float viewLow, float viewHigh) {
        // A bubble wider than the view is centred on it.
        if (highEdge - lowEdge >= viewHigh - viewLow) return (viewLow + viewHigh) * 0.5f - (lowEdge + highEdge) * 0.5f;
        return std::clamp(p, viewLow - lowEdge, viewHigh - highEdge);
    };
    return {clamp(wanted.x, low.x, high.x, view.min.x, view.max.x),
            clamp(wanted.y, low.y, high.y, view.min.y, view.max.y), 0};
}

void DialogueUI::ShowConversation() { StartRoutine(StartConversation()); }

engine::Routine DialogueUI::StartConversation() {
    initialized = active = true;
    co_await engine::Wait(kOpenDelay);
    // After a death only a remark may follow, and it opens the bubble itself when it comes:
    // an open bubble with no line to type would stay up empty.
    if (playerDead)
        ShowPlayerDeadDialogue();
    else if (CanvasFadeEffect* fade = canvasFadeEffect.get())
        fade->FadeIn();
    // A chain that ended (or was cut by a death) on the last floor would never start
    // again by itself: the new floor's first line is due now.
    if (newFloorChain && !playerDead) {
        newFloorChain = false;
        if (!floorLineRunning) nextDialogue = true;
    }
}

void DialogueUI::MoveToNextDialogue() {
    engine::Localization& localization = world().GetSystem<engine::Localization>();
    terms = localization.TermsOf("levelx001");
    if (finishedDialogues) return;
    currentDialogueData = DialogueData{};
    currentDialogueData.dialogueId = FloorLineTerm(static_cast<int>(CurrentScene()), currentIndex);
    if (const auto text = localization.Find(currentDialogueData.dialogueId))
        currentDialogueData.duration = StaySeconds(*text);
    else
        finishedDialogues = true;
    floorLineRunning = true;
    UpdateCanvas(&currentDialogueData, false);
    ++currentIndex;
}

void DialogueUI::ShowRemark(const char* routine, std::string (*term)(int)) {
    engine::Log::Info(routine);
    const int n = world().presentationRandom().Range(-1, maxDeadDialogues);
    engine::Log::Info(std::to_string(n));
    if (n <= 0) return;
    DialogueData remark;
    remark.dialogueId = term(n);
    if (const auto text = world().GetSystem<engine::Localization>().Find(remark.dialogueId)) {
        remark.duration = StaySeconds(*text);
        // Opened only for a remark that comes: a draw of nothing leaves the bubble as it was.
        if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->FadeIn();
        UpdateCanvas(&remark, true);
    } else {
        finishedDialogues = true;
        UpdateCanvas(nullptr, true);
    }
}

void DialogueUI::ShowPlayerDeadDialogue() { ShowRemark("ShowPlayerDeadDialogue", &DeadTerm); }

void DialogueUI::ShowPlayerEnemyKillDialogue() { ShowRemark("ShowPlayerEnemyKillDialogue", &KillTerm); }

void DialogueUI::UpdateCanvas(const DialogueData* dialogueData, bool oneShoot) {
    if (dialogueData) {
        StartRoutine(AppearElements(*dialogueData, oneShoot));
        return;
    }
    if (engine::Text* text = dialogueTextUI.get()) text->SetText("");
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->FadeOut();
}

engine::Routine DialogueUI::AppearElements(DialogueData dialogueData, bool oneShoot) {
    co_await engine::Wait(kLineDelay);
    // A line that comes while a boss is presented or the store is open waits, so none is told unseen.
    if (Covered()) co_await HoldWhileCovered();
    nextDialogue = false;
    if (engine::Text* text = dialogueTextUI.get()) text->SetText("");
    const std::string line = world().GetSystem<engine::Localization>().Find(dialogueData.dialogueId).value_or("");
    if (line.empty()) {
        if (!oneShoot) floorLineRunning = false;
        if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
        if (engine::Text* text = dialogueTextUI.get()) text->SetText("");
        co_return;
    }
    int counter = 0;
    std::string typed;
    for (std::size_t i = 0; i < line.size();) {
        // A whole character at a time, so accents are never split.
        const std::size_t length = CharacterLength(static_cast<unsigned char>(line[i]));
        typed += line.substr(i, length);
        i += length;
        if (engine::Text* text = dialogueTextUI.get()) text->SetText(typed);
        if (++counter > 1) {
            if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(writeTextSfx);
            counter = 0;
        }
        co_await engine::Wait(kCharacterSeconds);
        if (Covered()) co_await HoldWhileCovered();
    }
    co_await engine::Wait(dialogueData.duration);
    // Still covered at the end of its stay: it stays its whole time again after.
    if (Covered()) {
        co_await HoldWhileCovered();
        co_await engine::Wait(dialogueData.duration);
    }
    if (oneShoot) {
        // While the floor's lines are being told the bubble is theirs: closing it would leave
        // the lines that follow typed unseen.
        if (FloorChainTelling()) co_return;
        if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
        if (engine::Text* text = dialogueTextUI.get()) text->SetText("");
    } else {
        floorLineRunning = false;
        nextDialogue = true;
    }
}

void DialogueUI::OnPlayerDead() {
    StopAllRoutines();
    floorLineRunning = false;
    UpdateCanvas(nullptr, false);
    playerDead = true;
}

void DialogueUI::OnExitDoor() { BindCanvas(); }

void DialogueUI::OnLoadSceneStart() {
    fromScene = CurrentScene();
    storeShown_ = false;  // a store left open goes with its floor
}

void DialogueUI::OnNewSceneLoaded() {
    if (CurrentScene() != fromScene) {
        playerDead = false;
        newFloorChain = true;
    }
    finishedDialogues = false;
    currentIndex = 1;
}

void DialogueUI::EnemyWasKilled() {
    if (world().presentationRandom().Range(-4, 4) > 0) ShowPlayerEnemyKillDialogue();
}

void DialogueUI::Fields(engine::FieldVisitor& f) {
    f("terms", terms);
    f("currentDialogueData", currentDialogueData);
    f("dialogueTextUI", dialogueTextUI);
    f("canvasFadeEffect", canvasFadeEffect);
    f("writeTextSfx", writeTextSfx);
    f("nextDialogue", nextDialogue);
    f("playerDead", playerDead);
    f("currentIndex", currentIndex);
    f("maxDeadDialogues", maxDeadDialogues);
    f("active", active);
    f("fromScene", fromScene);
    f("initialized", initialized);
    f("finishedDialogues", finishedDialogues);
    f("newFloorChain", newFloorChain);
    f("floorLineRunning", floorLineRunning);
}
