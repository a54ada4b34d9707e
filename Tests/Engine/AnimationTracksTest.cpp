// Clip tracks: local position, scale, colour and alpha between keys, the
// colour target an animator picks, and keyframe curves themselves.
#include <gtest/gtest.h>

#include <array>

#include "AnimationTestSupport.h"
#include "Engine/Animation/AnimatedColor.h"
#include "Engine/Animation/AnimationCurve.h"

using namespace animtest;

namespace {

// Stands for a UI widget whose colour an animation drives.
class Swatch : public Component, public IAnimatedColor {
public:
    Color colour = Color::White();
    void SetAnimatedColor(Color c) override { colour = c; }
    Color animatedColor() const override { return colour; }
};

// Move's tracks cover different spans on purpose: scale has its last key at 0.5 s and alpha its
// first, so the tests see values held both after and before a track's keys. Blink sets two alpha
// keys on frame 1, which begins at 0.1 s.
class AnimationTracks : public AnimationTest {
protected:
    AnimationTracks() {
        Write("move.anim.json", R"({ "sheet": "sheet.png", "clips": {
            "Move": { "length": 1, "tracks": {
                "position": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [2, 4] } ],
                "scale": [ { "time": 0, "value": [1, 1] }, { "time": 0.5, "value": [3, 1] } ],
                "color": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [0, 0.5, 1, 0.5] } ],
                "alpha": [ { "time": 0.5, "value": 1 }, { "time": 1, "value": 0 } ] } },
            "Blink": { "loop": true,
                "frames": [ { "sprite": "f0", "duration": 0.1 }, { "sprite": "f1", "duration": 0.1 } ],
                "tracks": { "alpha": [ { "frame": 0, "value": 1 }, { "frame": 1, "value": 1 },
                                       { "frame": 1, "value": 0 } ] } } } })");
    }
};

// Interpolated floats are compared within a small tolerance, and the label tells which case
// failed.
void ExpectColor(Color c, Color want, const std::string& where) {
    EXPECT_NEAR(c.r, want.r, 1e-5) << where;
    EXPECT_NEAR(c.g, want.g, 1e-5) << where;
    EXPECT_NEAR(c.b, want.b, 1e-5) << where;
    EXPECT_NEAR(c.a, want.a, 1e-5) << where;
}

}  // namespace

TEST_F(AnimationTracks, PositionScaleColourAndAlphaFollowTheKeys) {
    Animator* a = Animated("move.anim.json");
    Transform& t = a->transform();
    // The x and y of 7 must vanish, since a track replaces the position and does not add to it.
    // The z of 5 must survive.
    t.SetLocalPosition({7, 7, 5});
    auto* renderer = a->GetComponent<SpriteRenderer>();
    struct Case {
        float at;
        Vec2 position, scale;
        Color color;  // the alpha track wins over the colour's own alpha
    };
    // At 0.25 the position is a quarter of (2, 4), so (0.5, 1), and scale is halfway to its key at
    // 0.5, so 2. At 0.75 scale holds 3 past its last key, and alpha is halfway from 1 to 0. At 1
    // the colour's own alpha would be 0.5, but the alpha track gives 0.
    for (Case c :
         {Case{0, {0, 0}, {1, 1}, {1, 1, 1, 1}}, Case{0.25f, {0.5f, 1}, {2, 1}, {0.75f, 0.875f, 1, 1}},
          Case{0.5f, {1, 2}, {3, 1}, {0.5f, 0.75f, 1, 1}}, Case{0.75f, {1.5f, 3}, {3, 1}, {0.25f, 0.625f, 1, 0.5f}},
          Case{1, {2, 4}, {3, 1}, {0, 0.5f, 1, 0}}}) {
        const std::string where = "at " + std::to_string(c.at);
        // Move lasts 1 s, so the fraction passed here equals the key times in seconds. The pose
        // applies at once, so no step is needed before the checks.
        a->Play("Move", c.at);
        EXPECT_NEAR(t.localPosition().x, c.position.x, 1e-5) << where;
        EXPECT_NEAR(t.localPosition().y, c.position.y, 1e-5) << where;
        EXPECT_EQ(t.localPosition().z, 5) << where;  // tracks are 2D: depth is the object's own
        EXPECT_NEAR(t.localScale().x, c.scale.x, 1e-5) << where;
        EXPECT_NEAR(t.localScale().y, c.scale.y, 1e-5) << where;
        ExpectColor(renderer->color(), c.color, where);
    }

    // Over time, frame by frame; the end pose holds once the clip is over.
    a->Play("Move", 0);
    // 30 steps are about 0.5 s, half of the way; the 60 after them reach 1.5 s, well past the end.
    Steps(30);
    EXPECT_NEAR(t.localPosition().x, 2 * After(30), 1e-5);
    EXPECT_NEAR(t.localPosition().y, 4 * After(30), 1e-5);
    Steps(60);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(t.localPosition().y, 4, 1e-6);
}

