// The dragon store: the catalogue's order, buying and selecting with the hero's
// gold, the companion's birth and removal, and the merchant.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Store/DragonController.h"
#include "Scripts/Store/DragonObject.h"
#include "Scripts/Store/DragonRepository.h"
#include "Scripts/Store/MerchantController.h"
#include "Scripts/UI/StoreScreen.h"
#include "Tests/Engine/InputTaps.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// Runs the store against catalogues written as templates, with the hero, the save and the screens
// stepped frame by frame. Catalogue() and the scenes are written first, the floor is loaded next,
// and Open() and Close() then wait out the store's own timing. Gold lives in two places, the
// hero's hand and the save, so the buying tests give the two different amounts. The companion
// follows from the save's current slot, through its chosen dragon and that dragon's unlock, and is
// settled by BornDragon() or when the store closes.
json Dragon(const std::string& id, int cost) {
    return {{"name", id},
            {"components",
             {{{"type", "DragonObject"},
               {"fields",
                {{"dragonId", id},
                 {"dragonCost", cost},
                 {"animator", "Animation/Dragons/" + id + ".controller.json"},
                 {"idleEgg", "Art/dragons.anim.json#" + id + "Egg"},
                 {"idleDragon", "Art/dragons.anim.json#" + id + "Dragon"},
                 {"bornDragon", "Art/dragons.anim.json#" + id + "Born"},
                 {"dragonGameObject", "Store/Dragons/" + id}}}}}}};
}

class Store : public FlowTest {
protected:
    // A catalogue of its own, in this order.
    void Catalogue(const std::vector<std::pair<std::string, int>>& dragons) {
        // The two arrays grow together: {"Chaos", 1000} adds a child named Chaos and the reference
        // DragonRepository/Chaos. The prefix has to match the root's name below, or the references
        // point at nothing.
        json children = json::array(), refs = json::array();
        for (const auto& [id, cost] : dragons) {
            children.push_back(Dragon(id, cost));
            refs.push_back("DragonRepository/" + id);
        }
        WriteTemplate("Store/DragonRepository",
                      {{"name", "DragonRepository"},
                       {"components", {{{"type", "DragonRepository"}, {"fields", {{"dragons", refs}}}}}},
                       {"children", children}});
    }
    // A failed ASSERT in a helper leaves only the helper, so the test goes on after a failed load.
    // The menu scene is written too because a test may leave the floor for it.
    void Start() {
        WriteScene("Floor1", Floor());
        WriteScene("MainScreen", Menu());
        ASSERT_TRUE(Load(SceneId::Floor1));
    }
    // Both accessors dereference without a check, so they belong after a load.
    PlayerController& hero() { return *PlayerController::instance(); }
    DragonRepository& repository() { return *DragonRepository::instance(); }
    std::vector<DragonId> Order() {
        std::vector<DragonId> ids;
        for (const DragonObject* d : repository().GetDragons()) ids.push_back(d->dragonId);
        return ids;
    }
    // ShowScreen() only begins the opening; storeIsActive tells when it is done. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    StoreScreen* Open() {
        StoreScreen* store = StoreScreen::instance();
        EXPECT_TRUE(store);
        store->ShowScreen();
        EXPECT_TRUE(StepUntil([&] { return store->storeIsActive; }, 3));
        return store;
    }
    // Reads the _instance handle and not instance(), through which Open() gets a store again after
    // an earlier one has gone. Once the handle is empty, the pointer passed in must not be used.
    void Close(StoreScreen* store) {
        store->HideScreen();
        EXPECT_TRUE(StepUntil([&] { return !StoreScreen::_instance; }, 3));
    }
    int Companions() { return static_cast<int>(world->FindAll<DragonController>().size()); }
};

}  // namespace

