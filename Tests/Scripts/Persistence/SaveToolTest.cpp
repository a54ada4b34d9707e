// floorbound-save, driven through RunSaveTool: its commands, output and exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "PersistenceTestSupport.h"
#include "Scripts/Persistence/NrbfFormat.h"
#include "Scripts/Persistence/SaveTool.h"

using namespace persisttest;

namespace {

// Runs the tool in-process against the directory of the save fixture, so a test can store values
// through the save system and inspect them with the tool. Both streams are captured as strings.
class SaveTool : public SaveTest {
protected:
    std::string out, err;
    // Replaces out and err with the output of this call, so checks after it see the latest run
    // only.
    int Run(std::vector<std::string> args) {
        std::ostringstream o, e;
        int code = RunSaveTool(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    // Gives the path of a reference file, since the tool takes file names, where Reference() gives
    // its bytes.
    std::string Ref(const std::string& name) const {
        return (fs::path(FLOORBOUND_FIXTURES) / "Saves" / "reference" / name).string();
    }
};

}  // namespace

TEST_F(SaveTool, ReadsEachKindOfValue) {
    // A scene number without a name, such as 244, is printed as the bare number instead of being
    // rejected. Records print their fields in braces, with nested records inside and null for an
    // absent one.
    const std::pair<const char*, const char*> cases[] = {
        {"int-9.dat", "int 9\n"},
        {"float-12.5.dat", "float 12.5\n"},
        {"float-minus0.1.dat", "float -0.1\n"},
        {"bool-true.dat", "bool true\n"},
        {"scene-Floor12.dat", "scene Floor12\n"},
        {"scene-Floor244.dat", "scene 244\n"},
        {"forms/int-9.dat", "int 9\n"},
        {"record-HeroData.dat", "HeroData {gold=250, health=3, currentPosition={x=12.5, y=-3.25, z=0}}\n"},
        {"record-HeroData-nullposition.dat", "HeroData {gold=-1, health=2147483647, currentPosition=null}\n"},
        {"record-SceneData.dat", "SceneData {}\n"},
        {"record-DoorData-closed.dat", "DoorData {isClosed=true}\n"},
        {"record-SerializableVector3.dat", "SerializableVector3 {x=1.5, y=-0.1, z=1e+30}\n"},
    };
    for (const auto& [file, text] : cases) {
        EXPECT_EQ(Run({"read", Ref(file)}), 0) << file << err;
        EXPECT_EQ(out, text);
    }
}

TEST_F(SaveTool, WritesEachKindExactlyAsTheFormatter) {
    // The write command does not create missing directories, so the target's directory has to
    // exist first.
    fs::create_directories(dir);
    const struct {
        const char* kind;
        const char* value;
        const char* reference;
    } cases[] = {
        {"int", "9", "int-9.dat"},         {"int", "-2147483648", "int-min.dat"}, {"float", "12.5", "float-12.5.dat"},
        {"float", "-0.1", "float-minus0.1.dat"}, {"bool", "false", "bool-false.dat"}, {"scene", "Floor12", "scene-Floor12.dat"},
        {"scene", "243", "scene-Floor243.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        // The same file is used for each case, so each write after the first must replace the
        // previous value completely.
        const fs::path file = dir / "out.dat";
        ASSERT_EQ(Run({"write", file.string(), c.kind, c.value}), 0) << err;
        EXPECT_EQ(ReadBytes(file), Reference(c.reference));
    }
    // After all the writes only the target remains, with no temporary beside it.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"out.dat"});
}

// The listing covers the known variables, marked "(default)" where nothing is stored, as well as
// values under free names.
TEST_F(SaveTool, ShowListsEveryValueOfASlot) {
    save->SetCurrentSlot(SlotId::Slot1);
    save->SaveGold(250);
    save->SaveCurrentScene(SceneId::Floor7);
    save->SaveGameObjectState("Slot1", "door_2", true);
    save->SaveGameObjectState("Slot1", "Room 2.Gate", DoorData{true});
    DragonId unlocked = DragonId::Chaos;
    // An unlock flag's key is 60672 plus the dragon's number: Chaos is 3, which gives the 60675
    // expected below.
    save->SaveGameObjectState(SlotId::Slot1, 60672 + static_cast<int>(unlocked), true);
    // Nothing waits for the writer here, so show must also find values that may still be queued.
    ASSERT_EQ(Run({"show", "--data-dir", dir.string(), "Slot1"}), 0) << err;
    for (const char* line : {"  1 CurrentSceneId scene Floor7\n", "  9 HeroGold int 250\n",
                             "  10 Health int 3 (default)\n", "  7 CurrentDragon int -1 (default)\n",
                             "  60675 Dragons+Chaos bool true\n", "  60673 Dragons+Blaster bool false (default)\n",
                             "  door_2 bool true\n", "  Room 2.Gate DoorData {isClosed=true}\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;
    EXPECT_EQ(out.find("65281"), std::string::npos);  // CurrentSlot is never stored

    // "2" is Slot2: no game there, every value the default.
    ASSERT_EQ(Run({"show", "--data-dir", dir.string(), "2"}), 0);
    EXPECT_NE(out.find("slot Slot2"), std::string::npos);
    EXPECT_NE(out.find("no game"), std::string::npos);
    EXPECT_NE(out.find("9 HeroGold int 1 (default)"), std::string::npos);
}

// A file that cannot be read or written gives exit code 1, with a message naming the problem, as
// opposed to 2 for a badly formed command.
TEST_F(SaveTool, ReportsFilesItCannotUse) {
    WriteBytes(dir / "broken.dat", {1, 2, 3});
    EXPECT_EQ(Run({"read", (dir / "broken.dat").string()}), 1);
    EXPECT_NE(err.find("broken.dat"), std::string::npos);
    EXPECT_NE(err.find("no stream header"), std::string::npos);
    const std::vector<std::uint8_t> hero = Reference("record-HeroData.dat");
    // Cut after 200 bytes, the file ends in the middle of a string, and the message must name the
    // record in which that happened.
    WriteBytes(dir / "hero.dat", std::vector<std::uint8_t>(hero.begin(), hero.begin() + 200));
    EXPECT_EQ(Run({"read", (dir / "hero.dat").string()}), 1);
    EXPECT_NE(err.find("cannot read " + (dir / "hero.dat").string() +
                       ": a string runs past the end of the file in the \"SerializableVector3\" record"),
              std::string::npos)
        << err;
    EXPECT_EQ(Run({"read", (dir / "missing.dat").string()}), 1);
    EXPECT_NE(err.find("no such file"), std::string::npos);
    EXPECT_EQ(Run({"write", (dir / "no" / "such" / "dir.dat").string(), "int", "1"}), 1);
    EXPECT_NE(err.find("cannot"), std::string::npos);

    // Two different failures in one slot: a well-formed float where an int belongs, and a single
    // byte that is no value at all. Show must list both with default and reason, so the first must
    // not end the listing.
    WriteBytes(File("Slot0", "9"), nrbf::Encode(1.5f));
    WriteBytes(File("Slot0", "4"), {0});
    EXPECT_EQ(Run({"show", "--data-dir", dir.string(), "Slot0"}), 1);
    EXPECT_NE(out.find("9 HeroGold int 1 (unreadable: holds a float, not a int"), std::string::npos) << out;
    EXPECT_NE(out.find("4 DeathsNumber int 0 (unreadable: "), std::string::npos) << out;
}

TEST_F(SaveTool, BadUsageExitsWithTwo) {
    // Values must match in full: "12abc" is not 12, 4294967296 does not fit in 32 bits, and scene
    // names are case-sensitive. Floor244 is past the last floor, and a slot name may not climb out
    // of the data directory.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"read"},
        {"read", "a", "b"},
        {"write", "f.dat", "int"},
        {"write", "f.dat", "long", "1"},
        {"write", "f.dat", "int", "12abc"},
        {"write", "f.dat", "int", "4294967296"},
        {"write", "f.dat", "float", "fast"},
        {"write", "f.dat", "bool", "yes"},
        {"write", "f.dat", "scene", "Floor244"},
        {"write", "f.dat", "scene", "floor12"},
        {"show"},
        {"show", "--data-dir"},
        {"show", "Slot0", "Slot1"},
        {"show", "--data-dir", "/tmp", "../etc"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(Run(args), 2) << joined;
        EXPECT_NE(err.find("usage:"), std::string::npos) << joined;
    }
    // Arguments are checked before the target is opened, so a rejected write leaves no file in the
    // working directory.
    EXPECT_FALSE(fs::exists("f.dat"));
}
