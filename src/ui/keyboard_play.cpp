/*
 * Looks a key code up in one static table and dispatches on the binding's kind together with the
 * name of the top screen. With "Game" on top, cell and stair keys end in a tap on a map cell,
 * while skill, pickup and pause keys call the matching object's own handler. On another screen,
 * arrows, Enter and space go to the keyboard focus instead. No state is kept here: level, host and
 * top screen are asked for afresh on each press, and the result tells the caller whether the key
 * reached something.
 */
#include "ui/keyboard_play.h"

#include <cstdlib>
#include <vector>

#include "objects/TileGrid.h"
#include "objects/creatures/Player.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Minimap.h"
#include "ui/ScreenStack.h"
#include "ui/StatsScreen.h"
#include "ui/key_focus.h"

namespace keyboard_play {

namespace {

using Kind = Binding::Kind;
namespace keys = platform::keys;

struct Row {
    uint32_t key;
    Binding binding;
};

// cell() and arrow() tap the same way on the map. They differ only in movesFocus, so a letter such
// as 'h' steps left in the game but does nothing in a menu, where the left arrow moves the focus.
Binding cell(int32_t dx, int32_t dy) { return {Kind::Cell, dx, dy, false, 0}; }
Binding arrow(int32_t dx, int32_t dy) { return {Kind::Cell, dx, dy, true, 0}; }
Binding skill(uint32_t i) { return {Kind::Skill, 0, 0, false, i}; }
Binding of(Kind k) { return {k, 0, 0, false, 0}; }

// The key table. Rows of one line are the eight neighbours in the same order:
// up-left, up, up-right, left, right, down-left, down, down-right.
const std::vector<Row>& table() {
    // Built once, on the first lookup. bindingOf() returns the first row that matches, so a second
    // row for the same key would never be reached.
    static const std::vector<Row> rows = {
        {keys::up, arrow(0, -1)},     {keys::left, arrow(-1, 0)},   {keys::right, arrow(1, 0)},   {keys::down, arrow(0, 1)},
        {keys::kp(7), arrow(-1, -1)}, {keys::kp(8), arrow(0, -1)},  {keys::kp(9), arrow(1, -1)},  {keys::kp(4), arrow(-1, 0)},
        {keys::kp(6), arrow(1, 0)},   {keys::kp(1), arrow(-1, 1)},  {keys::kp(2), arrow(0, 1)},   {keys::kp(3), arrow(1, 1)},
        {'y', cell(-1, -1)},         {'k', cell(0, -1)},          {'u', cell(1, -1)},          {'h', cell(-1, 0)},
        {'l', cell(1, 0)},           {'b', cell(-1, 1)},          {'j', cell(0, 1)},           {'n', cell(1, 1)},
        {keys::kp(5), cell(0, 0)},   {keys::period, cell(0, 0)},  {keys::space, of(Kind::WaitOrPress)},
        {keys::greater, of(Kind::StairsDown)},                    {keys::less, of(Kind::StairsUp)},
        {'i', of(Kind::Inventory)},  {'m', of(Kind::Minimap)},    {'c', of(Kind::Stats)},
        {'1', skill(0)},             {'2', skill(1)},             {'3', skill(2)},
        {'g', of(Kind::Pickup)},     {keys::comma, of(Kind::Pickup)}, {'p', of(Kind::Pause)},
        {keys::enter, of(Kind::Press)},                           {keys::escape, of(Kind::Close)},
    };
    return rows;
}

// The cell next to the hero (or the hero's own) whose picture is `frame`, if any.
bool neighbourWithFrame(const level_maker& level, const char* frame, int32_t& tx, int32_t& ty) {
    const Player& hero = *level.player;
    const TileGrid& map = level.world->TileMap;
    // Scans the 3 by 3 block row by row from the top left, and the first match wins. When nothing
    // matches, tx and ty keep the values the caller gave them.
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t x = static_cast<int32_t>(hero.X) + dx, y = static_cast<int32_t>(hero.Y) + dy;
            // inside() has to come first: for a hero in column 0 the left neighbour is x = -1,
            // which the cast to unsigned would turn into a huge index. The map is indexed by
            // column, then row.
            if (!map.inside(x, y) || map[static_cast<uint32_t>(x)][static_cast<uint32_t>(y)]._sprite_frame != frame) continue;
            tx = x;
            ty = y;
            return true;
        }
    }
    return false;
}

