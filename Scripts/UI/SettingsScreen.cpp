/*
 * Lets the player change sound, window and control settings, with the values themselves held by
 * SettingsManager. A button method changes the manager through its setters, then Refresh writes
 * the labels again from what the manager holds. Rebinding spans several frames: StartRebind begins
 * an input capture, Update polls it for a press, a cancel or the timeout, and EndRebind puts the
 * screen back. While rebinding_ names a control, the other buttons change no setting and Close
 * does nothing. The static handle and closedFrame_ let other screens ask through BusyThisFrame
 * whether input belongs here.
 */
#include "Scripts/UI/SettingsScreen.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SettingsManager.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(SettingsScreen, "SettingsScreen")
ENGINE_REGISTER_METHOD(SettingsScreen, "MusicDown", &SettingsScreen::MusicDown)
ENGINE_REGISTER_METHOD(SettingsScreen, "MusicUp", &SettingsScreen::MusicUp)
ENGINE_REGISTER_METHOD(SettingsScreen, "SfxDown", &SettingsScreen::SfxDown)
ENGINE_REGISTER_METHOD(SettingsScreen, "SfxUp", &SettingsScreen::SfxUp)
ENGINE_REGISTER_METHOD(SettingsScreen, "FullscreenOff", &SettingsScreen::FullscreenOff)
ENGINE_REGISTER_METHOD(SettingsScreen, "FullscreenOn", &SettingsScreen::FullscreenOn)
ENGINE_REGISTER_METHOD(SettingsScreen, "WindowScaleDown", &SettingsScreen::WindowScaleDown)
ENGINE_REGISTER_METHOD(SettingsScreen, "WindowScaleUp", &SettingsScreen::WindowScaleUp)
ENGINE_REGISTER_METHOD(SettingsScreen, "RebindKey", &SettingsScreen::RebindKey)
ENGINE_REGISTER_METHOD(SettingsScreen, "RebindPad", &SettingsScreen::RebindPad)
ENGINE_REGISTER_METHOD(SettingsScreen, "ResetBindings", &SettingsScreen::ResetBindings)
ENGINE_REGISTER_METHOD(SettingsScreen, "Close", &SettingsScreen::Close)

engine::Handle<SettingsScreen> SettingsScreen::_instance;
// The largest 64-bit value stands for "not closed yet", since frame 0 could be a real frame; a
// running count won't reach it in practice.
std::uint64_t SettingsScreen::closedFrame_ = ~std::uint64_t{0};

SettingsScreen* SettingsScreen::ShowScreen() {
    if (SettingsScreen* open = _instance.get()) return open;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    return game::InstantiateSingletonTemplate<SettingsScreen>(*world, kTemplatePath);
}

// The handle answers while the screen exists, and the frame stamped by Close answers for the rest
// of that frame once the handle reads null. Without a current world, only the handle counts.
bool SettingsScreen::BusyThisFrame() {
    if (_instance.get()) return true;
    const engine::World* world = engine::World::current();
    return world && closedFrame_ == world->time().frameCount;
}

