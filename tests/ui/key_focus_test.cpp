// The keyboard focus over the screens of the whole program: what it can reach, how the
// arrows move it, that Enter is the tap of the focused target and Escape the screen's
// close, and when its frame is drawn.
#include "ui/key_focus.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game/state_dump.h"
#include "platform/debug_log.h"
#include "platform/display/Button.h"
#include "platform/keyboard.h"
#include "system/full_game.h"
#include "system/items_generator.h"
#include "system/skillholder.h"
#include "ui/Inventory.h"
#include "ui/menu/CreateHero.h"
#include "ui/menu/title_fixture.h"

namespace keys = platform::keys;

namespace {

class KeyFocus : public TitleFlow {
protected:
    void SetUp() override {
        TitleFlow::SetUp();
        key_focus::setOffered(true);
    }
    void TearDown() override {
        key_focus::setOffered(false);
        key_focus::reset();
        TitleFlow::TearDown();
    }
    void press(uint32_t code, int wait = 2) {
        host->keyDown(code);
        frames(wait);
    }
    // What a target shows: a button's label, or else its name.
    static std::string labelOf(const platform::DisplayObject* o) {
        if (const auto* b = dynamic_cast<const platform::Button*>(o)) return b->label();
        return o->name;
    }
    std::vector<std::string> targetLabels() {
        std::vector<std::string> out;
        for (const auto* o : key_focus::targets(host->stage())) out.push_back(labelOf(o));
        return out;
    }
    std::string focusedLabel() {
        const platform::DisplayObject* o = key_focus::focused(host->stage());
        return o ? labelOf(o) : "";
    }
    nlohmann::json game() {
        nlohmann::json d = stateDump(*host);
        d.erase("frame");
        d.erase("sounds");
        d["level"].erase("timer");
        return d;
    }
};

}  // namespace

// The menu's dimmed entries take no taps, so the focus passes them by; the arrows walk the
// column and stop at its ends.
TEST_F(KeyFocus, TheMenuFocusesItsLiveButtonsTopToBottom) {
    chooseEnglish();
    ASSERT_EQ(top(), "MainMenu");
    EXPECT_EQ(targetLabels(), (std::vector<std::string>{"New Game", "Settings", "Exit"}));
    EXPECT_EQ(focusedLabel(), "New Game") << "the first by default";
    EXPECT_FALSE(key_focus::frameShown()) << "no frame before a key";
    const struct {
        uint32_t key;
        const char* focused;
    } steps[] = {{keys::down, "New Game"},  // the first key only shows the focus
                 {keys::down, "Settings"}, {keys::down, "Exit"}, {keys::down, "Exit"},
                 {keys::right, "Exit"},    {keys::up, "Settings"}, {keys::kp(8), "New Game"}, {keys::up, "New Game"},
                 {keys::kp(2), "Settings"}};
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(focusedLabel(), s.focused) << keys::name(s.key);
        EXPECT_TRUE(key_focus::frameShown());
    }
    press(keys::enter);
    EXPECT_EQ(top(), "Settings");
    press(keys::escape);  // the settings' own Back
    EXPECT_EQ(top(), "MainMenu");
    EXPECT_EQ(focusedLabel(), "New Game") << "a screen shown anew starts at its first";
}

// A button that its own tap replaces by a new one at the same place (the difficulty
// toggle) keeps the focus: Enter again toggles again instead of jumping to the screen's
// first button.
TEST_F(KeyFocus, AButtonReplacedAtItsPlaceKeepsTheFocus) {
    full_game::setForRun(true);
    chooseEnglish();
    menuEntry(0, 10);
    ASSERT_EQ(top(), "CreateHero");
    auto* c = static_cast<CreateHero*>(const_cast<void*>(ScreenStack::topFirst().front().owner));
    press(keys::down);  // shows the focus on the first portrait
    press(keys::down);  // Back, below it
    press(keys::right);
    ASSERT_EQ(key_focus::focused(host->stage()), c->difficulty.get()) << "right of Back is the toggle";
    press(keys::enter);
    ASSERT_EQ(c->selected_difficulty, 0u);
    EXPECT_EQ(key_focus::focused(host->stage()), c->difficulty.get()) << "the new toggle has the focus";
    press(keys::enter);
    EXPECT_EQ(c->selected_difficulty, 1u) << "a second Enter toggles the difficulty back";
    full_game::setForRun(false);
}

