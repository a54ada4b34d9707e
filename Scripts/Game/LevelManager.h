#pragma once
// Placed in a scene by its author: the hero's start for SceneManager2, the
// scene's title and its boss music.
#include <string>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class LevelManager : public engine::Component {
public:
    engine::Vec3 initialPosition;
    std::string levelName;
    engine::AudioClipRef bossMusic;

    void ShowLevelText();
    void InBossArea();
    void StartBossBattle();
    void OnLoadNewScene();

    void Fields(engine::FieldVisitor& f) override;
};
