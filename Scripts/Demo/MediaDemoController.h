#pragma once
// The media demo: a figure that runs and idles under the keyboard, a flashing
// sprite, a scrolling background, a particle burst, a sound, a button and the
// touch layer switched on and off.
//   arrows / A D   run            X / J   particle burst
//   Space / Z      sound          C / K   touch controls on / off
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleEmitter;
class SpriteRenderer;
class Text;
class TouchControls;
}  // namespace engine

namespace Demo {

class MediaDemoController : public engine::Component {
public:
    engine::Handle<engine::Object> figure;
    engine::Handle<engine::SpriteRenderer> flashing;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::ParticleEmitter> burst;
    engine::Handle<engine::AudioSource> sound;
    engine::Handle<engine::Text> label;
    float runSpeed = 3;
    float scrollSpeed = 0.05f;

    int footsteps = 0;
    int clicks = 0;
    int bursts = 0;
    int sounds = 0;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

    // Named operations: the run clip's event and the button's click.
    void Footstep() { ++footsteps; }
    void ButtonClicked();

    bool touchShown() const;

private:
    engine::Handle<engine::TouchControls> touch_;
    std::string state_ = "Idle";
};

}  // namespace Demo
