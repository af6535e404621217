/*
 * Checks a layer of 55 drifting sparks over one backdrop: how it is filled and emptied, how a
 * spark moves, wraps and flickers, and how the layer is raised among its siblings. The layer is a
 * single shared instance, so the fixture empties, detaches and refills it before each test. Some
 * tests set one spark's fields and call its update directly, while the long run puts the layer on
 * a stage and lets the frame clock drive it.
 */
#include "objects/effects/SparksSystem.h"

#include <gtest/gtest.h>

#include <map>

#include "Game.h"
#include "platform/display/Stage.h"
#include "system/MathExtra.h"
#include "ui/screen.h"

namespace {

class SparksTest : public ::testing::Test {
protected:
    // Textures go in first because init takes the backdrop from the shared assets. TearDown leaves
    // the sparks in the layer, so remove here is what keeps positions changed by one test out of
    // the next.
    void SetUp() override {
        Game::assets.addTexture("nightbg", platform::Texture::fromBitmap(platform::Bitmap(648, 408), "nightbg"));
        Game::assets.addTexture("spark", platform::Texture::fromBitmap(platform::Bitmap(16, 16), "spark"));
        MathExtra::seed(7);
        layer().remove();
        layer().removeFromParent();
        layer().init();
    }
    void TearDown() override {
        layer().removeFromParent();
        Game::assets.clear();
    }
    static SparksSystem& layer() { return SparksSystem::getInstance(); }
};

// With the init in SetUp this makes three in a row. The 56 children are the 55 sparks plus the
// backdrop, so a repeated init must not stack a second set.
TEST_F(SparksTest, InitTwiceKeepsOneBackdropAndFiftyFiveSparks) {
    layer().init();
    layer().init();
    EXPECT_EQ(layer().sparks().size(), 55u);
    EXPECT_EQ(layer().numChildren(), 56u);
    ASSERT_TRUE(layer().backdrop());
    EXPECT_EQ(layer().children().front(), layer().backdrop());  // under the sparks
    EXPECT_EQ(layer().backdrop()->texture()->name(), "nightbg");
}

TEST_F(SparksTest, RemoveThenInitMakesFreshSparks) {
    // A copy of the list, which keeps the old sparks alive. Otherwise a new spark could be
    // allocated at a freed address and compare equal to an old one.
    const auto old = layer().sparks();
    layer().remove();
    EXPECT_TRUE(layer().sparks().empty());
    EXPECT_EQ(layer().numChildren(), 0u);
    EXPECT_FALSE(layer().backdrop());
    for (const auto& s : old) EXPECT_EQ(s->parent(), nullptr);
    layer().init();
    ASSERT_EQ(layer().sparks().size(), 55u);
    EXPECT_EQ(layer().numChildren(), 56u);
    for (const auto& s : layer().sparks())
        for (const auto& o : old) EXPECT_NE(s, o);
}

TEST_F(SparksTest, NewSparksStartOnTheStageWithTheirSpeedAndFaintness) {
    for (const auto& s : layer().sparks()) {
        EXPECT_TRUE(s->speed == 2 || s->speed == 3);
        EXPECT_GE(s->x, 0);
        EXPECT_LE(s->x, screen::width);
        EXPECT_GE(s->y, 0);
        EXPECT_LE(s->y, screen::height);
        EXPECT_GE(s->target_y, 0);
        EXPECT_LE(s->target_y, static_cast<int32_t>(screen::height));
        EXPECT_GE(s->alpha, 0);
        EXPECT_LT(s->alpha, 0.5);
        EXPECT_FALSE(s->touchable);
    }
}

TEST_F(SparksTest, PastTheRightEdgeASparkJumpsBackLeftAtTheSameHeight) {
    Spark& s = *layer().sparks().front();
    s.speed = 3;
    s.y = 200;
    s.target_y = 200;  // no vertical drift in this frame
    s.x = screen::width + 100 - 3;  // lands exactly on the edge: stays
    s.update();
    EXPECT_EQ(s.x, screen::width + 100.0);
    EXPECT_EQ(s.y, 200);
    // Sitting exactly on its target may have made the spark draw a new one in the first update, so
    // the target is set again to keep y at 200.
    s.target_y = 200;
    s.update();  // now beyond the edge
    EXPECT_EQ(s.x, -100.0);
    EXPECT_EQ(s.y, 200);
}

TEST_F(SparksTest, ASparkEasesTowardsItsTargetAndPicksANewOneNearIt) {
    Spark& s = *layer().sparks().front();
    s.speed = 2;
    s.x = 0;
    s.y = 100;
    s.target_y = 262;  // 162 below: moves 2 * 162 / 324 = 1 down
    s.update();
    EXPECT_DOUBLE_EQ(s.y, 101);
    EXPECT_EQ(s.target_y, 262);
    EXPECT_GE(s.scaleX, 0);
    EXPECT_LT(s.scaleX, 0.5);
    EXPECT_EQ(s.scaleX, s.scaleY);
    // 7 away: after the flicker's draw, a new target is drawn.
    MathExtra::seed(5);
    // Repeats the draws update is expected to make, in the same order: flicker first, then target.
    // Swapping the two, or adding a draw before them in update, changes both expected values.
    const double flicker = MathExtra::random01() * 0.5;
    const auto target = static_cast<int32_t>(MathExtra::getRandom(0, screen::height));
    MathExtra::seed(5);
    s.y = 255;
    s.update();
    EXPECT_EQ(s.scaleX, flicker);
    EXPECT_EQ(s.target_y, target);
}

TEST_F(SparksTest, SparksNeverMoveLeftExceptWhenTheyWrap) {
    auto stage = std::make_shared<platform::Stage>(648, 408);
    stage->addChild(layer().getInstancePtr());
    std::map<Spark*, double> last;
    for (const auto& s : layer().sparks()) last[s.get()] = s->x;
    int wraps = 0;
    // Even at the lower speed of 2 a spark covers 1200 pixels in 600 frames.
    for (int frame = 0; frame < 600; ++frame) {
        stage->advanceFrame(1.0 / 32);
        for (const auto& s : layer().sparks()) {
            const double before = last[s.get()];
            if (s->x < before) {
                EXPECT_EQ(s->x, -100.0);
                // A wrap is accepted only if the next step would have passed the right edge, so a
                // jump from mid-screen fails.
                EXPECT_GT(before + s->speed, screen::width + 100.0);
                ++wraps;
            } else {
                EXPECT_EQ(s->x, before + s->speed);
            }
            last[s.get()] = s->x;
        }
    }
    EXPECT_GT(wraps, 0);  // 600 frames carry every spark across at least once
}

TEST_F(SparksTest, GetTopBringsTheLayerOverLaterSiblings) {
    auto stage = std::make_shared<platform::Stage>(648, 408);
    stage->addChild(layer().getInstancePtr());
    auto menu = std::make_shared<platform::Sprite>();
    stage->addChild(menu);
    layer().getTop();
    EXPECT_EQ(stage->children().back().get(), &layer());
    layer().removeFromParent();
    layer().getTop();  // without a parent: nothing happens
    EXPECT_EQ(layer().parent(), nullptr);
}

TEST_F(SparksTest, ASecondLayerCannotBeMade) {
    try {
        // SetUp has already created the shared instance, so this constructor must throw. The
        // message is compared character for character.
        SparksSystem other;
        FAIL() << "constructed a second layer";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use SparksSystem.getInstance() instead of the new keyword.");
    }
}

}  // namespace
