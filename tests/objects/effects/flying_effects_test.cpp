// Effects that move on their own: missiles, blood drops, trap clouds, text bubbles.
#include "effects_fixture.h"
#include "objects/effects/Blood_drop.h"
#include "objects/effects/TrapEffect.h"
#include "objects/effects/missile.h"
#include "ui/TextBubble.h"

// The distance is zero from the start. The test's own pointer keeps the missile alive after it
// leaves the layer, so its parent can still be read.
TEST_F(EffectsTest, MissileToItsOwnTileLeavesAtOnce) {
    auto m = std::make_shared<missile>(48, 3, 4);
    layer->addChild(m);
    m->shoot(missile::type_arrow, 3, 4);
    frame();
    EXPECT_FALSE(m->parent());
}

TEST_F(EffectsTest, MissileClosesInByThirdsAndLandsWithinFourPixels) {
    auto m = std::make_shared<missile>(48, 0, 0);
    layer->addChild(m);
    m->shoot(missile::type_fireball, 3, 0);
    frame();
    EXPECT_DOUBLE_EQ(m->x, 48);  // a third of 144
    EXPECT_DOUBLE_EQ(m->y, 0);
    int frames = 1;
    // Covering a third of the remaining gap each frame leaves 96, 64, 42.7 and so on, about 3.7
    // after nine frames. The cap of 100 ends the loop if a missile never lands.
    while (m->parent() && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(m->parent());
    EXPECT_GE(144 - m->x, 0);
    EXPECT_LE(144 - m->x, 4);
}

TEST_F(EffectsTest, BloodDropFallsTwentyPixelsThenLiesFadesAndGoes) {
    // Start height and sideways speed are random, so twenty seeds are tried. The drop starts at
    // the middle of its cell, 2 * 48 + 24 = 120, and between y 134 and 164.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        MathExtra::seed(seed);
        auto drop = std::make_shared<Blood_drop>(2, 3, Blood_drop::color_green);
        layer->addChild(drop);
        EXPECT_DOUBLE_EQ(drop->x, 2 * 48 + 24);
        EXPECT_LE(drop->y, 3 * 48 + 20);
        EXPECT_GE(drop->y, 3 * 48 + 20 - 30);
        EXPECT_GE(drop->speed_x(), -2);
        EXPECT_LE(drop->speed_x(), 2);
        double restingY = 0, restingX = 0, alphaAt40 = 0;
        for (int f = 1; f <= 61; ++f) {
            frame();
            // By frame 40 even the slowest fall must be over; the values kept here are the
            // reference for the next frame.
            if (f == 40) {
                restingY = drop->y;
                restingX = drop->x;
                alphaAt40 = drop->alpha;
                EXPECT_GE(drop->y, drop->start_y() + 20) << "seed " << seed;
            }
            if (f == 41) {
                EXPECT_DOUBLE_EQ(drop->y, restingY) << "no move once 20 px down";
                EXPECT_DOUBLE_EQ(drop->x, restingX);
                EXPECT_NEAR(drop->alpha, alphaAt40 - 0.05, 1e-9) << "fades from frame 41";
            }
            // Twenty steps of 0.05, frames 41 to 60, use up a full alpha of 1, and the drop is
            // still attached after the last of them.
            if (f == 60) {
                EXPECT_TRUE(drop->parent());
            }
        }
        EXPECT_FALSE(drop->parent()) << "gone in frame 61";
    }
}

// The names must match regions of the fixture's blood atlas; grey is the one colour whose picture
// has a different name.
TEST_F(EffectsTest, BloodColoursPickTheirPictures) {
    EXPECT_STREQ(Blood_drop::pictureOf(Blood_drop::color_blue), "blue");
    EXPECT_STREQ(Blood_drop::pictureOf(Blood_drop::color_grey), "white");
    EXPECT_STREQ(Blood_drop::pictureOf(Blood_drop::color_pink), "pink");
    EXPECT_STREQ(Blood_drop::pictureOf(Blood_drop::color_green), "green");
}

// Poison sits at 5 * 48 = 240 and 6 * 48 + 10 = 298. Fire is moved 10 further each way and gets a
// random scale, the same on both axes.
TEST_F(EffectsTest, FireCloudIsSmallerAndOffsetPoisonCloudIsNot) {
    auto poison = std::make_shared<TrapEffect>(5, 6, TrapEffect::poison);
    EXPECT_DOUBLE_EQ(poison->x, 240);
    EXPECT_DOUBLE_EQ(poison->y, 298);
    EXPECT_DOUBLE_EQ(poison->scaleX, 1);
    auto fire = std::make_shared<TrapEffect>(5, 6, TrapEffect::fire);
    EXPECT_DOUBLE_EQ(fire->x, 250);
    EXPECT_DOUBLE_EQ(fire->y, 308);
    EXPECT_GE(fire->scaleX, 0.3);
    EXPECT_LE(fire->scaleX, 0.7);
    EXPECT_DOUBLE_EQ(fire->scaleX, fire->scaleY);
}

