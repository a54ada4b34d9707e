/*
 * Types text into a label by appending one character, then waiting, until the string is used up.
 * WriteText starts this and returns at once, while _WriteText can be awaited.
 */
#include "Scripts/UI/TextWriterUI.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Text.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(TextWriterUI, "TextWriterUI")

engine::Text* TextWriterUI::Label() {
    // Looked up on first use and then kept in textUI.
    if (!textUI) textUI = GetComponent<engine::Text>();
    return textUI.get();
}

void TextWriterUI::ClearText() {
    if (engine::Text* text = Label()) text->SetText("");
}

void TextWriterUI::WriteText(const std::string& text) { StartRoutine(_WriteText(text)); }

// Takes the text by value because the routine outlives the call that started it.
engine::Routine TextWriterUI::_WriteText(std::string text) {
    ClearText();
    int counter = 0;
    for (char c : text) {
        // Looked up afresh each character: the label may go with its object mid-text.
        if (engine::Text* label = Label()) label->SetText(label->text() + c);
        // Sounds on characters 2, 4, 6 and so on.
        if (++counter == 2) {
            counter = 0;
            if (writeTextSfx)
                if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(writeTextSfx);
        }
        co_await engine::Wait(kCharacterDelay);
    }
}

void TextWriterUI::Fields(engine::FieldVisitor& f) {
    f("textUI", textUI);
    f("writeTextSfx", writeTextSfx);
}
