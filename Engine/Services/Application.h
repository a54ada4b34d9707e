#pragma once
// Facts about the running application: where persistent data lives, the
// system language, the platform, and a quit request the runner honours.
// One per world: world.GetSystem<Application>().
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/World.h"

namespace engine {

enum class Platform { PC, Android };

class Application final : public System {
public:
    // Reads the environment (through `getenv`, replaceable for tests).
    using EnvReader = std::function<const char*(const char*)>;
    explicit Application(World& world);
    Application(World& world, EnvReader getenv);

    // The persistent-data directory, created on first use (an error is logged when it cannot be).
    const std::string& persistentDataPath();
    // Overrides the default (an empty path restores it); created on next use.
    void SetPersistentDataPath(std::string path);

    // A language name such as "English" or "Spanish".
    const std::string& systemLanguage() const { return language_; }
    void SetSystemLanguage(std::string language) { language_ = std::move(language); }

    Platform platform() const { return platform_; }
    void SetPlatform(Platform platform) { platform_ = platform; }
    static const char* PlatformName(Platform platform);

    // Whether the game's window has the player's attention. The windowed runner reports the
    // window's focus (and a phone's trip to the background); a headless run keeps it.
    bool focused() const { return focused_; }
    void SetFocused(bool focused) {
        if (focused_ && !focused) ++focusLosses_;
        focused_ = focused;
    }
    // Times the focus has been lost so far: a watcher compares it with the count it saw.
    int focusLosses() const { return focusLosses_; }

    // Asks the runner to stop after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Something went wrong that play survives but a run nobody watches must not pass for a good
    // one (a save that could not be written): a headless run then exits with a failure.
    void ReportRunFailure(std::string what) { runFailures_.push_back(std::move(what)); }
    const std::vector<std::string>& runFailures() const { return runFailures_; }

    // $XDG_DATA_HOME/floorbound, else $HOME/.local/share/floorbound, else ./floorbound-data.
    static std::string DefaultDataPath(const EnvReader& getenv);
    // The first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set, as a language name.
    static std::string LanguageFromEnvironment(const EnvReader& getenv);
    // "es_ES.UTF-8" -> "Spanish", "en" -> "English"; anything unknown -> "English".
    static std::string LanguageFromLocale(std::string_view locale);

private:
    EnvReader getenv_;
    std::string dataPath_;
    bool dataPathReady_ = false;
    std::string language_;
    Platform platform_ = Platform::PC;
    bool quitRequested_ = false;
    bool focused_ = true;
    int focusLosses_ = 0;
    std::vector<std::string> runFailures_;
};

}  // namespace engine
