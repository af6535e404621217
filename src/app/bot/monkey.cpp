/*
 * Feeds a running Program random input drawn from a seed and checks the game's rules after each
 * event. nextEvent turns draws from Events into one script command, aimed in part at objects now
 * on the stage, and runMonkey runs it, lets time pass and asks brokenRule. The first breach ends
 * the run with the transcript and the seed of the program it happened in. When the program quits,
 * a new one starts with the next seed, while the event sequence carries on.
 */
#include "app/bot/monkey.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/bot/bot_program.h"
#include "app/bot/deep_save.h"
#include "app/bot/game_invariants.h"
#include "platform/display/Button.h"
#include "ui/menu/game_assembly.h"
#include "ui/screen.h"

namespace bot {

namespace {

using platform::ScriptCommand;
using Kind = ScriptCommand::Kind;

class Events {
public:
    // The shifts in pick would keep a state of 0 at 0 for good; the added 1 lets seed 0 start from
    // 1.
    explicit Events(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // An xorshift step, giving 0 to n - 1. The state advances even when n is 0.
    uint32_t pick(uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return n ? uint32_t(state_ % n) : 0;
    }
    // Somewhere on the stage or a little beyond its edges, in whole stage units.
    double x() { return double(pick(uint32_t(screen::width) + 20)) - 10; }
    // The draw runs from 0 to height + 19, so the result runs from -10 to height + 9.
    double y() { return double(pick(uint32_t(screen::height) + 20)) - 10; }
    // The phases a script can say (a stationary touch sends no event of its own).
    platform::TouchPhase phase() {
        static const platform::TouchPhase phases[] = {platform::TouchPhase::Began, platform::TouchPhase::Moved,
                                                      platform::TouchPhase::Ended};
        return phases[pick(3)];
    }

private:
    uint64_t state_;
};

// What may be tapped now: buttons and objects with a touch handler, reachable on stage.
void tappable(const platform::DisplayObject& o, std::vector<const platform::DisplayObject*>& out) {
    // A hidden or untouchable object rules out everything below it as well.
    if (!o.visible || !o.touchable) return;
    if (o.onTouch || dynamic_cast<const platform::Button*>(&o)) out.push_back(&o);
    for (const auto& child : o.children()) tappable(*child, out);
}

// One roll of 1000 picks the kind: 30% taps anywhere, 26% taps on a target, 14% single touches, 5%
// touch batches, 3% pinches, 5% keys, 3% focus changes and 14% waits.
ScriptCommand nextEvent(Events& r, Program& program) {
    ScriptCommand c;
    const uint32_t roll = r.pick(1000);
    if (roll < 300) {
        c.kind = Kind::Tap;
        c.x = r.x();
        c.y = r.y();
    } else if (roll < 560) {
        std::vector<const platform::DisplayObject*> targets;
        tappable(program.host().stage(), targets);
        c.kind = Kind::Tap;
        // The fallback when nothing on the stage can be tapped.
        c.x = r.x();
        c.y = r.y();
        if (!targets.empty()) {
            const platform::Rect b = targets[r.pick(uint32_t(targets.size()))]->getBounds(&program.host().stage());
            // The centre is cut to whole units: x 10 with width 25 gives 22.5, so 22.
            c.x = double(int64_t(b.x + b.width / 2));
            c.y = double(int64_t(b.y + b.height / 2));
        }
    } else if (roll < 700) {
        c.kind = Kind::Touch;
        c.id = int(r.pick(platform::kMaxScriptTouchId + 1));
        c.phase = r.phase();
        c.x = r.x();
        c.y = r.y();
    } else if (roll < 750) {
        c.kind = Kind::Touches;
        const uint32_t n = 2 + r.pick(3);
        // The braces evaluate left to right, which fixes the order of the draws; a replay from the
        // seed depends on it. Ids may repeat within a batch.
        for (uint32_t i = 0; i < n; ++i)
            c.batch.push_back({int(r.pick(platform::kMaxScriptTouchId + 1)), r.phase(), r.x(), r.y()});
    } else if (roll < 780) {
        c.kind = Kind::Pinch;
        c.x = r.x();
        c.y = r.y();
        c.from = double(r.pick(300));
        c.to = double(r.pick(300));
        c.count = 1 + r.pick(12);
    } else if (roll < 830) {
        static const uint32_t codes[] = {platform::keys::back, platform::keys::menu, platform::keys::search};
        c.kind = Kind::Key;
        c.count = codes[r.pick(3)];
    } else if (roll < 860) {
        c.kind = Kind::Focus;
        c.flag = r.pick(2) == 1;
    } else {
        c.kind = Kind::Wait;
        // Rolls 860 to 994 wait 1 to 24, and the last five wait 100 to 1999.
        c.count = roll < 995 ? 1 + r.pick(24) : 100 + r.pick(1900);  // now and then a long pause
    }
    return c;
}

}  // namespace

// The breach fields appear only after a breach; the script is not included.
std::string MonkeyResult::json() const {
    nlohmann::json j{{"seed", seed}, {"events", events}, {"frames", frames}, {"restarts", restarts}, {"games", games}};
    if (!broken.empty()) {
        j["broken"] = broken;
        j["broken_at_event"] = broken_at;
        j["script_seed"] = script_seed;
    }
    return j.dump();
}

MonkeyResult runMonkey(const MonkeyOptions& options) {
    MonkeyResult result;
    result.seed = options.seed;
    Events events(options.seed);
    ProgramOptions deep;
    if (options.fromDepth > 0) {
        // Filled by position, so the values must follow the field order of DeepSaveOptions.
        DeepSaveOptions d{options.fromDepth, options.cls, options.difficulty, options.seed, options.assetDir, false};
        deep.records = makeDeepSave(d).records;
        deep.continueGame = true;
        deep.recordsMadeBy = deepSaveCommand(d);
    }
    auto start = [&] {
        // Seed 7 after two restarts gives 9. The saved records stay the same for each start.
        result.script_seed = options.seed + result.restarts;
        ProgramOptions p = deep;
        p.seed = result.script_seed;
        p.assetDir = options.assetDir;
        return std::make_unique<Program>(p);
    };
    std::unique_ptr<Program> program = start();
    bool in_game = false;
    for (uint64_t n = 1; n <= options.events; ++n) {
        const ScriptCommand c = nextEvent(events, *program);
        const uint64_t before = program->host().steps();
        program->run(c);
        // Waits and pinches are left out because they take frames of their own.
        if (c.kind != Kind::Wait && c.kind != Kind::Pinch) program->frames(1);  // time passes between events
        result.frames += program->host().steps() - before;
        result.events = n;
        // Counts the change from no game to a game, not every event spent in one.
        if (game_assembly::gameRunning() && !in_game) ++result.games;
        in_game = game_assembly::gameRunning();
        std::string broken = brokenRule(program->host().stage());
        if (broken.empty() && options.extraRule) broken = options.extraRule();
        if (!broken.empty()) {
            result.broken = broken;
            result.broken_at = n;
            // The transcript covers the current program alone and belongs with script_seed, while
            // broken_at counts events over the whole run.
            result.script = program->transcript();
            return result;
        }
        if (options.progress && n % options.progressEvery == 0) options.progress(n);
        if (program->quit()) {  // the Exit button: the player starts the program again
            // The old program is destroyed before the new one is built, because the game's state
            // lives in shared instances that two programs would both use.
            program.reset();
            ++result.restarts;
            program = start();
            in_game = false;
        }
    }
    return result;
}

}  // namespace bot
