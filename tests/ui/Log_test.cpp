// The message log: where lines stand and how they fade as messages come in.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "ui/Log.h"
#include "ui/text.h"
#include "fresh_run.h"

namespace {

// What one line of the log should look like: its words, its height on the layer and its strength.
struct Shown {
    std::string text;
    double y;
    double alpha;
};

class LogTest : public testing_support::FreshRun, public ::testing::Test {
protected:

    // Both ends are included, so add(1, 3) sends three messages, and the highest number is the
    // newest.
    static void add(int from, int to) {
        for (int i = from; i <= to; ++i) Log::getInstance().AddMessage("message " + std::to_string(i));
    }

    // The layer's lines in child order must be the lines the log counts, newest last.
    static void expectShown(const std::vector<Shown>& newestFirst) {
        // Labels are numbered in order of arrival and msg_last is the number of the newest, so
        // line k back is "label" plus msg_last - k. After three messages the newest is label2 and
        // the oldest label0.
        Log& log = Log::getInstance();
        // A failed ASSERT leaves only this helper, and the calling test goes on with its remaining
        // checks.
        ASSERT_EQ(log.numChildren(), newestFirst.size());
        ASSERT_EQ(log.msg_count, static_cast<int32_t>(newestFirst.size()));
        for (size_t k = 0; k < newestFirst.size(); ++k) {
            SCOPED_TRACE("line " + std::to_string(k) + " back");
            auto line = std::dynamic_pointer_cast<platform::TextField>(
                log.getChildByName("label" + std::to_string(log.msg_last - static_cast<int32_t>(k))));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text, newestFirst[k].text);
            EXPECT_DOUBLE_EQ(line->y, newestFirst[k].y);
            // Compared with a tolerance because the expected strengths are products such as 9 *
            // 0.05, which need not come out exact in binary.
            EXPECT_NEAR(line->alpha, newestFirst[k].alpha, 1e-9);
        }
    }
};

TEST_F(LogTest, OneMessageStandsAtTheTopInFullStrength) {
    Log::getInstance().AddMessage("You went to level 4");
    expectShown({{"You went to level 4", 30, 0.7}});
    Log& log = Log::getInstance();
    // The numbering starts at 0, so after one message msg_last is 0 while msg_count is 1.
    EXPECT_EQ(log.msg_last, 0);
    auto line = std::dynamic_pointer_cast<platform::TextField>(log.getChildByName("label0"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->font, text::Console_name);
    EXPECT_DOUBLE_EQ(line->fontSize, 11);
    EXPECT_EQ(line->color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(line->x, 10);
    EXPECT_DOUBLE_EQ(line->boxWidth, 648);
    EXPECT_DOUBLE_EQ(line->boxHeight, 20);
    EXPECT_EQ(line->hAlign, platform::HAlign::Left);
}

TEST_F(LogTest, OlderLinesMoveDownAndFade) {
    add(1, 3);
    // Each step back adds 11 to the height: 30, 41, 52. The newest line has its own strength of
    // 0.7, and the older ones follow (10 - k) * 0.05, which gives 0.45 and 0.40.
    expectShown({{"message 3", 30, 0.7}, {"message 2", 41, 0.45}, {"message 1", 52, 0.40}});
    EXPECT_EQ(Log::getInstance().lines(), (std::vector<std::string>{"message 3", "message 2", "message 1"}));
}

TEST_F(LogTest, TheEleventhMessagePushesTheFirstOut) {
    add(1, 11);
    std::vector<Shown> expected;
    for (int k = 0; k < 10; ++k) {
        // Line k back holds message 11 - k, so k runs from message 11 down to message 2 and
        // message 1 is missing from the list.
        expected.push_back({"message " + std::to_string(11 - k), 30.0 + 11 * k, k == 0 ? 0.7 : (10 - k) * 0.05});
    }
    expectShown(expected);
    // The line pushed out is really removed from the layer, not just hidden, while the numbering
    // goes on: the eleventh message is label10.
    EXPECT_EQ(Log::getInstance().getChildByName("label0"), nullptr);
    EXPECT_EQ(Log::getInstance().msg_last, 10);
    // The oldest one shown is nine back, at 129 and barely visible.
    EXPECT_DOUBLE_EQ(expected.back().y, 129);
    EXPECT_NEAR(expected.back().alpha, 0.05, 1e-9);
    // Many more keep ten lines.
    add(12, 40);
    EXPECT_EQ(Log::getInstance().numChildren(), 10u);
    // Of forty messages the ten newest stay, 40 down to 31, and lines() lists the oldest of them
    // last.
    EXPECT_EQ(Log::getInstance().lines().back(), "message 31");
}

TEST_F(LogTest, AnEmptyMessageStillTakesALine) {
    add(1, 2);
    Log::getInstance().AddMessage("");
    // The blank line takes the top place and the 0.7 strength, and it moves the earlier lines down
    // like any other message.
    expectShown({{"", 30, 0.7}, {"message 2", 41, 0.45}, {"message 1", 52, 0.40}});
}

TEST_F(LogTest, ACallerMayChooseTheColour) {
    Log::getInstance().AddMessage("Royal Sword has fallen", 0xFFB400);
    auto line = std::dynamic_pointer_cast<platform::TextField>(Log::getInstance().getChildByName("label0"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, 0xFFB400u);
    Log::getInstance().AddMessage("Sword has fallen");
    // The colour belongs to its own line: the next message without one is white again, and the
    // earlier line keeps what it was given.
    EXPECT_EQ(Log::getInstance().lineColors(), (std::vector<uint32_t>{0xFFFFFF, 0xFFB400})) << "newest first";
}

TEST_F(LogTest, ThereIsOneLog) {
    // Neither the 16 here nor the 0 below shows in the font size, which stays at 11, and both
    // calls return the same log.
    Log& first = Log::getInstance(16);
    EXPECT_EQ(&Log::getInstance(0), &first);
    EXPECT_EQ(first.font_size, 11u);
    EXPECT_DOUBLE_EQ(first.x, -10);
    try {
        Log second;
        FAIL() << "a second log was built";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use Log.getInstance() instead of the new keyword.");
    }
    // The refused construction must not have replaced or dropped the existing instance.
    EXPECT_EQ(&Log::getInstance(), &first);
}

}  // namespace
