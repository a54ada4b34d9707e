// The save system over a real data directory: defaults of a fresh slot, round
// trips, slots, the dragon purchase, broken files, refused keys and the
// all-or-nothing write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

#include "Engine/Core/Object.h"
#include "Engine/Services/RunReport.h"
#include "PersistenceTestSupport.h"
#include "Scripts/Persistence/NrbfFormat.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveWriter.h"
#include "Scripts/Persistence/SlotValues.h"
#include "Scripts/Store/DragonObject.h"

using namespace persisttest;
using V = SaveSystem::VariableId;

namespace {

// Takes over the engine's log sink for its lifetime and keeps the text of each message that
// reaches it, whatever its level. The destructor hands the earlier sink back, so nested logs have
// to end in reverse order of their creation.
struct InfoLog {
    std::vector<std::string> lines;
    engine::Log::Sink previous;
    InfoLog() {
        // The sink holds a pointer to this object, so an InfoLog has to stay where it was built: a
        // copy or a move would leave the sink writing into the first one.
        previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~InfoLog() { engine::Log::SetSink(std::move(previous)); }
    // A substring match, so a check can name the words and the path without the rest of the line.
    bool Has(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// A variable is stored under its enum number as text, and that text names its file: HeroGold is 9,
// so its value sits in "9.dat" of the slot's directory.
std::string Key(V id) { return std::to_string(static_cast<int>(id)); }

}  // namespace

// Pins down the value each loader gives when the slot has no files at all. Missing files are the
// normal state of a new game, so they yield defaults without an error.
TEST_F(SaveTest, FreshSlotReadsItsDefaults) {
    testsupport::ErrorLog errors;
    EXPECT_EQ(save->LoadCurrentScene(), SceneId::Floor1);
    EXPECT_EQ(save->LoadScore(), 0);
    EXPECT_EQ(save->LoadTimePlaying(), 0.0f);
    EXPECT_EQ(save->LoadDeathsNumber(), 0);
    EXPECT_EQ(save->LoadHeroLevel(), 1);
    // Counters do not all start at zero: hero level, both apple counts and gold read as 1, while
    // score, deaths and time read as 0.
    EXPECT_EQ(save->LoadApplesNumber(), 1);
    EXPECT_EQ(save->LoadApplesLevelNumber(), 1);
    EXPECT_EQ(save->LoadGold(), 1);  // not 0
    EXPECT_EQ(save->LoadHealth(), 3);
    EXPECT_EQ(save->LoadCurrentDragon(), DragonId::None);
    for (int d = kFirstDragon; d <= kLastDragon; ++d) EXPECT_FALSE(save->LoadDragonIsUnlocked(static_cast<DragonId>(d)));
    EXPECT_FALSE(save->LoadGameData());
    EXPECT_FALSE(save->HasGamesSaved());
    // The generic loaders have no default to fall back on, so a missing value comes back as an
    // empty optional.
    EXPECT_FALSE(save->LoadGameObjectState(SlotId::Slot0, "door"));
    EXPECT_FALSE(save->LoadConfigurationVariable("music"));
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(fs::exists(dir / "Slot0"));  // reading creates nothing
}

// Checks both directions: the loaders return what was saved, and the files match the reference
// files byte for byte, so a change to the encoding fails here even if it can still read its own
// output.
TEST_F(SaveTest, ValuesRoundTripIntoTheirFilesByteForByte) {
    save->SetCurrentSlot(SlotId::Slot1);
    save->SaveCurrentScene(SceneId::Floor12);
    save->SaveTimePlaying(12.5f);
    save->SaveGold(9);
    // Saving does not clamp. The file holds -1, as int-minus1.dat below confirms, and only
    // LoadScore() turns it into 0.
    save->SaveScore(-1);
    save->SaveDeathsNumber(4);
    save->SaveHeroLevel(7);
    save->SaveApplesNumber(0);
    save->SaveApplesLevelNumber(100000);
    save->SaveHealth(5);
    save->SaveCurrentDragon(DragonId::Void);
    EXPECT_EQ(save->LoadCurrentScene(), SceneId::Floor12);
    EXPECT_EQ(save->LoadTimePlaying(), 12.5f);
    EXPECT_EQ(save->LoadGold(), 9);
    EXPECT_EQ(save->LoadScore(), 0);  // written as given; read back within its range
    EXPECT_EQ(save->LoadDeathsNumber(), 4);
    EXPECT_EQ(save->LoadHeroLevel(), 7);
    EXPECT_EQ(save->LoadApplesNumber(), 0);
    EXPECT_EQ(save->LoadApplesLevelNumber(), 100000);
    EXPECT_EQ(save->LoadHealth(), 5);
    EXPECT_EQ(save->LoadCurrentDragon(), DragonId::Void);

    const std::pair<V, const char*> files[] = {
        {V::CurrentSceneId, "scene-Floor12.dat"}, {V::TimePlaying, "float-12.5.dat"}, {V::HeroGold, "int-9.dat"},
        {V::Score, "int-minus1.dat"},             {V::ApplesNumber, "int-0.dat"},     {V::ApplesLevelNumber, "int-100000.dat"},
    };
    // Saves are queued for a writer thread, so the files may not exist yet when the Save calls
    // return. Comparing bytes without this wait would race with the writer.
    ASSERT_TRUE(SaveStore::FinishWrites());  // the files, once the writer is through
    for (const auto& [id, reference] : files) EXPECT_EQ(ReadBytes(File("Slot1", Key(id))), Reference(reference)) << reference;
    EXPECT_FALSE(fs::exists(dir / "Slot0"));
}

// The overloads taking a slot must leave the current slot alone, and the generic store must reach
// the same files by slot name, slot value or number.
TEST_F(SaveTest, SlotFormsActOnTheirSlotAndStraySlotsUseTheirNumber) {
    save->SaveScore(SlotId::Slot2, 40);
    save->SaveDeathsNumber(SlotId::Slot2, 2);
    save->SaveTimePlaying(SlotId::Slot2, 3.25f);
    save->SaveCurrentScene(SlotId::Slot2, SceneId::Floor33);
    EXPECT_EQ(save->LoadScore(), 0);  // the current slot is still Slot0
    EXPECT_EQ(save->LoadScore(SlotId::Slot2), 40);
    EXPECT_EQ(save->LoadDeathsNumber(SlotId::Slot2), 2);
    EXPECT_EQ(save->LoadTimePlaying(SlotId::Slot2), 3.25f);
    EXPECT_EQ(save->LoadCurrentScene(SlotId::Slot2), SceneId::Floor33);

    // A slot value without a name of its own takes its number as directory name, so gold saved
    // here lands in "3/9.dat" and reads back from there.
    save->SetCurrentSlot(static_cast<SlotId>(3));
    save->SaveGold(77);
    SaveStore::FinishWrites();
    EXPECT_TRUE(fs::exists(File("3", "9")));
    EXPECT_EQ(save->LoadGold(), 77);

    // The generic store: by name, by slot, by number, and configuration values.
    EXPECT_TRUE(save->SaveGameObjectState("Slot1", "door_4", true));
    EXPECT_EQ(save->LoadGameObjectState(SlotId::Slot1, "door_4"), SaveValue(true));
    // An integer key is turned into its decimal text, so 12 is written to "12.dat" and the load by
    // the name "12" finds the same value.
    EXPECT_TRUE(save->SaveGameObjectState(SlotId::Slot1, 12, 1.5f));
    SaveStore::FinishWrites();
    EXPECT_TRUE(fs::exists(File("Slot1", "12")));
    EXPECT_EQ(save->LoadGameObjectState("Slot1", "12"), SaveValue(1.5f));
    // Configuration values belong to no game: they live in their own directory, "FF", beside the
    // slots.
    EXPECT_TRUE(save->SaveConfigurationVariable("musicOn", false));
    SaveStore::FinishWrites();
    EXPECT_TRUE(fs::exists(File("FF", "musicOn")));
    EXPECT_EQ(save->LoadConfigurationVariable("musicOn"), SaveValue(false));
}

// Starting a game stores just three values, keys 1, 2 and 3. The others are saved by their own
// calls, and a new game sees their defaults only because the slot was emptied first.
TEST_F(SaveTest, CreatingAGameWritesSceneTimeAndScoreOnly) {
    save->SaveGold(500);  // an older game in Slot0 stays untouched
    save->SetCurrentSlot(SlotId::Slot1);
    // Deletion has to come before the save. The other way round it would remove the three files
    // just written.
    save->DeleteSaveGame(SlotId::Slot1);
    save->SaveGameData(SlotId::Slot1, GameData{});
    SaveStore::FinishWrites();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "Slot1")) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1.dat", "2.dat", "3.dat"}));

