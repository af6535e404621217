/*
 * Checks the small language that drives a host without a player: reading text into commands,
 * writing commands back as text, and running them. Parsing yields either commands or an error with
 * its line and reason, and the tests look at that error before they run anything. The run tests
 * attach a touch callback to a host's stage first, then compare the events and the frames that
 * passed. The round-trip test ties the writer to the parser by comparing commands field by field.
 */
#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "platform/host.h"

using namespace platform;
using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommand) {
    const ParsedScript s = parseScript(
        "# a comment\n"
        "tap 10 20.5\n"
        "\n"
        "touch 1 moved 3 4   # trailing comment\n"
        "pinch 324 204 100 200 8\n"
        "wait 40\r\n"
        "key back\n"
        "focus lost\n"
        "shot a.png\n"
        "shot b.png 648x408\n"
        "dump d.json\n"
        "quit\n");
    ASSERT_FALSE(s.error) << s.error->reason;
    ASSERT_EQ(s.commands.size(), 10u);
    EXPECT_EQ(s.commands[0].kind, Kind::Tap);
    EXPECT_DOUBLE_EQ(s.commands[0].y, 20.5);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].id, 1);
    EXPECT_EQ(s.commands[1].phase, TouchPhase::Moved);
    // One field serves several commands: count is the number of steps for pinch, of frames for
    // wait, and the key code for key.
    EXPECT_EQ(s.commands[2].count, 8u);
    EXPECT_DOUBLE_EQ(s.commands[2].to, 200);
    // This line ended in "\r\n"; the carriage return must not spoil the number.
    EXPECT_EQ(s.commands[3].count, 40u);
    EXPECT_EQ(s.commands[4].count, keys::back);
    EXPECT_FALSE(s.commands[5].flag);
    // A shot without a size gets 1296x816, twice the 648x408 of the hosts in these tests.
    EXPECT_EQ(s.commands[6].width, 1296);
    EXPECT_EQ(s.commands[6].height, 816);
    EXPECT_EQ(s.commands[7].width, 648);
    EXPECT_EQ(s.commands[8].file, "d.json");
    EXPECT_EQ(s.commands[9].kind, Kind::Quit);
}

TEST(Script, BadLinesNameTheLineAndTheReason) {
    const struct {
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command 'jump'"},
        {"tap 1\n", 1, "'tap' takes tap X Y (got 1 argument)"},
        {"tap x 2\n", 1, "coordinates must be numbers"},
        {"touch 1 hover 2 3\n", 1, "touch phase must be began, moved or ended"},
        {"touch 16 began 2 3\n", 1, "touch ID must be a whole number from 0 to 15"},
        {"touches 0 began 2\n", 1, "'touches' takes touches ID PHASE X Y [ID PHASE X Y ...] (got 3 arguments)"},
        {"touches\n", 1, "'touches' takes"},
        {"touches 0 began 2 3 1 began 4\n", 1, "'touches' takes"},
        {"touches 0 began 2 3 1 hover 4 5\n", 1, "touch phase must be began, moved or ended, got 'hover'"},
        {"wait -1\n", 1, "wait needs a whole number"},
        {"wait 1.5\n", 1, "wait needs a whole number"},
        {"key home\n", 1, "key must be one of back|menu|search|up|"},
        {"key H\n", 1, "key must be one of"},
        {"key kp0\n", 1, "key must be one of"},
        {"key #\n", 1, "'key' takes"},
        {"focus maybe\n", 1, "focus must be lost or gained"},
        {"shot a.png 0x10\n", 1, "shot size"},
        {"shot a.png big\n", 1, "shot size"},
        {"pinch 1 2 3 4 0\n", 1, "STEPS"},
        {"# ok\n\nquit now\n", 3, "'quit' takes quit"},
    };
    for (const auto& c : cases) {
        const ParsedScript s = parseScript(c.text);
        ASSERT_TRUE(s.error) << c.text;
        EXPECT_EQ(s.error->line, c.line) << c.text;
        EXPECT_NE(s.error->reason.find(c.reason), std::string::npos) << c.text << " -> " << s.error->reason;
    }
    EXPECT_EQ((ScriptError{7, "unknown command 'x'"}.message("s.txt")), "s.txt:7: unknown command 'x'");
}

