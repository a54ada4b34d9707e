#pragma once
// The kinds of dialog box: a question, an alert, or a bare status message.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class DialogType : int { YesNo = 0, Alert = 1, SimpleMessage = 2 };

namespace engine {
template <>
struct EnumNames<DialogType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "YesNo"}, {1, "Alert"}, {2, "SimpleMessage"}};
};
}  // namespace engine
