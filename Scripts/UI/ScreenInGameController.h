#pragma once
// The in-game HUD: bars of fragments for health and the power-up in hand, the
// power-up icon, apples, gold, the level banner and the play-time counter. A
// persistent singleton copied from "UI/Screens/HUD".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Persistence/SlotId.h"

namespace engine {
class Animator;
class Image;
struct Sprite;
class Text;
}  // namespace engine
class BarFragment;

class ScreenInGameController : public engine::Component, public ISceneStateReporter {
public:
    static constexpr float kLevelTextSeconds = 3;

    engine::Handle<engine::Image> powerUpIcon;
    float health = 0;
    float powerUpsAmount = 0;
    float timePlaying = 0;  // seconds, counted while InGame
    std::vector<engine::Handle<BarFragment>> healthFragments;
    std::vector<engine::Handle<BarFragment>> powerUpFragments;
    engine::Handle<engine::Text> levelText;
    // "FadeIn" / "FadeOut". Without it the banner's own alpha fades over levelTextFadeTime.
    engine::Handle<engine::Animator> levelTextAnimator;
    float levelTextFadeTime = 0.5f;
    // Optional numeric labels beside (or instead of) the bars.
    engine::Handle<engine::Text> healthText;
    engine::Handle<engine::Text> powerUpText;
    engine::Handle<engine::Text> applesNumberText;
    engine::Handle<engine::Text> goldText;

    static engine::Handle<ScreenInGameController> _instance;
    static ScreenInGameController* instance();  // "UI/Screens/HUD"

    // Whole minutes and the whole seconds within the minute, two digits at least: 59.6 s is "00:59".
    static std::string FormatPlayTime(float seconds);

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
    // The HUD is drawn on floors only: it lives on through menus, where it has nothing to show.
    void ShowOnFloorsOnly();

    // Shows the pause screen when play can be paused (the HUD's pause button on a phone).
    void PauseGame();
    // Play is on and no other screen has the player: the store, a dialog box, the settings.
    bool CanPause() const;
    // The focus losses so far are answered (by the pause that was up while they happened).
    void ForgetFocusLosses();

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void ReadTimePlaying();
    void StartBannerFade(float to, bool hideAtEnd);
    engine::Routine FadeBanner(float to, bool hideAtEnd, int token);

    // The slot timePlaying was read from and counts for; the HUD outlives slot switches.
    std::optional<SlotId> timeSlot_;
    // The scene being left was a menu (or nothing): the time held is from an earlier run.
    bool leavingMenu_ = false;
    int bannerToken_ = 0;  // the newest banner fade; older ones give way
    int focusLossesSeen_ = 0;  // the window's focus losses already answered with a pause
};
