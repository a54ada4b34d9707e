#pragma once
// Small rooms built in code over the flow tests' assets folder: a main camera
// with its controller, a minimal hero (tagged "Player", a PlayerController that
// is switched off so no movement code runs, a dynamic body without gravity and
// a box on the hero layer), and the game put in play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/World/BoundaryData.h"
#include "Scripts/World/CameraController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

namespace roomstest {

using namespace engine;

constexpr int kHeroLayer = 8;
constexpr std::uint32_t kHeroMask = 1u << kHeroLayer;

inline std::shared_ptr<BoundaryData> Rect(float xmin, float xmax, float ymin, float ymax) {
    auto r = std::make_shared<BoundaryData>();
    r->boundaryX = {xmin, xmax};
    r->boundaryY = {ymin, ymax};
    return r;
}
inline BoundaryData RelativeRect(float xmin, float xmax, float ymin, float ymax) { return *Rect(xmin, xmax, ymin, ymax); }

using testsupport::LogLines;

class RoomsTest : public flowtest::FlowTest {
protected:
    PlayerController* hero = nullptr;
    CameraController* camera = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        world->SetActiveSceneName("Floor3");
    }

    // Configure runs on the controller before its creation calls (freeze flags are read there).
    CameraController* MakeCamera(Vec3 at, const std::function<void(CameraController&)>& configure = {}) {
        world->BeginConstruction();
        Object* o = world->CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(at);
        o->AddComponent<Camera>();
        camera = o->AddComponent<CameraController>();
        if (configure) configure(*camera);
        world->EndConstruction();
        return camera;
    }
    PlayerController* MakeHero(Vec2 at) {
        world->BeginConstruction();
        Object* o = world->CreateObject("Hero");
        o->SetTag("Player");
        o->SetLayer(kHeroLayer);
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        hero = o->AddComponent<PlayerController>();
        world->EndConstruction();
        hero->SetEnabled(false);  // its flags are what the tests set
        return hero;
    }
    void SetInPlay(bool inPlay) {
        GameManager* manager = GameManager::instance();
        ASSERT_NE(manager, nullptr);
        manager->gameState = inPlay ? GameState::InGame : GameState::Loading;
    }
    void Standing(Vec2 at) {
        hero->transform().SetPosition(at);
        hero->playerIsOnGround = true;
    }
    float ViewWidth() { return camera->cameraSize->GetSIzeX(); }
    float ViewHeight() { return camera->cameraSize->GetSIzeY(); }
    Vec3 CameraAt() const { return camera->transform().position(); }
};

}  // namespace roomstest
