// Scene loading: synchronous and in the background, in request order, with
// persistent objects kept and broken or missing scenes reported.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/Resources/SceneManager.h"
#include "SerializationTestSupport.h"

using namespace engine;
using namespace sertest;

namespace {

class SceneLoad : public DocumentTest {
protected:
    // Steps frames until `done` holds; a background read takes wall time, frames do not.
    template <class F>
    int StepUntil(World& w, F done) {
        // With a pause of 1 ms a frame, the limit gives a background read at least 2 seconds. The
        // condition is tested after each step, so a success returns 1 or more.
        for (int frame = 1; frame <= 2000; ++frame) {
            w.Step();
            if (done()) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Marks the test as failed without stopping it, so the caller goes on with the -1.
        ADD_FAILURE() << "never finished";
        return -1;
    }
};

}  // namespace

TEST_F(SceneLoad, LoadSceneBuildsInCreationOrder) {
    World w;
    ASSERT_TRUE(w.GetSystem<SceneManager>().LoadScene("Alpha"));
    EXPECT_EQ(w.activeSceneName(), "Alpha");
    // Both of Hero's components wake before the one on its child Sword.
    EXPECT_EQ(Calls("Awake"), (std::vector<std::string>{"Camera:camera", "Hero:first", "Hero:second", "Hero/Sword:sword"}));
    for (auto& e : Journal()) EXPECT_EQ(e.scene, "Alpha") << e.call << " " << e.where;
    // The reference points to an object later in creation order, and it is already resolved when
    // LoadScene returns.
    EXPECT_EQ(w.Find("Hero")->GetComponent<AllKinds>()->buddy.get(), w.Find("Hero/Sword"));
    EXPECT_NE(w.Find("Bat 1/Eye"), nullptr);

    // Without this the count of two entries below would include Alpha's.
    Journal().clear();
    ASSERT_TRUE(w.GetSystem<SceneManager>().LoadSceneFile(FLOORBOUND_FIXTURES "/Documents/Assets/Scenes/Beta.json"));
    EXPECT_EQ(w.activeSceneName(), "Beta");
    EXPECT_EQ(w.Find("Hero"), nullptr);
    EXPECT_EQ(w.roots().size(), 1u);
    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0].scene, "Beta");
}

TEST_F(SceneLoad, BackgroundLoadIsPolledOverFramesAndKeepsPersistentObjects) {
    World w;
    auto& scenes = w.GetSystem<SceneManager>();
    ASSERT_TRUE(scenes.LoadScene("Beta"));
    Object* keeper = w.CreateObject("GameManager");
    w.CreateObject("Child", keeper);
    w.DontDestroyOnLoad(keeper);
    // A handle, not a plain pointer, because it can still be tested after the object is destroyed;
    // the check below expects it to be false.
    Handle<Object> oldRoot = w.Find("BetaRoot");
    Journal().clear();

    auto op = scenes.LoadSceneAsync("Alpha");
    EXPECT_FALSE(op->isDone());  // never swapped inside the request
    EXPECT_EQ(w.activeSceneName(), "Beta");
    int frames = StepUntil(w, [&] { return op->isDone(); });
    EXPECT_GE(frames, 1);
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(w.activeSceneName(), "Alpha");
    EXPECT_FALSE(oldRoot);
    EXPECT_NE(w.Find("GameManager/Child"), nullptr);
    EXPECT_NE(w.Find("Hero/Sword"), nullptr);
    EXPECT_EQ(Calls("Awake").size(), 4u);
    for (auto& e : Journal()) EXPECT_EQ(e.scene, "Alpha");
}

TEST_F(SceneLoad, TwoLoadsCompleteInRequestOrder) {
    World w;
    auto& scenes = w.GetSystem<SceneManager>();
    auto first = scenes.LoadSceneAsync("Alpha");
    auto second = scenes.LoadSceneAsync("Beta");
    EXPECT_EQ(scenes.pendingLoads(), 2u);
    // Steps stop on the very frame the first load completes. The second must still be waiting
    // then, even if its file has already been read.
    StepUntil(w, [&] { return first->isDone(); });
    EXPECT_FALSE(second->isDone());  // one swap per frame, the earlier first
    EXPECT_EQ(w.activeSceneName(), "Alpha");
    StepUntil(w, [&] { return second->isDone(); });
    EXPECT_EQ(w.activeSceneName(), "Beta");
    ASSERT_FALSE(Journal().empty());
    // The journal was not cleared between the loads, so its two ends show which scene was built
    // first.
    EXPECT_EQ(Journal().front().scene, "Alpha");
    EXPECT_EQ(Journal().back().scene, "Beta");
    EXPECT_EQ(w.Find("Hero"), nullptr);
    EXPECT_EQ(scenes.pendingLoads(), 0u);
}

TEST_F(SceneLoad, MissingOrMalformedSceneIsReportedAndKeepsTheCurrentOne) {
    World w;
    auto& scenes = w.GetSystem<SceneManager>();
    ASSERT_TRUE(scenes.LoadScene("Beta"));
    ErrorLog log;
    // Both bad requests are queued together, so the first failure must not hold up the second.
    auto missing = scenes.LoadSceneAsync("Nowhere");
    auto malformed = scenes.LoadSceneAsync("Malformed");
    StepUntil(w, [&] { return missing->isDone() && malformed->isDone(); });
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("Scenes/Nowhere.json"), std::string::npos) << missing->error();
    EXPECT_TRUE(malformed->failed());
    EXPECT_NE(malformed->error().find("Malformed.json:3:"), std::string::npos) << malformed->error();
    EXPECT_TRUE(log.Has({"Nowhere"}));
    EXPECT_EQ(w.activeSceneName(), "Beta");
    EXPECT_NE(w.Find("BetaRoot"), nullptr);
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    // A name that climbs out of the scenes folder with '..' is refused.
    EXPECT_FALSE(scenes.LoadScene("../Resources/Test/Bat"));
}

TEST_F(SceneLoad, SceneThatFailsToBuildLeavesNothingBehind) {
    World w;
    auto& scenes = w.GetSystem<SceneManager>();
    ErrorLog log;
    auto op = scenes.LoadSceneAsync("Broken");
    StepUntil(w, [&] { return op->isDone(); });
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.Has({"Broken.json", "object 'Hero/Sword'", "unknown component type 'NoSuchThing'"})) << log.All();
    // The world was empty before, so a count of 0 shows that no object of the half-built scene was
    // kept.
    EXPECT_EQ(w.objectCount(), 0u);
    EXPECT_TRUE(Journal().empty());  // no creation call for the part that was fine
}

TEST_F(SceneLoad, WaitingForReadsSwapsOneSceneAFrameWithoutSkippingAFrame) {
    World w;
    auto& scenes = w.GetSystem<SceneManager>();
    // With this set, a step waits for the read it needs, so the frame of each swap no longer
    // depends on disk speed. That is why single steps are enough here and StepUntil is not used.
    scenes.SetWaitForReads(true);
    auto first = scenes.LoadSceneAsync("Alpha");
    auto second = scenes.LoadSceneAsync("Beta");
    w.Step();
    EXPECT_TRUE(first->isDone());
    // Waiting does not merge the swaps: the second scene still takes a frame of its own.
    EXPECT_FALSE(second->isDone());
    EXPECT_EQ(w.activeSceneName(), "Alpha");
    w.Step();
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(w.activeSceneName(), "Beta");
    // A missing scene is reported on the same frame, never waited on forever.
    auto missing = scenes.LoadSceneAsync("Nowhere");
    w.Step();
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(w.activeSceneName(), "Beta");
}
