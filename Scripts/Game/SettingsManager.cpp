/*
 * Keeps the player's audio, window and control settings in step between the stored configuration,
 * this component and the systems that use them. Awake lays the stored values over the defaults and
 * then applies the lot; after that, each setter changes one value, stores it under its own key and
 * applies the part it belongs to. Update catches what happens outside the setters: an audio
 * manager that appears late, or a window that changed mode by itself.
 */
#include "Scripts/Game/SettingsManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Window.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(SettingsManager, "SettingsManager")

engine::Handle<SettingsManager> SettingsManager::_instance;

namespace {

// Adding and removing the report section must use the same name, so both take it from here.
constexpr const char* kReportSection = "settings";

// Serves the log messages only; when the store gives no path for the key, the bare key stands in
// for it.
std::string ConfigPath(SaveSystem& save, std::string_view key) {
    return SaveStore(save.basePath()).FilePath(SaveStore::kConfigurationDirectory, key).value_or(std::string(key));
}

// The stored value of `key` when it is a T; a file that cannot be read or holds another kind
// of value is an error naming it, and the setting keeps its default.
template <class T>
std::optional<T> ReadSetting(SaveSystem& save, const std::vector<std::string>& present, std::string_view key,
                             const char* kind) {
    // Only the settings a player changed have files: the rest are not looked for one by one.
    if (std::find(present.begin(), present.end(), key) == present.end()) return std::nullopt;
    const SaveStore::ReadResult read = SaveStore(save.basePath()).Read(SaveStore::kConfigurationDirectory, key);
    // The key was listed a moment ago, but a file gone since then counts as a setting never
    // changed, without an error.
    if (read.status == SaveStore::Status::Missing) return std::nullopt;
    const std::string path = ConfigPath(save, key);
    if (read.status == SaveStore::Status::Failed || !read.value) {
        engine::Log::Error("settings: " + path + " cannot be read; " + std::string(key) + " keeps its default");
        return std::nullopt;
    }
    // The stored type must match exactly and nothing is converted: an int 1 under a volume key is
    // reported and refused, not read as 1.0.
    if (const T* value = std::get_if<T>(&*read.value)) return *value;
    engine::Log::Error("settings: " + path + " holds " + SaveValueKind(*read.value) + " " + SaveValueText(*read.value) +
                       ", not " + kind + "; " + std::string(key) + " keeps its default");
    return std::nullopt;
}

void LogOutOfRange(SaveSystem& save, std::string_view key, const std::string& what) {
    engine::Log::Error("settings: " + ConfigPath(save, key) + " holds " + what + ", out of range; " + std::string(key) +
                       " keeps its default");
}

// NaN fails every comparison, so clamping could not bring it into range; any value that is not
// finite, minus infinity included, becomes full volume.
float ToVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// Volumes move in tenths; keep them on the tenths despite float sums.
float RoundVolume(float v) { return std::round(ToVolume(v) * 100.0f) / 100.0f; }

}  // namespace

SettingsManager* SettingsManager::instance() { return game::FindOrCreateSingleton(_instance, kTemplatePath); }

// Builds the name a binding is stored under: action "Jump" on the pad in slot 1 gives
// "Pad.Jump.1". Changing this format would leave bindings already saved unread.
std::string SettingsManager::BindingKey(std::string_view action, engine::InputDevice device, int slot) {
    return std::string(device == engine::InputDevice::Key ? "Key." : "Pad.") + std::string(action) + "." +
           std::to_string(slot);
}

