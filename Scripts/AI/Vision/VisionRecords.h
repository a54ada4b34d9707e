#pragma once
// The stored sight settings the vision components read: a vision range with its
// axis rule, a trigger segment, and a collection of segments. Level data, kept
// inline in the component that uses them. The colours only tint debug drawing.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Vision/TriggerType.h"

struct EnemyVisionTrigger {
    float triggerRange = 3;
    engine::Color rayColor{0, 1, 0, 1};
    TriggerType triggerType = TriggerType::Attack;
    TriggerEvent triggerEvent;
    bool isTouching = false;
    void Fields(engine::FieldVisitor& f) {
        f("triggerRange", triggerRange);
        f("rayColor", rayColor);
        f("triggerType", triggerType);
        f("isTouching", isTouching);
    }
};

struct EnemyVisionObject {
    bool onlyX = false;
    bool onlyY = false;
    float visionRange = 12;
    engine::Color rayColor{0, 1, 0, 1};
    void Fields(engine::FieldVisitor& f) {
        f("onlyX", onlyX);
        f("onlyY", onlyY);
        f("visionRange", visionRange);
        f("rayColor", rayColor);
    }
};

struct EnemyFieldVisionTrigger {
    std::string name;
    float triggerRange = 12;
    engine::Color rayColor{0, 1, 0, 1};
    bool isTouching = false;
    void Fields(engine::FieldVisitor& f) {
        f("name", name);
        f("triggerRange", triggerRange);
        f("rayColor", rayColor);
        f("isTouching", isTouching);
    }
};

class EnemyFieldVisionTriggerCollection {
public:
    std::vector<EnemyFieldVisionTrigger> triggers;

    std::vector<EnemyFieldVisionTrigger>& GetTriggers() { return triggers; }
    std::vector<EnemyFieldVisionTrigger>& GetEnemyFieldVisionTriggers() { return triggers; }
    void AddFieldVisionTrigger(const EnemyFieldVisionTrigger& trigger) { triggers.push_back(trigger); }
    // A fresh segment named "Trgger", logged with the new count.
    void AddFieldVisionTrigger();
    // Removes the first segment of that name.
    void RemoveTrigger(const std::string& triggerName);
    void Fields(engine::FieldVisitor& f) { f("triggers", triggers); }
};
