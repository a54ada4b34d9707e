// Particles that collide: blood thrown over a ground box lands on its top surface, and the
// listeners on the emitter's object hear where. The colliders come from a small scene document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"

using namespace engine;

namespace {

// Records what it hears; optionally removes the emitter's object at the first report.
class SplatCatcher : public Component, public IParticleCollisionListener {
public:
    std::vector<ParticleCollision> heard;
    int* tally = nullptr;  // counts on after this component is gone
    bool removeOnFirst = false;
    void OnParticleCollision(const ParticleCollision& c) override {
        heard.push_back(c);
        if (tally) ++*tally;
        if (removeOnFirst) world().DestroyNow(&gameObject());
    }
};

// Ground (layer 8): a 20 x 1 box on y = 0, top at 0.5. Mist (layer 9): a trigger box over the
// middle between y = 1 and 2. Blood: an emitter at (0, 3) throwing particles up and sideways,
// falling back under physics gravity.
struct Yard {
    World w;
    ParticleEmitter* blood = nullptr;
    SplatCatcher* catcher = nullptr;

    Yard() {
        Document doc;
        std::string error;
        const bool parsed = ParseDocument(R"({ "objects": [
            { "name": "Ground", "layer": 8,
              "components": [ { "type": "BoxCollider2D", "fields": { "size": [20, 1] } } ] },
            { "name": "Mist", "layer": 9, "transform": { "position": [0, 1.5] },
              "components": [ { "type": "BoxCollider2D", "fields": { "size": [4, 1], "isTrigger": true } } ] },
            { "name": "Blood", "transform": { "position": [0, 3] },
              "components": [ { "type": "ParticleEmitter", "fields": {
                  "looping": false, "duration": 0, "rateOverTime": 0, "bursts": [ { "count": 40 } ],
                  "lifetime": { "min": 5, "max": 5 }, "startSpeed": { "min": 1, "max": 4 },
                  "angle": 90, "spread": 150, "gravityScale": 1, "collide": true } } ] } ] })",
                                          "yard.json", doc, error);
        EXPECT_TRUE(parsed) << error;
        EXPECT_TRUE(LoadDocument(w, doc));
        blood = w.Find("Blood")->GetComponent<ParticleEmitter>();
        catcher = blood->gameObject().AddComponent<SplatCatcher>();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) w.Step();
    }
};

}  // namespace

TEST(ParticleCollision, ParticlesLandOnTheGroundsTopAndTheListenerHearsWhere) {
    Yard y;
    y.blood->collisionMask.value = 1u << 8;
    y.Run(180);
    EXPECT_EQ(y.blood->particleCount(), 0u) << "every particle ended on the ground, none left falling";
    ASSERT_EQ(y.catcher->heard.size(), 40u);
    for (const ParticleCollision& c : y.catcher->heard) {
        EXPECT_NEAR(c.point.y, 0.5f, 1e-3f);
        EXPECT_LE(std::fabs(c.point.x), 10.0f);
        EXPECT_NEAR(c.normal.x, 0, 1e-4f);
        EXPECT_NEAR(c.normal.y, 1, 1e-4f);
        EXPECT_LT(c.velocity.y, 0) << "falling as it hit";
        ASSERT_TRUE(c.object);
        EXPECT_EQ(c.object->name(), "Ground");
        EXPECT_TRUE(c.collider);
        EXPECT_EQ(c.emitter.get(), y.blood);
    }
}

TEST(ParticleCollision, TheMaskAndTheTriggerSettingChooseWhatIsHit) {
    struct Case {
        const char* what;
        std::uint32_t mask;
        bool triggers;
        std::string hitObject;  // empty: nothing is hit
    };
    const std::vector<Case> cases = {
        {"ground only, the trigger in the way is passed", 1u << 8 | 1u << 9, false, "Ground"},
        {"triggers asked for", 1u << 8 | 1u << 9, true, "Mist"},
        {"a mask without either", 1u << 3, true, ""},
        {"collisions off", 0, true, ""},
    };
    for (const Case& c : cases) {
        Yard y;
        y.blood->collisionMask.value = c.mask;
        y.blood->collideWithTriggers = c.triggers;
        y.blood->startSpeed = {0, 0};  // straight down through the mist onto the ground
        y.Run(120);
        if (c.hitObject.empty()) {
            EXPECT_TRUE(y.catcher->heard.empty()) << c.what;
            ASSERT_EQ(y.blood->particleCount(), 40u) << c.what;
            EXPECT_LT(y.blood->particles()[0].position.y, 0) << c.what << ": fell through";
            continue;
        }
        ASSERT_EQ(y.catcher->heard.size(), 40u) << c.what;
        const float top = c.hitObject == "Mist" ? 2.0f : 0.5f;
        for (const ParticleCollision& h : y.catcher->heard) {
            EXPECT_EQ(h.object->name(), c.hitObject) << c.what;
            EXPECT_NEAR(h.point.y, top, 1e-3f) << c.what;
            EXPECT_NEAR(h.point.x, 0, 1e-4f) << c.what;
        }
    }
}

TEST(ParticleCollision, BouncingParticlesComeBackUpSlowerAndStayAbove) {
    Yard y;
    y.blood->collisionMask.value = 1u << 8;
    y.blood->collisionMode = ParticleCollisionMode::Bounce;
    y.blood->bounceDamping = 0.5f;
    y.blood->bursts = {{0, 1}};
    y.blood->startSpeed = {0, 0};
    float before = 0;
    while (y.catcher->heard.empty() && y.w.time().frameCount < 120) {
        if (y.blood->particleCount() == 1) before = y.blood->particles()[0].velocity.y;
        y.w.Step();
    }
    ASSERT_EQ(y.catcher->heard.size(), 1u);
    ASSERT_EQ(y.blood->particleCount(), 1u);
    const auto& p = y.blood->particles()[0];
    const float impact = y.catcher->heard[0].velocity.y;
    EXPECT_LT(impact, before);
    EXPECT_NEAR(p.velocity.y, -impact * 0.5f, 1e-3f);
    EXPECT_GE(p.position.y, 0.5f);

    // It keeps bouncing lower until a bounce is too slow to go on; it never sinks in.
    for (int i = 0; i < 240 && y.blood->particleCount() == 1; ++i) {
        y.w.Step();
        if (y.blood->particleCount() == 1) {
            EXPECT_GE(y.blood->particles()[0].position.y, 0.5f);
        }
    }
    EXPECT_EQ(y.blood->particleCount(), 0u);
    EXPECT_GT(y.catcher->heard.size(), 2u);
}

TEST(ParticleCollision, ReportsGoOnlyToEnabledListenersAndStopWhenTheEmitterGoes) {
    Yard y;
    y.blood->collisionMask.value = 1u << 8;
    y.blood->startSpeed = {0, 0};  // all 40 land in the same frame
    int heardOn = 0, heardOff = 0;
    auto* off = y.blood->gameObject().AddComponent<SplatCatcher>();
    off->SetEnabled(false);
    off->tally = &heardOff;
    y.catcher->tally = &heardOn;
    y.catcher->removeOnFirst = true;
    y.Run(120);
    EXPECT_EQ(heardOn, 1) << "the emitter's object went at the first report";
    EXPECT_EQ(heardOff, 0);
    EXPECT_EQ(y.w.Find("Blood"), nullptr);
}
