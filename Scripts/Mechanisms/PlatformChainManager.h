#pragma once
// The chain lift's looks: two scrolling chains and four gears, running only
// while the lift rises.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class TextureOffset;
class GameObjectRotation;

class PlatformChainManager : public engine::Component {
public:
    engine::Handle<TextureOffset> chainA;
    engine::Handle<TextureOffset> chainB;
    engine::Handle<GameObjectRotation> gearA;
    engine::Handle<GameObjectRotation> gearB;
    engine::Handle<GameObjectRotation> gearC;
    engine::Handle<GameObjectRotation> gearD;

    void Activate();
    void Desactivate();

    void Awake() override { Desactivate(); }
    void Fields(engine::FieldVisitor& f) override;

private:
    void Run(bool on);
};
