#pragma once
// The one background that lives on through every scene. The copy a later
// scene brings removes itself at creation.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class Background : public engine::Component {
public:
    engine::Handle<Background> currentMusic;  // not used in play

    static engine::Handle<Background> _instance;
    // The known background, else the first in the loaded scenes, else a copy of
    // "Game/Background" at the origin; it survives scene loads.
    static Background* instance();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