void SettingsManager::Awake() {
    // The first registered instance wins. The return keeps a duplicate from loading, applying or
    // reporting anything before it is destroyed.
    if (SettingsManager* other = _instance.get(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    // An instance placed in a scene can wake without anyone having called instance(), so it
    // registers and keeps itself here.
    _instance = this;
    world().DontDestroyOnLoad(&gameObject());
    // Must come before Apply, which pushes out whatever the fields hold at that moment.
    Load();
    Apply();
    AddReportSection();
}

void SettingsManager::OnDestroy() {
    // A duplicate on its way out must not take down the section that belongs to the registered
    // instance.
    if (_instance.get() != this) return;
    if (auto* report = world().FindSystem<engine::RunReport>()) report->RemoveSection(kReportSection);
}

void SettingsManager::Load() {
    SaveSystem* save = SaveSystem::instance();
    if (!save) return;
    // The directory is listed once, and every read below checks its key against this list.
    const std::vector<std::string> present = SaveStore(save->basePath()).Keys(SaveStore::kConfigurationDirectory);
    auto volume = [&](std::string_view key, float& into) {
        const std::optional<float> v = ReadSetting<float>(*save, present, key, "a float");
        if (!v) return;
        // A stored volume out of range is refused, while the setters clamp: 1.5 in the file leaves
        // the default, but SetMusicVolume(1.5) gives 1.
        if (!std::isfinite(*v) || *v < 0 || *v > 1) {
            LogOutOfRange(*save, key, SaveValueText(*v));
            return;
        }
        into = *v;
    };
    volume(kMusicVolumeKey, musicVolume);
    volume(kSfxVolumeKey, sfxVolume);
    if (const std::optional<bool> v = ReadSetting<bool>(*save, present, kFullscreenKey, "a bool")) fullscreen = *v;
    if (const std::optional<std::int32_t> v = ReadSetting<std::int32_t>(*save, present, kWindowScaleKey, "an int")) {
        if (*v < kMinWindowScale || *v > kMaxWindowScale)
            LogOutOfRange(*save, kWindowScaleKey, std::to_string(*v));
        else
            windowScale = *v;
    }
    // Starts from the full default table and lays stored codes over it slot by slot, so a slot
    // without a usable file keeps its default.
    bindings_ = engine::InputBindings::Defaults();
    for (const std::string& action : engine::InputBindings::ActionNames())
        for (engine::InputDevice device : {engine::InputDevice::Key, engine::InputDevice::PadButton})
            for (int slot = 0; slot < engine::InputBindings::kSlots; ++slot) {
                const std::string key = BindingKey(action, device, slot);
                const std::optional<std::int32_t> code = ReadSetting<std::int32_t>(*save, present, key, "an int");
                if (code && !bindings_.Bind(action, device, slot, *code))
                    LogOutOfRange(*save, key, "the unknown code " + std::to_string(*code));
            }
}

void SettingsManager::Apply() {
    ApplyAudio();
    ApplyWindow();
    world().GetSystem<engine::Input>().SetBindings(bindings_);
}

void SettingsManager::ApplyAudio() {
    // Reads the registered handle instead of calling instance(), which could create an audio
    // manager just to set its volume. If there is none yet, Update delivers the volumes later.
    AudioManager* audio = AudioManager::_instance.get();
    if (!audio) return;
    audio->musicVolume = musicVolume;
    audio->sfxVolume = sfxVolume;
    audio->CheckVolume();
}

// The scale is a percentage of the base size: 100 keeps it, 200 doubles both sides.
void SettingsManager::ApplyWindow() {
    engine::Window* window = engine::Window::current();
    if (!window) return;
    // A size asked for on the command line (--window) holds for the run.
    if (!window->keepsSize()) window->SetSize(kBaseWidth * windowScale / 100, kBaseHeight * windowScale / 100);
    // Compared first, so a change of scale does not ask for a mode the window is already in.
    if (window->fullscreen() != fullscreen) window->SetFullscreen(fullscreen);
}

// The two checks run in opposite directions: for volumes the settings win and overwrite the audio
// manager, for fullscreen the window wins and overwrites the setting.
void SettingsManager::Update() {
    // The audio manager may be made after the settings (the menu's music starts it).
    if (const AudioManager* audio = AudioManager::_instance.get();
        audio && (audio->musicVolume != musicVolume || audio->sfxVolume != sfxVolume))
        ApplyAudio();
    // F11 and Alt+Enter switch the window themselves; the setting follows them.
    if (const engine::Window* window = engine::Window::current(); window && window->fullscreen() != fullscreen) {
        // Once the field matches the window the check above fails, so a switch is stored once and
        // not on every update.
        fullscreen = window->fullscreen();
        Save(kFullscreenKey, fullscreen);
    }
}

// Without a save system the change still holds for this run but is not stored.
void SettingsManager::Save(std::string_view key, const SaveValue& value) {
    if (SaveSystem* save = SaveSystem::instance()) save->SaveConfigurationVariable(key, value);
}

void SettingsManager::SetMusicVolume(float volume) {
    // Rounded to hundredths before it is stored, so field and file agree: 0.8000001 becomes 0.8,
    // and 1.1 is clamped to 1.
    musicVolume = RoundVolume(volume);
    Save(kMusicVolumeKey, musicVolume);
    ApplyAudio();
}

void SettingsManager::SetSfxVolume(float volume) {
    sfxVolume = RoundVolume(volume);
    Save(kSfxVolumeKey, sfxVolume);
    ApplyAudio();
}

void SettingsManager::SetFullscreen(bool on) {
    fullscreen = on;
    Save(kFullscreenKey, fullscreen);
    ApplyWindow();
}

void SettingsManager::SetWindowScale(int percent) {
    // Clamped to the same limits Load checks, so a scale stored here is accepted on the next
    // start. With a size from the command line it is stored but does not resize the window in this
    // run.
    windowScale = std::clamp(percent, kMinWindowScale, kMaxWindowScale);
    Save(kWindowScaleKey, static_cast<std::int32_t>(windowScale));
    ApplyWindow();
}

bool SettingsManager::Rebind(std::string_view action, engine::InputDevice device, int slot, int code) {
    // Bind decides whether the code is acceptable; on a refusal nothing is stored or passed to the
    // input system.
    if (!bindings_.Bind(action, device, slot, code)) return false;
    Save(BindingKey(action, device, slot), static_cast<std::int32_t>(code));
    world().GetSystem<engine::Input>().SetBindings(bindings_);
    return true;
}

// Writes the default code of every slot over the stored one instead of removing files. From then
// on Load finds a stored value for these slots, even where it equals the default.
void SettingsManager::ResetBindings() {
    bindings_ = engine::InputBindings::Defaults();
    for (const engine::InputBindings::Action& action : bindings_.actions())
        for (engine::InputDevice device : {engine::InputDevice::Key, engine::InputDevice::PadButton})
            for (int slot = 0; slot < engine::InputBindings::kSlots; ++slot)
                Save(BindingKey(action.name, device, slot),
                     static_cast<std::int32_t>(bindings_.Code(action.name, device, slot)));
    world().GetSystem<engine::Input>().SetBindings(bindings_);
}

void SettingsManager::AddReportSection() {
    // The callback holds a handle, not a bare pointer, because the report may ask for the section
    // after this component is gone; it then gets a null JSON value.
    world().GetSystem<engine::RunReport>().AddSection(kReportSection, [self = engine::Handle<SettingsManager>(this)] {
        nlohmann::json j;
        const SettingsManager* s = self.get();
        if (!s) return j;
        j["musicVolume"] = s->musicVolume;
        j["sfxVolume"] = s->sfxVolume;
        j["fullscreen"] = s->fullscreen;
        j["windowScale"] = s->windowScale;
        nlohmann::json bindings = nlohmann::json::object();
        for (const engine::InputBindings::Action& a : s->bindings_.actions()) {
            nlohmann::json keys = nlohmann::json::array(), pad = nlohmann::json::array();
            for (int slot = 0; slot < engine::InputBindings::kSlots; ++slot) {
                // Codes are turned into names, so the report can be read without a table of key
                // codes.
                keys.push_back(engine::InputBindings::KeyName(a.keys[slot]));
                pad.push_back(engine::InputBindings::PadButtonName(a.pad[slot]));
            }
            bindings[a.name] = {{"keys", keys}, {"pad", pad}};
        }
        j["bindings"] = bindings;
        return j;
    });
}

// The bindings are not among these fields: they come from the defaults and the stored
// configuration in Load.
void SettingsManager::Fields(engine::FieldVisitor& f) {
    f("musicVolume", musicVolume);
    f("sfxVolume", sfxVolume);
    f("fullscreen", fullscreen);
    f("windowScale", windowScale);
}
