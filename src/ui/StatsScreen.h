#pragma once
// The character sheet. In play the layer shows only its icon at the bottom of the stage; a
// tap on the icon opens a panel with the hero's picture at twice its size and ten lines of
// figures (level and experience, health, the three attributes with their bonuses, armour,
// dodge, resistance, damage and critical hits). A tap on the dark background around the
// panel closes it. The figures are taken once, when it opens: no turn can pass while the
// background covers the stage.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "ui/ScreenStack.h"

class Player;

class StatsScreen : public platform::Sprite {
public:
    // The single layer, made at the first call.
    static StatsScreen& getInstance();
    // Only getInstance() makes it; a second construction throws std::logic_error.
    StatsScreen();
    ~StatsScreen() override;

    // Puts the icon in place: left edge at 10 + its width + 40, bottom 10 above the stage's
    // bottom. Called once for every game that is assembled.
    void init();
    // Removes the open panel with everything in it (the icon stays).
    void clear();

    // What the icon and the background do on a touch that begins on them.
    void open();
    void close();

    // A label and its value, as one line of the sheet shows them.
    using Line = std::pair<std::string, std::string>;
    // The ten lines for a hero, labels from the tables in force.
    static std::vector<Line> linesOf(const Player& hero);
    // The lines shown now; empty while closed.
    const std::vector<Line>& shownLines() const { return lines_; }
    // A number in its shortest decimal form: 20, 1.5, 13.5.
    static std::string number(double value);

    bool opened = false;

    // Layout of the open panel, relative to its top left corner.
    static constexpr double picture_top = 30;
    static constexpr double lines_left = 70, lines_top = 130, line_step = 20, line_height = 20;
    static constexpr double label_width = 110, value_width = 250;
    static constexpr double font_size = 10;
    static constexpr uint32_t label_color = 0x0C85B2;

    std::shared_ptr<platform::Image> icon;
    // While open: background, panel, picture and lines.
    std::shared_ptr<platform::Sprite> sheet;

private:
    void build(const Player& hero);
    void addLines(double left, double top);
    std::vector<Line> lines_;
    ShownScreen shown_;
};
