/*
 * Exercises the display tree: frame handlers, movie clips, hit tests, bounds, child order, touch
 * routing, buttons and the draw list. Where frames, touches or drawing are involved, the tree
 * hangs under a 100 by 100 Stage, which the test drives with advanceFrame, touch, touches or
 * render; it then compares what handlers logged or what the tree reports. Parents own their
 * children through shared pointers, so some tests drop their own pointer to leave the tree as last
 * owner and then remove the object from inside a handler. Handlers capture test locals by
 * reference, so they must not run after the test's scope ends.
 */
#include <gtest/gtest.h>

#include "platform/debug_log.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace platform;

namespace {

// The pixels stay as Bitmap makes them; the tests rely on the size, which gives an Image its width
// and height.
TexturePtr picture(int w, int h, const std::string& name = "p") {
    return Texture::fromBitmap(Bitmap(w, h), name);
}

// One name serves both texture and object. Unscaled, box(10, 10, 20, 20) spans 10 to 30 both ways
// in its parent.
std::shared_ptr<Image> box(double x, double y, int w, int h, const std::string& name) {
    auto img = std::make_shared<Image>(picture(w, h, name));
    img->x = x;
    img->y = y;
    img->name = name;
    return img;
}

}  // namespace

TEST(DisplayFrames, ObjectsMayRemoveThemselvesAndOthersDuringTheFrame) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    std::vector<std::string> ran;
    auto a = box(0, 0, 1, 1, "a"), b = box(0, 0, 1, 1, "b"), c = box(0, 0, 1, 1, "c");
    // The braced list holds copies of the pointers only for this loop, so afterwards each box is
    // owned by its local variable and the layer.
    for (auto& o : {a, b, c}) layer->addChild(o);
    std::weak_ptr<DisplayObject> weakA = a;
    // The handler takes a raw pointer because the local a is reset before the frame runs, and a
    // shared pointer stored in the object's own handler would keep it alive for good.
    a->onEnterFrame = [&, raw = a.get()] {
        ran.push_back("a");
        raw->removeFromParent();  // the last owner goes: it must live until the handler returns
        ran.push_back(raw->name);
    };
    b->onEnterFrame = [&] {
        ran.push_back("b");
        c->removeFromParent();  // c left the stage before its turn: it is skipped
    };
    c->onEnterFrame = [&] { ran.push_back("c"); };
    // From here the layer is the only owner of a, so the removal in its handler drops the last
    // reference outside the dispatch.
    a.reset();
    stage->advanceFrame(1.0 / 32);
    // The second "a" is the name read after the removal, which shows that the object was still
    // intact.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_TRUE(weakA.expired()) << "released once dispatch is over";
    EXPECT_EQ(layer->numChildren(), 1u);
    ran.clear();
    // b's handler now removes c a second time, so removeFromParent must accept an object that has
    // no parent.
    stage->advanceFrame(1.0 / 32);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
}

TEST(DisplayFrames, OnlyObjectsOnTheStageRunAndAnimate) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto offStage = std::make_shared<Sprite>();
    int runs = 0;
    auto child = box(0, 0, 1, 1, "x");
    child->onEnterFrame = [&] { ++runs; };
    offStage->addChild(child);
    stage->advanceFrame(1.0 / 32);
    EXPECT_EQ(runs, 0);
    // Adding the parent puts the whole subtree on the stage; the child itself is not touched.
    stage->addChild(offStage);
    stage->advanceFrame(1.0 / 32);
    EXPECT_EQ(runs, 1);
}

