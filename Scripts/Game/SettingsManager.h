#pragma once
// The player's settings: music and effects volume, fullscreen, window scale
// and the key and pad bindings. They live in the save system's configuration
// store ("FF", one value per file, outside the slots), are read once when the
// manager is made and written as each one changes, and are handed to the audio
// manager, the window and the Input system, so menus and play share them. A
// file that cannot be read, or holds something else, leaves that setting at
// its default and says so, naming the file. A persistent singleton copied from
// "Game/SettingsManager".
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Input/InputBindings.h"
#include "Scripts/Persistence/SaveValue.h"

class SaveSystem;

class SettingsManager : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Game/SettingsManager";
    static constexpr float kVolumeStep = 0.1f;
    static constexpr int kMinWindowScale = 50, kMaxWindowScale = 200, kWindowScaleStep = 25;
    // The window at scale 100.
    static constexpr int kBaseWidth = 1280, kBaseHeight = 720;

    // Configuration keys.
    static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
    static constexpr std::string_view kSfxVolumeKey = "SfxVolume";
    static constexpr std::string_view kFullscreenKey = "Fullscreen";
    static constexpr std::string_view kWindowScaleKey = "WindowScale";
    // "Key.Jump.0", "Pad.Submit.1".
    static std::string BindingKey(std::string_view action, engine::InputDevice device, int slot);

    float musicVolume = 1;  // 0 to 1
    float sfxVolume = 1;
    bool fullscreen = false;
    int windowScale = 100;  // percent of the base window, in steps of 25

    static engine::Handle<SettingsManager> _instance;
    static SettingsManager* instance();

    const engine::InputBindings& bindings() const { return bindings_; }

    // Each change is applied and written at once.
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    void SetFullscreen(bool on);
    void SetWindowScale(int percent);
    bool Rebind(std::string_view action, engine::InputDevice device, int slot, int code);
    void ResetBindings();

    // Reads every setting from the store (defaults for what is missing or unreadable).
    void Load();
    // Hands the settings to the audio manager, the window and the Input system.
    void Apply();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Save(std::string_view key, const SaveValue& value);
    void ApplyAudio();
    void ApplyWindow();
    void AddReportSection();

    engine::InputBindings bindings_ = engine::InputBindings::Defaults();
};
