/*
 * Turns text into a list of input and capture commands, writes such commands back as text, and
 * plays them on a Host. parseScript cuts the text into lines, and parseScriptLine finds the
 * command in kSyntax and checks its argument count before readArgs fills the fields. The readers
 * index their words without bounds checks, so they rely on that count check running first.
 * formatScriptCommand goes the other way through the same table, with argumentWords giving the
 * words in the order the readers take them. runScript carries out the commands in order until one
 * fails or the host has been asked to quit.
 */
#include "platform/headless/script.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/arg_text.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/software_renderer.h"

namespace platform {

std::string ScriptError::message(const std::string& file) const {
    return file + ":" + std::to_string(line) + ": " + reason;
}

namespace {

// On failure out keeps its old value, so a caller must test the result before using it.
bool number(const std::string& s, double& out) {
    const auto v = arg::number(s);
    if (v) out = *v;
    return v.has_value();
}

bool whole(const std::string& s, uint32_t max, uint32_t& out) {
    const auto v = arg::whole(s, max);
    if (v) out = static_cast<uint32_t>(*v);
    return v.has_value();
}

bool size(const std::string& s, int& w, int& h) {
    const auto v = arg::size(s);
    if (!v) return false;
    w = v->width;
    h = v->height;
    return true;
}

// A '#' cuts the line even inside a word, so "shot a#1.png" names the file "a". Without one, find
// gives npos and substr keeps the whole line.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

using Kind = ScriptCommand::Kind;

// Returns false so that a reader can store its reason and give up in one return statement.
bool fail(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

// Arguments each command takes (shot takes one or two).
struct Syntax {
    const char* name;
    Kind kind;
    // Words after the name; for touches this is the size of one group, which may repeat.
    size_t args;
    const char* usage;
};
// A new command needs a row here and a case in readArgs, argumentWords and runScript.
const Syntax kSyntax[] = {
    {"tap", Kind::Tap, 2, "tap X Y"},
    {"touch", Kind::Touch, 4, "touch ID began|moved|ended X Y"},
    {"touches", Kind::Touches, 4, "touches ID PHASE X Y [ID PHASE X Y ...]"},
    {"pinch", Kind::Pinch, 5, "pinch CX CY FROM TO STEPS"},
    {"wait", Kind::Wait, 1, "wait FRAMES"},
    {"key", Kind::Key, 1, "key NAME (back, menu, search, up, enter, h, period, kp7, ...)"},
    {"focus", Kind::Focus, 1, "focus lost|gained"},
    {"shot", Kind::Shot, 1, "shot FILE.png [WxH]"},
    {"dump", Kind::Dump, 1, "dump FILE.json"},
    {"quit", Kind::Quit, 0, "quit"},
};

bool coords(const std::vector<std::string>& a, size_t i, double& x, double& y, std::string& why) {
    if (number(a[i], x) && number(a[i + 1], y)) return true;
    return fail(why, "coordinates must be numbers, got '" + a[i] + " " + a[i + 1] + "'");
}

// Indexed by the value of TouchPhase, so the order must follow the enum. "stationary" is not
// accepted from a script, but it holds its place so that Ended (3) finds "ended".
const char* const kPhases[] = {"began", "moved", "stationary", "ended"};

// One touch from the four words at a[i].
bool readTouchAt(const std::vector<std::string>& a, size_t i, Stage::TouchChange& t, std::string& why) {
    uint32_t id = 0;
    if (!whole(a[i], kMaxScriptTouchId, id))
        return fail(why, "touch ID must be a whole number from 0 to " + std::to_string(kMaxScriptTouchId));
    t.id = static_cast<int>(id);
    if (a[i + 1] == "began") t.phase = TouchPhase::Began;
    else if (a[i + 1] == "moved") t.phase = TouchPhase::Moved;
    else if (a[i + 1] == "ended") t.phase = TouchPhase::Ended;
    else return fail(why, "touch phase must be began, moved or ended, got '" + a[i + 1] + "'");
    return coords(a, i + 2, t.x, t.y, why);
}

bool readTouch(ScriptCommand& c, const std::vector<std::string>& a, std::string& why) {
    Stage::TouchChange t{};
    if (!readTouchAt(a, 1, t, why)) return false;
    c.id = t.id;
    c.phase = t.phase;
    c.x = t.x;
    c.y = t.y;
    return true;
}

bool readTouches(ScriptCommand& c, const std::vector<std::string>& a, std::string& why) {
    // Word 0 is the command, so groups start at 1, 5, 9 and so on. With two touches there are 9
    // words: groups are read at 1 and 5, and 9 ends the loop.
    for (size_t i = 1; i + 3 < a.size(); i += 4) {
        Stage::TouchChange t{};
        if (!readTouchAt(a, i, t, why)) return false;
        c.batch.push_back(t);
    }
    return true;
}

bool readPinch(ScriptCommand& c, const std::vector<std::string>& a, std::string& why) {
    if (!coords(a, 1, c.x, c.y, why)) return false;
    if (!number(a[3], c.from) || !number(a[4], c.to) || c.from < 0 || c.to < 0)
        return fail(why, "pinch distances must be numbers of 0 or more");
    // At least one step means that a scripted pinch has a Moved between its Began and its Ended.
    if (!whole(a[5], 10000, c.count) || c.count == 0)
        return fail(why, "pinch STEPS must be a whole number from 1 to 10000");
    return true;
}

// Fills the command's fields from its arguments; false with a reason.
bool readArgs(ScriptCommand& c, const std::vector<std::string>& a, std::string& why) {
    switch (c.kind) {
        case Kind::Tap: return coords(a, 1, c.x, c.y, why);
        case Kind::Touch: return readTouch(c, a, why);
        case Kind::Touches: return readTouches(c, a, why);
        case Kind::Pinch: return readPinch(c, a, why);
        case Kind::Wait:
            if (!whole(a[1], 10000000, c.count)) return fail(why, "wait needs a whole number of frames, got '" + a[1] + "'");
            return true;
        case Kind::Key:
            if (const auto code = keys::fromName(a[1])) {
                // The key code travels in count, the field that also holds wait's frames and
                // pinch's steps.
                c.count = *code;
                return true;
            }
            return fail(why, "key must be one of " + keys::nameList() + ", got '" + a[1] + "'");
        case Kind::Focus:
            if (a[1] != "lost" && a[1] != "gained") return fail(why, "focus must be lost or gained, got '" + a[1] + "'");
            c.flag = a[1] == "gained";
            return true;
        case Kind::Shot:
            c.file = a[1];
            // Without a size argument, width and height keep the values the command started with.
            if (a.size() == 3 && !size(a[2], c.width, c.height))
                return fail(why, "shot size must be WxH with each side from 1 to " + std::to_string(arg::max_side) +
                                   ", got '" + a[2] + "'");
            return true;
        case Kind::Dump: c.file = a[1]; return true;
        case Kind::Quit: return true;
    }
    return true;
}

}  // namespace

// An empty result means either a blank or comment line, with error left empty, or a bad line, with
// the reason in error. Callers tell the two apart by error alone.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int number, std::string& error) {
    error.clear();
    const auto a = words(line);
    if (a.empty()) return std::nullopt;
    for (const Syntax& s : kSyntax) {
        if (a[0] != s.name) continue;
        const size_t given = a.size() - 1;
        // The test for given > 0 is needed because 0 % 4 is 0, which would let a bare "touches"
        // through. Eight arguments pass as two touches; six are refused.
        const bool ok = given == s.args || (s.kind == Kind::Shot && given == 2) ||
                        (s.kind == Kind::Touches && given > 0 && given % 4 == 0);
        if (!ok) {
            error = "'" + a[0] + "' takes " + std::string(s.usage) + " (got " + std::to_string(given) + " argument" +
                    (given == 1 ? "" : "s") + ")";
            return std::nullopt;
        }
        ScriptCommand c;
        c.kind = s.kind;
        c.line = number;
        if (!readArgs(c, a, error)) return std::nullopt;
        return c;
    }
    error = "unknown command '" + a[0] + "'";
    return std::nullopt;
}

ParsedScript parseScript(const std::string& text) {
    ParsedScript out;
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so a reported number matches the line in the text.
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        auto c = parseScriptLine(line, n, why);
        if (!why.empty()) {
            // The first bad line ends the parse; commands read before it stay in the result beside
            // the error.
            out.error = ScriptError{n, why};
            return out;
        }
        if (c) out.commands.push_back(*c);
    }
    return out;
}

