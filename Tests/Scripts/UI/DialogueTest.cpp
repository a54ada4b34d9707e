// The speech bubble: the floor's chain of lines, the death and kill remarks,
// the term ids and the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Camera.h"
#include "Engine/Services/Localization.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Scripts/AI/FinalBosses/BossPresentation.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/UI/DialogueUI.h"
#include "Scripts/UI/StoreScreen.h"
#include "Scripts/UI/WinGameScreen.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

class Bubble : public FlowTest {
protected:
    std::set<std::string> shown;  // every full line the bubble held

    void SetUp() override {
        FlowTest::SetUp();
        WriteFile(dir / "Loc" / "English.json", {{"terms",
                                                  {{"levelx001/cx01", "First line"},
                                                   {"levelx001/cx02", "Second line"},
                                                   {"levelx001/cx03", "Third"},
                                                   {"levelx002/cx01", "Upstairs"},
                                                   {"dead_dialogues/dx01", "Ouch"},
                                                   {"dead_dialogues/dx02", "Again"},
                                                   {"kill_enemy_dialogue/kx01", "Got one"}}}});
        WriteFile(dir / "Loc" / "Spanish.json", {{"terms", {{"levelx001/cx01", "Primera línea"}}}});
        world->GetSystem<engine::Localization>().SetDirectory((dir / "Loc").string());
        WriteScene("Floor1", Floor());
    }
    DialogueUI& bubble() { return *DialogueUI::instance(); }
    void Watch(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            const std::string& text = bubble().dialogueTextUI->text();
            if (!text.empty()) shown.insert(text);
        }
    }
    // Only whole lines count: the typing passes through every prefix.
    bool Shown(const std::string& line) const { return shown.count(line) != 0; }
    float Alpha() { return bubble().GetComponent<engine::CanvasGroup>()->alpha(); }
    // Floor1 loaded and its first line being typed, `cover` shows a screen over the bubble: for 300
    // frames the bubble is out of sight and types nothing more.
    void ExpectOutOfSightUnder(const std::function<void()>& cover) {
        ASSERT_TRUE(Load(SceneId::Floor1));
        const engine::Text& text = *bubble().dialogueTextUI;
        ASSERT_TRUE(StepUntil([&] { return !text.text().empty(); }, 5)) << "the first line is being typed";
        cover();
        const engine::Canvas* canvas = bubble().GetComponent<engine::Canvas>();
        Step();
        const std::string typed = text.text();
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            EXPECT_FALSE(canvas->isActiveAndEnabled()) << "frame " << frame;
            EXPECT_EQ(text.text(), typed) << "frame " << frame << ": nothing more is typed unseen";
        }
    }
};

}  // namespace

TEST_F(Bubble, TermIdsPadTheFloorAndTheCounters) {
    EXPECT_EQ(DialogueUI::FloorLineTerm(3, 1), "levelx003/cx01");
    EXPECT_EQ(DialogueUI::FloorLineTerm(212, 12), "levelx212/cx12");
    EXPECT_EQ(DialogueUI::DeadTerm(1), "dead_dialogues/dx01");
    EXPECT_EQ(DialogueUI::KillTerm(3), "kill_enemy_dialogue/kx03");
}

TEST_F(Bubble, AFloorWithThreeTermsTellsThreeLinesThenFadesAndStops) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    ASSERT_TRUE(GameManager::instance()->InGame());
    Watch(2);
    EXPECT_TRUE(bubble().active);
    EXPECT_GT(Alpha(), 0.9f);
    Watch(12);
    EXPECT_TRUE(Shown("First line"));
    EXPECT_TRUE(Shown("Second line"));
    EXPECT_TRUE(Shown("Third"));
    EXPECT_TRUE(bubble().finishedDialogues);
    EXPECT_EQ(bubble().currentIndex, 5) << "lines 1 to 3 and the missing fourth";
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(bubble().dialogueTextUI->text(), "");
    Watch(5);
    EXPECT_EQ(bubble().currentIndex, 5) << "no further floor line starts";

    // The bubble rides above the hero's head.
    const engine::Vec3 hero = world->FindWithTag("Player")->transform().position();
    EXPECT_FLOAT_EQ(bubble().transform().position().y, hero.y + 2.6f);
}

