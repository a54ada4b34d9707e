#pragma once
// One entry of a button's onClick list, authored in documents:
//   { "target": "Menu", "method": "StartGame", "argumentType": "Int", "argument": "3" }
// `target` names an object of the document; `targetPath` names an object by
// its path in the world instead (a persistent manager), found at click time.
// The operation is called through MethodRegistry on every component of the
// target that has it.
#include <string>

#include "Engine/Core/Handle.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

enum class ButtonArgumentType { None = 0, String = 1, Float = 2, Int = 3, Bool = 4 };

template <>
struct EnumNames<ButtonArgumentType> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "None"}, {1, "String"}, {2, "Float"}, {3, "Int"}, {4, "Bool"}};
};

struct ButtonCall {
    Handle<Object> target;
    std::string targetPath;
    std::string method;
    ButtonArgumentType argumentType = ButtonArgumentType::None;
    std::string argument;

    // The argument in its type; a malformed number reads as 0 and is logged by Invoke.
    bool ParseArgument(MethodArgument& out) const;
    // Calls the operation; errors (no target, nobody takes it, a bad argument) are logged naming `where`.
    bool Invoke(World& world, const std::string& where) const;

    void Fields(FieldVisitor& f) {
        f("target", target);
        f("targetPath", targetPath);
        f("method", method);
        f("argumentType", argumentType);
        f("argument", argument);
    }
};

}  // namespace engine
