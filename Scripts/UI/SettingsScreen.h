#pragma once
// The settings screen, the same from the main menu and the pause screen:
// music and effects volume, fullscreen, window scale, and a row per control
// with its keys and its pad buttons. Choosing a binding waits for the next key
// (or pad button), which takes the binding's first slot; Escape, or five
// seconds without a press, leaves it as it was. Every change is kept at once
// by the settings manager. Copied from "UI/Screens/SettingsScreen" over the
// screen that opened it, which gets the focus back when it closes.
#include <cstdint>
#include <string>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Input/InputBindings.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class SettingsScreen : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Screens/SettingsScreen";
    static constexpr float kCaptureSeconds = 5;

    engine::Handle<engine::Text> musicText;
    engine::Handle<engine::Text> sfxText;
    engine::Handle<engine::Text> fullscreenText;
    engine::Handle<engine::Text> windowScaleText;
    engine::Handle<engine::Text> hintText;
    // Below it, one object per control named as the control, each with "Keys/Label" and "Pad/Label".
    engine::Handle<engine::Object> bindingRows;
    engine::Handle<engine::Object> firstButton;  // takes the focus
    engine::AudioClipRef clickSfx;

    static engine::Handle<SettingsScreen> _instance;
    // The open screen, or a fresh copy over whatever is up; null (logged) without a template.
    static SettingsScreen* ShowScreen();
    // Open, or closed during this frame: the Escape that closed it is not the screen below's.
    static bool BusyThisFrame();

    void MusicDown();
    void MusicUp();
    void SfxDown();
    void SfxUp();
    void FullscreenOff();
    void FullscreenOn();
    void WindowScaleDown();
    void WindowScaleUp();
    void RebindKey(std::string action);
    void RebindPad(std::string action);
    void ResetBindings();
    void Close();

    // The control whose binding waits for a press, or empty.
    const std::string& rebinding() const { return rebinding_; }
    static std::string VolumeText(float volume);  // "80%"

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Refresh();
    void PlayClick();
    void StartRebind(const std::string& action, engine::InputDevice device);
    void EndRebind();
    void ShowHint(const std::string& text);

    std::string rebinding_;
    engine::InputDevice device_ = engine::InputDevice::Key;
    double captureEndsAt_ = 0;
    std::uint64_t openedFrame_ = 0;
    engine::Handle<engine::Button> returnFocus_;
    std::string defaultHint_;
    static std::uint64_t closedFrame_;
};
