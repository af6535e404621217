// Keyboard play in a whole game: every key does what the tap it stands for does, and
// nothing while a screen it does not belong to is on top.
#include "ui/keyboard_play.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game/state_dump.h"
#include "objects/creatures/Player.h"
#include "platform/keyboard.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "ui/Minimap.h"
#include "ui/StatsScreen.h"
#include "ui/menu/title_fixture.h"
#include "ui/menu/same_game.h"

namespace keys = platform::keys;

namespace {

// The neighbour each direction key taps, written out from the keyboard's layout: the
// arrows, the numeric keypad as it lies under the hand, and h j k l y u b n.
const struct {
    uint32_t key;
    int dx, dy;
} kDirections[] = {
    {keys::up, 0, -1},      {keys::down, 0, 1},     {keys::left, -1, 0},    {keys::right, 1, 0},
    {keys::kp(7), -1, -1},  {keys::kp(8), 0, -1},   {keys::kp(9), 1, -1},   {keys::kp(4), -1, 0},
    {keys::kp(6), 1, 0},    {keys::kp(1), -1, 1},   {keys::kp(2), 0, 1},    {keys::kp(3), 1, 1},
    {'y', -1, -1},          {'k', 0, -1},           {'u', 1, -1},           {'h', -1, 0},
    {'l', 1, 0},            {'b', -1, 1},           {'j', 0, 1},            {'n', 1, 1},
    {keys::kp(5), 0, 0},    {'.', 0, 0},
};

class KeyboardPlay : public TitleFlow {
protected:
    void press(uint32_t code, int wait = 2) {
        host->keyDown(code);
        frames(wait);
    }
    nlohmann::json dump() {
        nlohmann::json d = stateDump(*host);
        // The frame count and the sound channels' running numbers belong to the run, not the game.
        d.erase("frame");
        d.erase("sounds");
        return d;
    }
    // The game without the frame counter that runs on under every screen.
    nlohmann::json game() {
        nlohmann::json d = dump();
        d["level"].erase("timer");
        return d;
    }
    static std::string diff(const nlohmann::json& a, const nlohmann::json& b) {
        return nlohmann::json::diff(a, b).dump().substr(0, 2000);
    }
    static const Player& hero() { return *level_maker::getInstance()->player; }
    // The key for a step, taken from the table above; each family in turn.
    static uint32_t keyFor(int dx, int dy, size_t turn) {
        std::vector<uint32_t> found;
        for (const auto& d : kDirections)
            if (d.dx == dx && d.dy == dy) found.push_back(d.key);
        return found[turn % found.size()];
    }
    // The up-stairs next to the hero, found on the grid.
    bool stairsUpNearby(int& dx, int& dy) {
        const level_maker& level = *level_maker::getInstance();
        for (dy = -1; dy <= 1; ++dy)
            for (dx = -1; dx <= 1; ++dx)
                if (level.world->TileMap[hero().X + dx][hero().Y + dy]._sprite_frame == "stairup_") return true;
        return false;
    }
};

// The walk of the whole-game test: up the road and through the church door to depth 1.
const int kRoute[][2] = {{1, -1}, {1, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
                         {1, 1},  {0, 1},  {-1, 0}, {0, 0},  {1, 0},  {0, 1}};

}  // namespace

TEST(KeyboardTable, EveryKeyStandsForWhatTheKeyboardShows) {
    for (const auto& d : kDirections) {
        const auto b = keyboard_play::bindingOf(d.key);
        ASSERT_TRUE(b) << keys::name(d.key);
        EXPECT_EQ(b->kind, keyboard_play::Binding::Kind::Cell) << keys::name(d.key);
        EXPECT_EQ(b->dx, d.dx) << keys::name(d.key);
        EXPECT_EQ(b->dy, d.dy) << keys::name(d.key);
    }
    using K = keyboard_play::Binding::Kind;
    const struct {
        uint32_t key;
        K kind;
        uint32_t index;
    } others[] = {{'>', K::StairsDown, 0}, {'<', K::StairsUp, 0}, {'i', K::Inventory, 0}, {'m', K::Minimap, 0},
                  {'c', K::Stats, 0},      {'1', K::Skill, 0},    {'2', K::Skill, 1},    {'3', K::Skill, 2},
                  {keys::enter, K::Press, 0}, {keys::escape, K::Close, 0}, {'g', K::Pickup, 0},
                  {',', K::Pickup, 0}, {'p', K::Pause, 0}, {' ', K::WaitOrPress, 0}};
    for (const auto& o : others) {
        const auto b = keyboard_play::bindingOf(o.key);
        ASSERT_TRUE(b) << keys::name(o.key);
        EXPECT_EQ(b->kind, o.kind) << keys::name(o.key);
        EXPECT_EQ(b->index, o.index) << keys::name(o.key);
    }
    for (uint32_t unbound : {uint32_t{'4'}, uint32_t{'a'}, uint32_t{'z'}, keys::f11, keys::back, uint32_t{';'}})
        EXPECT_FALSE(keyboard_play::bindingOf(unbound)) << unbound;
}

// The same walk by taps and by keys, from the same seed, ends in the same game.
TEST_F(KeyboardPlay, KeysPlayTheGameExactlyAsTaps) {
    chooseEnglish();
    menuEntry(0);
    frames(10);
    MathExtra::seed(2024);
    play();
    frames(16);
    dialogCentre();
    size_t doorStep = 0;
    for (size_t i = 0; i < std::size(kRoute); ++i) {
        const int32_t before = level_maker::getInstance()->level_counter;
        tap(324 + kRoute[i][0] * 48, 204 + kRoute[i][1] * 48, 16);
        if (before == 0 && level_maker::getInstance()->level_counter == 1) doorStep = i;
    }
    ASSERT_GT(doorStep, 0u) << "the walk went through the church door";
    const nlohmann::json byTaps = dump();
    ASSERT_EQ(byTaps["depth"], 1);

    Dialog::getInstance().gotoMenu();
    menuEntry(0);
    frames(10);
    MathExtra::seed(2024);
    play();
    frames(16);
    press(keys::enter);  // the story's CLOSE
    ASSERT_EQ(screens(), std::vector<std::string>{"Game"});
    for (size_t i = 0; i < std::size(kRoute); ++i) {
        // The church door is tapped by '>', every other step by a direction key.
        press(i == doorStep ? '>' : keyFor(kRoute[i][0], kRoute[i][1], i), 16);
    }
    const nlohmann::json byKeys = dump();
    EXPECT_TRUE(testing_support::sameGameButTheLogsEarlierLines(byKeys, byTaps));
}

TEST_F(KeyboardPlay, StairsKeysTakeOnlyTheStairsBesideTheHero) {
    startGame();
    press(keys::enter);
    press('<');
    press('>');
    EXPECT_EQ(level_maker::getInstance()->level_counter, 0) << "no church door beside the hero at the start";
    for (const auto& s : kRoute) {
        if (level_maker::getInstance()->level_counter == 1) break;
        tap(324 + s[0] * 48, 204 + s[1] * 48, 16);
    }
    ASSERT_EQ(level_maker::getInstance()->level_counter, 1);
    int dx = 0, dy = 0;
    ASSERT_TRUE(stairsUpNearby(dx, dy)) << "the hero arrives beside the stairs up";
    press('>');
    EXPECT_EQ(level_maker::getInstance()->level_counter, 1) << "no stairs down beside the hero";
    press('<', 16);
    EXPECT_EQ(level_maker::getInstance()->level_counter, 0);
}

TEST_F(KeyboardPlay, ScreenKeysOpenAndCloseTheirScreensAsTheIconsDo) {
    startGame();
    press(keys::up);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Dialog", "Game"})) << "the story takes the map's keys";
    press(keys::enter);
    ASSERT_EQ(screens(), std::vector<std::string>{"Game"});
    const struct {
        uint32_t key;
        const char* screen;
    } cases[] = {{'i', "Inventory"}, {'m', "Minimap"}, {'c', "Stats"}};
    for (const auto& c : cases) {
        press(c.key);
        ASSERT_EQ(screens(), (std::vector<std::string>{c.screen, "Game"})) << c.screen;
        // While it is open no key of the map or of another screen reaches anything: no
        // turn, no other screen (the focus keys are the screen's own, tested with the focus).
        const nlohmann::json open = game();
        for (uint32_t other : {uint32_t{'i'}, uint32_t{'m'}, uint32_t{'c'}, uint32_t{'n'}, uint32_t{'.'},
                               uint32_t{'>'}, uint32_t{'1'}, uint32_t{'g'}}) {
            if (other == c.key) continue;
            press(other);
            const nlohmann::json after = game();
            EXPECT_EQ(after, open) << c.screen << " and key " << keys::name(other) << ": " << diff(open, after);
        }
        press(c.key);
        EXPECT_EQ(screens(), std::vector<std::string>{"Game"}) << c.screen << " closes by its key";
    }
}

// The minimap's key is its icon's tap: the click, and the overview laid in front of every
// layer, even after another screen has been brought forward.
TEST_F(KeyboardPlay, TheMinimapKeySoundsAndComesToTheFrontAsItsIconDoes) {
    startGame();
    press(keys::enter);
    press('i');
    press('i');  // the inventory layer now lies in front of the minimap's
    size_t from = mark();
    press('m');
    ASSERT_EQ(screens(), (std::vector<std::string>{"Minimap", "Game"}));
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"snd_inventory"});
    EXPECT_EQ(dump()["root"].back()["type"], "Minimap") << "the status bars would show over the overview";
    from = mark();
    press('m');
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"});
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"snd_inventory"});
}

