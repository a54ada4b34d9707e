#pragma once
// The older loader, for scenes that put the hero at a fixed position
// (LevelManager). Nothing in the game calls it. Without one in the scenes, a
// new object "SceneManager" is made for it; there is no template.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/ISceneManager.h"
#include "Scripts/Game/SceneId.h"

class SceneManager2 : public engine::Component {
public:
    engine::Handle<ISceneManager> sceneManager;  // told when a load has settled; may be empty

    static engine::Handle<SceneManager2> _instance;
    static SceneManager2* instance();

    void InitializeComponent(ISceneManager* listener) { sceneManager = listener; }
    void LoadScene(SceneId sceneId);
    engine::Routine LoadSceneAsync(SceneId sceneId);
};
