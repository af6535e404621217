// The two hops: a creature's attack hop and a dropped item's landing.
#include <vector>

#include "effects_fixture.h"
#include "objects/effects/AttackShake.h"
#include "objects/effects/DropEffect.h"

namespace {

// Seeds until the first getRandom(0, max) gives the wanted delay.
void seedForDelay(uint32_t max, uint32_t wanted) {
    // Seeding again after the match gives back the draw that the trial used up, so the next
    // getRandom(0, max) is the wanted one. wanted has to lie within 0 to max, or the search does
    // not end.
    for (uint64_t s = 0;; ++s) {
        MathExtra::seed(s);
        if (MathExtra::getRandom(0, max) == wanted) {
            MathExtra::seed(s);
            return;
        }
    }
}

}  // namespace

TEST_F(EffectsTest, AttackShakeRisesSinksAndLeaves) {
    struct Case {
        uint32_t delay;
        int goneInFrame;
    };
    // A hop lasts seven frames after its delay: 0 + 7 = 7 and 4 + 7 = 11.
    for (Case c : {Case{0, 7}, Case{4, 11}}) {
        layer->removeChildren();
        layer->y = 100;
        seedForDelay(4, c.delay);
        auto hop = layer->addChild(std::make_shared<AttackShake>());
        std::vector<double> ys;
        int gone = 0;
        // The bound of 12 lies one past the longest case, so a hop that stays leaves gone at 0 and
        // fails the check instead of looping on.
        for (int f = 1; f <= 12 && !gone; ++f) {
            frame();
            // Frame f lands at index f - 1, so index delay + 2 below is frame 3 without a delay
            // and frame 7 with a delay of 4.
            ys.push_back(layer->y);
            if (!hop->parent()) gone = f;
        }
        EXPECT_EQ(gone, c.goneInFrame) << "delay " << c.delay;
        EXPECT_DOUBLE_EQ(layer->y, 100) << "the parent ends where it was";
        // The highest point is 6 px up, reached after three rising frames.
        EXPECT_DOUBLE_EQ(ys[c.delay + 2], 94) << "delay " << c.delay;
    }
}

TEST_F(EffectsTest, HopsOnOneParentAddUp) {
    seedForDelay(4, 0);
    layer->addChild(std::make_shared<AttackShake>());
    // Seeding again gives the second hop the same delay of 0, so both rise in step.
    seedForDelay(4, 0);
    layer->addChild(std::make_shared<AttackShake>());
    frame(3);
    // Two hops of 6 px make 12 only if each moves the parent from where it stands; setting an
    // absolute height would give -6.
    EXPECT_DOUBLE_EQ(layer->y, -12);
    frame(4);
    EXPECT_DOUBLE_EQ(layer->y, 0);
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(EffectsTest, DroppedItemHidesJumpsAndRestsAboveItsPlace) {
    seedForDelay(6, 0);
    auto picture = std::make_shared<platform::Sprite>();
    layer->addChild(picture);
    auto drop = picture->addChild(std::make_shared<DropEffect>());
    frame();
    EXPECT_FALSE(picture->visible) << "hidden in the first frame";
    EXPECT_DOUBLE_EQ(picture->y, -16);
    frame();
    EXPECT_TRUE(picture->visible) << "visible from the second";
    std::vector<double> ys{-16, picture->y};
    for (int f = 3; f <= 10; ++f) {
        frame();
        ys.push_back(picture->y);
    }
    // The picture rises 4 px a frame to -24 in frame 3, stays there through frame 5, then falls 4
    // px a frame to -4 in frame 10.
    EXPECT_EQ(ys, (std::vector<double>{-16, -20, -24, -24, -24, -20, -16, -12, -8, -4}));
    EXPECT_TRUE(drop->parent()) << "still there in the tenth frame";
    EXPECT_EQ(played("snd_weapon_equip"), 0);
    frame();
    EXPECT_FALSE(drop->parent()) << "gone in the eleventh";
    EXPECT_EQ(played("snd_weapon_equip"), 1) << "lands with the weapon sound";
    // Unlike the attack hop, the drop does not bring its parent back to 0: the last height stays
    // when the effect leaves.
    EXPECT_DOUBLE_EQ(picture->y, -4);
}

TEST_F(EffectsTest, DelayedDropStaysHiddenUntilItsTurn) {
    seedForDelay(6, 6);
    auto picture = std::make_shared<platform::Sprite>();
    layer->addChild(picture);
    picture->addChild(std::make_shared<DropEffect>());
    // Without a delay the picture shows in frame 2, so with a delay of 6 it shows in frame 8 and
    // is still hidden after seven.
    frame(7);
    EXPECT_FALSE(picture->visible);
    EXPECT_DOUBLE_EQ(picture->y, -16);
    frame();
    EXPECT_TRUE(picture->visible);
}