TEST_F(EffectsTest, TrapCloudWaitsSwellsAndThinsAway) {
    auto cloud = std::make_shared<TrapEffect>(1, 1, TrapEffect::poison);
    layer->addChild(cloud);
    const double y0 = cloud->y;
    // The delay is counted in frames and differs between clouds, so the test asks the cloud for it
    // instead of assuming a number.
    frame(static_cast<int>(cloud->delay()));
    EXPECT_DOUBLE_EQ(cloud->alpha, 0) << "invisible during its delay";
    EXPECT_DOUBLE_EQ(cloud->y, y0);
    frame(10);
    EXPECT_FALSE(cloud->rising());
    EXPECT_LE(cloud->alpha, 1);
    int more = 0;
    // Starts once the ten frames of swelling are over, so the count covers the thinning alone. The
    // cap of 500 stops a cloud that never leaves.
    while (cloud->parent() && more < 500) {
        frame();
        ++more;
        EXPECT_GE(cloud->alpha, 0);
    }
    EXPECT_FALSE(cloud->parent());
    EXPECT_NEAR(more, 100, 2) << "about a hundred frames of thinning";
    EXPECT_LT(cloud->y, y0);
}

// The bubble climbs one pixel and loses 0.03 alpha a frame. After 30 frames alpha is still 0.1, so
// it goes before it has faded out completely.
TEST_F(EffectsTest, TextBubbleRisesFadesAndGoesInItsThirtyFirstFrame) {
    auto bubble = std::make_shared<TextBubble>(24, 0, 18, "-5", 0xFF8888);
    layer->addChild(bubble);
    EXPECT_DOUBLE_EQ(bubble->x, 24 - 52);
    EXPECT_DOUBLE_EQ(bubble->y, 0);
    EXPECT_EQ(bubble->field().text, "-5");
    EXPECT_EQ(bubble->field().color, 0xFF8888u);
    EXPECT_DOUBLE_EQ(bubble->field().boxWidth, 100);
    EXPECT_DOUBLE_EQ(bubble->field().boxHeight, 45);
    EXPECT_EQ(bubble->field().vAlign, platform::VAlign::Top) << "words over the head, not on the face";
    EXPECT_EQ(bubble->numChildren(), 5u) << "the text over its four-sided dark rim";
    // Children are drawn in order, so the four rim copies at 0 to 3 must come before the coloured
    // text or they would cover it.
    EXPECT_EQ(bubble->childAt(4).get(), &bubble->field()) << "the coloured text on top";
    frame(30);
    EXPECT_TRUE(bubble->parent());
    EXPECT_DOUBLE_EQ(bubble->y, -30);
    EXPECT_NEAR(bubble->alpha, 1 - 30 * 0.03, 1e-9);
    frame();
    EXPECT_FALSE(bubble->parent());
}

TEST_F(EffectsTest, TextBubbleDrawsTheAskedSize) {
    TextBubble healing(24, 0, 24, "+7", 0x88FF88);
    EXPECT_DOUBLE_EQ(healing.field().fontSize, 24);
}

// y grows downwards, so a target at (2, 8) lies left and below and flips both axes. The picture is
// set by shoot itself; no frame or layer is needed.
TEST_F(EffectsTest, MissileFacesTheQuarterItFliesInto) {
    struct Case {
        int32_t tx, ty;
        double sx, sy;
    };
    // From (5, 5): the pictures point up and to the right.
    for (Case c : {Case{8, 2, 1, 1}, Case{2, 2, -1, 1}, Case{8, 8, 1, -1}, Case{2, 8, -1, -1}}) {
        auto m = std::make_shared<missile>(48, 5, 5);
        m->shoot(missile::type_arrow, c.tx, c.ty);
        ASSERT_EQ(m->numChildren(), 1u);
        // Bounds are taken in the missile's own space. A flip about the picture's left or top edge
        // would push them below 0 and draw the missile over a neighbouring cell.
        const auto& picture = *m->childAt(0);
        EXPECT_DOUBLE_EQ(picture.scaleX, c.sx) << c.tx << ";" << c.ty;
        EXPECT_DOUBLE_EQ(picture.scaleY, c.sy) << c.tx << ";" << c.ty;
        // Mirrored about its own centre, the picture still covers the missile's own cell.
        const auto b = picture.getBounds(m.get());
        EXPECT_DOUBLE_EQ(b.x, 0);
        EXPECT_DOUBLE_EQ(b.y, 0);
    }
}