TEST_F(Store, TheCatalogueShowsCheapestFirstAndEqualPricesKeepTheirOrder) {
    // Chaos comes first here and the two 500s are apart, so the file's order cannot pass for the
    // sorted one. Bubble precedes Blaster only because it was listed first; a tie broken by name
    // would turn them round.
    Catalogue({{"Chaos", 1000}, {"Bubble", 500}, {"Void", 2000}, {"Blaster", 500}, {"Icy", 1500}});
    Start();
    EXPECT_EQ(Order(), (std::vector<DragonId>{DragonId::Bubble, DragonId::Blaster, DragonId::Chaos, DragonId::Icy,
                                              DragonId::Void}));
    EXPECT_EQ(repository().GetDragon(DragonId::Icy)->dragonCost, 1500);
    // A dragon outside the catalogue gives null, so callers have to check before reading its cost.
    EXPECT_EQ(repository().GetDragon(DragonId::Pyro), nullptr);

    // The store pages through that order and wraps at both ends.
    StoreScreen* store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->currentDragonObject->dragonId, DragonId::Bubble);
    // Back from the first of five lands on the last, Void, and one step on from there returns to
    // Bubble.
    store->PrevDragon();
    EXPECT_EQ(store->currentDragonObject->dragonId, DragonId::Void);
    store->NextDragon();
    EXPECT_EQ(store->currentDragonObject->dragonId, DragonId::Bubble);
    EXPECT_EQ(store->dragonNameText->text(), "Bubble");
    EXPECT_EQ(store->dragonCostText->text(), "500.00");
}

TEST_F(Store, AnEmptyCatalogueLeavesThePageButtonsDoingNothing) {
    Catalogue({});
    Start();
    StoreScreen* store = Open();
    ASSERT_TRUE(store);
    // With no entries there is no index to wrap to: it stays 0 and the current dragon stays null.
    // Buying and selecting must then cope with that null.
    store->NextDragon();
    store->PrevDragon();
    EXPECT_EQ(store->currentDragonIndex, 0);
    EXPECT_FALSE(store->currentDragonObject);
    store->BuyDragon();
    store->SelectDragon();
    Close(store);
    EXPECT_EQ(Companions(), 0);
}

TEST_F(Store, PricesReadInTheLanguagesManner) {
    // Spanish swaps the two separators, so 1000 turns from 1,000.00 into 1.000,00. 1234567 needs
    // two group marks, 0 keeps its whole digit, and the minus of -1500 stands outside the
    // grouping.
    const std::vector<std::tuple<int, const char*, const char*>> cases = {
        {0, "English", "0.00"},        {500, "English", "500.00"},
        {1000, "English", "1,000.00"}, {1234567, "English", "1,234,567.00"},
        {1000, "Spanish", "1.000,00"}, {-1500, "English", "-1,500.00"},
    };
    for (const auto& [price, language, shown] : cases)
        EXPECT_EQ(StoreScreen::FormatPrice(price, language), shown) << price << " " << language;
}