    save->SaveDeathsNumber(6);
    save->SaveHeroLevel(4);
    // The summary combines sources: scene, time and score come from what SaveGameData() wrote,
    // deaths from the separate SaveDeathsNumber() call. Hero level 4 is stored too, yet stays 0 in
    // the summary.
    std::optional<GameData> data = save->LoadGameData(SlotId::Slot1);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->currentSceneId, SceneId::Floor1);
    EXPECT_EQ(data->deathsNumber, 6);
    EXPECT_EQ(data->heroLevel, 0);  // not read into the summary
    EXPECT_EQ(data->applesNumber, 0);

    GameData played;
    played.currentSceneId = SceneId::Floor21;
    played.timePlaying = 99.5f;
    played.score = 12;
    played.deathsNumber = 50;  // not written
    // Saves into the current slot, Slot1. The 50 deaths in the struct are dropped, so the 6 stored
    // earlier are still there when the summary is loaded.
    save->SaveGameData(played);
    data = save->LoadGameData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->currentSceneId, SceneId::Floor21);
    EXPECT_EQ(data->timePlaying, 99.5f);
    EXPECT_EQ(data->score, 12);
    EXPECT_EQ(data->deathsNumber, 6);
    EXPECT_EQ(save->LoadGold(), 1);  // a fresh Slot1 value
    save->SetCurrentSlot(SlotId::Slot0);
    EXPECT_EQ(save->LoadGold(), 500);
}

