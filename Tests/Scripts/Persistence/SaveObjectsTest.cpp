// The scene-object passes, the developer triggers, the singleton lookup and the
// run report's "save" section.
#include <gtest/gtest.h>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Services/RunReport.h"
#include "PersistenceTestSupport.h"
#include "Scripts/Persistence/ISavableGameObject.h"
#include "Scripts/Persistence/PersistentGameObject.h"

using namespace persisttest;

namespace {

// Keeps an int for the scene-load passes and another for the saved game.
class Counter : public engine::Component, public ISavableGameObject {
public:
    int value = 0;
    int gameValue = 0;
    // Counts the LoadState calls, so a test can tell a load that was skipped from one that brought
    // the same value.
    int loads = 0;
    std::optional<SaveValue> SaveState() override { return std::int32_t{value}; }
    void LoadState(std::optional<SaveValue> state) override {
        ++loads;
        // Needs a stored int: std::get throws on another alternative, and an empty state must not
        // come here. The last pass of the first test checks that an id without a file gets no call
        // at all.
        value = std::get<std::int32_t>(*state);
    }
    void OnLoadGame(std::optional<SaveValue> state) override { gameValue = std::get<std::int32_t>(*state); }
    std::optional<SaveValue> OnSaveGame() override { return std::int32_t{gameValue}; }
};

// Has nothing to store.
class Silent : public engine::Component, public ISavableGameObject {
public:
    // An empty result means nothing to store, and no file is expected for the id.
    std::optional<SaveValue> SaveState() override { return std::nullopt; }
    void LoadState(std::optional<SaveValue>) override {}
    void OnLoadGame(std::optional<SaveValue>) override {}
    std::optional<SaveValue> OnSaveGame() override { return std::nullopt; }
};

// A door that keeps whether it is closed, and a hero that keeps its gold, health and place.
class SavedDoor : public engine::Component, public ISavableGameObject {
public:
    bool closed = false;
    std::optional<SaveValue> SaveState() override { return DoorData{closed}; }
    void LoadState(std::optional<SaveValue> state) override {
        // An empty state or a value of another type gives a null pointer, and the door stays as it
        // was.
        if (const auto* d = state ? std::get_if<DoorData>(&*state) : nullptr) closed = d->isClosed;
    }
    void OnLoadGame(std::optional<SaveValue>) override {}
    std::optional<SaveValue> OnSaveGame() override { return std::nullopt; }
};

class SavedHero : public engine::Component, public ISavableGameObject {
public:
    std::optional<SaveValue> SaveState() override {
        // Gold and health are fixed numbers, not the gold field below, so a gold of 120 after a
        // load must have come from the file.
        return HeroData{120, 4, SerializableVector3(transform().position())};
    }
    void LoadState(std::optional<SaveValue> state) override {
        if (const auto* h = state ? std::get_if<HeroData>(&*state) : nullptr) {
            gold = h->gold;
            // The position is optional in the record; without one the hero stays where it stands.
            if (h->currentPosition) transform().SetPosition(h->currentPosition->ToVector3());
        }
    }
    void OnLoadGame(std::optional<SaveValue>) override {}
    std::optional<SaveValue> OnSaveGame() override { return std::nullopt; }
    int gold = 0;
};

class SaveObjects : public SaveTest {
protected:
    // Builds an active object stored under id. The game value is ten times the scene value, so 4
    // and 40 show which of the two passes wrote a file.
    Counter* Make(const std::string& id, int value) {
        engine::Object* o = world.CreateObject(id);
        o->AddComponent<PersistentGameObject>()->SetId(id);
        Counter* c = o->AddComponent<Counter>();
        c->value = value;
        c->gameValue = value * 10;
        return c;
    }
};

}  // namespace

TEST_F(SaveObjects, PassesStoreAndRestoreOnlyActiveSavableObjects) {
    Counter* door = Make("door_1", 4);
    Counter* hidden = Make("hidden", 6);
    hidden->gameObject().SetActive(false);
    world.CreateObject("plain")->AddComponent<PersistentGameObject>()->SetId("plain");  // nothing savable
    engine::Object* quiet = world.CreateObject("quiet");
    quiet->AddComponent<PersistentGameObject>()->SetId("quiet");
    quiet->AddComponent<Silent>();
    // The passes write to the current slot; choosing one other than the default Slot0 shows that
    // they follow it.
    SaveSystem::currentSlot = SlotId::Slot2;

    save->SaveGameObjectsState();
    EXPECT_EQ(save->LoadGameObjectState(SlotId::Slot2, "door_1"), SaveValue(std::int32_t{4}));
    EXPECT_FALSE(fs::exists(File("Slot2", "hidden")));
    EXPECT_FALSE(fs::exists(File("Slot2", "plain")));
    EXPECT_FALSE(fs::exists(File("Slot2", "quiet")));

    // Overwritten after saving, so that the 4 below can only come from the stored state.
    door->value = 99;
    save->LoadGameObjectsState();
    EXPECT_EQ(door->value, 4);
    EXPECT_EQ(door->loads, 1);
    EXPECT_EQ(hidden->loads, 0);

    // Both passes use the same file for an id: the 40 replaces the 4 stored above.
    save->SaveGameState();
    EXPECT_EQ(save->LoadGameObjectState(SlotId::Slot2, "door_1"), SaveValue(std::int32_t{40}));
    door->gameValue = 0;
    save->LoadGameState();
    EXPECT_EQ(door->gameValue, 40);

    // Nothing stored under an id: LoadState is not called.
    Counter* fresh = Make("fresh", 3);
    save->LoadGameObjectsState();
    EXPECT_EQ(fresh->loads, 0);
    EXPECT_EQ(fresh->value, 3);
}

