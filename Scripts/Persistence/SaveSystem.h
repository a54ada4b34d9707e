#pragma once
// The player's progress in three slots, one file per value (see SaveStore for
// the layout), plus a store for scene-object states and one for configuration
// values outside the slots. Short forms act on the class-wide `currentSlot`.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Game/SceneId.h"
#include "Scripts/Persistence/GameData.h"
#include "Scripts/Persistence/SaveValue.h"
#include "Scripts/Persistence/SlotId.h"
#include "Scripts/Store/DragonId.h"

class DragonObject;
class SaveStore;

class SaveSystem : public engine::Component {
public:
    enum class VariableId : int {
        CurrentSceneId = 1,
        Score = 2,
        TimePlaying = 3,
        DeathsNumber = 4,
        HeroLevel = 5,
        ApplesNumber = 6,
        CurrentDragon = 7,
        ApplesLevelNumber = 8,
        HeroGold = 9,
        Health = 10,
        Dragons = 60672,
        CurrentSlot = 65281
    };

    // Developer triggers: the next tick clears the flag and saves / restores scene-object states.
    bool saveState = false;
    bool loadState = false;
    bool saveFailureShown = false;  // the player has been told that progress cannot be saved

    static engine::Handle<SaveSystem> _instace;
    static SlotId currentSlot;

    // The registered save system, found in the scene or copied from "SaveSystem/SaveSystem".
    static SaveSystem* instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

    // The persistent-data directory every file lives under.
    std::string basePath() const;

    // Generic store. A save returns false (logged) when the key is refused or the write fails;
    // a load gives nothing when the file is missing, unreadable (logged) or the key is refused.
    bool SaveGameObjectState(std::string_view slotId, std::string_view id, const SaveValue& value);
    bool SaveGameObjectState(SlotId slot, std::string_view id, const SaveValue& value);
    bool SaveGameObjectState(SlotId slot, int id, const SaveValue& value);
    std::optional<SaveValue> LoadGameObjectState(std::string_view slotId, std::string_view id);
    std::optional<SaveValue> LoadGameObjectState(SlotId slot, std::string_view id);
    std::optional<SaveValue> LoadGameObjectState(SlotId slot, int id);
    bool SaveConfigurationVariable(std::string_view id, const SaveValue& value);
    std::optional<SaveValue> LoadConfigurationVariable(std::string_view id);

    // Slots. A slot holds a game exactly when its directory exists.
    void SetCurrentSlot(SlotId slot);
    // The first slot holding a game; 3 when none does.
    void SetDefaultSlot();
    std::array<std::optional<GameData>, kSlotCount> LoadSlots();
    bool HasGamesSaved();
    bool HasOnlyOnGameSaved();
    // Deletes every file directly in the slot directory; the directory stays.
    void DeleteSaveGame(SlotId slot);
    // Writes currentSceneId, timePlaying and score only.
    void SaveGameData(const GameData& data);
    void SaveGameData(SlotId slot, const GameData& data);
    // Nothing when the slot holds no game; else the scene, time, score and deaths read from it.
    std::optional<GameData> LoadGameData();
    std::optional<GameData> LoadGameData(SlotId slot);

    // Values.
    void SaveCurrentScene(SceneId scene);
    void SaveCurrentScene(SlotId slot, SceneId scene);
    SceneId LoadCurrentScene();
    SceneId LoadCurrentScene(SlotId slot);
    void SaveScore(int score);
    void SaveScore(SlotId slot, int score);
    int LoadScore();
    int LoadScore(SlotId slot);
    void SaveDeathsNumber(int deaths);
    void SaveDeathsNumber(SlotId slot, int deaths);
    int LoadDeathsNumber();
    int LoadDeathsNumber(SlotId slot);
    void SaveTimePlaying(float seconds);
    void SaveTimePlaying(SlotId slot, float seconds);
    float LoadTimePlaying();
    float LoadTimePlaying(SlotId slot);
    void SaveHeroLevel(int level);
    int LoadHeroLevel();
    void SaveApplesNumber(int apples);
    int LoadApplesNumber();
    void SaveApplesLevelNumber(int apples);
    int LoadApplesLevelNumber();
    void SaveHealth(int health);
    int LoadHealth();
    void SaveGold(int gold);
    int LoadGold();
    void SaveCurrentDragon(DragonId dragon);
    DragonId LoadCurrentDragon();
    // Grants the dragon, then takes its cost from the gold.
    void SaveUnlockDragon(const DragonObject& dragonObject);
    bool LoadDragonIsUnlocked(DragonId dragon);

    // Scene-object passes over active PersistentGameObjects that carry an ISavableGameObject.
    void SaveGameObjectsState();
    void LoadGameObjectsState();
    void SaveGameState();
    void LoadGameState();

private:
    SaveStore store() const;
    void AddReportSection();
    void OnSaveFailed(const std::string& why);
};
