#pragma once
// One save slot on the slot screen: its name, its summary (play time, deaths,
// floor) or "Empty", and the button that creates or loads the slot's game.
#include <optional>
#include <string>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Persistence/GameData.h"
#include "Scripts/Persistence/SlotId.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class SlotsScreen;

class SlotItemUI : public engine::Component {
public:
    SlotId slotId = SlotId::Slot0;
    engine::AudioClipRef clickSfx;  // not played
    engine::Handle<engine::Text> slotNameText;
    engine::Handle<engine::Text> gameInfoText;
    engine::Handle<engine::Button> selectButton;
    std::optional<GameData> gameData;  // none while the slot holds no game

    // "Time: MM:SS\n Deaths: N\nFloorK", from whole minutes and the seconds within the minute.
    static std::string Summary(const GameData& data);

    void PutInfoItem();
    void DisableSlot();
    void SelectItem();
    engine::Routine CreateGame();
    engine::Routine LoadGame();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    SlotsScreen* Screen() const;
};