// Walks through no game, one game and two games, checking which slot becomes current and what the
// two queries about saved games answer.
TEST_F(SaveTest, DefaultSlotIsTheFirstHoldingAGame) {
    // None holds a game: the current slot stays, never the hidden "3" later writes would go into.
    SaveSystem::currentSlot = SlotId::Slot1;
    save->SetDefaultSlot();
    EXPECT_EQ(SaveSystem::currentSlot, SlotId::Slot1);
    // This save goes to Slot1, the slot that stayed current, and creates its directory. The
    // directory is removed below so that the next checks start with no game again.
    save->SaveGold(4);
    EXPECT_FALSE(fs::exists(dir / "3"));
    SaveStore::FinishWrites();  // the gold's write is done with the folder before the test takes it away
    fs::remove_all(dir / "Slot1");
    EXPECT_FALSE(save->HasGamesSaved());
    EXPECT_FALSE(save->HasOnlyOnGameSaved());

    save->SaveGameData(SlotId::Slot2, GameData{});
    save->SetDefaultSlot();
    EXPECT_EQ(SaveSystem::currentSlot, SlotId::Slot2);
    EXPECT_TRUE(save->HasGamesSaved());
    EXPECT_TRUE(save->HasOnlyOnGameSaved());
    // One optional per slot, indexed by slot number: empty where there is no game, as for 0 and 1
    // here.
    auto slots = save->LoadSlots();
    EXPECT_FALSE(slots[0]);
    EXPECT_FALSE(slots[1]);
    EXPECT_TRUE(slots[2]);

    fs::create_directories(dir / "Slot1");  // an empty directory still counts as a game
    // Slot1 wins although Slot2 is current and holds real values: the choice goes by slot order,
    // not by the current slot or by content.
    save->SetDefaultSlot();
    EXPECT_EQ(SaveSystem::currentSlot, SlotId::Slot1);
    EXPECT_FALSE(save->HasOnlyOnGameSaved());
}