TEST_F(AnimationTracks, TwoKeysAtOneTimeMakeAJumpAlongsideTheFrames) {
    Animator* a = Animated("move.anim.json");
    auto* renderer = a->GetComponent<SpriteRenderer>();
    // The clip lasts 0.2 s, so 0.25 is 0.05 s, in f0 with alpha flat between two keys of 1. 0.75
    // is 0.15 s, in f1 and past the jump, where the later of the two keys at 0.1 s holds.
    a->Play("Blink", 0.25f);
    EXPECT_EQ(SpriteOf(*a), "f0");
    EXPECT_FLOAT_EQ(renderer->color().a, 1);
    a->Play("Blink", 0.75f);
    EXPECT_EQ(SpriteOf(*a), "f1");
    EXPECT_FLOAT_EQ(renderer->color().a, 0);
}

TEST_F(AnimationTracks, AnAnimatedColourIsPreferredToTheSpriteRenderer) {
    Animator* a = Animated("move.anim.json");
    auto* swatch = a->gameObject().AddComponent<Swatch>();
    // The swatch joined after the animator had shown its first pose, so this Play must find it as
    // the new colour target.
    a->Play("Move", 0.25f);
    ExpectColor(swatch->colour, {0.75f, 0.875f, 1, 1}, "widget");
    // White is also Move's colour at time 0, so the pose shown before the swatch arrived leaves
    // the renderer white as well.
    ExpectColor(a->GetComponent<SpriteRenderer>()->color(), Color::White(), "renderer");

    // A widget alone, with no renderer at all.
    Object* label = world_.CreateObject("Label");
    auto* alone = label->AddComponent<Swatch>();
    auto* b = label->AddComponent<Animator>();
    ASSERT_TRUE(b->SetController("move.anim.json"));
    b->Play("Move", 0.75f);
    ExpectColor(alone->colour, {0.25f, 0.625f, 1, 0.5f}, "alone");
}

TEST(AnimationCurve, HoldsTheEndsAndInterpolatesBetweenKeys) {
    engine::AnimationCurve curve(2);
    curve.AddKey(1.0, std::array<float, 2>{10, 0});
    // Keys are kept by time, whatever order they are added in. Two at the same time keep their
    // order of adding: the curve arrives at (10, 0) and leaves from (20, 5).
    curve.AddKey(0.0, std::array<float, 2>{0, 0});   // added out of order
    curve.AddKey(1.0, std::array<float, 2>{20, 5});  // same time: a jump
    curve.AddKey(2.0, std::array<float, 2>{0, 5});
    struct Case {
        double at;
        float x, y;
    };
    // Times before the first key or after the last take that key's value. 0.999 is still on the
    // way to 10, giving 9.99 with y at 0; 1.5 is halfway from 20 to 0, giving 10 with y at 5.
    for (Case c : {Case{-1, 0, 0}, {0.5, 5, 0}, {0.999, 9.99f, 0}, {1.5, 10, 5}, {2, 0, 5}, {9, 0, 5}}) {
        // No case expects -1, so a component that Evaluate failed to write would show up.
        std::array<float, 2> v{-1, -1};
        curve.Evaluate(c.at, v);
        EXPECT_NEAR(v[0], c.x, 1e-4) << "at " << c.at;
        EXPECT_NEAR(v[1], c.y, 1e-4) << "at " << c.at;
    }
}