TEST(MovieClips, FramesByPrefixInNameOrderAdvanceByTime) {
    auto atlas = std::make_shared<TextureAtlas>("slash", std::make_shared<const Bitmap>(64, 16));
    // All regions share one rectangle, so only the names tell them apart. "slashed" fails the
    // prefix "slash_" for want of the underscore.
    for (const char* n : {"slash_3", "slash_1", "slash_10", "slash_2", "slashed", "stun_1"})
        atlas->addRegion(n, {0, 0, 16, 16});
    EXPECT_EQ(atlas->getNames("slash_"), (std::vector<std::string>{"slash_1", "slash_10", "slash_2", "slash_3"}))
        << "name order, not number order";
    EXPECT_EQ(atlas->getTextures("stun_").size(), 1u);
    EXPECT_TRUE(atlas->getTextures("x").empty());

    auto stage = std::make_shared<Stage>(100, 100);
    // A frame lasts 1/16 s and a step is 1/32 s, so two steps make one frame. Both are powers of
    // two and add up without rounding, so a frame that arrives late is an error in the clip's own
    // bookkeeping.
    auto clip = std::make_shared<MovieClip>(atlas->getTextures("slash_"), 16);  // 2 frames per 1/8 s
    stage->addChild(clip);
    for (int i = 0; i < 2; ++i) stage->advanceFrame(1.0 / 32);
    EXPECT_EQ(clip->currentFrame(), 1u) << "exact steps of 1/32 s must not drift late";
    EXPECT_EQ(clip->texture()->name(), "slash_10");
    // Eight steps in all are four frames, which brings the four-frame clip back to index 0.
    for (int i = 0; i < 6; ++i) stage->advanceFrame(1.0 / 32);
    EXPECT_EQ(clip->currentFrame(), 0u) << "loops";
    clip->loop = false;
    // Twenty steps would be ten frames; without looping the clip stops on its last one, index 3.
    for (int i = 0; i < 20; ++i) stage->advanceFrame(1.0 / 32);
    EXPECT_EQ(clip->currentFrame(), 3u);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(MovieClips, AShortClipThatDoesNotLoopFinishes) {
    auto atlas = std::make_shared<TextureAtlas>("a", std::make_shared<const Bitmap>(16, 16));
    atlas->addRegion("one", {0, 0, 16, 16});
    struct Case {
        std::vector<TexturePtr> frames;
        bool loop;
        bool playingAfterASecond;
    };
    // An empty clip follows the same rule as a single frame: without looping it finishes, with
    // looping it goes on playing.
    const Case cases[] = {{{}, false, false},
                          {atlas->getTextures("one"), false, false},
                          {atlas->getTextures("one"), true, true},
                          {{}, true, true}};
    for (const Case& c : cases) {
        auto stage = std::make_shared<Stage>(100, 100);
        auto clip = std::make_shared<MovieClip>(c.frames, 15);
        clip->loop = c.loop;
        stage->addChild(clip);
        // 32 steps make one second, or 15 frame times, well past the end of a clip with one frame
        // or none.
        for (int i = 0; i < 32; ++i) stage->advanceFrame(1.0 / 32);
        EXPECT_EQ(clip->isPlaying(), c.playingAfterASecond) << c.frames.size() << " frames, loop " << c.loop;
        EXPECT_EQ(clip->currentFrame(), 0u);
    }
}

TEST(DisplayHitTest, TopmostTouchableObjectUnderThePoint) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto under = box(0, 0, 50, 50, "under");
    auto over = box(10, 10, 20, 20, "over");
    auto layer = std::make_shared<Sprite>();
    layer->addChild(over);
    stage->addChild(under);
    // Added after 'under', the layer lies in front, so 'over' wins where the two overlap.
    stage->addChild(layer);
    struct Case {
        double x, y;
        const char* hit;
    };
    auto check = [&](std::initializer_list<Case> cases, const char* label) {
        for (const Case& c : cases) {
            // The result is used without a null check: where no box is hit, as at (60, 60), the
            // stage itself is returned, and this test never gives it a name.
            DisplayObject* hit = stage->hitTest({c.x, c.y});
            EXPECT_EQ(hit->name, c.hit) << label << " at " << c.x << "," << c.y;
        }
    };
    check({{15, 15, "over"}, {5, 5, "under"}, {60, 60, ""}}, "plain");
    layer->touchable = false;  // takes its children out of hit testing
    check({{15, 15, "under"}}, "layer untouchable");
    layer->touchable = true;
    over->visible = false;
    check({{15, 15, "under"}}, "hidden");
    over->visible = true;
    layer->scaleX = -1;  // mirrored: 'over' now covers x -30..-10, off the stage
    layer->x = 40;       // ... moved back to x 10..30
    // A stage x maps to 40 - x in the layer: 15 becomes 25, inside the 10 to 30 of 'over', while
    // 35 becomes 5, outside it, and falls through to 'under'.
    check({{15, 15, "over"}, {35, 15, "under"}}, "mirrored");
    EXPECT_EQ(stage->hitTest({200, 200}), stage.get()) << "nothing hit: the stage itself";
}

