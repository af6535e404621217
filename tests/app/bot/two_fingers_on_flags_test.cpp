// Found by the monkey: both flags of the language screen lifted in one event (a pinch over
// them). The first flag's choice closes the screen; the second flag must not choose again
// for a screen that is gone. One main menu follows, in the first flag's language.
#include <gtest/gtest.h>

#include "app/bot/bot_program.h"
#include "lang.h"
#include "platform/debug_log.h"
#include "ui/ScreenStack.h"

namespace {

TEST(LanguageScreen, BothFlagsLiftedTogetherChooseOnce) {
    platform::DebugLogCapture quiet;
    bot::Program program(bot::ProgramOptions{1, "", std::nullopt});
    for (int i = 0; i < 200 && ScreenStack::topName() != "SetLang"; ++i) program.frames(1);
    ASSERT_EQ(ScreenStack::topName(), "SetLang");
    program.frames(20);
    const auto english = program.find("reino_unido"), russian = program.find("rusia");
    ASSERT_TRUE(english && russian);
    using platform::TouchPhase;
    platform::ScriptCommand down, up;
    down.kind = up.kind = platform::ScriptCommand::Kind::Touches;
    down.batch = {{0, TouchPhase::Began, english->x, english->y}, {1, TouchPhase::Began, russian->x, russian->y}};
    up.batch = {{0, TouchPhase::Ended, english->x, english->y}, {1, TouchPhase::Ended, russian->x, russian->y}};
    program.run(down);
    program.run(up);
    program.frames(4);
    int menus = 0;
    for (const auto& e : ScreenStack::topFirst()) menus += e.name == "MainMenu";
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(ScreenStack::topName(), "MainMenu");
    EXPECT_EQ(lang::language(), lang::_LANG_ENGLISH) << "the first finger's flag chose";
}

}  // namespace