// A dialog over the game takes every tap: only its buttons can take the focus, and Enter
// runs the handler of the focused one only.
TEST_F(KeyFocus, ADialogKeepsTheFocusFromWhatLiesUnderIt) {
    startGame();
    press(keys::enter);  // the story's CLOSE
    ASSERT_EQ(top(), "Game");
    bool yes = false, no = false;
    Dialog::getInstance().dialog(-1, "Title", "Text", [&] { yes = true; }, "YES", [&] { no = true; }, "NO");
    frames(20);
    EXPECT_EQ(targetLabels(), (std::vector<std::string>{"YES", "NO"}));
    EXPECT_EQ(focusedLabel(), "YES");
    press(keys::right);
    press(keys::right);
    EXPECT_EQ(focusedLabel(), "NO");
    press(keys::enter);
    EXPECT_TRUE(no);
    EXPECT_FALSE(yes);
}

// Escape presses the close button of the screen on top, one screen at a time; a screen
// without one (a question, the map itself) hears it as the back key, which the game
// swallows.
TEST_F(KeyFocus, EscapeClosesTheTopScreenThroughItsOwnClose) {
    startGame();
    press(keys::escape, 20);
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"}) << "the story's only button is its CLOSE";
    press('i');
    press(keys::enter);  // the first slot's item menu
    ASSERT_EQ(game()["screens"][0]["item_menu"], true);
    press(keys::escape);
    EXPECT_EQ(game()["screens"][0]["item_menu"], false) << "the menu closes first, as a tap beside it does";
    EXPECT_EQ(top(), "Inventory");
    press(keys::escape);
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"});

    const nlohmann::json map = game();
    {
        platform::DebugLogCapture log;
        press(keys::escape);
        EXPECT_TRUE(log.contains("Back key is pressed.")) << log.text();
    }
    EXPECT_EQ(game(), map);
    bool answered = false;
    Dialog::getInstance().dialog(-1, "Title", "Text", [&] { answered = true; }, "YES", [&] { answered = true; }, "NO");
    frames(20);
    press(keys::escape);
    EXPECT_EQ(top(), "Dialog");
    EXPECT_FALSE(answered);
    Dialog::getInstance().clear();
    frames(4);
    // The pause dialog's CLOSE, its middle button of three, is its close.
    Dialog::getInstance().pause();
    frames(20);
    ASSERT_EQ(top(), "Dialog");
    press(keys::escape, 20);
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"});
}

// Enter is the tap of the focused target: selling in Helen's shop by keys leaves the very
// game that the same taps leave.
TEST_F(KeyFocus, KeysInAShopDoWhatTheTapsDo) {
    auto sell = [&](bool byKeys) {
        menuEntry(0);
        frames(10);
        MathExtra::seed(77);
        play();
        frames(16);
        press(keys::enter);  // the story's CLOSE
        Inventory::getInstance().gold = 500;
        Dialog::getInstance().openShopG(0);
        frames(20);
        press(keys::enter);  // the keeper's first button opens the shop
        EXPECT_EQ(top(), "Shop");
        const auto all = key_focus::targets(host->stage());
        EXPECT_GE(all.size(), 3u) << "the bag's cells, switch and close";
        if (byKeys) {
            // The frame is up since the keeper's Enter: the arrow moves at once.
            press(keys::right);
            EXPECT_EQ(key_focus::focused(host->stage()), all.at(1));
            press(keys::enter);
            press(keys::enter);  // the item menu's SELL
        } else {
            const platform::Rect r = all.at(1)->getBounds(nullptr);
            tap(r.x + r.width / 2, r.y + r.height / 2);
            const platform::Rect a = key_focus::focused(host->stage())->getBounds(nullptr);
            tap(a.x + a.width / 2, a.y + a.height / 2);
        }
        nlohmann::json after = game();
        Dialog::getInstance().gotoMenu();
        frames(4);
        return after;
    };
    chooseEnglish();
    const nlohmann::json byTaps = sell(false);
    const nlohmann::json byKeys = sell(true);
    EXPECT_GT(byTaps["inventory"]["gold"], 500) << "something was sold: " << byTaps["inventory"].dump();
    EXPECT_EQ(byKeys["inventory"], byTaps["inventory"]);
    // The log keeps the first game's lines below the second's.
    const nlohmann::json& first = byTaps["log"];
    ASSERT_GE(byKeys["log"].size(), first.size());
    EXPECT_EQ(nlohmann::json(std::vector<nlohmann::json>(byKeys["log"].begin(), byKeys["log"].begin() + long(first.size()))), first);
}