// Deleting removes the value files but leaves the slot's directory, and a directory is what makes
// a slot count as holding a game.
TEST_F(SaveTest, DeleteSaveGameEmptiesTheSlotButKeepsIt) {
    save->SaveGameData(SlotId::Slot0, GameData{});
    save->SaveGold(40);
    save->SaveScore(SlotId::Slot1, 3);
    // A subdirectory shows that deletion takes files only and does not recurse.
    fs::create_directories(dir / "Slot0" / "keep");
    // Nothing waits for the writer before this call, so deletion must also cover values that may
    // still be queued. Otherwise a late write would bring the old gold back.
    save->DeleteSaveGame(SlotId::Slot0);
    EXPECT_TRUE(fs::is_directory(dir / "Slot0"));
    EXPECT_TRUE(fs::is_directory(dir / "Slot0" / "keep"));
    EXPECT_FALSE(fs::exists(File("Slot0", "9")));
    EXPECT_FALSE(fs::exists(File("Slot0", "1")));
    EXPECT_EQ(save->LoadGold(), 1);
    EXPECT_TRUE(save->HasGamesSaved());  // the slot still holds a (fresh) game
    EXPECT_EQ(save->LoadScore(SlotId::Slot1), 3);
    save->DeleteSaveGame(SlotId::Slot2);  // no directory: nothing happens
    EXPECT_FALSE(fs::exists(dir / "Slot2"));
}

// A purchase changes two values of the current slot: the dragon's own unlock flag and the gold.
TEST_F(SaveTest, BuyingADragonGrantsItAndTakesItsCost) {
    DragonObject* pyro = world.CreateObject("Pyro")->AddComponent<DragonObject>();
    pyro->dragonId = DragonId::Pyro;
    EXPECT_EQ(pyro->dragonCost, 1000);
    save->SaveGold(2500);
    // The cost comes off the stored gold: 2500 - 1000 leaves 1500. The flag's key is 60672 plus
    // the dragon's number, so Pyro, number 7, is stored under 60679.
    save->SaveUnlockDragon(*pyro);
    EXPECT_EQ(save->LoadGold(), 1500);
    EXPECT_TRUE(save->LoadDragonIsUnlocked(DragonId::Pyro));
    EXPECT_TRUE(fs::exists(File("Slot0", "60679")));
    EXPECT_EQ(ReadBytes(File("Slot0", "60679")), Reference("bool-true.dat"));
    EXPECT_FALSE(save->LoadDragonIsUnlocked(DragonId::Icy));

    // The cost is read from the component at the moment of purchase, so the changed price counts:
    // 1500 - 1499 leaves 1.
    pyro->dragonCost = 1499;
    save->SaveUnlockDragon(*pyro);
    EXPECT_EQ(save->LoadGold(), 1);

    // Not a dragon: refused, the gold kept.
    testsupport::ErrorLog errors;
    // None is no dragon and has no flag to set, so the call must log an error and leave the gold
    // at 1.
    pyro->dragonId = DragonId::None;
    save->SaveUnlockDragon(*pyro);
    EXPECT_EQ(save->LoadGold(), 1);
    EXPECT_FALSE(errors.lines.empty());
}

// The gold may only be taken once the grant has succeeded; otherwise a failed write would cost the
// player 1000 and give nothing.
TEST_F(SaveTest, AGrantThatCannotBeWrittenKeepsTheGold) {
    DragonObject* venom = world.CreateObject("Venom")->AddComponent<DragonObject>();
    venom->dragonId = DragonId::Venom;
    save->SaveGold(3000);
    fs::create_directories(File("Slot0", "60682"));  // the flag's file cannot be replaced
    testsupport::ErrorLog errors;
    // No world.Step() follows, so the failure has to show up without waiting for the save system's
    // tick, unlike that of an ordinary queued save.
    save->SaveUnlockDragon(*venom);
    EXPECT_EQ(save->LoadGold(), 3000);
    EXPECT_FALSE(errors.lines.empty());
}

