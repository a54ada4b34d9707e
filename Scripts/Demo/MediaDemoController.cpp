/*
 * Polls the input every frame and drives whichever linked demo pieces are set, counting what it
 * triggers. Awake creates the touch layer and registers a "media" section with the run report,
 * whose callback reads the counters and the animation state when it runs. Footstep and
 * ButtonClicked are registered by name, so changing those strings breaks any data that calls them.
 */
#include "Scripts/Demo/MediaDemoController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/RunReport.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TouchControls.h"
#include "Scripts/Demo/GroundMarks.h"

ENGINE_REGISTER_COMPONENT(Demo::MediaDemoController, "Demo.MediaDemoController")
ENGINE_REGISTER_METHOD(Demo::MediaDemoController, "Footstep", &Demo::MediaDemoController::Footstep)
ENGINE_REGISTER_METHOD(Demo::MediaDemoController, "ButtonClicked", &Demo::MediaDemoController::ButtonClicked)

namespace Demo {

using namespace engine;

void MediaDemoController::Fields(FieldVisitor& f) {
    f("figure", figure);
    f("flashing", flashing);
    f("background", background);
    f("burst", burst);
    f("sound", sound);
    f("label", label);
    f("runSpeed", runSpeed);
    f("scrollSpeed", scrollSpeed);
}

void MediaDemoController::Awake() {
    touch_ = TouchControls::Create(world(), false, "DemoTouchControls");
    Handle<MediaDemoController> self(this);
    // The callback may run after this component is destroyed, hence the captured handle; in that
    // case the result is a JSON null, because j has not been given any key yet.
    world().GetSystem<RunReport>().AddSection("media", [self] {
        nlohmann::json j;
        if (!self) return j;
        j["footsteps"] = self->footsteps;
        j["clicks"] = self->clicks;
        j["bursts"] = self->bursts;
        j["sounds"] = self->sounds;
        j["touchShown"] = self->touchShown();
        j["state"] = self->state_;
        if (self->figure) j["figureX"] = self->figure->transform().position().x;
        if (self->burst)
            if (auto* marks = self->burst->GetComponent<GroundMarks>()) j["marks"] = marks->marksMade;
        return j;
    });
}

bool MediaDemoController::touchShown() const { return touch_ && touch_->shown(); }

void MediaDemoController::ButtonClicked() {
    // Counted even when no label is linked, since the report shows the number too.
    ++clicks;
    if (label) label->SetText("Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
}

void MediaDemoController::Update() {
    Input& input = world().GetSystem<Input>();
    const float dt = world().time().deltaTime;
    const float t = static_cast<float>(world().time().time);

    if (figure) {
        float h = input.GetAxis("Horizontal");
        Transform& tr = figure->transform();
        // Rotation is written only past the 0.1 dead zone, so a figure that stops keeps facing the
        // way it last ran. The same threshold picks the clip below, which keeps movement and
        // animation in step.
        if (std::fabs(h) > 0.1f) {
            tr.Translate({h * runSpeed * dt, 0, 0});
            tr.SetEulerAngles({0, h < 0 ? 180.0f : 0.0f, 0});
        }
        state_ = std::fabs(h) > 0.1f ? "Run" : "Idle";
        if (Animator* a = figure->GetComponent<Animator>()) a->Play(state_);  // no restart while it plays
    }
    // The sine runs from -1 to 1, so the amount stays between 0 and 1; with t * 4 a full flash
    // takes about 1.57 seconds.
    if (flashing) flashing->SetFloat("_FlashAmount", 0.5f + 0.5f * std::sin(t * 4));
    // Computed from total time rather than summed per frame: at a scrollSpeed of 0.05 the offset
    // after 10 seconds is 0.5.
    if (background) background->SetTextureOffset("_MainTex", {t * scrollSpeed, 0});
    if (burst && input.GetButtonDown("Attack")) {
        burst->Emit(24);
        // Counts bursts, not particles: 24 emitted particles add 1.
        ++bursts;
    }
    if (sound && input.GetButtonDown("Jump")) {
        sound->Play();
        ++sounds;
    }
    if (touch_ && input.GetButtonDown("PowerUp")) {
        if (touch_->shown()) touch_->Hide();
        else touch_->Show();
    }
}

}  // namespace Demo
