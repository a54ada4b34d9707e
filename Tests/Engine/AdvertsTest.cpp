// Adverts on the world clock: a rewarded video's handler is called exactly
// once, on the frame loop, however the video ends; interstitial timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Services/Adverts.h"

using namespace engine;

namespace {

using Result = Adverts::Result;

// Gives each test a fresh world and its adverts system. heard collects the answers of the handlers
// that Listen makes.
class AdvertsTest : public ::testing::Test {
protected:
    World world;
    // Declared after world, because members are initialised in order and this one asks world for
    // its system.
    Adverts& ads = world.GetSystem<Adverts>();
    std::vector<Result> heard;

    Adverts::RewardHandler Listen() {
        return [this](Result r) { heard.push_back(r); };
    }
    // One step is 1/60 s here: 300 steps make up the 5 s video.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

}  // namespace

TEST_F(AdvertsTest, RewardedVideoAlwaysAnswersOnce) {
    struct Case {
        const char* what;
        bool initialize, enabled;
        int skipAtFrame;  // -1: watched to the end
        Result result;
        int answeredAtFrame;
    };
    // The video lasts 5 s: 300 frames.
    const Case cases[] = {
        {"watched", true, true, -1, Result::Finished, 300},
        {"skipped", true, true, 60, Result::Skipped, 61},
        {"disabled", true, false, -1, Result::Failed, 1},
        {"not initialised", false, true, -1, Result::Failed, 1},
    };
    for (const Case& c : cases) {
        World w;
        auto& a = w.GetSystem<Adverts>();
        a.SetEnabled(c.enabled);
        if (c.initialize) a.Initialize();
        std::vector<std::pair<Result, std::uint64_t>> answers;
        a.ShowRewardedVideo([&](Result r) { answers.emplace_back(r, w.time().frameCount); });
        EXPECT_TRUE(answers.empty()) << c.what << ": not inside the call";
        // 400 frames run past the 300 of the longest case, so a second answer would be counted.
        for (int f = 1; f <= 400; ++f) {
            // f - 1 frames are done at this point: a skip at 60 is answered by step 61, and -1
            // never matches as f starts at 1.
            if (f - 1 == c.skipAtFrame) {
                a.Skip();
                EXPECT_TRUE(answers.empty()) << c.what << ": not inside Skip";
            }
            w.Step();
        }
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(answers[0].first, c.result) << c.what;
        EXPECT_EQ(answers[0].second, static_cast<std::uint64_t>(c.answeredAtFrame)) << c.what;
        EXPECT_EQ(a.showing(), Adverts::Kind::None) << c.what;
    }
}

TEST_F(AdvertsTest, OneAdvertAtATime) {
    ads.Initialize();
    ads.ShowRewardedVideo(Listen());
    EXPECT_EQ(ads.showing(), Adverts::Kind::RewardedVideo);
    ads.ShowRewardedVideo(Listen());
    EXPECT_FALSE(ads.ShowInterstitial());
    // The refused request is answered on the next step, while the first video plays on to step 1 +
    // 299 = 300.
    Steps(1);
    EXPECT_EQ(heard, std::vector<Result>{Result::Failed}) << "the second video could not show";
    Steps(299);
    EXPECT_EQ(heard, (std::vector<Result>{Result::Failed, Result::Finished}));

    // A handler that asks for another video gets that answer later, once.
    heard.clear();
    // The second duration is the rewarded video's, so 60 steps now finish one.
    ads.SetDurations(2, 1);
    ads.ShowRewardedVideo([this](Result r) {
        heard.push_back(r);
        ads.ShowRewardedVideo(Listen());
    });
    // Step 60 ends the first video, and its handler starts the next, which needs 60 steps of its
    // own.
    Steps(60);
    EXPECT_EQ(heard, std::vector<Result>{Result::Finished});
    EXPECT_EQ(ads.showing(), Adverts::Kind::RewardedVideo);
    Steps(60);
    EXPECT_EQ(heard, (std::vector<Result>{Result::Finished, Result::Finished}));
    // Another 60 steps show that the second handler is not called again.
    Steps(60);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdvertsTest, InterstitialShowsForTwoSecondsUnlessSkipped) {
    EXPECT_FALSE(ads.ShowInterstitial()) << "not initialised";
    ads.Initialize();
    ASSERT_TRUE(ads.ShowInterstitial());
    EXPECT_DOUBLE_EQ(ads.remaining(), 2.0);
    // 2 s are 120 steps, so the advert is still up after 119.
    Steps(119);
    EXPECT_EQ(ads.showing(), Adverts::Kind::Interstitial);
    Steps(1);
    EXPECT_EQ(ads.showing(), Adverts::Kind::None);
    EXPECT_EQ(ads.remaining(), 0);

    ASSERT_TRUE(ads.ShowInterstitial());
    Steps(30);
    // An interstitial is shown without a handler, and Skip ends it at once, without a step.
    ads.Skip();
    EXPECT_EQ(ads.showing(), Adverts::Kind::None);

    ads.SetEnabled(false);
    EXPECT_FALSE(ads.ShowInterstitial());
    EXPECT_EQ(ads.showing(), Adverts::Kind::None);
}
