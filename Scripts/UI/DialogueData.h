#pragma once
// One line of the speech bubble: its term, how long it stays once typed.
#include <string>

#include "Engine/Serialization/Fields.h"

struct DialogueData {
    std::string dialogueId;
    float duration = 1;  // seconds the finished line stays
    bool said = false;

    bool Said() const { return said; }
    void PutAsSaid() { said = true; }
    void Restart() { said = false; }

    void Fields(engine::FieldVisitor& f) {
        f("dialogueId", dialogueId);
        f("duration", duration);
        f("said", said);
    }
};
