#pragma once
// A background layer that drifts with the hero: each frame it moves by the
// change of the hero's position times factor, times speedCoefficient. With
// factor 1 it keeps its offset to the hero, with 0 it stands still.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class ParallaxController : public engine::Component {
public:
    float speed = 1;                    // not used in play
    engine::Vec3 initialPosition{};     // not used in play
    int parallaxType = 0;               // not used in play
    engine::Vec3 factor{};              // share of the hero's movement, x and y
    float offsetZ = 0;                  // lowers the layer's depth once, at its first tick
    float damp = 0.4f;                  // not used in play
    float speedCoefficient = 0;         // overall multiplier
    engine::Vec3 lastpos{};             // the hero's position times factor at the last tick
    engine::Vec3 vel{};                 // not used in play

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
