#pragma once
// What is left where the hero died: lands on the ground, bleeds once, stays on
// its floor across reloads of that floor and goes when another floor is entered.
// Past 30 bodies the older ones are cleared away.
#include "Engine/Core/Component.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Game/SceneId.h"

class PlayerDeadBody : public engine::Component, public ISceneStateReporter {
public:
    static constexpr int kMaxBodies = 30;

    engine::TemplateRef damagePrefab;  // the blood-splat emitter spawned under the body
    int bodyCount = 0;                 // dead bodies in the scenes at this one's creation
    SceneId bodyScene = SceneId::MainScreen;
    bool onGround = false;
    bool componentRemoved = false;

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override;
    void Fields(engine::FieldVisitor& f) override;
};
