#pragma once
// The older HUD with a row of hearts and a seven-digit gold counter. Nothing in
// the game drives it; it stays usable as a persistent singleton copied from "UI/HUD".
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace engine {
class Text;
}
class HealthPart;

class HUDController : public engine::Component {
public:
    engine::Handle<engine::Text> goldText;
    std::vector<engine::Handle<HealthPart>> hearts;

    static engine::Handle<HUDController> _instace;
    static HUDController* instance();  // "UI/HUD"

    // Heart i (from 0) is full while i < health.
    void UpdateHealth(int health);
    // "0000042" for 42: padded with zeros to seven characters.
    void UpdateGold(int gold);
    static std::string FormatGold(int gold);

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
