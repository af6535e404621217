#pragma once
// Scripts for the headless game: one command a line, coordinates in stage units.
//   tap X Y                          touch 0 begins and ends at (X, Y)
//   touch ID began|moved|ended X Y   one phase of one touch
//   touches ID PHASE X Y ID PHASE X Y ...
//                                    touches that change together, in one event
//   pinch CX CY FROM TO STEPS        two touches around (CX, CY) moving from FROM to TO
//                                    apart in STEPS frames, then lifted
//   wait FRAMES                      runs that many frames
//   key NAME                         a key: the phone's back|menu|search, or a desktop
//                                    key (platform/keyboard.h): up down left right enter
//                                    space f11 kp1..kp9, a letter or digit, . < > (or
//                                    period less greater)
//   focus lost|gained                the application loses or regains focus
//   shot FILE.png [WxH]              a picture of the screen (default 1296x816)
//   dump FILE.json                   the state on screen as JSON
//   quit                             ends the run
// '#' starts a comment; blank lines are skipped. The whole script is read before it
// runs, and the first bad line stops it with its number and the reason. A recorded
// session (script_recorder.h) is written in this same language by formatScriptCommand.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Stage.h"

namespace platform {

class Host;

struct ScriptCommand {
    enum class Kind { Tap, Touch, Touches, Pinch, Wait, Key, Focus, Shot, Dump, Quit } kind = Kind::Wait;
    int line = 0;
    double x = 0, y = 0, from = 0, to = 0;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    uint32_t count = 0;  // frames to wait, steps of a pinch, key code
    bool flag = false;   // focus: gained
    std::string file;
    int width = 1296, height = 816;
    std::vector<Stage::TouchChange> batch;  // touches
};

// The highest touch id a script names (a phone has ten fingers and the mouse is touch 0).
constexpr uint32_t kMaxScriptTouchId = 15;

struct ScriptError {
    int line = 0;
    std::string reason;
    std::string message(const std::string& file) const;  // "FILE:LINE: REASON"
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
};

ParsedScript parseScript(const std::string& text);
// The line that parseScriptLine reads back as the same command (numbers are written
// with as many digits as it takes to read back exactly).
std::string formatScriptCommand(const ScriptCommand& command);
// One line; nullopt for a blank or comment line; throws nothing.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int number, std::string& error);

// A two-finger gesture: touches 0 and 1 on a horizontal line through (cx, cy), `from`
// apart, moved apart (or together) to `to` in `steps` moves, then lifted; both fingers
// change together in every event, as on a touch screen. betweenSteps
// runs after each move (a frame in scripts; nothing for a mouse wheel).
void pinchGesture(Host& host, double cx, double cy, double from, double to, uint32_t steps,
                  const std::function<void()>& betweenSteps);

struct ScriptHooks {
    // Writes the state JSON; false when the file cannot be written.
    std::function<bool(const std::string& path)> dump;
};

// Runs the commands on a host, a frame at a time. Returns the exit status: 0 when the
// script ends or quits, 1 when a shot or dump cannot be written (with a message on
// standard error).
int runScript(Host& host, const std::vector<ScriptCommand>& commands, const ScriptHooks& hooks,
              const std::string& scriptName);

}  // namespace platform
