// The games-service front: the unlocker's triggers, the controller's sign-in and reports, the menu's
// two buttons, and the identifiers read from their settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Physics/Collision2D.h"
#include "Engine/Services/GamesService.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/Services/AchievementUnlocker.h"
#include "Scripts/Services/GameServiceIds.h"
#include "Scripts/Services/PlayServicesController.h"
#include "Scripts/World/BossDefeatReveal.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Fixture whose helpers make triggers, hand them contacts directly and read the outcome back from
// the service's provider. The controller keeps its sign-in flag and last score in statics, which
// outlive a world, so both are put back around each test.
class Achievements : public flowtest::FlowTest {
protected:
    const GameServiceIds& ids = GameServiceIds::Get();

    void SetUp() override {
        FlowTest::SetUp();
        // Without this reset a sign-in from an earlier test in the same process would still show,
        // and the check that loginSuccess starts out false would depend on test order.
        PlayServicesController::loginSuccess = false;
        PlayServicesController::lastScore = -1;
    }
    void TearDown() override {
        FlowTest::TearDown();
        PlayServicesController::loginSuccess = false;
        PlayServicesController::lastScore = -1;
    }
    AchievementUnlocker* Trigger(AchievementId id) {
        Object* o = world->CreateObject("Achievement Trigger");
        auto* unlocker = o->AddComponent<AchievementUnlocker>();
        // Set after the component was added, so the unlocker has to look at this id when it is
        // touched, not when it is created.
        unlocker->unlockAchievement = id;
        return unlocker;
    }
    // Calls the callback with a hand-made contact, so no colliders or physics step are involved
    // and the tag is the one thing that varies.
    static void Enter(AchievementUnlocker& unlocker, const std::string& tag) {
        Collision2D c;
        c.tag = tag;
        c.isTrigger = true;
        unlocker.OnTriggerEnter2D(c);
    }
    GamesService& service() { return world->GetSystem<GamesService>(); }
    // False for a locked achievement and also for an id the provider does not list.
    bool Unlocked(const std::string& id) {
        for (const AchievementState& a : service().provider().achievements())
            if (a.id == id) return a.unlocked;
        return false;
    }
    std::vector<std::int64_t> Scores() {
        std::vector<std::int64_t> out;
        for (const ScoreEntry& r : service().provider().LoadScores(ids.leaderboard_quellinos, 10))
            out.push_back(r.score);
        return out;
    }
};

}  // namespace

TEST_F(Achievements, ATriggerUnlocksItsPlaceInTheListAndOnlyTheHeroCounts) {
    AchievementUnlocker* fire = Trigger(AchievementId::achievement_manitas_de_fuego);
    ASSERT_EQ(fire->achievements.size(), 4u);
    // The enum value picks an entry by its position, here index 2, so the enum and the list must
    // keep the same order.
    EXPECT_EQ(fire->achievements[2], ids.achievement_manitas_de_fuego);

    Enter(*fire, "Enemy");
    // Lower case on purpose: the tag has to match "Player" exactly.
    Enter(*fire, "player");
    // FindFirst only looks, whereas instance() brings the controller into the world when there is
    // none and would spoil this check.
    EXPECT_EQ(world->FindFirst<PlayServicesController>(), nullptr) << "nothing asked of the service";
    EXPECT_TRUE(Scores().empty());

    Enter(*fire, "Player");
    ASSERT_NE(world->FindFirst<PlayServicesController>(), nullptr) << "copied on first use";
    // No frame has been stepped since the touch, so the unlock must take effect inside the
    // callback without waiting for the sign-in answer.
    EXPECT_TRUE(Unlocked(ids.achievement_manitas_de_fuego));
    EXPECT_FALSE(Unlocked(ids.achievement_el_gigante));
    EXPECT_FALSE(Unlocked(ids.achievement_quellinos_al_ataque));
    EXPECT_FALSE(Unlocked(ids.achievement_increible_habilidad));
    // One touch also reports 5 points; the two ignored touches added no entry of their own.
    EXPECT_EQ(Scores(), std::vector<std::int64_t>{5});
}

TEST_F(Achievements, TwoTriggersReportTheScoreTwiceAndTheReportSaysWhatIsUnlocked) {
    Enter(*Trigger(AchievementId::achievement_el_gigante), "Player");
    Enter(*Trigger(AchievementId::achievement_increible_habilidad), "Player");
    // Equal scores stay separate entries; they are not merged into one best score.
    EXPECT_EQ(Scores(), (std::vector<std::int64_t>{5, 5}));

    const nlohmann::json report = world->GetSystem<RunReport>().Build();
    ASSERT_TRUE(report.contains("achievements"));
    // Two plain strings in braces make a JSON array here: nlohmann builds an object only when each
    // element is itself a two-item array that starts with a string.
    EXPECT_EQ(report["achievements"]["unlocked"],
              (nlohmann::json{ids.achievement_el_gigante, ids.achievement_increible_habilidad}));
    EXPECT_EQ(report["achievements"]["lastScore"], 5);
}

