#pragma once
// A rising number (score items): floats up along its own axes and goes after a while.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace engine {
class Text;
}

class FloatingTextController : public engine::Component {
public:
    float speed = 10;        // units per second
    float destroyDelay = 2;  // seconds
    engine::Handle<engine::Text> floatingText;

    void UpdateText(const std::string& text);

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
