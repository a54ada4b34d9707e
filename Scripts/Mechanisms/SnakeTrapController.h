#pragma once
// A snake that strikes with its melee hit box every `delay` seconds while it is on screen.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

class CombatMeeleGameObject;
class LayerChecker;

class SnakeTrapController : public engine::Component, public InvisibleReport {
public:
    engine::Handle<LayerChecker> trapVision;  // kept for the editor; the strikes go by sight alone
    engine::Handle<CombatMeeleGameObject> combatObject;
    float delay = 4;
    bool activeTrap = false;
    bool attack = false;  // a strike is in progress

    void OnVisible() override;
    void OnInvisible() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Strike();
    engine::RoutineHandle strike_;
};
