#pragma once
// The one routine every change of scene goes through: loading screen in, the
// background load, progress saved and restored around the switch, listeners
// told, floor number shown, hero put at the entry portal, loading screen out,
// entry door closed, control handed back. It also decides when an interstitial
// advert shows. A persistent singleton copied from "Scenes/SceneHelper".
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/LevelId.h"
#include "Scripts/Game/SceneId.h"

class SceneHelper : public engine::Component {
public:
    SceneId sceneToLoad = SceneId::MainScreen;  // the most recent request

    static engine::Handle<SceneHelper> _instace;
    static int adsCoounter;  // scene changes since the last interstitial

    static SceneHelper* instance();  // "Scenes/SceneHelper"

    SceneId GetSceneToLoad() const { return sceneToLoad; }
    // The active scene's name as a catalogue identifier; MainScreen when it is not one.
    SceneId GetCurrentSceneId() const;
    static SceneId GetSceneIdFromName(std::string_view sceneName);
    // Names with "Screen" are menus, names with "Floor" are floors.
    static bool IsMenuScene(SceneId id);
    static bool IsFloor(SceneId id);
    // Assets/Scenes/NAME.json exists under the resource store's root.
    static bool HasSceneFile(SceneId id);

    // Starts _LoadScene and returns at once; a scene without a file is refused (logged, false).
    bool LoadScene(SceneId sceneToLoad);
    // The level's name read as a scene name: a level that is not a scene loads MainScreen.
    void LoadScene(LevelId levelId);
    engine::Routine _LoadScene(SceneId target);
    // Loads the current scene again, as part of the caller's routine.
    engine::Routine ReloadScene();
    engine::Routine LoadFirstTime();

    void ReportStartLoad();
    void ReportSceneLoaded();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