// Each damaged or mistyped file must read as the variable's default, with an error naming the
// file. The table also holds two odd but valid files that must read without an error.
TEST_F(SaveTest, UnreadableOrMistypedFilesReadAsTheDefault) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 'p', 'e'};
    const std::vector<std::uint8_t> scene = Reference("scene-Floor12.dat");
    // One stored file and what its loader makes of it. The check calls the typed loader that
    // belongs to the key, and logsError tells a rejected value from an accepted one.
    struct Case {
        const char* what;
        V key;
        std::vector<std::uint8_t> bytes;
        std::function<bool(SaveSystem&)> check;
        bool logsError;
    };
    // The bounds come in pairs: dragon 12 is accepted and 13 is not. A scene stored as a plain int
    // is also accepted if it names a floor, so 12 reads as Floor12 while -7 falls back to Floor1.
    const std::vector<Case> cases = {
        {"gold garbage", V::HeroGold, garbage, [](SaveSystem& s) { return s.LoadGold() == 1; }, true},
        {"gold empty", V::HeroGold, {}, [](SaveSystem& s) { return s.LoadGold() == 1; }, true},
        {"gold as a float", V::HeroGold, nrbf::Encode(2.0f), [](SaveSystem& s) { return s.LoadGold() == 1; }, true},
        {"health as a bool", V::Health, nrbf::Encode(true), [](SaveSystem& s) { return s.LoadHealth() == 3; }, true},
        {"time as an int", V::TimePlaying, nrbf::Encode(5), [](SaveSystem& s) { return s.LoadTimePlaying() == 0; }, true},
        {"scene cut short", V::CurrentSceneId, std::vector<std::uint8_t>(scene.begin(), scene.begin() + 60),
         [](SaveSystem& s) { return s.LoadCurrentScene() == SceneId::Floor1; }, true},
        {"scene the main screen", V::CurrentSceneId, nrbf::Encode(SceneId::MainScreen),
         [](SaveSystem& s) { return s.LoadCurrentScene() == SceneId::Floor1; }, true},
        {"scene past the last floor", V::CurrentSceneId, Reference("scene-Floor244.dat"),
         [](SaveSystem& s) { return s.LoadCurrentScene() == SceneId::Floor1; }, true},
        {"scene as an int", V::CurrentSceneId, nrbf::Encode(12),
         [](SaveSystem& s) { return s.LoadCurrentScene() == SceneId::Floor12; }, false},
        {"scene as a negative int", V::CurrentSceneId, nrbf::Encode(-7),
         [](SaveSystem& s) { return s.LoadCurrentScene() == SceneId::Floor1; }, true},
        {"dragon 0", V::CurrentDragon, nrbf::Encode(0), [](SaveSystem& s) { return s.LoadCurrentDragon() == DragonId::None; }, true},
        {"dragon 13", V::CurrentDragon, nrbf::Encode(13), [](SaveSystem& s) { return s.LoadCurrentDragon() == DragonId::None; }, true},
        {"dragon Void", V::CurrentDragon, nrbf::Encode(12), [](SaveSystem& s) { return s.LoadCurrentDragon() == DragonId::Void; }, false},
        {"too big", V::Score, std::vector<std::uint8_t>(SaveStore::kMaxFileSize + 1, 0), [](SaveSystem& s) { return s.LoadScore() == 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the bytes in place directly, without the save system, which would only produce
        // well-formed files.
        WriteBytes(File("Slot0", Key(c.key)), c.bytes);
        testsupport::ErrorLog errors;
        EXPECT_TRUE(c.check(*save));
        // Compares both ways: a default returned in silence fails, and so does an error for a
        // value that is accepted.
        EXPECT_EQ(!errors.lines.empty(), c.logsError);
        if (c.logsError && !errors.lines.empty()) {
            EXPECT_NE(errors.lines[0].find(File("Slot0", Key(c.key)).string()), std::string::npos) << errors.lines[0];
        }
        // The Score and HeroGold paths must be free again after the loop: the link and the
        // directory created below take their places.
        fs::remove(File("Slot0", Key(c.key)));
    }
    // A link to nothing is reported, not read as a missing value in silence.
    {
        fs::create_directories(dir / "Slot0");
        fs::create_symlink(dir / "gone.dat", File("Slot0", Key(V::Score)));
        testsupport::ErrorLog errors;
        EXPECT_EQ(save->LoadScore(), 0);
        // Asserted rather than expected, because the next line indexes the first entry.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("gone.dat, which does not exist"), std::string::npos) << errors.lines[0];
    }
    // A directory where the file should be: unreadable, not a crash.
    fs::create_directories(File("Slot0", Key(V::HeroGold)));
    testsupport::ErrorLog errors;
    EXPECT_EQ(save->LoadGold(), 1);
    EXPECT_FALSE(errors.lines.empty());
    EXPECT_FALSE(save->LoadGameObjectState(SlotId::Slot0, Key(V::HeroGold)));
}

// Slot and key become parts of a path, so a name that could leave its directory or make an odd
// file name is refused before anything is created.
TEST_F(SaveTest, HostileNamesAreRefusedAndTouchNothingOutside) {
    // The data directory is moved one level down, so that a name climbing out of it would leave a
    // trace inside the test's own directory: "../../escape" from "base/FF" would end up in dir.
    const fs::path base = dir / "base";
    world.GetSystem<engine::Application>().SetPersistentDataPath(base.string());
    struct Case {
        // A std::string rather than a C string, because one key contains a zero byte and must keep
        // the character after it.
        std::string slot;
        std::string key;
    };
    // Slot names follow stricter rules than keys: "Slot 0" and "Slot.0" are refused here, while
    // keys with a space or an inner dot pass below. Key length is tested at its edge, 65
    // characters refused and 64 accepted.
    const std::vector<Case> cases = {
        {"..", "x"},
        {".", "x"},
        {"", "x"},
        {"../Slot0", "x"},
        {"/tmp", "x"},
        {"a/b", "x"},
        {"Slot0", "../x"},
        {"Slot0", "/abs"},
        {"Slot0", "a/b"},
        {"Slot0", ""},
        {"Slot0", "."},
        {"Slot0", ".."},
        {"Slot0", "a\\b"},
        {"Slot0", ".hidden"},
        {"Slot0", "a..b"},
        {"Slot0", std::string("nul\0l", 5)},
        {"Slot0", "tab\tbed"},
        {"Slot0", "del\x7f"},
        {"Slot0", "line\nbreak"},
        {"Slot0", std::string(65, 'k')},
        {"Slot 0", "x"},
        {"Slot.0", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.slot + "\" / \"" + c.key + "\"");
        testsupport::ErrorLog errors;
        EXPECT_FALSE(save->SaveGameObjectState(c.slot, c.key, 1));
        EXPECT_FALSE(save->LoadGameObjectState(c.slot, c.key));
        // One error for the refused save and one for the refused load.
        EXPECT_EQ(errors.lines.size(), 2u);
    }
    testsupport::ErrorLog errors;
    EXPECT_FALSE(save->SaveConfigurationVariable("../../escape", 1));
    EXPECT_FALSE(save->LoadConfigurationVariable("../../escape"));
    EXPECT_EQ(errors.lines.size(), 2u);

    // Only the base directory came to exist, and nothing in it.
    std::vector<fs::path> made;
    // Walks the whole tree, so even an empty slot directory left by a refused save would show up.
    for (const auto& e : fs::recursive_directory_iterator(dir)) made.push_back(e.path());
    EXPECT_EQ(made, std::vector<fs::path>{base});

    // The names the game uses pass.
    for (const char* ok : {"Slot0", "FF", "3", "-1", "door_4", "Door-A"}) EXPECT_TRUE(save->SaveGameObjectState(ok, ok, 1)) << ok;
    // Scene objects' ids with spaces and inner dots are keys like any other, and read back.
    const std::string ids[] = {"Door 2", "Room1.Chest", "x.dat", "Lever . 3", std::string(64, 'k')};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(save->SaveGameObjectState(SlotId::Slot1, id, 7));
        const auto back = save->LoadGameObjectState(SlotId::Slot1, id);
        // Stops before the dereference below if the value did not come back.
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, SaveValue(std::int32_t{7}));
    }
}