TEST_F(Bubble, ALineIsTypedAtThirtyCharactersASecondAndStaysATenthOfASecondEach) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    DialogueUI& b = bubble();
    b.StopAllRoutines();
    b.nextDialogue = false;
    DialogueData line{"levelx001/cx01", 1.0f};  // "First line": 10 characters
    b.UpdateCanvas(&line, true);
    StepSeconds(1.0f + 9 * 0.03f);
    EXPECT_NE(b.dialogueTextUI->text(), "First line");
    StepSeconds(0.05f);
    EXPECT_EQ(b.dialogueTextUI->text(), "First line");
    StepSeconds(0.9f);
    EXPECT_EQ(b.dialogueTextUI->text(), "First line") << "still up within its second";
}

TEST_F(Bubble, WithTwoAsTheBoundOnlyTheFirstDeathRemarkIsEverShown) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    DialogueUI& b = bubble();
    b.StopAllRoutines();
    b.maxDeadDialogues = 2;
    for (int i = 0; i < 24; ++i) {
        b.ShowPlayerDeadDialogue();
        Watch(1.6f);
    }
    EXPECT_TRUE(Shown("Ouch"));
    EXPECT_FALSE(Shown("Again"));
}

TEST_F(Bubble, AKillIsRemarkedOnOnlyForDrawsOneToThree) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    DialogueUI& b = bubble();
    int remarked = 0;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view m) {
        if (m == "ShowPlayerEnemyKillDialogue") ++remarked;
    });
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        world->random().Seed(seed);
        engine::Random probe = world->presentationRandom();
        const int draw = probe.Range(-4, 4);
        engine::Random game = world->random();
        const int before = remarked;
        b.EnemyWasKilled();
        EXPECT_EQ(remarked - before, draw >= 1 ? 1 : 0) << "draw " << draw;
        // A remark is presentation: the game's own draws, and so a replay of play, do not shift.
        EXPECT_EQ(world->random().NextU32(), game.NextU32());
    }
    engine::Log::SetSink(std::move(previous));
}

TEST_F(Bubble, TheDeathStopsTheChainAndTheRestartOpensWithARemark) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    Watch(2.5f);
    bubble().OnPlayerDead();
    EXPECT_TRUE(bubble().playerDead);
    ASSERT_TRUE(Reload());
    EXPECT_TRUE(bubble().playerDead) << "the same floor keeps it";
    EXPECT_EQ(bubble().currentIndex, 1);
    shown.clear();
    bubble().maxDeadDialogues = 2;
    for (std::uint64_t seed = 1; !Shown("Ouch") && seed < 20; ++seed) {
        world->random().Seed(seed);
        bubble().ShowConversation();
        Watch(3);
    }
    EXPECT_TRUE(Shown("Ouch"));
    EXPECT_FALSE(Shown("Second line")) << "no floor line until another floor";
}

TEST_F(Bubble, SpanishShowsTheSpanishLines) {
    ASSERT_TRUE(world->GetSystem<engine::Localization>().SetLanguage("Spanish"));
    ASSERT_TRUE(Load(SceneId::Floor1));
    Watch(5);
    EXPECT_TRUE(Shown("Primera línea"));
    EXPECT_FALSE(Shown("First line"));
}

TEST_F(Bubble, AnotherFloorStartsItsOwnChainAfterTheLastOneEnded) {
    WriteScene("Floor2", Floor());
    ASSERT_TRUE(Load(SceneId::Floor1));
    Watch(16);
    ASSERT_TRUE(bubble().finishedDialogues);
    ASSERT_TRUE(Load(SceneId::Floor2));
    bubble().ShowConversation();  // the hero out of the entry door
    Watch(6);
    EXPECT_TRUE(Shown("Upstairs"));
    EXPECT_EQ(bubble().currentIndex, 3) << "Floor2's line and its missing second";

    // After a death on it and a walk into the next floor, that floor's chain opens too.
    WriteScene("Floor3", Floor());
    bubble().OnPlayerDead();
    ASSERT_TRUE(Load(SceneId::Floor3));
    EXPECT_FALSE(bubble().playerDead);
    bubble().ShowConversation();
    Watch(3);
    EXPECT_TRUE(bubble().finishedDialogues) << "Floor3 has no lines: its chain was tried and ended";
}

