/*
 * Runs a summoning sequence as a routine: Attack marks the weapon as shooting, Summoning walks the
 * points and StopShooting ends it. Meanwhile Update keeps the summoner turned the way its holder
 * faces.
 */
#include "Scripts/CombatSystem2D/SpellSummonController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/SummonObjectController.h"
#include "Scripts/CombatSystem2D/SummonPoints.h"

ENGINE_REGISTER_COMPONENT(SpellSummonController, "SpellSummonController")

void SpellSummonController::Attack() {
    if (isShooting) return;
    BeginShoot();
    StartRoutine(Summoning());
}

engine::Routine SpellSummonController::Summoning() {
    // The positions are taken once, so points that move later do not affect a running sequence.
    // Without summonPoints the list is empty and the sequence ends at once.
    const std::vector<engine::Vec2> points = summonPoints ? summonPoints->GetPoints() : std::vector<engine::Vec2>{};
    for (const engine::Vec2 point : points) {
        SummonObject(point);
        // With 3 points and a shootRate of 0.5, objects appear at 0, 0.5 and 1, and StopShooting
        // comes at 1.5.
        co_await engine::Wait(shootRate);
    }
    StopShooting();
}

void SpellSummonController::SummonObject(engine::Vec2 position) {
    if (!summonObjectPrefab) return;
    engine::Object* copy = engine::Instantiate(*this, summonObjectPrefab, {position.x, position.y, 0});
    if (!copy) return;
    // Counts each copy made, even one without a SummonObjectController to set up.
    ++summoned_;
    if (auto* summon = copy->GetComponent<SummonObjectController>())
        summon->InitializeComponent(targetTags, targetLayerMask, damagePoints);
}

void SpellSummonController::Update() {
    if (const engine::Object* holder = weaponHolder.get())
        transform().SetEulerAngles({0, holder->transform().eulerAngles().y, 0});
}

void SpellSummonController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("summonPoints", summonPoints);
    f("summonObjectPrefab", summonObjectPrefab);
}