namespace {

// The shortest decimal form that reads back as exactly the same number.
std::string exact(double v) {
    char buf[40];
    // Seventeen significant digits are enough to restore a double, so the last try settles it. %g
    // drops trailing zeros: 0.1 is done at 6 digits, while 1.0 / 3 goes on to 16.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        double back = 0;
        // Reads back with the parser that scripts use, so the match holds for a later parse.
        if (number(buf, back) && back == v) break;
    }
    return buf;
}

void addTouch(std::vector<std::string>& w, const Stage::TouchChange& t) {
    w.push_back(std::to_string(t.id));
    w.push_back(kPhases[static_cast<int>(t.phase)]);
    w.push_back(exact(t.x));
    w.push_back(exact(t.y));
}

// The words after the command's name.
std::vector<std::string> argumentWords(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Tap: return {exact(c.x), exact(c.y)};
        case Kind::Touch: {
            std::vector<std::string> w;
            addTouch(w, {c.id, c.phase, c.x, c.y});
            return w;
        }
        case Kind::Touches: {
            std::vector<std::string> w;
            for (const auto& t : c.batch) addTouch(w, t);
            return w;
        }
        case Kind::Pinch: return {exact(c.x), exact(c.y), exact(c.from), exact(c.to), std::to_string(c.count)};
        case Kind::Wait: return {std::to_string(c.count)};
        case Kind::Key: {
            const std::string name = keys::name(c.count);
            // A code without a name is written as its decimal number.
            return {name.empty() ? std::to_string(c.count) : name};
        }
        case Kind::Focus: return {c.flag ? "gained" : "lost"};
        // The size is written even when the parsed line had none.
        case Kind::Shot: return {c.file, std::to_string(c.width) + "x" + std::to_string(c.height)};
        case Kind::Dump: return {c.file};
        case Kind::Quit: return {};
    }
    return {};
}

}  // namespace

