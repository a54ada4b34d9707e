#pragma once
// An input source for tests: the buttons named in `pending` are held for the next
// frame only, which is a tap.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Input/InputFrame.h"
#include "Engine/Input/InputSource.h"

namespace testsupport {

class Taps final : public engine::InputSource {
public:
    std::vector<std::string> pending;
    void Poll(std::uint64_t, engine::InputFrame& out) override {
        for (const std::string& button : pending) out.SetButton(button, true);
        pending.clear();
    }
};

}  // namespace testsupport