// The map's keys: a tap on a cell, as Click hands one on.
bool tapNear(const Binding& b) {
    level_maker* level = level_maker::getInstance();
    if (!level || !level->player || !level->world) return false;
    // A hero at (5, 7) and the key 'y', offset (-1, -1), give the cell (4, 6). Stair bindings
    // carry no offset, so they start at the hero's own cell and the search below replaces it.
    int32_t tx = static_cast<int32_t>(level->player->X) + b.dx, ty = static_cast<int32_t>(level->player->Y) + b.dy;
    if (b.kind == Kind::StairsDown || b.kind == Kind::StairsUp) {
        // In the village the way down is the church door, and there is no way up.
        const bool village = level->level_counter == 0;
        const char* frame = b.kind == Kind::StairsUp ? (village ? nullptr : "stairup_") : (village ? "18_" : "stairdown_");
        if (!frame || !neighbourWithFrame(*level, frame, tx, ty)) return false;
    }
    level->tapCell(tx, ty);
    return true;
}

// Opens from the game and closes from the bag itself. Under any other top screen the key is
// refused, so the bag can't open over a dialog. statsKey() follows the same pattern.
bool inventoryKey(const std::string& top) {
    Inventory& inventory = Inventory::getInstance();
    if (top == "Inventory") {
        inventory.CloseInv();
        return true;
    }
    if (top != "Game") return false;
    inventory.openInv();
    return true;
}

bool statsKey(const std::string& top) {
    StatsScreen& stats = StatsScreen::getInstance();
    if (top == "Stats") {
        stats.close();
        return true;
    }
    if (top != "Game") return false;
    stats.open();
    return true;
}

bool skillKey(uint32_t i) {
    skillholder& skills = skillholder::getInstance();
    // The bar may hold fewer buttons than there are number keys: with two buttons, '3' asks for
    // index 2 and is refused.
    if (i >= skills.barButtons().size()) return false;
    skills.tapSkill(i);
    return true;
}

// The first preview at the right edge, as a tap on it.
bool pickupKey() {
    items_generator* items = items_generator::getInstance();
    // The emptiness test must precede front(). A preview that is listed but not on the stage
    // doesn't count, since a finger couldn't tap it either.
    if (!items || items->PreviewsList.empty() || !items->PreviewsList.front()->isOnStage()) return false;
    items->PreviewItemClick(0);
    return true;
}

platform::Stage* stage() {
    platform::Host* host = platform::Host::current();
    return host ? &host->stage() : nullptr;
}

bool focusKey(const Binding& b, const std::string& top) {
    platform::Stage* s = stage();
    // Without a host there is no stage to search, and with the game or nothing on top there is no
    // screen whose focus could be worked.
    if (!s || top.empty() || top == "Game") return false;
    switch (b.kind) {
        // Checked from left to right, so the focus stays put unless the binding is an arrow and
        // the program offers a visible focus. Enter and space below don't ask offered(), so they
        // press the default target even where no frame is drawn.
        case Kind::Cell: return b.movesFocus && key_focus::offered() && key_focus::move(*s, b.dx, b.dy);
        case Kind::Press:
        case Kind::WaitOrPress: return key_focus::press(*s);
        default: return false;
    }
}

}  // namespace

std::optional<Binding> bindingOf(uint32_t keyCode) {
    for (const Row& r : table()) {
        if (r.key == keyCode) return r.binding;
    }
    return std::nullopt;
}

bool press(uint32_t keyCode) {
    const std::optional<Binding> b = bindingOf(keyCode);
    if (!b) return false;
    // Read once, before anything acts, so the whole dispatch judges by the screen that was on top
    // when the key arrived.
    const std::string top = ScreenStack::topName();
    switch (b->kind) {
        case Kind::Cell: return top == "Game" ? tapNear(*b) : focusKey(*b, top);
        case Kind::StairsDown:
        case Kind::StairsUp: return top == "Game" && tapNear(*b);
        case Kind::Inventory: return inventoryKey(top);
        case Kind::Minimap:
            if (top != "Game" && top != "Minimap") return false;
            Minimap::getInstance().iconTapped();
            return true;
        case Kind::Stats: return statsKey(top);
        case Kind::Skill: return top == "Game" && skillKey(b->index);
        case Kind::Pickup: return top == "Game" && pickupKey();
        case Kind::Pause:
            if (top != "Game") return false;
            Dialog::getInstance().pause();
            return true;
        case Kind::Press: return focusKey(*b, top);
        case Kind::WaitOrPress: return top == "Game" ? tapNear(cell(0, 0)) : focusKey(*b, top);
        // The one kind that doesn't look at the top screen's name. False means no close button was
        // found, which leaves the caller free to treat Escape as the back key.
        case Kind::Close: return stage() && key_focus::pressClose(*stage());
    }
    return false;
}

}  // namespace keyboard_play
