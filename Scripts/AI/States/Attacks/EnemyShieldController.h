#pragma once
// An enemy's shield: while the enemy's shield state runs (until it finishes),
// the shield's art is shown and direct hits do nothing; when it is down the
// enemy takes hits as its authored weak-point setting says.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"

class EnemyBehaviour;

class EnemyShieldController : public engine::Component {
public:
    engine::Handle<engine::Object> shield;  // the shield's art, optional
    bool shieldIsUp = false;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Handle<EnemyBehaviour> enemy_;
    bool authoredWeakPoints_ = false;
};