// Near an edge of the view the bubble slides back in, whole, on every side; elsewhere it stays over the head.
TEST_F(Bubble, StaysWhollyInsideTheViewWhenTheHeroIsNearAnEdge) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    Watch(2);
    ASSERT_TRUE(bubble().active);
    engine::Object* hero = world->FindWithTag("Player");
    engine::Camera* camera = engine::Camera::main(*world);
    ASSERT_TRUE(hero && camera);
    struct Case {
        const char* where;
        engine::Vec3 camera, hero;
        bool moved;  // the bubble leaves the place over the head
    };
    // The view is 17.8 x 10 around the camera; the bubble 5.2 x 1.1, 2.6 over the feet.
    const Case cases[] = {
        {"middle", {0, 0, 0}, {1, -1, 0}, false},
        {"left edge", {0, 0, 0}, {-8.6f, 0, 0}, true},
        {"right edge", {0, 0, 0}, {8.7f, 0, 0}, true},
        {"top edge", {0, 0, 0}, {0, 3.5f, 0}, true},
        {"under the bottom edge", {0, 0, 0}, {0, -9, 0}, true},
        {"corner of a moved view", {40, 12, 0}, {31.5f, 16.5f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        camera->transform().SetPosition(c.camera);
        hero->transform().SetPosition(c.hero);
        Step();
        const engine::Bounds2D view = camera->viewBounds();
        const engine::Vec3 at = bubble().transform().position();
        const engine::UIRect rect = bubble().GetComponent<engine::Canvas>()->rootRect();
        const engine::Vec3 scale = bubble().transform().lossyScale();
        const float left = at.x + rect.x * scale.x, right = at.x + (rect.x + rect.width) * scale.x;
        const float bottom = at.y + rect.y * scale.y, top = at.y + (rect.y + rect.height) * scale.y;
        EXPECT_NEAR(right - left, 5.2f, 1e-3f);
        EXPECT_GE(left, view.min.x - 1e-4f);
        EXPECT_LE(right, view.max.x + 1e-4f);
        EXPECT_GE(bottom, view.min.y - 1e-4f);
        EXPECT_LE(top, view.max.y + 1e-4f);
        const engine::Vec3 over = hero->transform().position() + engine::Vec3{0, 2.6f, 0};
        if (c.moved) {
            EXPECT_TRUE(std::fabs(at.x - over.x) > 1e-3f || std::fabs(at.y - over.y) > 1e-3f);
            // Only as far as it must: one edge of the bubble lies on the view's.
            const bool onEdge = std::fabs(left - view.min.x) < 1e-3f || std::fabs(right - view.max.x) < 1e-3f ||
                                std::fabs(bottom - view.min.y) < 1e-3f || std::fabs(top - view.max.y) < 1e-3f;
            EXPECT_TRUE(onEdge);
        } else {
            EXPECT_FLOAT_EQ(at.x, over.x);
            EXPECT_FLOAT_EQ(at.y, over.y);
        }
    }
}

// A remark draw of nothing, after a kill or at the restart after a death, leaves no empty box up
// once the floor's lines are done; a remark that comes is typed and closes after itself.
TEST_F(Bubble, ARemarkOfNothingLeavesNoEmptyBubbleUp) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    Watch(16);
    ASSERT_TRUE(bubble().finishedDialogues);
    ASSERT_EQ(Alpha(), 0);
    struct Case {
        const char* what;
        std::function<void()> remark;
    };
    const Case cases[] = {
        {"a kill", [&] { bubble().ShowPlayerEnemyKillDialogue(); }},
        {"the restart after a death",
         [&] {
             bubble().playerDead = true;
             bubble().ShowConversation();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int nothing = 0, remarks = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            world->random().Seed(seed);
            shown.clear();
            c.remark();
            Watch(6);
            (shown.empty() ? nothing : remarks) += 1;
            EXPECT_EQ(bubble().dialogueTextUI->text(), "");
            EXPECT_EQ(Alpha(), 0) << "seed " << seed << (shown.empty() ? ": nothing was said" : ": after the remark");
        }
        EXPECT_GT(nothing, 0);
        EXPECT_GT(remarks, 0);
    }
}

// A boss's title card fills the middle of the screen, where the bubble rides over the hero: the
// bubble is never drawn with it, and the lines due meanwhile are told once it has gone.
TEST_F(Bubble, KeepsOutOfSightWhileABossIsPresentedAndTellsItsLinesAfter) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    const engine::Text& text = *bubble().dialogueTextUI;
    ASSERT_TRUE(StepUntil([&] { return !text.text().empty(); }, 5)) << "the first line is being typed";
    const std::string typed = text.text();
    ASSERT_NE(typed, "First line");
    BossPresentation* presentation = BossPresentation::instance();
    ASSERT_TRUE(presentation);
    presentation->ShowPresentation(FinalBossId::SoulExecutor);
    engine::Object* card = nullptr;
    for (const BossPresentationData& p : presentation->presentations)
        if (p.finalBossId == FinalBossId::SoulExecutor) card = p.animationObject.get();
    ASSERT_TRUE(card);
    const engine::Canvas* canvas = bubble().GetComponent<engine::Canvas>();
    bool cardShown = false;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        if (!presentation->IsPresenting()) break;
        cardShown = cardShown || card->activeInHierarchy();
        EXPECT_FALSE(canvas->isActiveAndEnabled()) << "frame " << frame;
        EXPECT_EQ(text.text(), typed) << "frame " << frame << ": nothing more is typed unseen";
    }
    ASSERT_FALSE(presentation->IsPresenting());
    EXPECT_TRUE(cardShown);
    EXPECT_TRUE(canvas->isActiveAndEnabled()) << "back once the boss is shown";
    Watch(12);
    EXPECT_TRUE(Shown("First line"));
    EXPECT_TRUE(Shown("Second line"));
    EXPECT_TRUE(Shown("Third"));
}

