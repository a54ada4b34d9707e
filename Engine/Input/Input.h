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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputBindings.h"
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

    // The keys and pad buttons the keyboard-and-pad sources read, shared by menus and play.
    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(InputBindings bindings) { bindings_ = std::move(bindings); }

    // Rebinding: the next key (or pad button) pressed is captured instead of acting, and
    // TakeCapture hands it over once. Escape ends a capture with nothing.
    void BeginCapture(InputDevice device);
    void CancelCapture();
    bool capturing() const { return capturing_.has_value(); }
    std::optional<InputDevice> captureDevice() const { return capturing_; }
    // Called by the sources while capturing: the press (or, with nothing, the cancel) ends the capture.
    void OfferCapture(std::optional<InputBinding> pressed);
    std::optional<InputBinding> TakeCapture();
    // The last capture ended without a binding (cancelled) since TakeCapture was last called.
    bool captureCancelled() const { return cancelled_; }

    // Writes the merged input of every following frame to a script file.
    bool StartRecording(const std::string& path);
    void StopRecording();

    const InputFrame& current() const { return current_; }

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
    InputFrame current_, previous_, scratch_;
    InputRecorder recorder_;
    InputBindings bindings_ = InputBindings::Defaults();
    std::optional<InputDevice> capturing_;
    std::optional<InputBinding> captured_;
    bool cancelled_ = false;
};

// Axis names of a pair control.
std::string AxisPairX(std::string_view name);
std::string AxisPairY(std::string_view name);

}  // namespace engine