TEST(DisplayBounds, BoundsFollowScaleAndMirroring) {
    auto parent = std::make_shared<Sprite>();
    auto child = box(10, 5, 20, 10, "c");
    parent->addChild(child);
    parent->scaleX = -2;
    parent->x = 100;
    // With nullptr the parent's transform is included. The child's edges 10 and 30 become 100 - 20
    // = 80 and 100 - 60 = 40, so the left edge is 40 and the width stays positive.
    const Rect r = child->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(r.x, 40);
    EXPECT_DOUBLE_EQ(r.width, 40);
    EXPECT_DOUBLE_EQ(r.height, 10);
    // Width is measured in the parent's space, without the parent's -2: 30 over the texture's 20
    // gives a scale of 1.5.
    child->setWidth(30);
    EXPECT_DOUBLE_EQ(child->width(), 30);
    EXPECT_DOUBLE_EQ(child->scaleX, 1.5);
}

TEST(DisplayChildren, OrderNamesAndFront) {
    auto root = std::make_shared<Sprite>();
    auto a = box(0, 0, 1, 1, "a"), b = box(0, 0, 1, 1, "b"), c = box(0, 0, 1, 1, "c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    EXPECT_EQ(root->getChildIndex(c.get()), 0);
    // The order goes from c, a, b to c, b, a; the highest index is the front.
    a->bringToFront();
    EXPECT_EQ(root->childAt(2), a);
    EXPECT_EQ(root->getChildByName("b"), b);
    EXPECT_EQ(root->getChildByName("zz"), nullptr);
    auto other = std::make_shared<Sprite>();
    other->addChild(b);  // re-parenting takes it away from the old parent
    EXPECT_EQ(root->numChildren(), 2u);
    EXPECT_EQ(b->parent(), other.get());
}

// Two touchable halves side by side in one layer: x below 50 hits left, above 50 hits right.
// Googletest builds a new fixture for each test, so trees, handlers and the log never carry over.
class TouchRouting : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Image> left = box(0, 0, 50, 100, "left");
    std::shared_ptr<Image> right = box(50, 0, 50, 100, "right");
    std::vector<std::string> log;
    void SetUp() override {
        stage->addChild(layer);
        layer->addChild(left);
        layer->addChild(right);
    }
    // Records "who:touch-id:phase" for every touch in every event that reaches o.
    void record(DisplayObject& o) {
        // The handler refers to o without owning it, which holds as long as it is stored only in o
        // itself. Assigning onTouch again replaces the recorder.
        o.onTouch = [this, &o](TouchEvent& e) {
            for (const Touch& t : e.touches()) {
                // Indexed by the enum's value, so the order of the names must match that of
                // TouchPhase.
                static const char* phases[] = {"began", "moved", "stationary", "ended"};
                log.push_back(o.name + ":" + std::to_string(t.id) + ":" + phases[static_cast<int>(t.phase)]);
            }
        };
    }
};