// The pinch is centred on 300,200 and widens from 100 to 200 in 4 steps, so the distance grows by
// 25 a step: 125, 150, 175, 200. The starting distance of 100 is not in the list, because it
// belongs to the touches beginning.
TEST(Script, PinchMovesTwoTouchesApartOverFrames) {
    Host host(648, 408);
    std::vector<std::pair<int, TouchPhase>> seen;
    std::vector<double> spread, ratios;
    host.stage().onTouch = [&](TouchEvent& e) {
        const auto& all = e.touches();
        for (const Touch& t : all)
            if (t.phase != TouchPhase::Stationary) seen.push_back({t.id, t.phase});
        // Only events in which both fingers moved count, which leaves out the beginning and the
        // end. If the fingers moved in separate events, nothing would be collected and the
        // comparison below would fail.
        if (all.size() == 2 && all[0].phase == TouchPhase::Moved && all[1].phase == TouchPhase::Moved) {
            spread.push_back(all[1].globalX - all[0].globalX);
            // What a zoom computes from one event: the distance now over the distance before.
            ratios.push_back((all[1].globalX - all[0].globalX) / (all[1].previousGlobalX - all[0].previousGlobalX));
        }
    };
    const auto script = parseScript("pinch 300 200 100 200 4\n");
    ASSERT_FALSE(script.error);
    EXPECT_EQ(runScript(host, script.commands, {}, "s"), 0);
    EXPECT_EQ(spread, (std::vector<double>{125, 150, 175, 200}));
    // Each step's old distance is the previous step's new one, so the factors cancel: 125/100 *
    // 150/125 * 175/150 * 200/175 = 200/100 = 2. Rounding in the divisions calls for the tolerant
    // comparison.
    double product = 1;
    for (double r : ratios) product *= r;
    EXPECT_DOUBLE_EQ(product, 2.0) << "the step ratios multiply to the whole gesture";
    // Each step takes one frame; putting the fingers down and lifting them adds none.
    EXPECT_EQ(host.stage().frameCount(), 4u);
    EXPECT_EQ(seen.front(), std::make_pair(0, TouchPhase::Began));
    EXPECT_EQ(seen.back(), std::make_pair(1, TouchPhase::Ended));
    EXPECT_TRUE(host.stage().activeTouches().empty());
}

TEST(Script, QuitStopsTheRun) {
    Host host(648, 408);
    const auto script = parseScript("wait 2\nquit\nwait 50\n");
    EXPECT_EQ(runScript(host, script.commands, {}, "s"), 0);
    // Two frames come from the first wait; the 50 after quit must not run.
    EXPECT_EQ(host.stage().frameCount(), 2u);
    EXPECT_TRUE(host.quitRequested());
}

// Every command written by formatScriptCommand reads back as the same command, numbers
// to the last bit: a recorded session depends on it.
TEST(Script, WrittenCommandsReadBackExactly) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double and needs all 17 digits, while 648.0 / 3 is
    // exactly 216. The small and the stretched values test other lengths and exponents.
    const double awkward = 0.1 + 0.2, third = 648.0 / 3, tiny = 1e-7, stretched = 1003 * 648.0 / 1296.7;
    auto command = [](Kind kind) {
        ScriptCommand c;
        c.kind = kind;
        return c;
    };
    std::vector<ScriptCommand> commands;
    ScriptCommand c = command(Kind::Tap);
    c.x = awkward, c.y = third;
    commands.push_back(c);
    c = command(Kind::Touch);
    c.id = 15, c.phase = TouchPhase::Ended, c.x = stretched, c.y = 408;
    commands.push_back(c);
    c = command(Kind::Touches);
    // 647.99999999999989 is the closest double below 648, so rounding to fewer digits would turn
    // it into 648.
    c.batch = {{0, TouchPhase::Began, tiny, 0}, {1, TouchPhase::Moved, 647.99999999999989, third}, {3, TouchPhase::Ended, 1, 2}};
    commands.push_back(c);
    c = command(Kind::Pinch);
    c.x = 324, c.y = 204, c.from = awkward, c.to = 20, c.count = 9;
    commands.push_back(c);
    c = command(Kind::Wait);
    c.count = 10000000;
    commands.push_back(c);
    for (uint32_t code : {keys::back, keys::menu, keys::search}) {
        c = command(Kind::Key);
        c.count = code;
        commands.push_back(c);
    }
    for (bool gained : {false, true}) {
        c = command(Kind::Focus);
        c.flag = gained;
        commands.push_back(c);
    }
    c = command(Kind::Shot);
    c.file = "a.png", c.width = 324, c.height = 204;
    commands.push_back(c);
    c = command(Kind::Dump);
    c.file = "d.json";
    commands.push_back(c);
    commands.push_back(command(Kind::Quit));
    // Fields that a command does not use are compared too, so the parser must leave them at the
    // defaults of a fresh ScriptCommand. EXPECT_EQ on doubles allows no tolerance, unlike
    // EXPECT_DOUBLE_EQ, which lets the last bits differ.
    for (const ScriptCommand& want : commands) {
        const std::string line = formatScriptCommand(want);
        std::string why;
        const auto got = parseScriptLine(line, 1, why);
        ASSERT_TRUE(got) << line << ": " << why;
        EXPECT_EQ(got->kind, want.kind) << line;
        EXPECT_EQ(got->x, want.x) << line;
        EXPECT_EQ(got->y, want.y) << line;
        EXPECT_EQ(got->from, want.from) << line;
        EXPECT_EQ(got->to, want.to) << line;
        EXPECT_EQ(got->id, want.id) << line;
        EXPECT_EQ(got->phase, want.phase) << line;
        EXPECT_EQ(got->count, want.count) << line;
        EXPECT_EQ(got->flag, want.flag) << line;
        EXPECT_EQ(got->file, want.file) << line;
        EXPECT_EQ(got->width, want.width) << line;
        // A different size must end the test here, because the loop below indexes both batches by
        // the length of the wanted one.
        ASSERT_EQ(got->batch.size(), want.batch.size()) << line;
        for (size_t i = 0; i < want.batch.size(); ++i) {
            EXPECT_EQ(got->batch[i].id, want.batch[i].id) << line;
            EXPECT_EQ(got->batch[i].phase, want.batch[i].phase) << line;
            EXPECT_EQ(got->batch[i].x, want.batch[i].x) << line;
            EXPECT_EQ(got->batch[i].y, want.batch[i].y) << line;
        }
    }
    EXPECT_EQ(formatScriptCommand(commands[0]), "tap 0.30000000000000004 216") << "short where it can be";
}