TEST_F(SaveTest, EveryReadAndWriteLogsItsPathFirst) {
    InfoLog log;
    save->SaveGold(5);
    const std::string path = File("Slot0", "9").string();
    EXPECT_TRUE(log.Has("writing " + path));
    // Cleared between steps so that each line found must come from the call just before the check.
    log.lines.clear();
    save->LoadGold();
    EXPECT_TRUE(log.Has("reading " + path));
    log.lines.clear();
    save->LoadHealth();  // a missing file is logged too
    EXPECT_TRUE(log.Has("reading " + File("Slot0", "10").string()));
}

// Covers the normal case, where many saves of one key leave a single file, and the failing case,
// where the error travels from the writer thread to the frame thread.
TEST_F(SaveTest, WritesReplaceAtomically) {
    save->SaveGold(1);
    // Saves 0 to 19 in quick succession, so a read straight afterwards must see 19 even if the
    // file still holds an earlier value.
    for (int i = 0; i < 20; ++i) save->SaveGold(i);
    EXPECT_EQ(save->LoadGold(), 19) << "read back before the writer is through: the queued value";
    SaveStore::FinishWrites();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "Slot0")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"9.dat"});  // no temporary left behind
    EXPECT_EQ(save->LoadGold(), 19);

    // A write that fails is an error on the frame thread, and leaves the old value.
    fs::create_directories(File("Slot0", "10"));
    testsupport::ErrorLog errors;
    save->SaveHealth(8);
    // Waits for the writer without reporting anything, which leaves the failure pending for the
    // next tick.
    SaveWriter::instance().Drain();
    EXPECT_TRUE(errors.lines.empty()) << "the writer thread logs nothing";
    world.Step();  // the save system's tick reports it
    ASSERT_EQ(errors.lines.size(), 1u);
    // A second tick shows that a reported failure is forgotten and not logged again each frame.
    world.Step();
    EXPECT_EQ(errors.lines.size(), 1u) << "once";
    EXPECT_NE(errors.lines.back().find(File("Slot0", "10").string()), std::string::npos);
    names.clear();
    for (const auto& e : fs::directory_iterator(dir / "Slot0")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // Sorted as text, "10.dat" comes before "9.dat". The former is the directory that blocked the
    // write, and no temporary of the failed write remains beside it.
    EXPECT_EQ(names, (std::vector<std::string>{"10.dat", "9.dat"}));
}

