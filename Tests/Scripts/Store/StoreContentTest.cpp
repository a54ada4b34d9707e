// The bundled store and remarks: every dragon sold with a companion that copies,
// merchants on the floors, and lines for every floor in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Resources/ResourceStore.h"
#include "Scripts/Store/DragonController.h"
#include "Scripts/Store/DragonObject.h"
#include "Scripts/Store/DragonRepository.h"
#include "Scripts/UI/DialogueUI.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Built from the source directory fixed at compile time, so the tests do not depend on where they
// are started.
const fs::path kAssets = fs::path(FLOORBOUND_SOURCE_DIR) / "Assets";

// A missing or malformed file makes parse throw, which fails the test instead of giving an empty
// document.
json Read(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Takes the numbers from the scene file names, so a new floor is covered without touching the
// tests. The order is whatever the directory gives.
std::vector<int> BundledFloors() {
    std::vector<int> floors;
    for (const auto& entry : fs::directory_iterator(kAssets / "Scenes")) {
        const std::string name = entry.path().stem().string();
        // rfind with position 0 tests for a prefix: "Floor12" passes and yields 12 from its sixth
        // character on.
        if (name.rfind("Floor", 0) == 0) floors.push_back(std::stoi(name.substr(5)));
    }
    return floors;
}

}  // namespace

TEST(StoreContent, EveryDragonIsSoldAndItsCompanionCopies) {
    engine::World world;
    engine::Object* copy = engine::Instantiate(world, engine::TemplateRef("Store/DragonRepository"));
    ASSERT_TRUE(copy);
    auto* repository = copy->GetComponent<DragonRepository>();
    ASSERT_TRUE(repository);
    std::set<DragonId> sold;
    for (const DragonObject* dragon : repository->GetDragons()) {
        SCOPED_TRACE(DragonIdName(dragon->dragonId));
        EXPECT_TRUE(sold.insert(dragon->dragonId).second) << "sold once";
        EXPECT_GT(dragon->dragonCost, 0);
        // An assertion, since the loop below reads each clip's name through these pointers.
        ASSERT_TRUE(dragon->idleEgg.clip() && dragon->idleDragon.clip() && dragon->bornDragon.clip());
        // Each clip needs a state of the same name in the dragon's animator controller.
        for (const auto* clip : {&dragon->idleEgg, &dragon->idleDragon, &dragon->bornDragon})
            EXPECT_TRUE(dragon->animator.controller() &&
                        dragon->animator.controller()->FindState(clip->clip()->name()) != nullptr);
        engine::Object* companion = engine::Instantiate(world, dragon->dragonGameObject, {0, 0, 0});
        ASSERT_TRUE(companion);
        auto* controller = companion->GetComponent<DragonController>();
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->dragonId, dragon->dragonId);
        EXPECT_TRUE(controller->combatGameObject);
        // Removed at once because no frame runs in this test, so companions do not pile up from
        // one dragon to the next.
        world.DestroyNow(companion);
    }
    // The range includes both ends, hence the 1. As repeats were ruled out above, an equal count
    // means no id was left out.
    EXPECT_EQ(sold.size(), static_cast<std::size_t>(kLastDragon - kFirstDragon + 1));
}

TEST(StoreContent, MerchantsStandOnAtLeastTwoFloors) {
    int floorsWithMerchants = 0;
    for (const int floor : BundledFloors()) {
        const json scene = Read(kAssets / "Scenes" / ("Floor" + std::to_string(floor) + ".json"));
        for (const json& object : scene["objects"])
            if (object.value("template", "") == "Store/Merchant") {
                // Counts floors, not merchants: the break leaves the scene at its first one.
                // Objects without a template read as an empty string.
                ++floorsWithMerchants;
                break;
            }
    }
    EXPECT_GE(floorsWithMerchants, 2);
}

TEST(StoreContent, EveryFloorHasRemarksInEnglishAndSpanishAlike) {
    const json english = Read(kAssets / "Localization" / "English.json")["terms"];
    const json spanish = Read(kAssets / "Localization" / "Spanish.json")["terms"];
    for (const int floor : BundledFloors()) {
        // Asks only for each floor's first line; the loop below compares the further ones.
        const std::string first = DialogueUI::FloorLineTerm(floor, 1);
        EXPECT_TRUE(english.contains(first)) << first;
        EXPECT_TRUE(spanish.contains(first)) << first;
    }
    for (const auto& [term, text] : english.items()) {
        const bool remark = term.rfind("levelx", 0) == 0 || term.rfind("dead_dialogues/", 0) == 0 ||
                            term.rfind("kill_enemy_dialogue/", 0) == 0;
        // Reads as "if it is a remark, Spanish has it too"; terms with other prefixes pass.
        EXPECT_TRUE(!remark || spanish.contains(term)) << term << " has no Spanish line";
    }
}
