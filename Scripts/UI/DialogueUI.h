#pragma once
// The speech bubble above the hero's head. It types the floor's lines one
// after another (terms "levelxNNN/cxNN" of the localisation), a remark after a
// death ("dead_dialogues/dxNN") and now and then one after a kill
// ("kill_enemy_dialogue/kxNN"). It rides above the hero's head, kept inside
// the camera's view, and keeps out of sight while a boss is presented, the
// store is open or the win screen is up. A persistent singleton copied from "Hero/DialogueUI".
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/AI/Commons/Enemies/IEnemyStateReporter.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Game/SceneId.h"
#include "Scripts/Hero/IPlayerStateReporter.h"
#include "Scripts/Store/IStoreScreenReporter.h"
#include "Scripts/UI/DialogueData.h"

namespace engine {
class Text;
}
class CanvasFadeEffect;

class DialogueUI : public engine::Component,
                   public IPlayerStateReporter,
                   public ISceneStateReporter,
                   public IEnemyStateReporter,
                   public IStoreScreenReporter {
public:
    std::vector<std::string> terms;  // the category "levelx001", read before each floor line; not used further
    DialogueData currentDialogueData;
    engine::Handle<engine::Text> dialogueTextUI;
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    engine::AudioClipRef writeTextSfx;
    bool nextDialogue = true;  // the next floor line is due
    bool playerDead = false;
    int currentIndex = 1;
    int maxDeadDialogues = 2;  // exclusive top of the remark draw
    bool active = false;
    SceneId fromScene = SceneId::MainScreen;
    bool initialized = false;
    bool finishedDialogues = false;
    // Another floor was entered: its chain starts with the next conversation unless one still runs.
    bool newFloorChain = false;
    bool floorLineRunning = false;  // a floor line is being typed or shown

    static engine::Handle<DialogueUI> _instance;
    static DialogueUI* instance();  // "Hero/DialogueUI"

    // Term ids: FloorLineTerm(3, 1) is "levelx003/cx01".
    static std::string FloorLineTerm(int scene, int index);
    static std::string DeadTerm(int n);
    static std::string KillTerm(int n);

    void ShowConversation();
    void MoveToNextDialogue();
    void ShowPlayerDeadDialogue();
    void ShowPlayerEnemyKillDialogue();
    // With a line: types it; without: empties the bubble and fades it out.
    void UpdateCanvas(const DialogueData* dialogueData, bool oneShoot);

    void OnPlayerDead() override;
    void OnPlayerReborn() override {}
    void OnExitDoor() override;
    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override;
    // Told of every enemy's death: a remark three times in eight.
    void EnemyWasKilled() override;
    // The store's panel lies beneath the bubble's drawing layer: out of sight while it is up.
    void OnShowStore() override { storeShown_ = true; }
    void OnHideStore() override { storeShown_ = false; }
    void OnBuy() override {}

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine StartConversation();
    engine::Routine AppearElements(DialogueData dialogueData, bool oneShoot);
    void ShowRemark(const char* routine, std::string (*term)(int));
    void BindCanvas();
    // `wanted` moved just enough that the whole bubble lies inside the main camera's view.
    engine::Vec3 InsideView(engine::Vec2 wanted) const;
    SceneId CurrentScene() const;
    // A floor line is being told, or the next one is due.
    bool FloorChainTelling() const;
    // A boss's presentation (its title card) is on, or the store or the win screen is up.
    bool Covered() const;
    engine::Routine HoldWhileCovered();

    bool storeShown_ = false;
};
