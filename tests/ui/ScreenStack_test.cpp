/*
 * Checks the stack of shown screens, in which the address of an owner identifies its entry and the
 * newest entry comes first. The stack is static, so the fixture empties it before and after each
 * test. Most tests call show and hide directly, and the last one lets a ShownScreen do it.
 */
#include "ui/ScreenStack.h"

#include <gtest/gtest.h>

namespace {

struct ScreenStackTest : ::testing::Test {
    void SetUp() override { ScreenStack::clear(); }
    void TearDown() override { ScreenStack::clear(); }
    // Only the addresses are used, as three distinct owners; the values mean nothing.
    int game = 0, dialog = 0, inventory = 0;
};

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& e : ScreenStack::topFirst()) out.push_back(e.name);
    return out;
}

TEST_F(ScreenStackTest, ShowsTopFirstAndHidesFromAnywhere) {
    ScreenStack::show(&game, "Game");
    ScreenStack::show(&inventory, "Inventory");
    ScreenStack::show(&dialog, "Dialog");
    EXPECT_EQ(names(), (std::vector<std::string>{"Dialog", "Inventory", "Game"}));
    ScreenStack::hide(&inventory);
    EXPECT_EQ(names(), (std::vector<std::string>{"Dialog", "Game"}));
    EXPECT_EQ(ScreenStack::topName(), "Dialog");
    ScreenStack::hide(&inventory);  // already gone: nothing changes
    EXPECT_EQ(names().size(), 2u);
}

// The same owner must not appear twice: its old entry goes, leaving two entries after three calls.
TEST_F(ScreenStackTest, ShowingAgainMovesToTheTop) {
    ScreenStack::show(&game, "Game");
    ScreenStack::show(&dialog, "Dialog");
    ScreenStack::show(&game, "Game");
    EXPECT_EQ(names(), (std::vector<std::string>{"Game", "Dialog"}));
}

TEST_F(ScreenStackTest, DescriptionsAreReadWhenAsked) {
    std::string title = "first";
    // The callback captures title by reference and runs when the stack is described, so the later
    // value is the one reported.
    ScreenStack::show(&dialog, "Dialog", [&title](platform::ValueRecord& r) { r["title"] = title; });
    title = "second";
    const auto list = ScreenStack::describeTopFirst().asList();
    ASSERT_EQ(list->size(), 1u);
    const auto record = (*list)[0].asRecord();
    EXPECT_EQ(platform::field(*record, "name").asText(), "Dialog");
    EXPECT_EQ(platform::field(*record, "title").asText(), "second");
}

TEST_F(ScreenStackTest, AShownScreenLeavesTheStackWithItsOwner) {
    {
        // The inner block ends the life of shown, and its destructor has to hide the entry.
        ShownScreen shown;
        shown.show(&inventory, "Inventory");
        EXPECT_TRUE(ScreenStack::isShown(&inventory));
        EXPECT_TRUE(shown.shown());
    }
    EXPECT_FALSE(ScreenStack::isShown(&inventory));
    EXPECT_EQ(ScreenStack::topName(), "");
}

}  // namespace
