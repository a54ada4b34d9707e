#pragma once
// DEVELOPER ONLY. A trigger at the far end of the last bundled floor that
// stands in for beating the final boss: when the hero walks into it during
// play, the game is won and the win screen shows, so the whole road back to
// the menu can be played end to end. Remove it once the final boss exists.
#include "Engine/Core/Component.h"

class DebugWinTrigger : public engine::Component {
public:
    bool won = false;  // the win is given once; later entries do nothing

    void OnTriggerEnter2D(const engine::Collision2D& other) override;
    void Fields(engine::FieldVisitor& f) override;
};
