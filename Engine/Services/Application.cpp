/*
 * Works out where persistent data lives and which language to use from environment variables, read
 * through a replaceable reader. The constructor settles both as plain strings; the directory
 * itself is created later, when persistentDataPath is first asked for it. A setter can replace
 * either value afterwards.
 */
#include "Engine/Services/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

const char* SystemGetenv(const char* name) { return std::getenv(name); }

// A variable that exists but is empty counts as unset.
bool Set(const char* value) { return value && *value; }

}  // namespace

Application::Application(World& world) : Application(world, SystemGetenv) {}

Application::Application(World&, EnvReader getenv) : getenv_(std::move(getenv)) {
    dataPath_ = DefaultDataPath(getenv_);
    language_ = LanguageFromEnvironment(getenv_);
}

const std::string& Application::persistentDataPath() {
    if (!dataPathReady_) {
        std::error_code ec;
        std::filesystem::create_directories(dataPath_, ec);
        if (ec) Log::Error("application: cannot create the data directory " + dataPath_ + ": " + ec.message());
        else dataPathReady_ = true;  // a failure is retried (and logged) on the next use
    }
    // The path is returned even when the directory could not be made, so a caller's own file
    // access can still fail.
    return dataPath_;
}

void Application::SetPersistentDataPath(std::string path) {
    dataPath_ = path.empty() ? DefaultDataPath(getenv_) : std::move(path);
    dataPathReady_ = false;
}

const char* Application::PlatformName(Platform platform) {
    return platform == Platform::Android ? "Android" : "PC";
}

std::string Application::DefaultDataPath(const EnvReader& getenv) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = getenv("XDG_DATA_HOME"); Set(xdg) && xdg[0] == '/') return std::string(xdg) + "/floorbound";
    if (const char* home = getenv("HOME"); Set(home)) return std::string(home) + "/.local/share/floorbound";
    return "floorbound-data";
}

std::string Application::LanguageFromEnvironment(const EnvReader& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // The first set variable decides alone: LANGUAGE=xx with LANG=es_ES gives English, not
        // Spanish.
        if (!Set(value)) continue;
        std::string_view v(value);
        // "es:en" is cut to "es"; without a colon find gives npos and substr keeps the whole
        // value.
        return LanguageFromLocale(v.substr(0, v.find(':')));  // LANGUAGE is a preference list
    }
    return "English";
}

std::string Application::LanguageFromLocale(std::string_view locale) {
    static constexpr std::pair<const char*, const char*> kLanguages[] = {
        {"en", "English"},  {"es", "Spanish"},  {"fr", "French"},   {"de", "German"},   {"it", "Italian"},
        {"pt", "Portuguese"}, {"ca", "Catalan"}, {"eu", "Basque"},  {"gl", "Galician"}, {"nl", "Dutch"},
        {"ru", "Russian"},  {"pl", "Polish"},   {"tr", "Turkish"},  {"sv", "Swedish"},  {"ja", "Japanese"},
        {"ko", "Korean"},   {"zh", "Chinese"},  {"ar", "Arabic"},
    };
    std::string code;
    for (char c : locale) {
        // The cast matters: isalpha is undefined for a negative char.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;  // stops at _ . @ -
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The whole code has to match: "spa" is not "es", and "C" becomes "c"; both fall back to
    // English.
    for (const auto& [prefix, language] : kLanguages)
        if (code == prefix) return language;
    return "English";
}

}  // namespace engine