// A writer killed at many different instants: the file always holds one whole value, whether the
// process writes the file itself or queues its values for the save writer's thread.
TEST_F(SaveTest, AKilledWriterLeavesTheOldOrTheNewValue) {
    fs::create_directories(dir / "Slot0");
    const std::string path = File("Slot0", "9").string();
    const std::string base = dir.string();
    const std::pair<const char*, std::function<void(std::int32_t)>> writers[] = {
        {"the file itself",
         [&](std::int32_t v) {
             std::string e;
             SaveStore::WriteFile(path, v, e);
         }},
        {"the save writer", [&](std::int32_t v) { SaveStore(base).Write("Slot0", "9", v); }},
    };
    // Gives -1 when the file cannot be read or holds another type. That differs from 1000, so the
    // wait below ends and the assertions after the kill report the problem.
    auto value = [&path] {
        std::string error;
        std::optional<SaveValue> v = SaveStore::ReadFile(path, error);
        return v && std::holds_alternative<std::int32_t>(*v) ? std::get<std::int32_t>(*v) : -1;
    };
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        for (int round = 0; round < 12; ++round) {
            std::string error;
            // The starting value 1000 lies outside the child's range of 0 to 999, so the parent
            // can tell whether the child has written yet.
            ASSERT_TRUE(SaveStore::WriteFile(path, std::int32_t{1000}, error)) << error;
            // fork() carries over only the calling thread, so the queued variant depends on a
            // writer thread started within the child.
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child loops until it is killed. It must not leave this loop, or it would run the
            // rest of the tests as a second process.
            if (child == 0)
                for (std::int32_t v = 0;; v = (v + 1) % 1000) write(v);
            // Once the child's first value is in, it dies at a different instant of its next writes each round.
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (value() == 1000 && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            // The delay grows from 300 microseconds in round 0 to 8000 in round 11, which spreads
            // the kills over different stages of a write.
            std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
            ::kill(child, SIGKILL);
            // Waiting for the child to end comes before the read, so nothing can still be changing
            // the file while it is checked.
            int status = 0;
            ::waitpid(child, &status, 0);
            std::optional<SaveValue> v = SaveStore::ReadFile(path, error);
            ASSERT_TRUE(v) << "round " << round << ": " << error;
            ASSERT_TRUE(std::holds_alternative<std::int32_t>(*v));
            EXPECT_GE(std::get<std::int32_t>(*v), 0);
            // A value of 1000 here would mean the child never got a value in before the wait gave
            // up, so the round would have tested nothing.
            EXPECT_LT(std::get<std::int32_t>(*v), 1000) << "round " << round << ": the child's value";
        }
    }
}