TEST_F(KeyboardPlay, EnterPressesTheFirstButtonOfTheDialogOnTop) {
    startGame();
    press(keys::enter);
    bool first = false, second = false;
    Dialog::getInstance().dialog(-1, "Title", "Text", [&] { first = true; }, "YES", [&] { second = true; }, "NO");
    frames(20);
    const uint32_t turn_keys[] = {keys::up, uint32_t{'.'}, uint32_t{'i'}};
    for (uint32_t k : turn_keys) press(k);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Dialog", "Game"}));
    press(keys::enter);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // Enter means nothing on the map itself.
    const nlohmann::json map = game();
    press(keys::enter);
    const nlohmann::json after = game();
    EXPECT_EQ(after, map) << diff(map, after);
}

// The pause dialog with the settings over it, and a shop: the keys of the map and of the
// other screens reach nothing there.
TEST_F(KeyboardPlay, OtherScreensTakeNoMapKeys) {
    startGame();
    press(keys::enter);
    Dialog::getInstance().pause();
    frames(20);
    Dialog::getInstance().openSettings();
    ASSERT_EQ(top(), "Settings");
    const nlohmann::json settings = game();
    for (uint32_t k : {keys::up, uint32_t{'.'}, uint32_t{'>'}, uint32_t{'i'}, uint32_t{'m'}, uint32_t{'c'},
                       uint32_t{'1'}, uint32_t{'g'}}) {
        press(k);
        const nlohmann::json after = game();
        EXPECT_EQ(after, settings) << keys::name(k) << ": " << diff(settings, after);
    }
    Dialog::getInstance().clear();
    Dialog::getInstance().openShopG(0);
    frames(20);
    press(keys::enter);  // the keeper's first button opens the shop
    ASSERT_EQ(top(), "Shop");
    const nlohmann::json shop = game();
    for (uint32_t k : {keys::left, uint32_t{'n'}, uint32_t{'i'}, uint32_t{'c'}, uint32_t{'2'}, uint32_t{','}}) {
        press(k);
        const nlohmann::json after = game();
        EXPECT_EQ(after, shop) << keys::name(k) << ": " << diff(shop, after);
    }
}

