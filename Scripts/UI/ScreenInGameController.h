#pragma once
// The in-game HUD: health, power-up, apples, gold, the level banner and the
// play-time counter. A persistent singleton copied from "UI/Screens/HUD". The
// bars of fragments come with the HUD's own work; here the values show as numbers.
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/ISceneStateReporter.h"

namespace engine {
class Animator;
class Image;
struct Sprite;
class Text;
}  // namespace engine

class ScreenInGameController : public engine::Component, public ISceneStateReporter {
public:
    engine::Handle<engine::Image> powerUpIcon;
    float health = 0;
    float powerUpsAmount = 0;
    float timePlaying = 0;  // seconds, counted while InGame
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Animator> levelTextAnimator;  // "FadeIn" / "FadeOut"; optional
    engine::Handle<engine::Text> healthText;
    engine::Handle<engine::Text> powerUpText;
    engine::Handle<engine::Text> applesNumberText;
    engine::Handle<engine::Text> goldText;

    static engine::Handle<ScreenInGameController> _instance;
    static ScreenInGameController* instance();  // "UI/Screens/HUD"

    void UpdateMainCamera();
    void UpdateHealth(int health);
    void UpdatePowerUpAmount(int powerUpsAmount);
    // Null hides the icon; it never shows an empty picture.
    void UpdatePowerUpIcon(std::shared_ptr<const engine::Sprite> sprite);
    void UpdateApples(int apples);
    void UpdateGold(int gold);
    void ShowLevelText(const std::string& text);
    engine::Routine _ShowLevelText(std::string text);

    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void PlayBanner(const char* state, bool shown);
};
