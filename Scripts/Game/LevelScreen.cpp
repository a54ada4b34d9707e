/*
 * Runs a level's introduction in two stages: Start does the lookups at once, then LoadLevel
 * spreads the typing, the pause and the load request over time. Start fills the current spot, the
 * chapter number and the title record, and the routine reads them later, so they must be set
 * before it is started. If no spot matches, the routine is not started and the scene stays on the
 * map.
 */
#include "Scripts/Game/LevelScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/LevelRepository.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/UI/HandIndicatorController.h"
#include "Scripts/UI/TextWriterUI.h"

ENGINE_REGISTER_COMPONENT(LevelScreen, "LevelScreen")

std::string LevelScreen::GetRomanNumber(int number) {
    switch (number) {
        case 2: return "II";
        case 3: return "III";
        case 4: return "IV";
        case 5: return "V";
        case 6: return "VI";
        case 7: return "VII";
        case 8: return "VIII";
        case 9: return "IX";
        case 10: return "X";
        default: return "I";  // there are only ten chapters; anything else reads as the first
    }
}

void LevelScreen::Start() {
    // Comes before the search, so the music plays even when the level has no spot.
    if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(music);

    std::size_t index = 0;
    while (index < levelPoints.size() && levelPoints[index].levelId != currentLevelId) ++index;
    if (index == levelPoints.size()) {
        // A map without this level's spot has nothing to point at and nothing to load.
        engine::Log::Error("scene '" + world().activeSceneName() + "', object '" + gameObject().name() +
                           "': LevelScreen has no spot for level '" + LevelIdName(currentLevelId) + "'");
        return;
    }
    currentLevelPointData = levelPoints[index];
    // The order of levelPoints alone gives the number: a spot at index 3 is chapter 4, typed as
    // "Chapter IV".
    chapterNumber = static_cast<int>(index) + 1;
    levelData = LevelRepository::GetLevelData(currentLevelId);

    // Both lines are blanked up front; otherwise any text left in the title would show while the
    // chapter line is still being typed.
    if (TextWriterUI* chapter = chapterText.get()) chapter->ClearText();
    if (TextWriterUI* title = levelNameText.get()) title->ClearText();
    HandIndicatorController* hand = handIndicatorController.get();
    engine::Object* spot = currentLevelPointData.transformPoint.get();
    // A missing hand or marker only skips the pointing; the typing and the load still follow.
    if (hand && spot) hand->UpdatePosition(spot->transform().position());

    StartRoutine(LoadLevel());
}

engine::Routine LevelScreen::LoadLevel() {
    // Awaiting each writer keeps the lines in turn; a missing one is passed over without holding
    // up the load.
    if (TextWriterUI* chapter = chapterText.get()) co_await chapter->_WriteText("Chapter " + GetRomanNumber(chapterNumber));
    if (TextWriterUI* title = levelNameText.get()) co_await title->_WriteText(levelData.levelName);
    co_await engine::Wait(delayLoadDuration);
    // No scene bears a level's name yet, so the loader reads it as the main screen.
    if (SceneHelper* helper = SceneHelper::instance()) helper->LoadScene(currentLevelPointData.levelId);
}

void LevelScreen::Fields(engine::FieldVisitor& f) {
    f("currentLevelId", currentLevelId);
    f("music", music);
    f("delayLoadDuration", delayLoadDuration);
    f("handIndicatorController", handIndicatorController);
    f("levelPoints", levelPoints);
    f("currentLevelPointData", currentLevelPointData);
    f("levelData", levelData);
    f("chapterNumber", chapterNumber);
    f("chapterText", chapterText);
    f("levelNameText", levelNameText);
}