TEST_F(KeyboardPlay, DigitsFireTheSkillsOfTheBar) {
    startGame();
    press(keys::enter);
    auto stored = std::make_shared<platform::ValueList>();
    for (const char* name : {"Jump", "Dodge"}) {
        auto record = std::make_shared<platform::ValueRecord>();
        (*record)["NAME"] = std::string(name);
        stored->push_back(platform::Value(record));
    }
    skillholder& skills = skillholder::getInstance();
    skills.LoadSkills(platform::Value(stored));
    ASSERT_EQ(skills.barButtons().size(), 2u);
    press('3');
    EXPECT_FALSE(skillholder::getInstance().LEARNED_SKILLS[0]->activated);
    EXPECT_FALSE(skillholder::getInstance().LEARNED_SKILLS[1]->activated) << "no third button: nothing";
    press('i');
    press('2');
    EXPECT_FALSE(skillholder::getInstance().LEARNED_SKILLS[1]->activated) << "not through the inventory";
    press('i');
    press('2');
    EXPECT_FALSE(skillholder::getInstance().LEARNED_SKILLS[0]->activated);
    EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS[1]->activated);
}

TEST_F(KeyboardPlay, MapKeysDoNothingOnTheTitleScreens) {
    const struct {
        uint32_t key;
    } cases[] = {{'i'}, {'m'}, {'c'}, {'1'}, {'>'}, {'g'}, {'.'}};
    for (const auto& c : cases) press(c.key);
    EXPECT_EQ(screens(), std::vector<std::string>{"SetLang"});
    chooseEnglish();
    for (const auto& c : cases) press(c.key);
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
}