TEST_F(SaveObjects, RecordStatesGoToTheirFilesAsTheFormatterWritesThem) {
    engine::Object* gate = world.CreateObject("Gate");
    // The id becomes the file name as it is, space and dot included, with .dat added.
    gate->AddComponent<PersistentGameObject>()->SetId("Room 2.Gate");
    SavedDoor* door = gate->AddComponent<SavedDoor>();
    door->closed = true;
    engine::Object* heroObject = world.CreateObject("Hero");
    heroObject->AddComponent<PersistentGameObject>()->SetId("hero");
    SavedHero* hero = heroObject->AddComponent<SavedHero>();
    heroObject->transform().SetPosition({12.5f, -3.25f, 0});

    save->SaveGameObjectsState();
    // Writes may still be under way after the pass; they must be finished before the file is read
    // directly from disk.
    SaveStore::FinishWrites();
    EXPECT_EQ(ReadBytes(File("Slot0", "Room 2.Gate")), Reference("record-DoorData-closed.dat"));
    EXPECT_EQ(save->LoadGameObjectState(SlotId::Slot0, "hero"),
              SaveValue(HeroData{120, 4, SerializableVector3{12.5f, -3.25f, 0}}));

    // Both objects are moved off their saved states, so the checks after the load cannot pass by
    // themselves.
    door->closed = false;
    heroObject->transform().SetPosition({0, 0, 0});
    save->LoadGameObjectsState();
    EXPECT_TRUE(door->closed);
    EXPECT_EQ(hero->gold, 120);
    EXPECT_EQ(heroObject->transform().position(), (engine::Vec3{12.5f, -3.25f, 0}));

    // A truncated record is an error naming its file; the object keeps what it has.
    const std::vector<std::uint8_t> saved = ReadBytes(File("Slot0", "hero"));
    // Twenty bytes take away the end record, the position's three 4-byte floats and 7 bytes before
    // them, so the stream stops inside the position's record.
    WriteBytes(File("Slot0", "hero"), std::vector<std::uint8_t>(saved.begin(), saved.end() - 20));
    // Neither the stored 120 nor the initial 0, so a partial load or a reset would show.
    hero->gold = 7;
    // Created only now, so the list holds the errors of this one load.
    testsupport::ErrorLog errors;
    save->LoadGameObjectsState();
    EXPECT_EQ(hero->gold, 7);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(File("Slot0", "hero").string()), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("ends early in the \"SerializableVector3\" record"), std::string::npos)
        << errors.lines[0];
}

TEST_F(SaveObjects, DeveloperTriggersRunOnTheNextTick) {
    Counter* lever = Make("lever", 2);
    save->saveState = true;
    world.Step();
    // The flag is a one-shot request: the tick that carries it out also clears it.
    EXPECT_FALSE(save->saveState);
    EXPECT_EQ(save->LoadGameObjectState(SlotId::Slot0, "lever"), SaveValue(std::int32_t{2}));
    // Changed after the save, so the load has to bring back 2.
    lever->value = 8;
    save->loadState = true;
    world.Step();
    EXPECT_FALSE(save->loadState);
    EXPECT_EQ(lever->value, 2);
    world.Step();
    EXPECT_EQ(lever->loads, 1);  // cleared: not run again
}

TEST_F(SaveObjects, RunReportListsTheCurrentSlot) {
    save->SetCurrentSlot(SlotId::Slot1);
    save->SaveGold(250);
    nlohmann::json report = world.GetSystem<engine::RunReport>().Build();
    ASSERT_TRUE(report.contains("save"));
    EXPECT_EQ(report["save"]["currentSlot"], "Slot1");
    // Without these flags a report with no entry for one of the keys would pass, because the loop
    // would simply find nothing to check.
    bool sawGold = false, sawHealth = false;
    for (const auto& v : report["save"]["values"]) {
        if (v["key"] == "9") {
            sawGold = true;
            EXPECT_EQ(v["name"], "HeroGold");
            EXPECT_EQ(v["value"], "250");
            EXPECT_EQ(v["default"], false);
        }
        // Health was not saved in this test, so it is listed with its default of 3 and marked as
        // such, while gold shows the stored 250.
        if (v["key"] == "10") {
            sawHealth = true;
            EXPECT_EQ(v["value"], "3");
            EXPECT_EQ(v["default"], true);
        }
    }
    EXPECT_TRUE(sawGold && sawHealth);
    // The section lasts only as long as the save system does. The save pointer must not be used
    // after this.
    world.DestroyNow(&save->gameObject());
    EXPECT_FALSE(world.GetSystem<engine::RunReport>().HasSection("save"));
}

TEST(SaveSingleton, FoundInTheSceneOrCopiedFromItsTemplate) {
    {
        // The inner block ends this world before the next one is made, so the second lookup cannot
        // find the copy made here.
        engine::World world;
        SaveSystem* first = SaveSystem::instance();
        ASSERT_NE(first, nullptr);  // copied from "SaveSystem/SaveSystem"
        // A second lookup finds the first copy again and does not make another.
        EXPECT_EQ(SaveSystem::instance(), first);
        EXPECT_EQ(world.FindAll<SaveSystem>().size(), 1u);
        world.RemoveSceneObjects();  // kept across loads
        EXPECT_EQ(SaveSystem::instance(), first);
        for (const char* name : {"SaveSystem", "PersistentGameObject", "DragonObject"})
            EXPECT_NE(engine::ComponentRegistry::instance().Find(name), nullptr) << name;
    }
    engine::World world;
    SaveSystem* placed = world.CreateObject("Placed")->AddComponent<SaveSystem>();
    // A save system already in the scene is returned itself, with no copy of the template.
    EXPECT_EQ(SaveSystem::instance(), placed);
}
