#pragma once
// The catalogue of dragons the store sells, and the keeper of the companion in
// play: it spawns the slot's current dragon beside the hero. A persistent
// singleton copied from "Store/DragonRepository".
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Store/DragonId.h"
#include "Scripts/Store/IStoreScreenReporter.h"

namespace engine {
class Object;
}
class DragonObject;

class DragonRepository : public engine::Component, public IStoreScreenReporter, public ISceneStateReporter {
public:
    DragonId currentDragonId = DragonId::None;
    std::vector<engine::Handle<DragonObject>> dragons;  // the catalogue, in authored order
    engine::Handle<engine::Object> currentDragonGameObject;
    bool dragonBorned = false;  // not consulted

    static engine::Handle<DragonRepository> _instance;
    static DragonRepository* instance();  // "Store/DragonRepository"

    // Cheapest first; dragons of equal price keep their catalogue order.
    std::vector<DragonObject*> GetDragons() const;
    DragonObject* GetDragon(DragonId id) const;
    void SaveCurrentDragon(const DragonObject& dragon);
    DragonObject* LoadCurrentDragon();
    // Spawns the slot's current dragon beside the hero, replacing another companion;
    // a slot without an owned current dragon keeps none in play.
    void BornDragon();

    void OnHideStore() override { BornDragon(); }
    void OnShowStore() override {}
    void OnBuy() override {}
    void OnLoadSceneStart() override {}
    // A menu takes the companion away, so the next game starts without one.
    void OnNewSceneLoaded() override;

    void Awake() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void RemoveCompanion();
    void AddReportSection();  // DragonReport.cpp
    void RemoveReportSection();
};
