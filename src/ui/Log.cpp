/*
 * Keeps the latest messages on screen as text fields, each a child named by a running number.
 * AddMessage adds the newest, shifts and fades those before it and removes the one that no longer
 * fits. There is no separate list of lines: msg_last and msg_count say which names are in use, and
 * the readers find the fields through them.
 */
#include "ui/Log.h"

#include <memory>

#include "platform/display/TextField.h"
#include "platform/instance_maker.h"
#include "session/game_session.h"
#include "ui/screen.h"
#include "ui/text.h"

// The log is held by the current session and made on first use, so the result depends on which
// session is current.
Log& Log::getInstance(uint32_t) {
    std::shared_ptr<Log>& log = GameSession::current().log;
    if (!log) log = platform::makeInstance<Log>();
    return *log;
}

Log::Log() {
    platform::requireMaker<Log>("Log");
    x = start_x;
    name = "Log";
    touchable = false;
}

Log::~Log() = default;

std::string Log::labelName(int32_t number) { return "label" + std::to_string(number); }

void Log::AddMessage(const std::string& str, uint32_t color) {
    auto line = std::make_shared<platform::TextField>(screen::width, line_height, str,
                                                      text::Console_name, font_size, color);
    line->hAlign = platform::HAlign::Left;
    line->x = line_x;
    line->y = y_shift;
    line->alpha = newest_alpha;
    line->touchable = false;
    ++msg_count;
    ++msg_last;
    line->name = labelName(msg_last);
    addChild(line);

    for (int32_t k = 1; k < msg_count; ++k) {
        auto older = getChildByName(labelName(msg_last - k));
        if (!older) continue;
        older->y += font_size;
        // One line back gets (10 - 1) * 0.05 = 0.45 and nine back 0.05. Ten back gets 0 and is
        // removed just below.
        older->alpha = (static_cast<int32_t>(max_lines) - k) * fade_step;
    }
    if (msg_count > static_cast<int32_t>(max_lines)) {
        // Numbers start at 0, so at the eleventh message msg_last is 10 and msg_count 11, which
        // gives 10 + 1 - 11 = 0: "label0" goes.
        if (auto oldest = getChildByName(labelName(msg_last + 1 - msg_count))) removeChild(oldest.get());
        --msg_count;
    }
}

std::vector<uint32_t> Log::lineColors() const {
    std::vector<uint32_t> out;
    for (int32_t k = 0; k < msg_count; ++k) {
        auto line = std::dynamic_pointer_cast<platform::TextField>(getChildByName(labelName(msg_last - k)));
        if (line) out.push_back(line->color);
    }
    return out;
}

std::vector<std::string> Log::lines() const {
    std::vector<std::string> out;
    for (int32_t k = 0; k < msg_count; ++k) {
        auto line = std::dynamic_pointer_cast<platform::TextField>(getChildByName(labelName(msg_last - k)));
        if (line) out.push_back(line->text);
    }
    return out;
}

// The fields must go before the numbering restarts, or new lines would share names with old ones
// and be looked up wrongly.
void Log::clear() {
    removeChildren();
    x = start_x;  // a game moves the layer while it runs
    msg_count = 0;
    msg_last = -1;
}
