#pragma once
// The introduction of a level: over a map, the hand points at the level's spot,
// the chapter line ("Chapter " and the Roman numeral) and the title are typed,
// and after a pause the level is asked for by its identifier's name.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/LevelData.h"
#include "Scripts/Game/LevelPointData.h"

class HandIndicatorController;
class TextWriterUI;

class LevelScreen : public engine::Component {
public:
    LevelId currentLevelId = LevelId::CursedForest;
    engine::AudioClipRef music;
    float delayLoadDuration = 1;  // seconds between the end of the typing and the load
    engine::Handle<HandIndicatorController> handIndicatorController;
    std::vector<LevelPointData> levelPoints;  // in chapter order
    LevelPointData currentLevelPointData;
    LevelData levelData;
    int chapterNumber = 0;  // the spot's place in levelPoints, from 1
    engine::Handle<TextWriterUI> chapterText;
    engine::Handle<TextWriterUI> levelNameText;

    // Types the chapter line, then the title, waits, then loads the level.
    engine::Routine LoadLevel();
    // 2..10 in Roman numerals; 1 and anything else is "I".
    static std::string GetRomanNumber(int number);

    void Start() override;
    void Fields(engine::FieldVisitor& f) override;
};