// The level-up offers take taps as picture and caption, not as buttons: the focus finds
// them too, and two Enters select and then choose, as two taps do.
TEST_F(KeyFocus, TheLevelUpOffersAreChosenByKeys) {
    startGame();
    press(keys::enter);
    skillholder& skills = skillholder::getInstance();
    skills.learn_skills(Player::class_cleric);
    frames(2);
    ASSERT_EQ(top(), "LevelUp");
    const auto offers = key_focus::targets(host->stage());
    ASSERT_FALSE(offers.empty());
    for (const auto* o : offers) EXPECT_EQ(o->name.rfind("offer_", 0), 0u) << o->name;
    press(keys::right);
    press(keys::right);
    const std::string chosen = key_focus::focused(host->stage())->name;
    press(keys::enter);
    EXPECT_EQ(top(), "LevelUp") << "the first press selects";
    EXPECT_EQ("offer_" + std::to_string(skills.selected_skill_index), chosen);
    press(keys::enter);
    EXPECT_EQ(top(), "Game");
    EXPECT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);
}

// The frame follows its target and stands around it; a touch takes it away, and where the
// program does not offer it (the phone's page) no key shows it or moves the focus.
TEST_F(KeyFocus, TheFrameStandsAroundTheFocusUntilATouch) {
    chooseEnglish();
    press(keys::down);
    press(keys::down);
    const platform::DisplayObjectPtr frame = host->stage().getChildByName("key_focus");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->numChildren(), 4u);
    const platform::Rect target = key_focus::focused(host->stage())->getBounds(nullptr);
    const platform::Rect around = frame->getBounds(nullptr);
    EXPECT_LT(around.x, target.x);
    EXPECT_LT(around.y, target.y);
    EXPECT_GT(around.right(), target.right());
    EXPECT_GT(around.bottom(), target.bottom());
    EXPECT_LT(around.width, target.width + 20);
    EXPECT_FALSE(frame->touchable);

    tap(20, 20);  // nothing there: the touch only takes the keys' frame away
    EXPECT_FALSE(key_focus::frameShown());
    EXPECT_EQ(top(), "MainMenu");

    key_focus::setOffered(false);
    press(keys::down);
    press(keys::down);
    EXPECT_FALSE(key_focus::frameShown());
    EXPECT_EQ(focusedLabel(), "New Game") << "the arrows move no hidden focus";
    press(keys::enter);
    EXPECT_EQ(top(), "CreateHero") << "Enter still presses the first";
}

// The pickup key takes the first item beside the hero, as a tap on its preview does, and
// does nothing without one.
TEST_F(KeyFocus, ThePickupKeyTakesTheFirstItemUnderTheHero) {
    startGame();
    press(keys::enter);
    const size_t before = Inventory::getInstance().LootList.size();
    const nlohmann::json map = game();
    press('g');
    EXPECT_EQ(game(), map) << "nothing beside the hero";
    items_generator& items = *items_generator::getInstance();
    const Player& hero = *Player::getInstance();
    Inventory& bag = Inventory::getInstance();
    const ItemPtr scroll = bag.LootList.front();
    bag.LootList.erase(bag.LootList.begin());
    items.dropItem(scroll, hero.X, hero.Y, false);
    items.Update();
    ASSERT_EQ(items.PreviewsList.size(), 1u);
    EXPECT_EQ(bag.LootList.size(), before - 1);
    press(',');
    EXPECT_EQ(bag.LootList.size(), before);
    EXPECT_EQ(bag.LootList.back(), scroll);
    EXPECT_TRUE(items.PreviewsList.empty());
}