// Leftovers named like ".9.dat.tmp-a1B2c3" are cleared the first time their directory is opened,
// whether by a write or a read, and each directory is cleared on its own.
TEST_F(SaveTest, TemporariesAKilledWriteLeftGoWhenTheirDirectoryIsFirstOpened) {
    for (const char* name : {".9.dat.tmp-a1B2c3", ".1.dat.tmp-XXXXXX"}) WriteBytes(dir / "Slot0" / name, {1, 2});
    WriteBytes(dir / "Slot0" / ".notes", {1});  // not one of ours
    WriteBytes(dir / "Slot1" / ".3.dat.tmp-zz9", {1});
    save->SaveGold(5);  // opening by a write
    EXPECT_FALSE(fs::exists(dir / "Slot0" / ".9.dat.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(dir / "Slot0" / ".1.dat.tmp-XXXXXX"));
    EXPECT_TRUE(fs::exists(dir / "Slot0" / ".notes"));
    EXPECT_EQ(save->LoadGold(), 5);
    EXPECT_EQ(save->LoadTimePlaying(SlotId::Slot1), 0.0f);  // opening by a read
    EXPECT_FALSE(fs::exists(dir / "Slot1" / ".3.dat.tmp-zz9"));
    // Once open, a directory's temporaries belong to the writes of this run.
    WriteBytes(dir / "Slot0" / ".6.dat.tmp-now", {1});
    // A second write to an open directory must not sweep again, as it could delete a temporary
    // that the writer is about to move into place.
    save->SaveGold(6);
    EXPECT_TRUE(fs::exists(dir / "Slot0" / ".6.dat.tmp-now"));
}

// A number below its range reads as the default and one above it as the top. Health shows both: 0
// and -5 read as 3, 50 reads as 10. NaN counts as unusable and gives the default, infinity the
// top.
TEST_F(SaveTest, NumbersOutsideTheirRangeReadAsTheDefaultOrTheTopAndSaySo) {
    using V = SaveSystem::VariableId;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    struct Case {
        V id;
        SaveValue stored;
        SaveValue read;
    };
    const Case cases[] = {
        {V::DeathsNumber, kIntMax, 1000000},
        {V::HeroLevel, kIntMax, 1000},
        {V::HeroLevel, 0, 1},
        {V::ApplesNumber, kIntMax, 1000000},
        {V::ApplesLevelNumber, -1, 1},
        {V::Health, 0, 3},
        {V::Health, -5, 3},
        {V::Health, 50, 10},
        {V::Score, -1, 0},
        {V::HeroGold, -3, 1},
        {V::TimePlaying, -4.0f, 0.0f},
        {V::TimePlaying, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {V::TimePlaying, std::numeric_limits<float>::infinity(), 1e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.id)) + " holding " + SaveValueText(c.stored));
        // The generic store takes the number as given, which puts an out-of-range value under the
        // variable's own key. It runs before the error log exists, so only the load is measured.
        ASSERT_TRUE(save->SaveGameObjectState(SlotId::Slot0, static_cast<int>(c.id), c.stored));
        testsupport::ErrorLog errors;
        SaveValue got;
        // Each key needs its own typed loader, since that is where the range is applied. The
        // result goes into a SaveValue, so its type is compared along with the number.
        switch (c.id) {
            case V::DeathsNumber:
                got = save->LoadDeathsNumber();
                break;
            case V::HeroLevel:
                got = save->LoadHeroLevel();
                break;
            case V::ApplesNumber:
                got = save->LoadApplesNumber();
                break;
            case V::ApplesLevelNumber:
                got = save->LoadApplesLevelNumber();
                break;
            case V::Health:
                got = save->LoadHealth();
                break;
            case V::Score:
                got = save->LoadScore();
                break;
            case V::HeroGold:
                got = save->LoadGold();
                break;
            // Stands for TimePlaying, the one key of the table not listed above. A row with a new
            // key needs its own case or it would load the time instead.
            default:
                got = save->LoadTimePlaying();
                break;
        }
        EXPECT_EQ(got, c.read);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(File("Slot0", std::to_string(static_cast<int>(c.id))).string()),
                  std::string::npos)
            << errors.lines[0];
    }
    // The counters stop at the top of their range instead of overflowing.
    EXPECT_EQ(CountUp(V::DeathsNumber, 1000000), 1000000);
    EXPECT_EQ(CountUp(V::DeathsNumber, 7), 8);
    // The largest int cannot be incremented without overflow, so the count has to be limited
    // before or instead of adding: the result is the top for gold, 1000000000.
    EXPECT_EQ(CountUp(V::HeroGold, kIntMax), 1000000000);
}
