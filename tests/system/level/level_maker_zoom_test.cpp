/*
 * Feeds made-up touches to the level to check pinch zoom, its limits, its storage in the settings
 * and the camera that follows from it. A pinch multiplies the scale by the new finger distance
 * over the remembered one, and the end of the gesture writes the result under morvath_settings,
 * where the next game reads it. Taps share the same entry point, Click, so the zoomed flag has to
 * keep the lift that ends a pinch from moving the hero. The last tests push numbers beyond what a
 * double or an integer can hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/debug_log.h"
#include "system/level/level_fixture.h"
#include "ui/menu/game_assembly.h"

using LevelZoom = LevelFixture;

namespace {

using platform::Touch;
using platform::TouchPhase;

// Takes the current position first, then the previous one. The target must already be owned by a
// shared_ptr, because shared_from_this() is called on it; a null target gives a touch on nothing.
Touch finger(int id, TouchPhase phase, double x, double y, double px, double py, platform::DisplayObject* on) {
    return Touch{id, phase, x, y, px, py, on ? on->shared_from_this() : nullptr};
}

}  // namespace

TEST_F(LevelZoom, PinchScalesByTheChangeOfDistanceWithinItsLimits) {
    auto* on = level.get();
    // First move only remembers the distance.
    platform::TouchEvent start({finger(0, TouchPhase::Stationary, 100, 200, 100, 200, on),
                                finger(1, TouchPhase::Moved, 200, 200, 190, 200, on)});
    level->Click(start);
    EXPECT_TRUE(level->zoomed);
    EXPECT_DOUBLE_EQ(level->scale, 1);
    // Measured between the current positions, 200 - 100; the previous position of the second
    // finger would have given 90.
    EXPECT_DOUBLE_EQ(level->zoom_multi_start_distance, 100);
    // 100 -> 150 apart: x1.5
    platform::TouchEvent wider({finger(0, TouchPhase::Stationary, 100, 200, 100, 200, on),
                                finger(1, TouchPhase::Moved, 250, 200, 200, 200, on)});
    level->Click(wider);
    EXPECT_DOUBLE_EQ(level->scale, 1.5);
    EXPECT_DOUBLE_EQ(level->scaleX, 1.5);
    // 150 -> 600 apart would be x6: held at 2
    platform::TouchEvent far({finger(0, TouchPhase::Stationary, 100, 200, 100, 200, on),
                              finger(1, TouchPhase::Moved, 700, 200, 250, 200, on)});
    level->Click(far);
    EXPECT_DOUBLE_EQ(level->scale, 2);
    // 600 -> 6 apart: held at 0.4
    platform::TouchEvent near({finger(0, TouchPhase::Stationary, 100, 200, 100, 200, on),
                               finger(1, TouchPhase::Moved, 106, 200, 700, 200, on)});
    // 2 * 6 / 600 would be 0.02, so the lower limit takes over.
    level->Click(near);
    EXPECT_DOUBLE_EQ(level->scale, 0.4);
    EXPECT_DOUBLE_EQ(level->scaleY, 0.4);
}

TEST_F(LevelZoom, TheEndOfAGestureStoresTheZoomForTheNextGame) {
    auto* on = level.get();
    // With a distance already remembered, the very first move scales: 80 / 100 gives 0.8.
    level->zoom_multi_start_distance = 100;
    platform::TouchEvent move({finger(0, TouchPhase::Stationary, 100, 200, 100, 200, on),
                               finger(1, TouchPhase::Moved, 180, 200, 200, 200, on)});
    level->Click(move);
    ASSERT_DOUBLE_EQ(level->scale, 0.8);
    platform::TouchEvent lift({finger(0, TouchPhase::Stationary, 100, 200, 100, 200, on),
                               finger(1, TouchPhase::Ended, 180, 200, 180, 200, on)});
    level->Click(lift);
    // Zero means that no distance is remembered, so the next pinch starts afresh and does not jump
    // by the ratio to this one.
    EXPECT_DOUBLE_EQ(level->zoom_multi_start_distance, 0);
    platform::RecordPtr settings = platform::recordStore().get("morvath_settings");
    EXPECT_DOUBLE_EQ(platform::field(*settings, "zoom").asNumber(), 0.8);

    game_assembly::tearDown();
    // The zoom belongs to the settings and not to a saved game: a new game, made without loading,
    // starts with it.
    level = game_assembly::makeLevel(false, Player::class_rogue, 0);
    EXPECT_DOUBLE_EQ(level->scale, 0.8);
    EXPECT_DOUBLE_EQ(level->scaleX, 0.8);
}

TEST_F(LevelZoom, LiftingTheLastFingerOfAZoomIsNotATap) {
    auto* on = level.get();
    platform::TouchEvent move({finger(0, TouchPhase::Moved, 100, 200, 90, 200, on),
                               finger(1, TouchPhase::Moved, 300, 200, 310, 200, on)});
    level->Click(move);
    // Both fingers leave in the same event: zoomed stays up.
    platform::TouchEvent both({finger(0, TouchPhase::Ended, 100, 200, 100, 200, on),
                               finger(1, TouchPhase::Ended, 300, 200, 300, 200, on)});
    level->Click(both);
    EXPECT_TRUE(level->zoomed);
    // The next single tap only lowers it; then taps play again.
    const uint32_t hy = hero().Y;
    const double cx = 324, cy = 204 - 48;  // the road above the hero
    platform::TouchEvent tap1({finger(0, TouchPhase::Ended, cx, cy, cx, cy, on)});
    // Places the view before the tap, so that 324, 204, the middle of the stage, is the hero's
    // cell and 48 pixels higher is the cell above him.
    level->placeCamera();
    level->Click(tap1);
    EXPECT_FALSE(level->zoomed);
    EXPECT_EQ(hero().Y, hy);
    // The very same event now moves the hero, so it was the raised flag that swallowed it before.
    level->Click(tap1);
    EXPECT_EQ(hero().Y, hy - 1);
}

TEST_F(LevelZoom, TheCameraCentresTheHerosPictureAtAnyZoom) {
    for (double s : {1.0, 0.4, 2.0}) {
        level->scale = s;
        level->scaleX = level->scaleY = s;
        // Pixel positions that are no multiples of 48: the camera must follow the hero's picture
        // and not his cell.
        hero().x = 100;
        hero().y = 60;
        level->enterFrameHandler();
        // The middle of the hero's 48-pixel picture lands on the middle of the stage.
        const platform::Point centre = hero().localToGlobal({24, 24});
        EXPECT_NEAR(centre.x, 324, 1e-9) << s;
        EXPECT_NEAR(centre.y, 204, 1e-9) << s;
    }
}

// The limits themselves are kept; a zoom beyond them, or not a number, makes the settings
// damaged: they are set aside and the settings before their last change are used.
TEST_F(LevelZoom, AStoredZoomOutsideTheLimitsSetsTheSettingsAside) {
    struct Case {
        platform::Value stored;
        double used;
    };
    // Both limits are themselves allowed, while 2.0000001 and 0.39999 fall just outside. Text and
    // booleans are refused even where they could be converted to a number.
    const Case cases[] = {{platform::Value(0.4), 0.4}, {platform::Value(2.0), 2.0},   {platform::Value(2.0000001), 1},
                          {platform::Value(0.39999), 1}, {platform::Value(7.5), 1},   {platform::Value("2"), 1},
                          {platform::Value(true), 1}};
    for (const Case& c : cases) {
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        (*platform::recordStore().get("morvath_settings"))["music"] = false;
        (*platform::recordStore().get("morvath_settings"))["zoom"] = c.stored;
        platform::recordStore().flush("morvath_settings");
        // Drops the records held in memory after writing them, so the next game has to go by the
        // stored text.
        platform::recordStore().forgetAll();
        game_assembly::tearDown();
        platform::DebugLogCapture diagnostics;
        level = game_assembly::makeLevel(false, Player::class_cleric, 0);
        EXPECT_DOUBLE_EQ(level->scale, c.used) << c.used;
        // A used zoom of 1 stands for the default here, so no case may store a valid 1: it would
        // be taken for a damaged record.
        const bool kept = c.used != 1;
        EXPECT_EQ(diagnostics.contains("settings are damaged"), !kept) << diagnostics.text();
        // The music entry is a marker: it is still there only if the stored record was kept as a
        // whole.
        EXPECT_EQ(platform::field(*platform::recordStore().get("morvath_settings"), "music").isBool(), kept);
    }
    // The record before the last write passes: it is used.
    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    (*platform::recordStore().get("morvath_settings"))["zoom"] = 0.8;
    platform::recordStore().flush("morvath_settings");
    (*platform::recordStore().get("morvath_settings"))["zoom"] = 40.0;
    // The second write leaves the first one as the earlier record. Its 0.8 differs from the
    // default 1, so the check can tell which of the two was used.
    platform::recordStore().flush("morvath_settings");
    platform::recordStore().forgetAll();
    game_assembly::tearDown();
    level = game_assembly::makeLevel(false, Player::class_cleric, 0);
    EXPECT_DOUBLE_EQ(level->scale, 0.8);
}

// Fingers whose distance overflows leave the zoom, and the stored zoom, a number.
TEST_F(LevelZoom, APinchBeyondAnyDistanceStoresNoNull) {
    auto* on = level.get();
    const double far = 1e308;
    level->zoom({finger(1, TouchPhase::Moved, 0, 0, 0, 0, on), finger(2, TouchPhase::Moved, 10, 0, 10, 0, on)});
    // The fingers are 2e308 apart on each axis, above the largest double of about 1.8e308, so the
    // distance becomes infinite.
    level->zoom({finger(1, TouchPhase::Moved, -far, -far, 0, 0, on), finger(2, TouchPhase::Moved, far, far, 10, 0, on)});
    // Once infinity is remembered, a further move could compute infinity / infinity, which is not
    // a number and slips through limits tested by comparison.
    level->zoom({finger(1, TouchPhase::Moved, -far, -far, -far, -far, on),
                 finger(2, TouchPhase::Moved, far, far, far, far, on)});
    EXPECT_TRUE(std::isfinite(level->scale)) << level->scale;
    // Ending the gesture is what writes the zoom, so the stored value is checked only after this.
    level->zoom({finger(1, TouchPhase::Ended, -far, -far, -far, -far, on),
                 finger(2, TouchPhase::Ended, far, far, far, far, on)});
    const platform::Value zoom = platform::field(*platform::recordStore().get("morvath_settings"), "zoom");
    ASSERT_TRUE(zoom.isNumber());
    EXPECT_TRUE(std::isfinite(zoom.asNumber()));
    const auto text = static_cast<platform::MemoryRecordStore&>(platform::recordStore()).storedText("morvath_settings");
    ASSERT_TRUE(text);
    // The text is searched as well, because JSON has no notation for infinity or NaN and a writer
    // may put null in its place.
    EXPECT_EQ(text->find("null"), std::string::npos) << *text;
}

// A tap far beyond any cell (or not a number at all) is no move, and no overflowing
// conversion on the way (the sanitizer build checks that).
TEST_F(LevelZoom, TapsBeyondAnyCellAreNoMove) {
    auto* on = level.get();
    level->placeCamera();
    const uint32_t hx = hero().X, hy = hero().Y;
    // At scale 1, 1e11 / 48 is about 2.08e9 and just fits an int32_t, whose largest value is
    // 2147483647; 1e300 / 48 does not, and converting such a double or a NaN to an integer is
    // undefined in C++.
    for (double at : {1e11, -1e11, 1e300, -1e300, std::nan("")}) {
        platform::TouchEvent tap({finger(0, TouchPhase::Ended, at, at, at, at, on)});
        level->Click(tap);
        EXPECT_EQ(hero().X, hx) << at;
        EXPECT_EQ(hero().Y, hy) << at;
    }
}
