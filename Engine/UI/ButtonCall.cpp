/*
 * Carries out one onClick entry: finds the target object, turns the argument text into a typed
 * value and sends it by method name through the registry. A missing target, an empty method or a
 * method nobody takes is logged and ends the call with false. A bad argument is logged too, but
 * the call still goes ahead.
 */
#include "Engine/UI/ButtonCall.h"

#include <charconv>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace engine {

namespace {
const char* TypeName(ButtonArgumentType t) {
    for (auto [value, name] : EnumNames<ButtonArgumentType>::values)
        if (value == static_cast<int>(t)) return name;
    return "?";
}
}  // namespace

// Sets out on every path, also when it returns false, so Invoke has a value to send either way.
bool ButtonCall::ParseArgument(MethodArgument& out) const {
    const char* first = argument.data();
    const char* last = first + argument.size();
    switch (argumentType) {
        case ButtonArgumentType::None:
            out = std::monostate{};
            return true;
        case ButtonArgumentType::String:
            out = argument;
            return true;
        case ButtonArgumentType::Float: {
            // from_chars reads the same whatever the device's language.
            float v = 0;
            auto [end, ec] = std::from_chars(first, last, v);
            out = ec == std::errc{} ? v : 0.0f;
            return ec == std::errc{} && end == last;
        }
        case ButtonArgumentType::Int: {
            int v = 0;
            auto [end, ec] = std::from_chars(first, last, v);
            // Empty text, a leading plus sign as in "+5", or a number too large for int fails and
            // gives 0.
            out = ec == std::errc{} ? v : 0;
            return ec == std::errc{} && end == last;
        }
        case ButtonArgumentType::Bool:
            // The match is exact: "True" gives false as its value and is reported as malformed,
            // while "0" gives false and is accepted.
            out = argument == "true" || argument == "1";
            return argument == "true" || argument == "false" || argument == "1" || argument == "0";
    }
    out = std::monostate{};
    return false;
}

bool ButtonCall::Invoke(World& world, const std::string& where) const {
    const std::string prefix = "'" + where + "' onClick '" + method + "': ";
    Object* o = target.get();
    // The path is a fallback: when both are set and target still resolves, targetPath is not
    // looked up.
    if (!o && !targetPath.empty()) o = world.Find(targetPath);
    if (!o) {
        Log::Error(prefix + (targetPath.empty() ? "no target object" : "no object at '" + targetPath + "'"));
        return false;
    }
    if (method.empty()) {
        Log::Error(prefix + "no operation named");
        return false;
    }
    MethodArgument arg;
    if (!ParseArgument(arg))
        Log::Error(prefix + "argument '" + argument + "' is not a " + TypeName(argumentType) + "; passing the default");
    if (MethodRegistry::instance().Send(*o, method, arg) == 0) {
        Log::Error(prefix + "no component of '" + o->path() + "' takes it");
        return false;
    }
    return true;
}

}  // namespace engine