TEST_F(Store, BuyingPaysOutOfTheGoldInHandIncludingTheUnsavedCoins) {
    Catalogue({{"Chaos", 1000}});
    Start();
    // The save alone, 900, could not pay 1000, while the hand's 1200 can. The remaining 200 must
    // then reach both places; taking the price off the saved sum would leave -100.
    save().SaveGold(900);
    hero().SetGold(1200);  // 300 picked up since the last floor change
    StoreScreen* store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->canBuy);
    EXPECT_EQ(store->buyButtonImage->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(store->costInfoContainer->activeSelf());
    store->BuyDragon();
    EXPECT_FALSE(store->buyButton->activeSelf()) << "hidden while the egg hatches";
    EXPECT_EQ(store->dragonAnimator->currentStateName(), "ChaosBorn");
    // No frame is stepped since BuyDragon(), so gold, save and unlock are settled inside the call.
    // Only the display waits for the hatching.
    EXPECT_EQ(hero().gold(), 200);
    EXPECT_EQ(save().LoadGold(), 200);
    EXPECT_TRUE(save().LoadDragonIsUnlocked(DragonId::Chaos));
    EXPECT_EQ(save().LoadCurrentDragon(), DragonId::None) << "bought is not selected";

    // By now the hatching must be over: the animator has gone from ChaosBorn to ChaosDragon, and
    // the select button has taken the place of the price.
    StepSeconds(1.3f);
    EXPECT_TRUE(store->selectButton->activeSelf());
    EXPECT_FALSE(store->costInfoContainer->activeSelf());
    EXPECT_EQ(store->selectButtonText->text(), "Select");
    EXPECT_EQ(store->selectButtonImage->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(store->dragonAnimator->currentStateName(), "ChaosDragon");

    store->SelectDragon();
    EXPECT_EQ(save().LoadCurrentDragon(), DragonId::Chaos);
    EXPECT_EQ(store->selectButtonText->text(), "Selected");
    EXPECT_EQ(store->selectButtonImage->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Companions(), 0) << "born when the store closes";

    // Taken before the store closes, since the birth place is measured from where the hero stands
    // at that moment. HideScreen() makes the companion at once, so it is counted before the screen
    // has gone.
    const engine::Vec3 at = hero().transform().position();
    store->HideScreen();
    ASSERT_EQ(Companions(), 1);
    const engine::Vec3 born = repository().currentDragonGameObject->transform().position();
    EXPECT_FLOAT_EQ(born.x, at.x + 2);
    EXPECT_FLOAT_EQ(born.y, at.y + 2);
    EXPECT_TRUE(StepUntil([&] { return !StoreScreen::_instance; }, 3));

    // Closing again with the same companion in play spawns no second one.
    engine::Object* companion = repository().currentDragonGameObject.get();
    Close(Open());
    EXPECT_EQ(Companions(), 1);
    EXPECT_EQ(repository().currentDragonGameObject.get(), companion);
}

TEST_F(Store, BuyingWithoutEnoughGoldPlaysTheErrorAndChangesNothing) {
    Catalogue({{"Chaos", 1000}});
    Start();
    // 999 is one short of the price. The two sums differ so that a mix-up shows: added together
    // they would make 1099 and pay for the dragon.
    save().SaveGold(100);
    hero().SetGold(999);
    StoreScreen* store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->canBuy);
    EXPECT_EQ(store->buyButtonImage->color(), (engine::Color{1, 0, 0, 1}));
    // With the buy clip emptied and a clip of its own for the error, the one extra one-shot
    // counted below is put down to the refusal. The count is relative because the source may have
    // played before.
    store->buySfx = engine::AudioClipRef();
    store->errSfx = engine::AudioClipRef(engine::AudioClip::Silent("Err", 1));
    engine::AudioSource& sfx = *AudioManager::instance()->audioSourceSfx;
    const int before = sfx.oneShotCount();
    store->BuyDragon();
    EXPECT_EQ(sfx.oneShotCount(), before + 1) << "the error sound";
    // Longer than the wait after a successful purchase, so a change that came late would be seen
    // too.
    StepSeconds(1.5f);
    EXPECT_EQ(hero().gold(), 999);
    EXPECT_EQ(save().LoadGold(), 100);
    EXPECT_FALSE(save().LoadDragonIsUnlocked(DragonId::Chaos));
    EXPECT_TRUE(store->buyButton->activeSelf());
    store->SelectDragon();  // not bought: nothing
    EXPECT_EQ(save().LoadCurrentDragon(), DragonId::None);
}

TEST_F(Store, TheCompanionFollowsItsSlotAndLeavesForTheMenu) {
    Catalogue({{"Chaos", 1000}, {"Icy", 1500}});
    Start();
    EXPECT_EQ(Companions(), 0) << "a fresh slot has no dragon";

    // A current dragon that is not owned spawns nothing.
    save().SaveCurrentDragon(DragonId::Chaos);
    repository().BornDragon();
    EXPECT_EQ(Companions(), 0);

    // The unlock is all that changes between the two calls, so it is what held the birth back: a
    // companion needs its dragon both current and owned.
    save().SaveUnlockDragon(*repository().GetDragon(DragonId::Chaos));
    repository().BornDragon();
    ASSERT_EQ(Companions(), 1);
    EXPECT_EQ(world->FindFirst<DragonController>()->dragonId, DragonId::Chaos);

    // Another owned dragon made current replaces it.
    save().SaveUnlockDragon(*repository().GetDragon(DragonId::Icy));
    save().SaveCurrentDragon(DragonId::Icy);
    repository().BornDragon();
    // The old companion gets a frame to leave before the count, which would otherwise risk finding
    // two.
    Step();
    ASSERT_EQ(Companions(), 1);
    EXPECT_EQ(world->FindFirst<DragonController>()->dragonId, DragonId::Icy);

    // It goes along to the next floor.
    WriteScene("Floor2", Floor());
    ASSERT_TRUE(Load(SceneId::Floor2));
    EXPECT_EQ(Companions(), 1);

    // Another slot without a dragon does not keep it.
    SaveSystem::currentSlot = SlotId::Slot1;
    repository().BornDragon();
    Step();
    EXPECT_EQ(Companions(), 0);

    // And a menu takes it away.
    SaveSystem::currentSlot = SlotId::Slot0;
    repository().BornDragon();
    Step();
    ASSERT_EQ(Companions(), 1);
    ASSERT_TRUE(Load(SceneId::MainScreen));
    Step();
    EXPECT_EQ(Companions(), 0);
}

