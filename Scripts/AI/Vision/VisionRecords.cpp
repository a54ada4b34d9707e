/*
 * Adds default segments to a collection and removes them by name.
 */
#include "Scripts/AI/Vision/VisionRecords.h"

#include <algorithm>

#include "Engine/Core/Log.h"

void EnemyFieldVisionTriggerCollection::AddFieldVisionTrigger() {
    EnemyFieldVisionTrigger trigger;
    trigger.name = "Trgger";
    triggers.push_back(trigger);
    engine::Log::Info("ADDDED " + std::to_string(triggers.size()));
}

void EnemyFieldVisionTriggerCollection::RemoveTrigger(const std::string& triggerName) {
    auto it = std::find_if(triggers.begin(), triggers.end(),
                           [&](const EnemyFieldVisionTrigger& t) { return t.name == triggerName; });
    // An unknown name changes nothing. Segments added without arguments share one name, so
    // repeated removal takes the earliest first.
    if (it != triggers.end()) triggers.erase(it);
}
