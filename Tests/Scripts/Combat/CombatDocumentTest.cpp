// The combat pieces and the probes as an author writes them in a scene file, and a broken field.
#include <gtest/gtest.h>

#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"
#include "Scripts/CombatSystem2D/DamageDeliver.h"
#include "Scripts/CombatSystem2D/InvisibleReporter.h"
#include "Scripts/CombatSystem2D/SwordController.h"
#include "Scripts/Hero/DashChecker.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// A text that does not parse fails the test at once with the parser's message. A failed build is
// only returned as false, so a test can expect it. The file name is just a label here; it turns up
// in the error messages.
bool Load(World& w, std::string_view text) {
    Document doc;
    std::string error;
    if (!ParseDocument(text, "combat.json", doc, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return LoadDocument(w, doc);
}

}  // namespace

TEST(CombatDocument, AuthoredFieldsReachTheComponents) {
    World w;
    // Marker is listed after the Hero whose DashChecker names it, and the Probe names its own
    // object, so references have to be resolved once the objects are there. The later checks
    // dereference what they find, so a failed load must end the test here.
    ASSERT_TRUE(Load(w, R"({ "objects": [
      { "name": "Hero", "tag": "Player", "children": [
        { "name": "Sword", "components": [
          { "type": "BoxCollider2D", "fields": { "isTrigger": true } },
          { "type": "CombatSystem2D.SwordController", "fields": { "damagePoints": 3, "targetTag": "Enemy" } } ] },
        { "name": "Probe", "components": [
          { "type": "LayerChecker", "fields": { "layerCheckerType": "Square", "targetLayerMask": [9, 12],
            "size": [1, 2], "offset": [0.5, 0] } },
          { "type": "DashChecker", "fields": { "layerChecker": "Hero/Probe", "layerMaskBlock": [11],
            "fireFeedback": "Marker" } } ] } ] },
      { "name": "Marker" },
      { "name": "Spikes", "components": [
        { "type": "DamageDeliver", "fields": { "targetTags": ["Player", "Enemy"], "forceDie": true } },
        { "type": "InvisibleReporter", "fields": { "targetReport": "Hero", "active": false } } ] },
      { "name": "Claw", "components": [
        { "type": "CombatMeeleGameObject", "fields": { "targetTags": ["Player"], "targetLayerMask": [8],
          "attackDelay": 0.1, "takeFromTarget": true, "damageOffset": [0, 1] } },
        { "type": "MeleeCombatWeapon" } ] } ] })"));

    auto* sword = w.Find("Hero/Sword")->GetComponent<CombatSystem2D::SwordController>();
    EXPECT_EQ(sword->damagePoints, 3);
    EXPECT_EQ(sword->targetTag, TagId::Enemy);
    // The document never disables the box: the sword keeps it closed until an attack.
    EXPECT_FALSE(sword->_collider2D->enabled());

    auto* probe = w.Find("Hero/Probe")->GetComponent<LayerChecker>();
    EXPECT_EQ(probe->GetLayerCheckerType(), LayerCheckerType::Square);
    // A list of layer numbers becomes one bit for each: 9 and 12 give 512 + 4096 = 4608.
    EXPECT_EQ(probe->GetTargetLayerMask(), (1 << 9) | (1 << 12));
    EXPECT_EQ(probe->size, (Vec2{1, 2}));
    auto* dash = w.Find("Hero/Probe")->GetComponent<DashChecker>();
    // The field gives an object's path; the reference ends up at the LayerChecker on that object.
    EXPECT_EQ(dash->layerChecker.get(), probe);
    EXPECT_EQ(dash->layerMaskBlock.value, 1u << 11);
    EXPECT_EQ(dash->fireFeedback.get(), w.Find("Marker"));

    auto* spikes = w.Find("Spikes")->GetComponent<DamageDeliver>();
    EXPECT_EQ(spikes->targetTags, (std::vector<TagId>{TagId::Player, TagId::Enemy}));
    EXPECT_TRUE(spikes->forceDie);
    // Not set in the document, so this is the default.
    EXPECT_EQ(spikes->damagePoints, 1);
    auto* reporter = w.Find("Spikes")->GetComponent<InvisibleReporter>();
    EXPECT_EQ(reporter->targetReport.get(), w.Find("Hero"));
    EXPECT_FALSE(reporter->active);

    auto* claw = w.Find("Claw")->GetComponent<CombatMeeleGameObject>();
    EXPECT_EQ(claw->targetTags, std::vector<std::string>{"Player"});
    EXPECT_TRUE(claw->targetLayerMask.Contains(8));
    EXPECT_FLOAT_EQ(claw->attackDelay, 0.1f);
    EXPECT_FLOAT_EQ(claw->attackDuration, 0.3f) << "unset fields keep their defaults";
    EXPECT_TRUE(claw->takeFromTarget);
    // Also not set in the document: it ends up as the claw's own object.
    EXPECT_EQ(claw->parentGameObject.get(), w.Find("Claw"));
}

TEST(CombatDocument, AnUnknownProbeShapeIsAnErrorNamingTheField) {
    World w;
    // Set up before the load so that it gathers the errors logged on the way.
    testsupport::ErrorLog errors;
    EXPECT_FALSE(Load(w, R"({ "objects": [ { "name": "Probe", "components": [
      { "type": "LayerChecker", "fields": { "layerCheckerType": "Cube" } } ] } ] })"));
    ASSERT_FALSE(errors.lines.empty());
    const std::string& line = errors.lines.front();
    EXPECT_NE(line.find("combat.json"), std::string::npos) << line;
    EXPECT_NE(line.find("layerCheckerType"), std::string::npos) << line;
    // A refused document leaves no object behind, so the Probe cannot be found.
    EXPECT_EQ(w.Find("Probe"), nullptr);
}