// The store's panel is drawn beneath the bubble's layer: the bubble keeps out of sight while the
// store is up, types nothing unseen, and tells the rest of the floor's lines once it closes.
TEST_F(Bubble, KeepsOutOfSightWhileTheStoreIsOpen) {
    StoreScreen* store = nullptr;
    ExpectOutOfSightUnder([&] {
        store = StoreScreen::instance();
        ASSERT_TRUE(store);
        store->ShowScreen();
    });
    ASSERT_TRUE(store);
    store->HideScreen();
    Step();
    EXPECT_TRUE(bubble().GetComponent<engine::Canvas>()->isActiveAndEnabled()) << "back once the store closes";
    Watch(12);
    EXPECT_TRUE(Shown("First line"));
    EXPECT_TRUE(Shown("Second line"));
    EXPECT_TRUE(Shown("Third"));
}

// The win screen lies beneath the bubble's layer too: once the last boss falls the bubble says no
// more over it.
TEST_F(Bubble, KeepsOutOfSightUnderTheWinScreen) {
    ExpectOutOfSightUnder([] {
        WinGameScreen* win = WinGameScreen::instance();
        ASSERT_TRUE(win);
        win->ShowScreen();
    });
}

// A kill remarked on while the floor's lines are told leaves the bubble open for the lines that
// follow (its end closed it, and they were typed unseen); the chain's end still closes it.
TEST_F(Bubble, ARemarkDuringTheFloorsLinesLeavesThemInSight) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    ASSERT_TRUE(StepUntil([&] { return bubble().dialogueTextUI->text() == "First line"; }, 6));
    bool drawn = false;
    for (std::uint64_t seed = 1; seed < 40 && !drawn; ++seed) {
        world->random().Seed(seed);
        engine::Random probe = world->presentationRandom();
        drawn = probe.Range(-1, bubble().maxDeadDialogues) >= 1;
        if (drawn) world->random().Seed(seed);
    }
    ASSERT_TRUE(drawn) << "a seed whose remark draw gives a line";
    bubble().ShowPlayerEnemyKillDialogue();
    float seenSecond = 0, seenThird = 0;
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        const std::string& text = bubble().dialogueTextUI->text();
        if (!text.empty()) shown.insert(text);
        if (text == "Second line") seenSecond = std::max(seenSecond, Alpha());
        if (text == "Third") seenThird = std::max(seenThird, Alpha());
    }
    EXPECT_TRUE(Shown("Got one")) << "the remark was told";
    EXPECT_EQ(seenSecond, 1) << "the second line in an open bubble";
    EXPECT_EQ(seenThird, 1) << "the third line in an open bubble";
    EXPECT_TRUE(bubble().finishedDialogues);
    EXPECT_EQ(Alpha(), 0) << "closed at the chain's end";
}
