// Two fingers lifted in one event over two buttons of one panel, the first of which closes
// the panel: the second button is no longer shown and must not run its handler (it would
// act for a screen that is gone, the way the language screen's second flag did).
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

using namespace platform;

namespace {

std::shared_ptr<Button> button(double x) {
    auto b = std::make_shared<Button>(Texture::fromBitmap(Bitmap(20, 20), "b"));
    b->x = x;
    return b;
}

TEST(StageTouches, AButtonTakenOffTheStageByAnEarlierHandlerOfTheSameEventHearsNothing) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto panel = std::make_shared<Sprite>();
    stage->addChild(panel);
    auto closer = button(0), other = button(50);
    panel->addChild(closer);
    panel->addChild(other);
    int closed = 0, others = 0;
    closer->onTriggered = [&] {
        ++closed;
        panel->removeFromParent();
    };
    other->onTriggered = [&] { ++others; };
    stage->touches({{0, TouchPhase::Began, 10, 10}, {1, TouchPhase::Began, 60, 10}});
    stage->touches({{0, TouchPhase::Ended, 10, 10}, {1, TouchPhase::Ended, 60, 10}});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(others, 0) << "the panel was closed by the first finger";
    // A button that stays shown still hears its own finger.
    stage->addChild(panel);
    stage->touches({{1, TouchPhase::Began, 60, 10}});
    stage->touches({{1, TouchPhase::Ended, 60, 10}});
    EXPECT_EQ(others, 1);
}

}  // namespace
