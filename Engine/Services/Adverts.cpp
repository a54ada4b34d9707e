/*
 * Runs one advert at a time against the world clock: a show call records its kind and end time,
 * and Animate ends it once the clock gets there. Reward answers go through a queue that Animate
 * empties, so a handler runs on the frame loop and not inside the call that settled it. Initialize
 * has to come before a show call, or nothing is put up.
 */
#include "Engine/Services/Adverts.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace engine {

namespace {
constexpr double kSlack = 1e-6;  // world times are sums of frame steps
}  // namespace

Adverts::Adverts(World& world) : world_(world) {}

void Adverts::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info(std::string("adverts: initialised") + (enabled_ ? "" : " (disabled)"));
}

void Adverts::SetDurations(float interstitialSeconds, float rewardedVideoSeconds) {
    interstitialSeconds_ = std::max(0.0f, interstitialSeconds);
    rewardedSeconds_ = std::max(0.0f, rewardedVideoSeconds);
}

bool Adverts::ShowInterstitial() {
    if (!enabled_ || !initialized_ || showing_ != Kind::None) return false;
    showing_ = Kind::Interstitial;
    endsAt_ = world_.time().time + interstitialSeconds_;
    return true;
}

void Adverts::ShowRewardedVideo(RewardHandler handler) {
    if (!enabled_ || !initialized_ || showing_ != Kind::None) {
        if (enabled_ && !initialized_) Log::Error("adverts: a rewarded video was asked for before Initialize");
        Deliver(std::move(handler), Result::Failed);
        return;
    }
    showing_ = Kind::RewardedVideo;
    endsAt_ = world_.time().time + rewardedSeconds_;
    reward_ = std::move(handler);
}

void Adverts::Skip() {
    // The handler has to be moved out first, since End empties reward_.
    if (showing_ == Kind::RewardedVideo) Deliver(std::move(reward_), Result::Skipped);
    End();
}

double Adverts::remaining() const { return showing_ == Kind::None ? 0.0 : std::max(0.0, endsAt_ - world_.time().time); }

void Adverts::Deliver(RewardHandler handler, Result result) {
    if (handler) pending_.push_back([handler = std::move(handler), result] { handler(result); });
}

void Adverts::End() {
    showing_ = Kind::None;
    reward_ = nullptr;
}

void Adverts::Animate(World& world, float) {
    // A 5 s advert begun at 10 ends at 15; a clock that has summed to 14.9999999 already counts as
    // there.
    if (showing_ != Kind::None && world.time().time + kSlack >= endsAt_) {
        if (showing_ == Kind::RewardedVideo) Deliver(std::move(reward_), Result::Finished);
        End();
    }
    // A handler may show another advert; its own answer then comes on a later frame.
    auto due = std::move(pending_);
    // A moved-from vector has no promised contents, so it is emptied before handlers can add to
    // it.
    pending_.clear();
    for (auto& call : due) call();
}

}  // namespace engine
