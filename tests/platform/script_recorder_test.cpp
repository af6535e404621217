/*
 * Checks that a recorded session can be replayed exactly. Inputs are fed to a live host while a
 * recorder writes them to a file; that text is compared in full, then parsed and run on a second
 * host. A listener on each host turns what it hears into lines stamped with the frame, and the two
 * lists must match. The last test covers a file that cannot be opened.
 */
#include "platform/headless/script_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/debug_log.h"
#include "platform/headless/script.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/test_folder.h"

using namespace platform;
using testing_support::TempFolder;
using testing_support::readFile;

namespace {

// What a game on the host hears, frame by frame: touches with their phases and places,
// keys and focus changes.
struct Listener {
    std::vector<std::string> heard;
    Host& host;
    // The frame number is part of each line, so an event replayed one frame early or late makes
    // the lists differ.
    void hear(const std::function<void(std::ostream&)>& what) {
        std::ostringstream line;
        line << "frame " << host.steps() << ":";
        what(line);
        heard.push_back(line.str());
    }
    // The callbacks capture this, so the listener must stay where it is for as long as its host
    // can deliver events.
    explicit Listener(Host& h) : host(h) {
        host.stage().onTouch = [this](TouchEvent& e) {
            hear([&](std::ostream& o) {
                // The phase's numeric value is the index, so these names must keep the order of
                // TouchPhase.
                static const char* phases[] = {"began", "moved", "stationary", "ended"};
                for (const Touch& t : e.touches())
                    o << ' ' << t.id << phases[static_cast<int>(t.phase)] << '@' << t.globalX << ',' << t.globalY;
            });
        };
        host.onKeyDown = [this](KeyEvent& k) { hear([&](std::ostream& o) { o << " key " << k.keyCode; }); };
        host.onFocusLost = [this] { hear([](std::ostream& o) { o << " lost"; }); };
        host.onFocusGained = [this] { hear([](std::ostream& o) { o << " gained"; }); };
    }
};

void steps(Host& host, int n) {
    for (int i = 0; i < n; ++i) host.step();
}

}  // namespace

TEST(ScriptRecorder, WritesEveryInputWithItsFrameAndReplaysToTheSameEvents) {
    TempFolder dir;
    const std::string path = (dir / "r.txt").string();
    Host live(648, 408);
    Listener liveEars(live);
    {
        // The recorder lives only inside this block, so it is gone before the file is read.
        auto recorder = ScriptRecorder::open(live, path, {"seed 9", "replay: morvath --headless --seed 9 --script r.txt"});
        ASSERT_TRUE(recorder);
        steps(live, 3);
        live.touch(0, TouchPhase::Began, 100.25, 50);
        steps(live, 2);
        // 101.0 / 3 needs 17 digits to read back as the same double, which is why the file must
        // say 33.666666666666664. Touches passed in one call must stay together on one "touches"
        // line.
        live.touches({{0, TouchPhase::Moved, 101.0 / 3, 50}, {1, TouchPhase::Began, 300, 200}});
        live.touches({{0, TouchPhase::Ended, 101.0 / 3, 50}, {1, TouchPhase::Ended, 310, 200}});
        live.keyDown(keys::back);
        DebugLogCapture quiet;
        live.keyDown(65);  // no such key in the game
        live.keyDown(keys::kp(7));
        live.keyDown('>');
        live.focusLost();
        live.focusLost();  // already lost: nothing new
        steps(live, 1);
        live.focusGained();
        steps(live, 4);
        // One touch, two touch batches, three known keys, one focus loss and one gain make 8. Key
        // 65 and the repeated focus loss do not count.
        EXPECT_EQ(recorder->inputs(), 8u);
    }
    const std::string text = readFile(path);
    // Waits stand only where frames passed between inputs: 3 + 2 + 1 + 4 gives the 10 frames of
    // the closing line. Inputs made in the same frame follow each other without a wait.
    EXPECT_EQ(text,
              "# seed 9\n"
              "# replay: morvath --headless --seed 9 --script r.txt\n"
              "wait 3\n"
              "touch 0 began 100.25 50  # frame 3\n"
              "wait 2\n"
              "touches 0 moved 33.666666666666664 50 1 began 300 200  # frame 5\n"
              "touches 0 ended 33.666666666666664 50 1 ended 310 200  # frame 5\n"
              "key back  # frame 5\n"
              "# key 65 is not a key of the game\n"
              "key kp7  # frame 5\n"
              "key greater  # frame 5\n"
              "focus lost  # frame 5\n"
              "wait 1\n"
              "focus gained  # frame 6\n"
              "wait 4\n"
              "# end of the recording, frame 10\n");

    const ParsedScript script = parseScript(text);
    ASSERT_FALSE(script.error) << script.error->reason;
    Host replay(648, 408);
    Listener replayEars(replay);
    EXPECT_EQ(runScript(replay, script.commands, {}, "r.txt"), 0);
    // The live listener heard key 65, but the file holds it only as a comment, so the replay
    // cannot repeat it and it is taken out before comparing.
    auto withoutUnknownKey = liveEars.heard;
    std::erase(withoutUnknownKey, "frame 5: key 65");
    EXPECT_EQ(replayEars.heard, withoutUnknownKey);
    // The final "wait 4" matters here: without it the replay would stop at frame 6, after the last
    // input.
    EXPECT_EQ(replay.steps(), live.steps());
}

TEST(ScriptRecorder, AnUnwritableFileIsRefusedAndSaidSo) {
    Host host(648, 408);
    DebugLogCapture log;
    // The folder does not exist, so the file cannot be created and no recorder comes back. The
    // host must then be left without an input callback, as there is no recorder to receive one.
    EXPECT_FALSE(ScriptRecorder::open(host, "/nonexistent/folder/r.txt", {}));
    EXPECT_TRUE(log.contains("/nonexistent/folder/r.txt"));
    EXPECT_FALSE(host.onInput) << "nothing listens";
}