std::string formatScriptCommand(const ScriptCommand& c) {
    std::string line;
    for (const Syntax& s : kSyntax) {
        if (s.kind == c.kind) line = s.name;
    }
    for (const std::string& w : argumentWords(c)) line.append(1, ' ').append(w);
    return line;
}

// Fingers 0 and 1 sit on a horizontal line, half the distance to each side of the centre, and both
// change in one batch.
void pinchGesture(Host& host, double cx, double cy, double from, double to, uint32_t steps,
                  const std::function<void()>& betweenSteps) {
    auto both = [&](TouchPhase phase, double d) {
        host.touches({{0, phase, cx - d / 2, cy}, {1, phase, cx + d / 2, cy}});
    };
    both(TouchPhase::Began, from);
    for (uint32_t i = 1; i <= steps; ++i) {
        // From 40 to 80 in 4 steps gives distances 50, 60, 70 and 80; around cx 100 the first puts
        // the fingers at 75 and 125. The last step reaches the final distance before the fingers
        // lift.
        both(TouchPhase::Moved, from + (to - from) * i / steps);
        if (betweenSteps) betweenSteps();
    }
    both(TouchPhase::Ended, to);
}

int runScript(Host& host, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks,
              const std::string& scriptName) {
    // Prints the reason with the script's name and line, and gives the exit value for failure.
    auto fail = [&](const ScriptCommand& c, const std::string& why) {
        std::cerr << ScriptError{c.line, why}.message(scriptName) << "\n";
        return 1;
    };
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case Kind::Tap:
                // Both phases go out with no frame stepped between them.
                host.touch(0, TouchPhase::Began, c.x, c.y);
                host.touch(0, TouchPhase::Ended, c.x, c.y);
                break;
            case Kind::Touch: host.touch(c.id, c.phase, c.x, c.y); break;
            case Kind::Touches: host.touches(c.batch); break;
            // One frame runs after each move, so STEPS is also the length of the gesture in
            // frames.
            case Kind::Pinch: pinchGesture(host, c.x, c.y, c.from, c.to, c.count, [&] { host.step(); }); break;
            case Kind::Wait:
                // Quit is tested before each frame, so a long wait ends early once the host asks
                // to stop.
                for (uint32_t i = 0; i < c.count && !host.quitRequested(); ++i) host.step();
                break;
            case Kind::Key: host.keyDown(c.count); break;
            case Kind::Focus: c.flag ? host.focusGained() : host.focusLost(); break;
            case Kind::Shot:
                if (!renderToPng(host.stage(), c.width, c.height, c.file)) return fail(c, "cannot write " + c.file);
                break;
            case Kind::Dump:
                // With no dump hook set, the command counts as a failed write.
                if (!hooks.dump || !hooks.dump(c.file)) return fail(c, "cannot write " + c.file);
                break;
            case Kind::Quit: host.quit(); break;
        }
        // Stands outside the switch so that break leaves the loop. The remaining commands are
        // skipped, and the result is still 0.
        if (host.quitRequested()) break;
    }
    return 0;
}

}  // namespace platform
