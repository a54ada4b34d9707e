/*
 * Turns a command line into one read, write or slot listing over the save files and answers with
 * an exit code. RunSaveTool picks the handler by the first argument and passes the whole list on,
 * so in each handler args[0] is the command itself and the operands start at 1. Results go to
 * `out` and complaints to `err`, both supplied by the caller. Single files go through SaveStore's
 * static ReadFile and WriteFile, while a listing needs a store built on the data directory.
 */
#include "Scripts/Persistence/SaveTool.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "Engine/Services/Application.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SlotListing.h"

namespace {

constexpr const char* kUsage =
    "usage: floorbound-save read FILE\n"
    "       floorbound-save write FILE int|float|bool|scene VALUE\n"
    "       floorbound-save show [--data-dir DIR] SLOT\n";

// Hands back the exit code as well as printing, so a handler can reject its arguments with a
// single return.
int Usage(std::ostream& err, const std::string& why) {
    err << "floorbound-save: " << why << "\n" << kUsage;
    return 2;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars succeeds on a valid prefix, so `ptr == end` is what rejects "12abc". A number too
    // large for T, such as 3000000000 for a 32-bit int, comes back in `ec`.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// `kind` decides the stored type, not the look of the text: "9" becomes an int under int and a
// float under float. `why` is filled only when nothing is returned.
std::optional<SaveValue> ParseValue(const std::string& kind, const std::string& text, std::string& why) {
    if (kind == "int") {
        std::int32_t i = 0;
        if (ParseNumber(text, i)) return i;
        why = "\"" + text + "\" is not a 32-bit whole number";
    } else if (kind == "float") {
        float f = 0;
        if (ParseNumber(text, f)) return f;
        why = "\"" + text + "\" is not a number";
    } else if (kind == "bool") {
        if (text == "true") return true;
        if (text == "false") return false;
        why = "\"" + text + "\" is not true or false";
    } else if (kind == "scene") {
        if (std::optional<SceneId> scene = ParseSceneId(text)) return *scene;
        std::int32_t n = 0;
        // The cast is reached only for a catalogued number, since the enum itself would accept any
        // int.
        if (ParseNumber(text, n) && IsCatalogued(n)) return static_cast<SceneId>(n);
        why = "\"" + text + "\" is not a scene (MainScreen, Floor1 ... Floor243)";
    } else {
        why = "the type \"" + kind + "\" is not int, float, bool or scene";
    }
    return std::nullopt;
}

int Read(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return Usage(err, "read takes one file");
    std::string error;
    std::optional<SaveValue> value = SaveStore::ReadFile(args[1], error);
    if (!value) {
        err << "floorbound-save: cannot read " << args[1] << ": " << error << "\n";
        return 1;
    }
    out << SaveValueKind(*value) << " " << SaveValueText(*value) << "\n";
    return 0;
}

int Write(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 4) return Usage(err, "write takes a file, a type and a value");
    std::string why;
    std::optional<SaveValue> value = ParseValue(args[2], args[3], why);
    // A value that does not parse counts as bad usage (2, not 1), and the file has not been
    // touched yet.
    if (!value) return Usage(err, why);
    std::string error;
    if (!SaveStore::WriteFile(args[1], *value, error)) {
        err << "floorbound-save: cannot write " << args[1] << ": " << error << "\n";
        return 1;
    }
    out << "wrote " << SaveValueKind(*value) << " " << SaveValueText(*value) << " to " << args[1] << "\n";
    return 0;
}

// "0".."2" stand for the slots; any other name is the directory's own.
std::string SlotDirectory(const std::string& name) {
    if (name == "0" || name == "1" || name == "2") return "Slot" + name;
    return name;
}

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> dataDir;
    std::optional<std::string> slot;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) return Usage(err, "--data-dir needs a directory");
            // Steps over the directory so that the next round does not take it for the slot. The
            // option may stand before or after the slot, and the last one given wins.
            dataDir = args[++i];
        } else if (!slot) {
            slot = args[i];
        } else {
            return Usage(err, "show takes one slot");
        }
    }
    if (!slot) return Usage(err, "show needs a slot (Slot0, Slot1, Slot2, FF ...)");
    const std::string dir = SlotDirectory(*slot);
    // The name becomes part of a path, so it is checked before a store is built on it.
    if (!SaveStore::IsSafeName(dir)) return Usage(err, "\"" + *slot + "\" is not a slot name");
    if (!dataDir) dataDir = engine::Application::DefaultDataPath([](const char* name) { return std::getenv(name); });
    const SaveStore store(*dataDir);
    out << "slot " << dir << " in " << *dataDir << (store.DirectoryExists(dir) ? "" : " (no game: every value is the default)")
        << "\n";
    bool unreadable = false;
    for (const SlotEntry& entry : ListSlot(store, dir)) {
        out << "  " << FormatSlotEntry(entry) << "\n";
        // One bad file does not end the listing; it only turns the final exit code into 1.
        unreadable = unreadable || !entry.error.empty();
    }
    if (unreadable) {
        err << "floorbound-save: some files of " << dir << " cannot be read\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command");
    const std::string& command = args[0];
    if (command == "read") return Read(args, out, err);
    if (command == "write") return Write(args, out, err);
    if (command == "show") return Show(args, out, err);
    // Help that was asked for goes to `out` with code 0, unlike the same text printed by Usage.
    if (command == "-h" || command == "--help" || command == "help") {
        out << kUsage;
        return 0;
    }
    return Usage(err, "unknown command \"" + command + "\"");
}
