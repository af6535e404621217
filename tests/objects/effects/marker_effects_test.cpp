// Effects that mark a creature or the screen: pop-ups, the slash and the red glow.
#include "effects_fixture.h"
#include "objects/effects/PopUp.h"
#include "objects/effects/RedLight.h"
#include "objects/effects/Slash.h"

TEST_F(EffectsTest, StunPopUpIsAtFullStrengthAtOnceOthersFadeIn) {
    PopUp stun(PopUp::state_stuned);
    EXPECT_DOUBLE_EQ(stun.alpha, 1);
    for (uint32_t s : {PopUp::state_sad, PopUp::state_critical, PopUp::state_sleep, PopUp::state_fire}) {
        PopUp p(s);
        EXPECT_DOUBLE_EQ(p.alpha, 0) << "state " << s;
    }
}

TEST_F(EffectsTest, PopUpDriftsByItsStateAndLeavesAfterFortyFrames) {
    struct Case {
        uint32_t state;
        double drift;
    };
    const Case cases[] = {{PopUp::state_sad, 0},       {PopUp::state_critical, -0.1},
                          {PopUp::state_stuned, 0},    {PopUp::state_slowed, -0.1},
                          {PopUp::state_poison, 0.1},  {PopUp::state_fire, 0.1},
                          {PopUp::state_rings, -0.1}};
    for (const Case& c : cases) {
        auto p = std::make_shared<PopUp>(c.state);
        layer->addChild(p);
        frame(10);
        EXPECT_NEAR(p->y, 10 * c.drift, 1e-9) << "state " << c.state;
        frame(30);
        EXPECT_TRUE(p->parent()) << "still there in frame 40, state " << c.state;
        frame();
        EXPECT_FALSE(p->parent()) << "gone in frame 41, state " << c.state;
    }
}

TEST_F(EffectsTest, PopUpFadesInUntilNineTenthsThenHoldsThenFadesOut) {
    auto p = std::make_shared<PopUp>(PopUp::state_critical);
    layer->addChild(p);
    frame(5);
    EXPECT_NEAR(p->alpha, 0.5, 1e-9);
    // Tenths added up in floating point stay just below 0.9 after nine steps, so a
    // tenth step brings the marker to full strength, where it stops.
    frame(5);
    const double top = p->alpha;
    EXPECT_GE(top, 0.9);
    EXPECT_LE(top, 1.0);
    frame(16);  // t = 26: still in the fade-in window
    EXPECT_DOUBLE_EQ(p->alpha, top);
    frame();  // t = 27 > 26.7
    EXPECT_NEAR(p->alpha, top - 0.075, 1e-9);
}

TEST_F(EffectsTest, SlashEndsOnItsSeventhFrame) {
    auto slash = std::make_shared<Slash>();
    layer->addChild(slash);
    // Seven frames at 15 per second on a 32-per-second clock: frame index 6 arrives at 6/15 s.
    int frames = 0;
    while (slash->parent() && frames < 64) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(slash->parent());
    EXPECT_EQ(frames, 13);  // 13/32 s is the first tick at or after 6/15 s
}

TEST_F(EffectsTest, SlashWithAShortAnimationStillEnds) {
    auto a = std::make_shared<platform::TextureAtlas>("slash", std::make_shared<const platform::Bitmap>(4, 4));
    a->addRegion("slash_1", {0, 0, 2, 2});
    a->addRegion("slash_2", {0, 0, 2, 2});
    Game::assets.addTextureAtlas("slash", a);
    auto slash = std::make_shared<Slash>();
    layer->addChild(slash);
    frame(64);
    EXPECT_FALSE(slash->parent());
}

// With its pictures missing the slash has nothing to play; it must not stay on the
// struck creature for ever (blow after blow they piled up on the hero).
TEST_F(EffectsTest, SlashWithoutItsPicturesGoesAtOnce) {
    for (size_t pictures : {0u, 1u}) {
        Game::assets.clear();
        if (pictures == 1) {
            auto a = std::make_shared<platform::TextureAtlas>("slash", std::make_shared<const platform::Bitmap>(4, 4));
            a->addRegion("slash_1", {0, 0, 2, 2});
            Game::assets.addTextureAtlas("slash", a);
        }
        auto slash = std::make_shared<Slash>();
        layer->addChild(slash);
        frame(2);
        EXPECT_FALSE(slash->parent()) << pictures << " picture(s)";
    }
}

TEST_F(EffectsTest, RedLightPulsesAboutEveryHundredSixtyFrames) {
    auto glow = std::make_shared<RedLight>();
    layer->addChild(glow);
    EXPECT_DOUBLE_EQ(glow->innerAlpha(), RedLight::start_alpha);
    int turns = 0;
    double previousStep = glow->step();
    int firstTop = 0, secondTop = 0;
    for (int f = 1; f <= 400; ++f) {
        frame();
        EXPECT_GE(glow->innerAlpha(), 0);
        EXPECT_LE(glow->innerAlpha(), 1);
        if (previousStep > 0 && glow->step() < 0) {
            ++turns;
            (firstTop ? secondTop : firstTop) = f;
        }
        previousStep = glow->step();
    }
    EXPECT_GE(turns, 2);
    EXPECT_NEAR(secondTop - firstTop, 160, 2);
    EXPECT_EQ(played("snd_effects_extra_vit"), turns) << "one heartbeat per pulse";
    glow->Destroy();
    EXPECT_FALSE(glow->parent());
}

TEST_F(EffectsTest, HiddenRedLightPulsesSilently) {
    auto glow = std::make_shared<RedLight>();
    glow->alpha = 0;
    layer->addChild(glow);
    frame(400);
    EXPECT_EQ(played("snd_effects_extra_vit"), 0);
}
