/*
 * Turns the host's inputs into script lines as they happen. open() hooks onInput, record() has
 * catchUp() write the frames passed as waits before the input's own line, and close() unhooks and
 * writes the last waits. writtenUpTo_ ties these together: it is the host's step count that the
 * lines already cover. The host must outlive the recorder, since the destructor also goes through
 * close().
 */
#include "platform/headless/script_recorder.h"

#include <algorithm>

#include "platform/debug_log.h"
#include "platform/headless/script.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace platform {

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(Host& host, const std::string& path,
                                                     const std::vector<std::string>& header) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        DebugLog::write("Cannot write the recording " + path);
        return nullptr;
    }
    auto recorder = std::unique_ptr<ScriptRecorder>(new ScriptRecorder(host, std::move(out)));
    for (const std::string& h : header) recorder->line("# " + h);
    // Frames run before the recording are left out, so a host already at step 500 does not start
    // the script with a wait.
    recorder->writtenUpTo_ = host.steps();
    // The callback holds a plain pointer to the recorder, valid because close() clears it before
    // the object goes.
    host.onInput = [r = recorder.get()](const HostInput& input) { r->record(input); };
    return recorder;
}

bool ScriptRecorder::close() {
    if (!closed_) {
        closed_ = true;
        host_.onInput = nullptr;
        catchUp();
        line("# end of the recording, frame " + std::to_string(host_.steps()));
        out_.close();
    }
    // The stream's failure state sticks, so a write that failed long before still gives false
    // here, also on a repeated call.
    return !out_.fail();
}

void ScriptRecorder::line(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

void ScriptRecorder::catchUp() {
    const uint64_t now = host_.steps();
    if (now <= writtenUpTo_) return;
    ScriptCommand wait;
    wait.kind = ScriptCommand::Kind::Wait;
    // A gap of 25000000 frames becomes waits of 10000000, 10000000 and 5000000.
    for (uint64_t left = now - writtenUpTo_; left > 0;) {
        wait.count = static_cast<uint32_t>(std::min<uint64_t>(left, 10000000));  // the most one wait line takes
        left -= wait.count;
        line(formatScriptCommand(wait));
    }
    writtenUpTo_ = now;
}

void ScriptRecorder::record(const HostInput& input) {
    catchUp();
    ScriptCommand c;
    switch (input.kind) {
        case HostInput::Kind::Touches:
            if (input.touches.size() == 1) {
                c.kind = ScriptCommand::Kind::Touch;
                c.id = input.touches[0].id;
                c.phase = input.touches[0].phase;
                c.x = input.touches[0].x;
                c.y = input.touches[0].y;
            } else {
                c.kind = ScriptCommand::Kind::Touches;
                c.batch = input.touches;
            }
            break;
        case HostInput::Kind::Key:
            // A key without a name leaves just a comment and is not counted; its waits are already
            // written, so the timing holds.
            if (keys::name(input.keyCode).empty()) {
                line("# key " + std::to_string(input.keyCode) + " is not a key of the game");
                return;
            }
            c.kind = ScriptCommand::Kind::Key;
            c.count = input.keyCode;
            break;
        case HostInput::Kind::Focus:
            c.kind = ScriptCommand::Kind::Focus;
            c.flag = input.gained;
            break;
    }
    ++inputs_;
    line(formatScriptCommand(c) + "  # frame " + std::to_string(host_.steps()));
}

}  // namespace platform