TEST_F(TouchRouting, EventsBubbleToAncestorsUntilStopped) {
    layer->name = "layer";
    record(*left);
    record(*layer);
    stage->touch(0, TouchPhase::Began, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"left:0:began", "layer:0:began"}));
    log.clear();
    // This replaces left's recorder, so an empty log means that the layer, whose recorder is still
    // set, was not reached.
    left->onTouch = [](TouchEvent& e) { e.stopPropagation(); };
    stage->touch(0, TouchPhase::Ended, 10, 10);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchRouting, MultiTouchPhasesAndPreviousPositions) {
    record(*left);
    record(*right);
    stage->touch(0, TouchPhase::Began, 10, 10);
    stage->touch(1, TouchPhase::Began, 60, 10);
    stage->touch(1, TouchPhase::Moved, 70, 20);
    stage->touch(0, TouchPhase::Ended, 12, 10);
    stage->touch(1, TouchPhase::Ended, 70, 20);
    // An event goes only to the targets of touches that changed, but lists all touches that are
    // down, the unchanged ones as stationary. An ended touch is listed once more in its own event
    // and then dropped, so the last event holds touch 1 alone.
    const std::vector<std::string> expected{
        "left:0:began",
        "right:0:stationary", "right:1:began",
        "right:0:stationary", "right:1:moved",
        "left:0:ended", "left:1:stationary",
        "right:1:ended",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(stage->activeTouches().empty());

    const Touch* seen = nullptr;
    Touch copy;
    right->onTouch = [&](TouchEvent& e) {
        seen = e.getTouch(right.get(), TouchPhase::Moved);
        // The touch is copied while the event is alive; afterwards the pointer is only tested for
        // null, never read through.
        if (seen) copy = *seen;
    };
    stage->touch(3, TouchPhase::Began, 60, 10);
    stage->touch(3, TouchPhase::Moved, 90, 40);  // moved outside: still goes to its target
    ASSERT_TRUE(seen);
    EXPECT_EQ(copy.previousGlobalX, 60);
    EXPECT_EQ(copy.previousGlobalY, 10);
    EXPECT_EQ(copy.globalX, 90);
}

TEST_F(TouchRouting, TargetRemovedWhileTouchedGetsNoMoreEvents) {
    record(*left);
    stage->touch(0, TouchPhase::Began, 10, 10);
    stage->touch(1, TouchPhase::Began, 60, 10);
    left->removeFromParent();
    // The fixture and the layer were left's two owners, so the object is destroyed here.
    left.reset();  // gone for good while touch 0 is held
    size_t overRight = 0;
    right->name = "right";
    right->onTouch = [&](TouchEvent& e) {
        overRight = e.getTouches(right.get()).size();  // walks every touch's target
        log.push_back("right:moved");
    };
    stage->touch(1, TouchPhase::Moved, 61, 10);  // the event lists touch 0 without its object
    EXPECT_EQ(overRight, 1u);
    stage->touch(0, TouchPhase::Ended, 10, 10);
    // The last entry is still the one from the earlier move, so ending touch 0 added nothing.
    // Touch 1 was never lifted and remains active.
    EXPECT_EQ(log.back(), "right:moved") << "the ended touch of a removed object reaches nobody";
    EXPECT_EQ(stage->activeTouches().size(), 1u);
}

TEST(Buttons, TriggerOnReleaseInsideOnlyWhenEnabled) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto up = picture(40, 20, "up"), down = picture(40, 20, "down");
    auto button = std::make_shared<Button>(up, "OK", down);
    button->x = 10;
    button->y = 10;
    stage->addChild(button);
    int triggered = 0;
    button->onTriggered = [&] {
        ++triggered;
        button->removeFromParent();  // a handler may close its own screen
    };
    // The button spans x 10 to 50, so 90 releases outside and 20 inside.
    const struct {
        double endX;
        bool enabled;
        int expected;
    } cases[] = {{90, true, 0}, {20, false, 0}, {20, true, 1}};
    for (const auto& c : cases) {
        // A case that triggers takes the button off the stage, so one placed after it needs the
        // button back. The local pointer keeps the button alive meanwhile.
        if (!button->parent()) stage->addChild(button);
        triggered = 0;
        button->setEnabled(c.enabled);
        stage->touch(0, TouchPhase::Began, 20, 15);
        EXPECT_EQ(button->isPressed(), c.enabled);
        stage->touch(0, TouchPhase::Moved, c.endX, 15);
        stage->touch(0, TouchPhase::Ended, c.endX, 15);
        EXPECT_EQ(triggered, c.expected) << c.endX << " " << c.enabled;
        // Holds for the triggering case too, where the button left the stage while handling the
        // release.
        EXPECT_FALSE(button->isPressed());
    }
    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(button->drawAlpha(), 0.5);
}

TEST(DisplayRender, DrawListIsBackToFrontWithInheritedAlpha) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto layer = std::make_shared<Sprite>();
    layer->alpha = 0.5;
    layer->x = 10;
    layer->scaleY = 2;
    auto img = box(5, 5, 4, 4, "img");
    auto text = std::make_shared<TextField>(30, 10, "hi", "F", 12);
    layer->addChild(img);
    layer->addChild(text);
    stage->addChild(layer);
    auto hidden = box(0, 0, 4, 4, "hidden");
    hidden->visible = false;
    stage->addChild(hidden);
    DrawList list;
    stage->render(list);
    // Only the image and the text give items: the layer adds none of its own and the hidden box is
    // skipped.
    ASSERT_EQ(list.items.size(), 2u);
    // The layer's x of 10 plus 5 gives 15; its scaleY of 2 turns y 5 into 10 and height 4 into 8.
    EXPECT_EQ(list.items[0].image.dest, (Rect{15, 10, 4, 8}));
    EXPECT_DOUBLE_EQ(list.items[0].image.alpha, 0.5);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    // Only scaleY is 2 here, so the text's scale follows the vertical scale.
    EXPECT_DOUBLE_EQ(list.items[1].text.scale, 2);
    DrawList again;
    stage->render(again);
    EXPECT_EQ(list, again);
    img->x = 6;
    stage->render(again);
    EXPECT_FALSE(list == again) << "a move is a change";
}

