#pragma once
// The monkey: random input of every kind given to the whole program from its first frame
// (taps anywhere and on whatever can be tapped, single touches with random phases and ids,
// several touches at once, pinches, hardware keys, focus changes, short and long waits),
// with the game's rules checked after every event. The first broken rule stops it; the
// input up to there is a script that `morvath --headless` plays back to the same state.
#include <cstdint>
#include <functional>
#include <string>

namespace bot {

struct MonkeyOptions {
    uint64_t seed = 1;
    uint64_t events = 10000;
    std::string assetDir;
    // A rule of the caller's, checked with the game's own (empty text: it holds).
    std::function<std::string()> extraRule;
    // Called every so many events with the count so far (for a progress line).
    std::function<void(uint64_t events)> progress;
    uint64_t progressEvery = 100000;
    // 1 to 25: every start continues the saved game deep-save makes for that depth (with
    // the monkey's seed and this class and difficulty) instead of showing the title screens.
    int32_t fromDepth = 0;
    uint32_t cls = 0, difficulty = 0;
};

struct MonkeyResult {
    uint64_t seed = 0;
    uint64_t events = 0;       // events sent
    uint64_t frames = 0;       // frames run
    uint64_t restarts = 0;     // the program quit (its Exit button) and was started again
    uint64_t games = 0;        // games assembled
    std::string broken;        // the first broken rule, when one broke
    uint64_t broken_at = 0;    // the event after which it broke (counted from 1)
    uint64_t script_seed = 0;  // the seed the reproducing script plays with
    std::string script;        // the input since the program last started
    std::string json() const;  // one line (without the script)
};

MonkeyResult runMonkey(const MonkeyOptions& options);

}  // namespace bot
