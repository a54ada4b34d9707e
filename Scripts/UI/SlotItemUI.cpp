/*
 * Shows one save slot and starts its game. Awake reads the slot's save into gameData, which then
 * decides the summary text, whether a load is possible and which floor is entered. SelectItem
 * starts CreateGame or LoadGame according to the mode of the SlotsScreen around it. Both routines
 * report to that screen, which then refuses further picks, wait, and ask SceneHelper for the floor
 * before the screen is hidden. Since they pause, they fetch the screen and the singletons again
 * after each wait.
 */
#include "Scripts/UI/SlotItemUI.h"

#include <cmath>
#include <cstdio>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/MenuDialogs.h"
#include "Scripts/UI/SlotsScreen.h"

ENGINE_REGISTER_COMPONENT(SlotItemUI, "SlotItemUI")
ENGINE_REGISTER_METHOD(SlotItemUI, "SelectItem", &SlotItemUI::SelectItem)

std::string SlotItemUI::Summary(const GameData& data) {
    // NaN and infinity must not reach the integer cast, where the result would be undefined; they
    // and negative times count as 0 and show as 00:00.
    const double seconds = std::isfinite(data.timePlaying) && data.timePlaying > 0 ? data.timePlaying : 0.0;
    const long long whole = static_cast<long long>(std::floor(seconds));
    char time[48];
    // Minutes are not folded into hours: 3725.9 s floors to 3725 and prints 62:05. The width of 2
    // is a minimum, so 6000 s prints 100:00.
    std::snprintf(time, sizeof time, "%02lld:%02lld", whole / 60, whole % 60);
    return std::string("Time: ") + time + "\n Deaths: " + std::to_string(data.deathsNumber) + "\n" +
           SceneIdName(data.currentSceneId);
}

void SlotItemUI::Awake() {
    SaveSystem* save = SaveSystem::instance();
    // Without a save system the slot counts as empty, just like one with no game.
    gameData = save ? save->LoadGameData(slotId) : std::nullopt;
    if (engine::Text* name = slotNameText.get()) name->SetText("Slot " + std::to_string(static_cast<int>(slotId)));
    if (gameData)
        PutInfoItem();
    else if (engine::Text* info = gameInfoText.get())
        info->SetText("Empty");
}

void SlotItemUI::PutInfoItem() {
    // CreateGame calls this after reading the save back, which may give nothing; the old text then
    // stays.
    if (!gameData) return;
    if (engine::Text* info = gameInfoText.get()) info->SetText(Summary(*gameData));
}

void SlotItemUI::DisableSlot() {
    if (engine::Button* button = selectButton.get()) button->SetInteractable(false);
}

// The screen this item sits on, else the registered one.
SlotsScreen* SlotItemUI::Screen() const {
    if (SlotsScreen* own = GetComponentInParent<SlotsScreen>()) return own;
    return SlotsScreen::instance();
}

void SlotItemUI::SelectItem() {
    // A disabled button means the pick is already made, or there is nothing here to load.
    if (const engine::Button* button = selectButton.get(); button && !button->interactable()) return;
    SlotsScreen* screen = Screen();
    // These flags also stop an item whose selectButton is unset, since the button test above
    // passes it through.
    if (!screen || screen->picked() || screen->leaving()) return;
    if (screen->IsNewGame())
        StartRoutine(CreateGame());
    else if (gameData)
        StartRoutine(LoadGame());
}

engine::Routine SlotItemUI::CreateGame() {
    SaveSystem* save = SaveSystem::instance();
    if (!save) co_return;
    save->SetCurrentSlot(slotId);
    save->DeleteSaveGame(slotId);  // an existing game is overwritten without a question
    // Must come before the first wait: it sets the screen's picked flag, so no other slot and no
    // return to the menu can cut in.
    if (SlotsScreen* screen = Screen()) screen->OnCreatingSlot();
    co_await engine::Wait(1);

    save = SaveSystem::instance();
    if (!save) co_return;
    // A default game is written and read back, so the summary and the floor come from what was
    // stored.
    gameData = GameData{};
    save->SaveGameData(slotId, *gameData);
    gameData = save->LoadGameData(slotId);
    PutInfoItem();
    co_await engine::Wait(2);

    if (SceneHelper* helper = SceneHelper::instance())
        helper->LoadScene(gameData ? gameData->currentSceneId : SceneId::Floor1);
    if (SlotsScreen* screen = Screen()) screen->HideScreen();
}

engine::Routine SlotItemUI::LoadGame() {
    if (SlotsScreen* screen = Screen()) screen->OnLoading();
    co_await engine::Wait(2);

    if (SaveSystem* save = SaveSystem::instance()) save->SetCurrentSlot(slotId);
    // Uses the data read in Awake. SelectItem starts this routine only when there is some, so
    // Floor1 serves other callers.
    const SceneId floor = gameData ? gameData->currentSceneId : SceneId::Floor1;
    SceneHelper* helper = SceneHelper::instance();
    if (helper && !helper->LoadScene(floor)) {
        // The save names a floor this build lacks: back to the menu, with a word why.
        if (SlotsScreen* screen = Screen()) screen->OnLoadRefused();
        // Raised after OnLoadRefused, which closes the "Loading Data.." box first.
        game::ShowMissingFloorAlert(floor);
        co_return;
    }
    if (SlotsScreen* screen = Screen()) screen->HideScreen();
}

// gameData is left out because Awake fills it from the save.
void SlotItemUI::Fields(engine::FieldVisitor& f) {
    f("slotId", slotId);
    f("clickSfx", clickSfx);
    f("slotNameText", slotNameText);
    f("gameInfoText", gameInfoText);
    f("selectButton", selectButton);
}
