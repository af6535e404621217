#pragma once
// The message log: the last ten lines the game reports, newest on top, older ones moving
// down and fading. One layer for the whole run, created at the first getInstance() call;
// leaving a game keeps its lines.
//
//     Log::getInstance().AddMessage(lang::lvl_maker[0] + std::to_string(depth));
//
// The layer is a display object: the game adds it (`Log::getInstance().self<Log>()`) as the
// lowest of its layers and moves it to x = 2.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

class Log : public platform::Sprite {
public:
    // The single log. The size argument is accepted for the callers' sake and ignored:
    // every line uses font_size.
    static Log& getInstance(uint32_t fontsize = 0);

    // Built by getInstance only; a second construction throws std::logic_error.
    Log();
    ~Log() override;

    // Shows `str` as the newest line; the ten-back line is dropped.
    void AddMessage(const std::string& str, uint32_t color = 0xFFFFFF);

    // The lines shown, newest first.
    std::vector<std::string> lines() const;
    // Their colours, in the same order.
    std::vector<uint32_t> lineColors() const;

    // Removes every line, restarts the count and puts the layer back where it was built.
    // Not part of play (the log outlives games); for tests and tools that need a fresh log.
    void clear();

    static constexpr double start_x = -10;  // until a game moves it

    uint32_t font_size = 11;  // text size, and the step by which older lines move down
    uint32_t y_shift = 30;    // vertical position of the newest line
    int32_t msg_count = 0;    // lines shown
    int32_t msg_last = -1;    // running number of the newest line ("label" + number)

    static constexpr uint32_t max_lines = 10;
    static constexpr double line_x = 10;
    static constexpr double line_height = 20;
    static constexpr double newest_alpha = 0.7;
    static constexpr double fade_step = 0.05;  // k lines back: (10 - k) * 0.05

private:
    static std::string labelName(int32_t number);
};
