#pragma once
// Adverts: interstitials between scenes and rewarded videos. What we ship shows
// a full-screen card for a while on the world clock (the UI draws it from
// showing()); a provider's network calls would sit behind the same calls.
// One per world: world.GetSystem<Adverts>().
#include <functional>
#include <vector>

#include "Engine/Core/World.h"

namespace engine {

class Adverts final : public System {
public:
    enum class Kind { None, Interstitial, RewardedVideo };
    enum class Result { Finished, Skipped, Failed };
    using RewardHandler = std::function<void(Result)>;

    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr float kRewardedVideoSeconds = 5.0f;

    explicit Adverts(World& world);

    // Nothing shows before this (a rewarded video fails).
    void Initialize();
    bool initialized() const { return initialized_; }
    // Disabled (the runner's --no-ads): no card ever shows; rewarded videos fail.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void SetDurations(float interstitialSeconds, float rewardedVideoSeconds);

    // Shows the card unless disabled, not initialised or an advert is already up; true when it shows.
    bool ShowInterstitial();
    // The handler is called exactly once, on the frame loop, never inside this call:
    // Finished after the video, Skipped when skipped, Failed when it cannot show.
    void ShowRewardedVideo(RewardHandler handler);
    // Ends the advert on screen now (a rewarded video then reports Skipped).
    void Skip();

    Kind showing() const { return showing_; }
    // Seconds until the advert on screen ends; 0 when none.
    double remaining() const;

    void Animate(World& world, float dt) override;  // ends adverts and calls handlers

private:
    void Deliver(RewardHandler handler, Result result);
    void End();

    World& world_;
    bool initialized_ = false;
    bool enabled_ = true;
    float interstitialSeconds_ = kInterstitialSeconds;
    float rewardedSeconds_ = kRewardedVideoSeconds;
    Kind showing_ = Kind::None;
    double endsAt_ = 0;
    RewardHandler reward_;  // the video on screen's handler
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