TEST_F(TouchRouting, TouchesChangedTogetherArriveInOneEventPerTarget) {
    record(*left);
    record(*right);
    stage->touches({{0, TouchPhase::Began, 10, 10}, {1, TouchPhase::Began, 20, 10}, {2, TouchPhase::Began, 60, 10}});
    // Left is the target of two of the touches yet gets one event, which lists all three; right
    // then gets its own.
    EXPECT_EQ(log, (std::vector<std::string>{"left:0:began", "left:1:began", "left:2:began", "right:0:began",
                                             "right:1:began", "right:2:began"}));
    log.clear();
    // One event can show a touch in only one phase, so the repeat starts a second. Touch 2 does
    // not change, and right hears nothing.
    stage->touches({{1, TouchPhase::Moved, 25, 10}, {1, TouchPhase::Ended, 30, 10}});  // one touch twice: two events
    EXPECT_EQ(log, (std::vector<std::string>{"left:0:stationary", "left:1:moved", "left:2:stationary",
                                             "left:0:stationary", "left:1:ended", "left:2:stationary"}));
    EXPECT_EQ(stage->activeTouches().size(), 2u);
}

TEST_F(TouchRouting, ATargetRemovedByAnEarlierReceiverLivesUntilTheEventEnds) {
    auto held = box(0, 0, 20, 20, "held");
    // Added last, 'held' covers the corner of left, so the touch at (10, 10) lands on it and not
    // on left.
    layer->addChild(held);
    std::weak_ptr<DisplayObject> weakHeld = held;
    held.reset();  // the layer is its only owner
    stage->touches({{0, TouchPhase::Began, 10, 10}, {1, TouchPhase::Began, 30, 10}, {2, TouchPhase::Began, 60, 10}});
    left->onTouch = [&](TouchEvent&) {
        // lock() owns the object only within this statement; after it, nothing but the event under
        // way can keep 'held' alive.
        if (auto h = weakHeld.lock()) h->removeFromParent();  // the last owner lets go
    };
    std::string seenByRight;
    right->onTouch = [&](TouchEvent& e) {
        e.getTouches(right.get());  // walks the targets of every touch, the stationary one too
        for (const Touch& t : e.touches()) {
            if (t.phase == TouchPhase::Stationary && t.target) seenByRight = t.target->name;
        }
        EXPECT_FALSE(weakHeld.expired()) << "the event still lists the touch on it";
    };
    // Touch 0 is left out, so it is listed as stationary. Touch 1 comes first so that left removes
    // the object before right looks at it.
    stage->touches({{1, TouchPhase::Moved, 31, 10}, {2, TouchPhase::Moved, 61, 10}});
    EXPECT_EQ(seenByRight, "held");
    EXPECT_TRUE(weakHeld.expired()) << "once the event is over nothing keeps the removed object";
    stage->touch(0, TouchPhase::Ended, 10, 10);  // reaches nobody
    EXPECT_EQ(stage->activeTouches().size(), 2u);
    for (const Touch& t : stage->activeTouches()) EXPECT_TRUE(t.target) << "live targets are listed";
}

TEST(DisplayTree, AnObjectNeverBecomesAChildOfItselfOrItsDescendants) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    a->name = "a";
    c->name = "c";
    a->addChild(b);
    b->addChild(c);
    DebugLogCapture log;
    // Each of these four calls would close a loop, in which parents own each other and a walk up
    // the tree never ends. They must be refused with the existing links left as they were.
    c->addChild(a);
    c->addChildAt(a, 0);
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->numChildren(), 0u);
    EXPECT_EQ(b->numChildren(), 1u);
    EXPECT_TRUE(log.contains("descendant 'c'")) << log.text();
    a->addChild(c);  // moving a grandchild up is fine
    EXPECT_EQ(c->parent(), a.get());
    EXPECT_EQ(b->numChildren(), 0u);
}