TEST(Script, TouchesChangeTogetherInOneEvent) {
    Host host(648, 408);
    std::vector<std::string> events;
    // Each event becomes one text with the touches in order, "c" for one that changed and "s" for
    // one that is only held.
    host.stage().onTouch = [&](TouchEvent& e) {
        std::string line;
        for (const Touch& t : e.touches()) line += std::to_string(t.id) + (t.phase == TouchPhase::Stationary ? "s " : "c ");
        events.push_back(line);
    };
    const auto script = parseScript("touches 0 began 10 10 1 began 20 20\ntouches 1 moved 25 20\ntouches 0 ended 10 10 1 ended 25 20\n");
    ASSERT_FALSE(script.error) << script.error->reason;
    EXPECT_EQ(runScript(host, script.commands, {}, "s"), 0);
    // Five changes on three lines give three events, not five. In the second, touch 0 is still
    // listed as held while touch 1 moves.
    EXPECT_EQ(events, (std::vector<std::string>{"0c 1c ", "0s 1c ", "0c 1c "}));
}

// A script is outside input too: random bytes, a huge line or numbers beyond any range are
// refused with the line and a reason, never run.
TEST(Script, GarbageIsRefusedWithTheLine) {
    std::string random(4000, '\0');
    uint32_t state = 99;
    // A fixed start value gives the same bytes on every run, so a failure can be repeated. The
    // shift keeps the top byte, since the low bits of such a generator repeat after short cycles.
    for (char& c : random) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    // 1e400 is beyond the largest double, about 1.8e308, and the twenty nines are beyond 64 bits.
    // "nan" is a word that number readers commonly accept, but it is no place on the screen. The
    // last text is given its length of 11 because the string would otherwise end at the zero byte
    // and leave "tap 1 2", a valid command.
    const std::string cases[] = {
        random,
        "wait 1\n" + std::string(1 << 20, 'x') + "\n",
        "tap 1e400 2\n",
        "tap nan 2\n",
        "wait 99999999999999999999\n",
        "touches 0 began 1 2 " + std::string(100000, '9') + " began 1 2\n",
        std::string("tap 1 2\0 3\n", 11),
    };
    for (const std::string& text : cases) {
        const ParsedScript s = parseScript(text);
        // Only the first 60 characters are shown on failure, as one of the texts is over a
        // megabyte long.
        ASSERT_TRUE(s.error) << text.substr(0, 60);
        EXPECT_GE(s.error->line, 1);
        EXPECT_FALSE(s.error->reason.empty());
    }
}