TEST_F(Achievements, TheControllerSignsInOnTheFrameLoopAndIsKeptAcrossLoads) {
    PlayServicesController* controller = PlayServicesController::instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(PlayServicesController::loginSuccess) << "the answer comes on the frame loop";
    Step();
    EXPECT_TRUE(PlayServicesController::loginSuccess);
    world->RemoveSceneObjects();
    Step();
    // The address is compared because instance() would make a new controller if the old one had
    // gone, so a non-null result would prove nothing.
    EXPECT_EQ(PlayServicesController::instance(), controller);
    // A scene's own copy goes at creation.
    Object* copy = world->CreateObject("Second");
    copy->AddComponent<PlayServicesController>();
    Step();
    EXPECT_EQ(world->FindAll<PlayServicesController>().size(), 1u);
}

TEST_F(Achievements, TheServiceScreensListOurTitlesAndWhatWasUnlockedBeforeARestart) {
    PlayServicesController* controller = PlayServicesController::instance();
    controller->UnlockAchievement(ids.achievement_quellinos_al_ataque);
    controller->AddScoreToLeaderboard(ids.leaderboard_quellinos, 5);

    // The next run of the game reads the same record.
    FlowTest::world = std::make_unique<World>();
    // Done before the controller is first asked for, so that the new world's service finds the
    // record the old world left in this directory.
    world->GetSystem<Application>().SetPersistentDataPath(data.string());
    PlayServicesController::instance()->ShowAchievementsUI();
    // The lines follow the order of the achievement list, not the order of unlocking: the one
    // unlocked stands second.
    EXPECT_EQ(service().overlay().lines,
              (std::vector<std::string>{"The Giant  locked", "Quellinos, Attack!  unlocked", "Hands of Fire  locked",
                                        "Incredible Skill  locked"}));
    PlayServicesController::instance()->ShowLeaderBoardUI();
    EXPECT_EQ(service().overlay().lines, (std::vector<std::string>{"Quellinos", "  1. Local player  5"}));
}

TEST_F(Achievements, BrokenIdentifierSettingsAreReportedAndTheShippedValuesStand) {
    const fs::path file = dir / "ids.json";
    // A null text means the file is missing. The third text is valid JSON with two wrong fields, a
    // number as an id and a title list of one, and gives two errors because reading goes on after
    // the first.
    const struct {
        const char* text;
        int errors;
    } cases[] = {
        {nullptr, 1},
        {"[1, 2]", 1},
        {R"({"achievement_el_gigante": 7, "titles": ["a"]})", 2},
        {R"({"leaderboard_quellinos": "CgkIAAAAAAAAAAAAAA"})", 0},
    };
    for (const auto& c : cases) {
        // Clears the previous case's file, so the case with no text really finds none; removing a
        // file that is not there is no error.
        fs::remove(file);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Read opens the file.
        if (c.text) std::ofstream(file) << c.text;
        testsupport::ErrorLog errors;
        GameServiceIds read;
        EXPECT_EQ(read.Read(file.string()), c.errors == 0);
        EXPECT_EQ(static_cast<int>(errors.lines.size()), c.errors) << (c.text ? c.text : "(missing)");
        // Holds for the good file too, since that one names only the leaderboard and the other
        // fields keep their defaults.
        EXPECT_EQ(read.achievement_el_gigante, GameServiceIds{}.achievement_el_gigante);
        EXPECT_EQ(read.titles[0], "The Giant");
    }
    GameServiceIds read;
    // The loop leaves its last file behind, so this reads the valid text; that case has to stay
    // last in the table.
    read.Read(file.string());
    EXPECT_EQ(read.leaderboard_quellinos, "CgkIAAAAAAAAAAAAAA");
}

TEST_F(Achievements, ABannerBehindABossShowsOnlyWhenTheBossDies) {
    // Built as a floor file builds it: the banner under the trophy before the trophy wakes.
    Object* trophy = world->CreateObject("Trophy");
    Object* banner = world->CreateObject("Banner");
    banner->transform().SetParent(&trophy->transform());
    banner->AddComponent<AchievementUnlocker>()->unlockAchievement = AchievementId::achievement_el_gigante;
    trophy->AddComponent<BossDefeatReveal>();
    Step();
    EXPECT_FALSE(banner->activeSelf()) << "hidden while the boss lives";
    // The unlocker still exists on the banner, but FindAll passes over it while its object is
    // inactive.
    EXPECT_TRUE(world->FindAll<AchievementUnlocker>().empty()) << "nothing the hero could touch";

    for (int i = 0; i < 2; ++i)  // a second report changes nothing
        for (IFinalBossReporter* listener : world->FindAll<IFinalBossReporter>())
            listener->OnFinalBossDie(FinalBossId::HeavyArmor);
    EXPECT_TRUE(banner->activeSelf());
    ASSERT_EQ(world->FindAll<AchievementUnlocker>().size(), 1u);
    Enter(*world->FindAll<AchievementUnlocker>().front(), "Player");
    Step();
    EXPECT_TRUE(Unlocked(ids.achievement_el_gigante));
}