TEST_F(Store, TheMerchantOpensTheStoreWithJumpWhileTheHeroIsNear) {
    Catalogue({{"Chaos", 1000}});
    json floor = Floor();
    // Entries are picked by position, so the hero has to stay second in Floor()'s array.
    floor[1]["layer"] = 8;  // the hero, found by the merchant's probe
    // Size 1 by 2 with its centre 1 up covers y from 0 to 2 above the hero's feet.
    floor[1]["components"].push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 2}}, {"offset", {0, 1}}}}});
    floor.push_back({{"name", "Merchant"}, {"template", "Store/Merchant"}, {"transform", {{"position", {20, 0, 0}}}}});
    WriteScene("Floor1", floor);
    ASSERT_TRUE(Load(SceneId::Floor1));
    ASSERT_TRUE(StepUntil([] { return GameManager::instance()->InGame(); }, 10));
    auto* merchant = world->FindFirst<MerchantController>();
    ASSERT_TRUE(merchant);
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    // A queued tap is only read while frames run, so each press steps two of them.
    auto pressJump = [&] {
        taps.pending.push_back("Jump");
        Step(2);
    };
    pressJump();
    EXPECT_FALSE(merchant->playerNear);
    EXPECT_FALSE(StoreScreen::_instance) << "too far away";

    // Moving the hero does not set playerNear by itself; the merchant needs frames to notice him
    // before the press can count.
    hero().UpdatePosition(20, 0);
    Step(2);
    EXPECT_TRUE(merchant->playerNear);
    pressJump();
    ASSERT_TRUE(StoreScreen::_instance);
    EXPECT_TRUE(merchant->storeIsOpen);
    EXPECT_FALSE(hero().isControlable) << "the hero waits while the store is open";
    StoreScreen* store = StoreScreen::_instance.get();
    // The merchant opened this store, not Open(), so the wait for it to become active is repeated
    // before closing.
    ASSERT_TRUE(StepUntil([&] { return store->storeIsActive; }, 3));
    Close(store);
    // Closing has to reach both the merchant and the hero, or the hero would stay without control.
    EXPECT_FALSE(merchant->storeIsOpen);
    EXPECT_TRUE(hero().isControlable);
}

TEST_F(Store, OnAPhoneTheStoreButtonStandsInForTheGameButtonsNearTheMerchant) {
    Catalogue({{"Chaos", 1000}});
    json floor = Floor();
    floor[1]["layer"] = 8;
    floor[1]["components"].push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 2}}, {"offset", {0, 1}}}}});
    floor.push_back({{"name", "Merchant"}, {"template", "Store/Merchant"}, {"transform", {{"position", {20, 0, 0}}}}});
    WriteScene("Floor1", floor);
    ASSERT_TRUE(Load(SceneId::Floor1));
    ASSERT_TRUE(StepUntil([] { return GameManager::instance()->InGame(); }, 10));
    // Set once the floor is already in play, so the merchant has to go by the platform at the time
    // the hero comes near.
    GameManager::instance()->platformId = PlatformId::Android;
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    // Missing controls count as not shown, and the first game button stands for the group.
    auto storeShown = [] {
        JoysticksUIController* controls = JoysticksUIController::instance();
        return controls && controls->buttonStore->activeSelf() && !controls->buttonsGame.front()->activeSelf();
    };

    hero().UpdatePosition(20, 0);
    Step(2);
    EXPECT_TRUE(storeShown());
    taps.pending.push_back("StoreButton");
    Step(2);
    ASSERT_TRUE(StoreScreen::_instance);
    EXPECT_TRUE(world->FindAll<JoysticksUIController>().empty()) << "the controls go while the store is open";
    StoreScreen* store = StoreScreen::_instance.get();
    ASSERT_TRUE(StepUntil([&] { return store->storeIsActive; }, 3));
    Close(store);
    // The hero has not moved, so nearness never changed; the returning controls must still be told
    // of it.
    EXPECT_TRUE(storeShown()) << "back with the store button, the hero still being near";

    hero().UpdatePosition(0, 0);
    Step(2);
    EXPECT_FALSE(storeShown());
    // Checked separately because storeShown() is also false when there are no controls at all.
    EXPECT_TRUE(JoysticksUIController::instance()->buttonsGame.front()->activeSelf());
}
