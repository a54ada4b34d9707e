#pragma once
// Named axes and buttons, polled once at the start of every frame (phase 1)
// from the input sources in the order they were added and merged: the larger
// axis value wins, a button is held when any source holds it. A button pressed
// this frame reads as down for the whole frame, whoever asks.
//
// Names the game uses: axes "Horizontal", "Vertical" and the touch pad's pair
// "DPad" (read with GetAxisPair); buttons "Jump", "Attack", "PowerUp",
// "Submit", "Cancel", "StoreButton", and the developer's "DebugExit" (F5). A
// name no source mentions reads as 0 / false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputFrame.h"
#include "Engine/Input/InputRecorder.h"
#include "Engine/Input/InputSource.h"

namespace engine {

class Input final : public System {
public:
    explicit Input(World& world);
    ~Input() override;

    void PollInput(World& world) override;

    float GetAxis(std::string_view name) const { return current_.Axis(name); }
    // A two-axis control such as "DPad": its axes are "NAME.x" and "NAME.y".
    Vec2 GetAxisPair(std::string_view name) const;
    bool GetButton(std::string_view name) const { return current_.Button(name); }
    bool GetButtonDown(std::string_view name) const { return current_.Button(name) && !previous_.Button(name); }
    bool GetButtonUp(std::string_view name) const { return !current_.Button(name) && previous_.Button(name); }

    // Sources are polled in the order added. The Input owns them.
    template <class S, class... Args>
    S& AddSource(Args&&... args) {
        auto source = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *source;
        sources_.push_back(std::move(source));
        return ref;
    }
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    bool RemoveSource(const InputSource& source);
    std::size_t sourceCount() const { return sources_.size(); }

    // Writes the merged input of every following frame to a script file.
    bool StartRecording(const std::string& path);
    void StopRecording();

    const InputFrame& current() const { return current_; }

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
    InputFrame current_, previous_, scratch_;
    InputRecorder recorder_;
};

// Axis names of a pair control.
std::string AxisPairX(std::string_view name);
std::string AxisPairY(std::string_view name);

}  // namespace engine