std::string SettingsScreen::VolumeText(float volume) {
    // Rounds to the nearest percent, where a plain cast would cut down: 0.796 becomes 79.6 and
    // shows as "80%", not "79%".
    return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

void SettingsScreen::Awake() {
    // A second copy removes itself before it touches the focus or _instance, and OnDestroy ignores
    // it because it never became the instance.
    if (SettingsScreen* other = _instance.get(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    openedFrame_ = world().time().frameCount;
    // Opened from the pause screen it must go on while the game holds.
    engine::Object* root = &gameObject();
    while (root->parent()) root = root->parent();
    root->SetPauseMode(engine::PauseMode::RunsWhilePaused);
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera()) canvas->SetWorldCamera(engine::Camera::main(world()));
    // The template's own hint is kept because ShowHint overwrites it during a rebind and EndRebind
    // has to bring it back.
    if (engine::Text* hint = hintText.get()) defaultHint_ = hint->text();

    auto& ui = world().GetSystem<engine::UISystem>();
    // Must be read before SetFocus below, or the screen would remember its own button and Close
    // would hand the focus to that.
    returnFocus_ = ui.focused();
    if (engine::Object* first = firstButton.get())
        if (engine::Button* button = first->GetComponent<engine::Button>()) ui.SetFocus(button);
    SettingsManager::instance();  // made now if no floor or menu made it yet
    // Refresh reads the manager's _instance without creating one, so it has to come after the call
    // above; otherwise it would return early and leave the template's texts.
    Refresh();
}

// A screen removed in the middle of a rebind, without passing through Close, must end the capture
// it began, as its Update will no longer be there to take the press.
void SettingsScreen::OnDestroy() {
    if (_instance.get() != this) return;
    if (!rebinding_.empty())
        if (engine::Input* input = world().FindSystem<engine::Input>()) input->CancelCapture();
}

// Rewrites every label from the manager, so a button shows the value the setter kept, even if that
// differs from the one asked for. Labels the template lacks are skipped, and without bindingRows
// only the four settings above are written.
void SettingsScreen::Refresh() {
    const SettingsManager* settings = SettingsManager::_instance.get();
    if (!settings) return;
    auto show = [](const engine::Handle<engine::Text>& label, const std::string& text) {
        if (engine::Text* t = label.get()) t->SetText(text);
    };
    show(musicText, VolumeText(settings->musicVolume));
    show(sfxText, VolumeText(settings->sfxVolume));
    show(fullscreenText, settings->fullscreen ? "On" : "Off");
    show(windowScaleText, std::to_string(settings->windowScale) + "%");
    engine::Object* rows = bindingRows.get();
    if (!rows) return;
    for (const engine::InputBindings::Action& action : settings->bindings().actions()) {
        auto label = [&](const char* column) -> engine::Text* {
            // The row is found by the action's name: for an action A the key column is
            // "A/Keys/Label". Renaming a row object in the template therefore leaves its label
            // unfilled.
            engine::Transform* t = rows->transform().Find(action.name + "/" + column + "/Label");
            return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        };
        // Joins the filled slots with " / " and skips the empty ones; with no slot filled the
        // result is "-".
        auto names = [](const std::array<int, engine::InputBindings::kSlots>& codes, engine::InputDevice device) {
            std::string out;
            for (int code : codes) {
                if (code == engine::InputBindings::kNone) continue;
                if (!out.empty()) out += " / ";
                out += engine::InputBindings::Name({device, code});
            }
            return out.empty() ? std::string("-") : out;
        };
        // Only the column whose device matches device_ shows the prompt, so the same control's
        // other column keeps its current names.
        const bool waiting = rebinding_ == action.name;
        if (engine::Text* keys = label("Keys"))
            keys->SetText(waiting && device_ == engine::InputDevice::Key
                              ? "press a key"
                              : names(action.keys, engine::InputDevice::Key));
        if (engine::Text* pad = label("Pad"))
            pad->SetText(waiting && device_ == engine::InputDevice::PadButton
                             ? "press a button"
                             : names(action.pad, engine::InputDevice::PadButton));
    }
}

void SettingsScreen::ShowHint(const std::string& text) {
    if (engine::Text* hint = hintText.get()) hint->SetText(text);
}

void SettingsScreen::PlayClick() {
    if (!clickSfx) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clickSfx);
}

namespace {
// Returns null during a rebind, so the callers below skip their change but still click and
// refresh.
SettingsManager* Settings(const std::string& rebinding) {
    return rebinding.empty() ? SettingsManager::instance() : nullptr;  // a waiting binding comes first
}
}  // namespace

void SettingsScreen::MusicDown() {
    // The stepped value is passed on without a range check here; Refresh then shows whatever the
    // manager holds.
    if (SettingsManager* s = Settings(rebinding_)) s->SetMusicVolume(s->musicVolume - SettingsManager::kVolumeStep);
    PlayClick();
    Refresh();
}
void SettingsScreen::MusicUp() {
    if (SettingsManager* s = Settings(rebinding_)) s->SetMusicVolume(s->musicVolume + SettingsManager::kVolumeStep);
    PlayClick();
    Refresh();
}
void SettingsScreen::SfxDown() {
    if (SettingsManager* s = Settings(rebinding_)) s->SetSfxVolume(s->sfxVolume - SettingsManager::kVolumeStep);
    PlayClick();  // at the new volume, so the player hears it
    Refresh();
}
void SettingsScreen::SfxUp() {
    if (SettingsManager* s = Settings(rebinding_)) s->SetSfxVolume(s->sfxVolume + SettingsManager::kVolumeStep);
    PlayClick();
    Refresh();
}
void SettingsScreen::FullscreenOff() {
    if (SettingsManager* s = Settings(rebinding_)) s->SetFullscreen(false);
    PlayClick();
    Refresh();
}
void SettingsScreen::FullscreenOn() {
    if (SettingsManager* s = Settings(rebinding_)) s->SetFullscreen(true);
    PlayClick();
    Refresh();
}
void SettingsScreen::WindowScaleDown() {
    if (SettingsManager* s = Settings(rebinding_))
        s->SetWindowScale(s->windowScale - SettingsManager::kWindowScaleStep);
    PlayClick();
    Refresh();
}
void SettingsScreen::WindowScaleUp() {
    if (SettingsManager* s = Settings(rebinding_))
        s->SetWindowScale(s->windowScale + SettingsManager::kWindowScaleStep);
    PlayClick();
    Refresh();
}

void SettingsScreen::RebindKey(std::string action) { StartRebind(action, engine::InputDevice::Key); }
void SettingsScreen::RebindPad(std::string action) { StartRebind(action, engine::InputDevice::PadButton); }

// One rebind runs at a time, and later requests are dropped until it ends. The name is checked
// before any state changes, so an unknown action is logged and leaves the screen as it was.
void SettingsScreen::StartRebind(const std::string& action, engine::InputDevice device) {
    if (!rebinding_.empty()) return;
    if (!engine::InputBindings::IsAction(action)) {
        engine::Log::Error("'" + gameObject().path() + "' SettingsScreen: no control named '" + action + "'");
        return;
    }
    PlayClick();
    rebinding_ = action;
    device_ = device;
    // Unscaled time is used because the screen can be open over a paused game. Started at 12.0 s,
    // the wait runs out at 17.0 s.
    captureEndsAt_ = world().time().unscaledTime + kCaptureSeconds;
    world().GetSystem<engine::Input>().BeginCapture(device);
    ShowHint(device == engine::InputDevice::Key
                 ? "Press the new key for " + action + " (Escape keeps the old one)"
                 : "Press the new pad button for " + action + " (Escape keeps the old one)");
    // Comes after rebinding_ and device_ are set, since those two decide which label turns into
    // the prompt.
    Refresh();
}

// Clears rebinding_ first, because Refresh would otherwise write the prompt again. It doesn't stop
// the capture, so callers come here only once that is over.
void SettingsScreen::EndRebind() {
    rebinding_.clear();
    ShowHint(defaultHint_);
    Refresh();
}

void SettingsScreen::ResetBindings() {
    if (SettingsManager* s = Settings(rebinding_)) s->ResetBindings();
    PlayClick();
    Refresh();
}

void SettingsScreen::Close() {
    // During a rebind the screen stays open, so the wait is always settled by Update first.
    if (!rebinding_.empty()) return;
    // A second call after the removal was requested stops here, with no second click and no second
    // change of focus.
    if (gameObject().markedForRemoval()) return;
    PlayClick();
    closedFrame_ = world().time().frameCount;
    // If the button that had the focus is gone, the handle is null and the focus is left alone.
    if (engine::Button* back = returnFocus_.get()) world().GetSystem<engine::UISystem>().SetFocus(back);
    world().Destroy(&gameObject());
}

// A waiting rebind is handled first and returns before the Cancel check, so the Escape that gives
// up a binding doesn't also close the screen.
void SettingsScreen::Update() {
    engine::Input* input = world().FindSystem<engine::Input>();
    if (!input) return;
    if (!rebinding_.empty()) {
        // A press is looked for before the deadline, so one that arrives in the very frame the
        // time runs out still counts.
        if (const std::optional<engine::InputBinding> pressed = input->TakeCapture()) {
            if (SettingsManager* s = SettingsManager::instance())
                s->Rebind(rebinding_, pressed->device, 0, pressed->code);
            PlayClick();
            EndRebind();
        } else if (!input->capturing()) {
            EndRebind();  // Escape
        } else if (world().time().unscaledTime >= captureEndsAt_) {
            input->CancelCapture();
            // The result is dropped on purpose: a wait that timed out binds nothing.
            input->TakeCapture();
            EndRebind();
        }
        return;
    }
    // The press that opened the screen is not one for it.
    if (world().time().frameCount == openedFrame_) return;
    if (input->GetButtonDown("Cancel")) Close();
}

// Lists what the template supplies; running state such as rebinding_, returnFocus_ and
// captureEndsAt_ is left out and set while the screen is open.
void SettingsScreen::Fields(engine::FieldVisitor& f) {
    f("musicText", musicText);
    f("sfxText", sfxText);
    f("fullscreenText", fullscreenText);
    f("windowScaleText", windowScaleText);
    f("hintText", hintText);
    f("bindingRows", bindingRows);
    f("firstButton", firstButton);
    f("clickSfx", clickSfx);
}
