#pragma once
// One cell of a HUD bar (a heart of the health bar, a pip of the power-up bar):
// its image shows one sprite while full and another while empty.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/SpriteRef.h"

namespace engine {
class Image;
}

class BarFragment : public engine::Component {
public:
    engine::Handle<engine::Image> healthImage;  // when unset, the image on this object
    engine::SpriteRef hasBar;                   // shown while full
    engine::SpriteRef hasNotBar;                // shown while empty

    void PutBar();
    void RemoveBar();
    // What the last PutBar / RemoveBar asked for; a fragment starts full.
    bool isFull() const { return full_; }

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Show(const engine::SpriteRef& sprite);
    bool full_ = true;
};
