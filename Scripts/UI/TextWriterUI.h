#pragma once
// Types a text into a UI label one character every 0.03 s, with a tick of
// sound on every second character.
#include <string>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Text;
}

class TextWriterUI : public engine::Component {
public:
    static constexpr float kCharacterDelay = 0.03f;

    engine::Handle<engine::Text> textUI;  // when unset, the text on this object
    engine::AudioClipRef writeTextSfx;

    void ClearText();
    void WriteText(const std::string& text);
    // Callers that must wait for the typing run this to its end.
    engine::Routine _WriteText(std::string text);

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Text* Label();
};
