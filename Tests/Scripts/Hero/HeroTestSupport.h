#pragma once
// A small floor for the hero: a ground slab (top at y = 0, from x = -20 to x = 5, so there is
// a ledge), a hero standing on it with two foot probes and a wall probe, input the test sets
// by hand, and the game in play. Built on the flow fixture, so the save, HUD, audio and game
// manager are the real ones over a throw-away data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputFrame.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/OneShootController.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/IPlayerStateReporter.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Hero/SwordController.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

namespace herotest {

using namespace engine;

constexpr int kPlayerLayer = 8;
constexpr int kGroundLayer = 10;
constexpr int kWallLayer = 11;
constexpr int kDashLayer = 12;

// Axes and held buttons stay as set; a tap holds a button for the next frame only.
class HandInput final : public InputSource {
public:
    InputFrame held;
    std::vector<std::string> taps;
    void Poll(std::uint64_t, InputFrame& out) override {
        out.MergeFrom(held);
        for (const std::string& t : taps) out.SetButton(t, true);
        taps.clear();
    }
};

// Counts what the hero tells its listeners; may call back into the death, as a careless one might.
class HeroListener : public Component, public IPlayerStateReporter {
public:
    int dead = 0, reborn = 0, exitDoor = 0;
    Handle<PlayerController> dieAgain;
    void OnPlayerDead() override {
        ++dead;
        if (PlayerController* hero = dieAgain.get()) hero->Die();
    }
    void OnPlayerReborn() override { ++reborn; }
    void OnExitDoor() override { ++exitDoor; }
};

class HeroTest : public flowtest::FlowTest {
protected:
    HandInput* input = nullptr;
    GameManager* manager = nullptr;
    Object* ground = nullptr;
    Object* heroObject = nullptr;
    PlayerController* hero = nullptr;
    AnimatorController* animation = nullptr;
    Rigidbody2D* rb = nullptr;
    SwordController* sword = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        world->SetActiveSceneName("Floor1");
        save().SaveHealth(3);
        save().SaveHeroLevel(1);
        save().SaveApplesNumber(0);
        save().SaveApplesLevelNumber(0);
        save().SaveGold(0);
        input = &world->GetSystem<Input>().AddSource<HandInput>();
        manager = GameManager::instance();
        ASSERT_NE(manager, nullptr);
        manager->gameState = GameState::InGame;
        manager->godMode = false;

        ground = Box("Ground", {-7.5f, -0.5f}, {25, 1}, kGroundLayer, "Ground");
        BuildHero({0, 0.5f});
    }

    // A static box.
    Object* Box(const std::string& name, Vec2 at, Vec2 size, int layer, const std::string& tag = "Untagged",
                bool trigger = false) {
        Object* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->SetTag(tag);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return o;
    }

    LayerChecker* Probe(Object* parent, const std::string& name, Vec2 local, float angle, float distance, int layer) {
        Object* o = world->CreateObject(name, parent);
        o->transform().SetLocalPosition(local);
        auto* probe = o->AddComponent<LayerChecker>();
        probe->angle = angle;
        probe->distance = distance;
        probe->targetLayerMask.value = 1u << layer;
        return probe;
    }

    // The hero's creation calls run once it is all there, as when a template is copied.
    void BuildHero(Vec2 at) {
        world->BeginConstruction();
        heroObject = world->CreateObject("Hero");
        heroObject->SetTag("Player");
        heroObject->SetLayer(kPlayerLayer);
        heroObject->transform().SetPosition(at);
        rb = heroObject->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        heroObject->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1});
        animation = heroObject->AddComponent<AnimatorController>();
        hero = heroObject->AddComponent<PlayerController>();
        hero->footA = Probe(heroObject, "FootA", {-0.3f, -0.45f}, -90, 0.15f, kGroundLayer);
        hero->footB = Probe(heroObject, "FootB", {0.3f, -0.45f}, -90, 0.15f, kGroundLayer);
        hero->wallChecker = Probe(heroObject, "WallChecker", {0.35f, 0}, 0, 0.2f, kWallLayer);
        Object* blade = world->CreateObject("Sword", heroObject);
        auto* volume = blade->AddComponent<BoxCollider2D>();
        volume->SetSize({1, 1});
        volume->SetTrigger(true);
        sword = blade->AddComponent<SwordController>();
        hero->swordController = sword;
        world->EndConstruction();
    }

    void Hold(const std::string& button, bool held = true) { input->held.SetButton(button, held); }
    void Axis(const std::string& name, float value) { input->held.SetAxis(name, value); }
    // Pressed in the next frame, then released; the frame after is stepped too so a
    // second tap reads as a fresh press.
    void Tap(const std::string& button) {
        input->taps.push_back(button);
        Step(2);
    }
    Vec2 velocity() const { return rb->velocity(); }
    // Steps until the hero stands on the ground (at most 5 s).
    bool Land() {
        return StepUntil([&] { return hero->playerIsOnGround && rb->velocity().y <= 0.01f; }, 5);
    }
    // The apple launcher in the hero's hand, as the hero template arms it: apples thrown at enemies.
    OneShootController* ArmWithApples() {
        Object* hand = world->CreateObject("AppleLauncher", heroObject);
        hand->transform().SetLocalPosition({0.45f, 0.45f, 0});
        auto* launcher = hand->AddComponent<OneShootController>();
        launcher->weaponHolder = heroObject;
        launcher->projectilePrefab = TemplateRef("Projectiles/Apple");
        launcher->targetTags = {"Enemy"};
        launcher->weaponPrecision = 1;
        launcher->shootForce = 16;
        hero->appleLauncher = launcher;
        return launcher;
    }
};

}  // namespace herotest
