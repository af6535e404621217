// Dialogs in a running game: the panel's layout and slide, the buttons, the fixed
// dialogs, stacking, and the way back to the main menu.
#include <gtest/gtest.h>

#include <cstdlib>

#include "objects/creatures/Player.h"
#include "platform/bitmap.h"
#include "platform/software_renderer.h"
#include "system/save_game.h"
#include "system/skillholder.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/Shop.h"
#include "ui/StatsScreen.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/Settings.h"
#include "ui/menu/title_fixture.h"
#include "ui/text.h"
#include "session/game_session.h"

namespace {

// Each test starts in a running game with no dialog open. The assertion in SetUp pins that state,
// since the tests count dialogs and compare the whole list of screens.
class DialogInGame : public TitleFlow {
protected:
    void SetUp() override {
        TitleFlow::SetUp();
        startGame();
        dialogCentre();  // the opening story
        ASSERT_EQ(screens(), std::vector<std::string>{"Game"});
    }
    Dialog& dialogs() { return Dialog::getInstance(); }
    // Needs an open dialog, as the top is dereferenced unchecked. The reference belongs to the
    // dialog that is on top now, so take it again after the stack changes.
    const Dialog::Shown& shownTop() { return *dialogs().top(); }
    // Reads the stored record itself and not the state of the running game, so it shows what a
    // later start would find.
    platform::Value canload() { return platform::field(*platform::recordStore().get("morvath_save_2"), "canload"); }
};

std::vector<std::string> labels(const Dialog::Shown& d) { return d.buttons; }

}  // namespace

TEST_F(DialogInGame, WithoutHandlersOneCentredCloseButtonClosesIt) {
    dialogs().dialog(-1, "Title", "Text");
    const Dialog::Shown& d = shownTop();
    EXPECT_EQ(labels(d), std::vector<std::string>{"CLOSE"});
    ASSERT_TRUE(d.first_btn);
    EXPECT_FALSE(d.second_btn || d.third_btn);
    // The panel covers 40% of the remaining way per frame, so 20 frames bring it to rest.
    // Positions on the stage are compared and buttons pressed after that.
    frames(20);
    EXPECT_EQ(d.first_btn->x, (648 - 200) / 2);
    // The point (0, 44) is the button's lower edge, so the button spans 354 to 398 on a stage 408
    // high.
    EXPECT_EQ(d.first_btn->localToGlobal({0, 44}).y, 398) << "10 above the stage's bottom once in place";
    dialogCentre();
    EXPECT_EQ(dialogs().count(), 0u);
    EXPECT_FALSE(dialogs().shown);
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"});
}

TEST_F(DialogInGame, ACloseFirstButtonWithAHandlerIsTranslatedAtTheLeft) {
    int ran = 0;
    // A null expectation means the text is taken from the Russian table, so the translation is not
    // repeated here.
    const struct {
        int32_t language;
        const char* expected;
    } cases[] = {{lang::_LANG_ENGLISH, "CLOSE"}, {lang::_LANG_RUSSIAN, nullptr}};
    for (const auto& c : cases) {
        lang::SetLang(c.language);
        dialogs().dialog(-1, "T", "X", [&ran] { ++ran; });
        const Dialog::Shown& d = shownTop();
        const std::string expected = c.expected ? c.expected : lang::russian().dialog_system[6];
        EXPECT_EQ(labels(d), std::vector<std::string>{expected});
        EXPECT_EQ(d.first_btn->label(), expected);
        // With a handler the button goes to the left margin, although it is the only one. The
        // CLOSE that a dialog without handlers gets stands at 224.
        EXPECT_EQ(d.first_btn->x, 15);
        frames(20);
        const int before = ran;
        dialogLeft();
        EXPECT_EQ(ran, before + 1) << "the caller's handler runs";
        // The handler only counts and closes nothing, so the dialog is closed here before the next
        // language is tried.
        dialogs().closedialog();
    }
    // Without this the Russian case could also be met by a table that still holds the English
    // word.
    EXPECT_NE(lang::russian().dialog_system[6], "CLOSE");
}

// Frame 0 is a portrait like any other (only -1 means none): a small atlas of two frames
// of known sizes stands in for the monsters' pictures.
TEST_F(DialogInGame, PortraitsAreDrawnFromFrameZeroAndPushTheTitleRight) {
    auto atlas = std::make_shared<platform::TextureAtlas>("monsters", std::make_shared<platform::Bitmap>(64, 64));
    // Regions are named by the frame number as text, the same form that the texture lookup below
    // uses. The two sizes differ, so a margin computed from the wrong picture would show.
    atlas->addRegion("0", {0, 0, 20, 30});
    atlas->addRegion("41", {20, 0, 16, 16});
    Game::assets.addTextureAtlas("monsters", atlas);
    // The margin is 15, the picture at double size, and 15 again: 15 + 40 + 15 = 70 for frame 0
    // and 15 + 32 + 15 = 62 for frame 41. The portrait rises by half its doubled height: 30 high
    // becomes 60, so y is -30. The last value of the first row is not compared, as there is no
    // portrait.
    const struct {
        int32_t frame;
        bool portrait;
        double margin, portrait_y;
    } cases[] = {{-1, false, 15, 0}, {0, true, 15 + 2 * 20 + 15, -30}, {41, true, 15 + 2 * 16 + 15, -16}};
    for (const auto& c : cases) {
        dialogs().dialog(c.frame, "Lucius", "words");
        const Dialog::Shown& d = shownTop();
        EXPECT_EQ(static_cast<bool>(d.portrait), c.portrait) << c.frame;
        if (d.portrait) {
            EXPECT_EQ(d.portrait->texture(), atlas->getTexture(std::to_string(c.frame)));
            EXPECT_DOUBLE_EQ(d.portrait->scaleX, 2);
            EXPECT_EQ(d.portrait->x, 15);
            EXPECT_EQ(d.portrait->y, c.portrait_y) << "its middle on the panel's top edge";
        }
        EXPECT_DOUBLE_EQ(d.panel->getChildByName("title")->x, c.margin) << c.frame;
        EXPECT_EQ(d.panel->getChildByName("title")->y, -20);
        auto body = std::static_pointer_cast<platform::TextField>(d.panel->getChildByName("text"));
        EXPECT_DOUBLE_EQ(body->x, c.margin) << c.frame;
        // The text gives up the margin at its left and 5 at its right: 648 - 70 - 5 = 573 beside
        // frame 0, and 628 with no portrait.
        EXPECT_DOUBLE_EQ(body->boxWidth, 648 - c.margin - 5);
        EXPECT_EQ(body->boxHeight, 134);
        EXPECT_EQ(body->y, 20);
        dialogs().closedialog();
    }
}

// The veil and the board darken the stage and its lower half; the title, the text and the
// button labels each have their own font size, colour, weight and alignment.
TEST_F(DialogInGame, VeilBoardAndTextsHaveTheirLook) {
    // Three handlers bring up all three buttons. They do nothing, so the test closes the dialog
    // itself at the end.
    dialogs().dialog(-1, "T", "X", [] {}, "A", [] {}, "B", [] {}, "C");
    frames(20);
    const Dialog::Shown& d = shownTop();
    EXPECT_DOUBLE_EQ(d.veil->alpha, 0.6);
    EXPECT_EQ(d.veil->parent(), &dialogs());
    // The board has to be the first child: children are drawn in order, and a later place would
    // darken the title and the text.
    auto board = std::dynamic_pointer_cast<platform::Image>(d.panel->children().front());
    ASSERT_TRUE(board);
    EXPECT_DOUBLE_EQ(board->alpha, 0.9);
    const platform::Rect dark = board->getBounds();
    // The board may reach past the sides of the stage but must leave no gap there, hence the
    // bounds instead of exact values.
    EXPECT_LE(dark.x, 0);
    EXPECT_GE(dark.x + dark.width, 648);
    EXPECT_DOUBLE_EQ(dark.y, 204) << "the lower half of the stage, from the panel's origin";
    EXPECT_DOUBLE_EQ(dark.height, 204);

    const struct {
        const char* name;
        double size;
        uint32_t color;
        platform::VAlign v;
    } texts[] = {{"title", 22, 0xFFC000, platform::VAlign::Center}, {"text", 14, 0xFFFFFF, platform::VAlign::Top}};
    for (const auto& t : texts) {
        auto f = std::dynamic_pointer_cast<platform::TextField>(d.panel->getChildByName(t.name));
        ASSERT_TRUE(f) << t.name;
        EXPECT_EQ(f->font, text::Common_name) << t.name;
        EXPECT_EQ(f->fontSize, t.size) << t.name;
        EXPECT_EQ(f->color, t.color) << t.name;
        EXPECT_TRUE(f->bold) << t.name;
        EXPECT_EQ(f->hAlign, platform::HAlign::Left) << t.name;
        EXPECT_EQ(f->vAlign, t.v) << t.name;
    }
    auto title = std::static_pointer_cast<platform::TextField>(d.panel->getChildByName("title"));
    EXPECT_EQ(title->boxWidth, 648);
    EXPECT_EQ(title->boxHeight, 40);
    for (const auto& b : {d.first_btn, d.second_btn, d.third_btn}) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->labelField().font, text::Common_name) << b->label();
        EXPECT_EQ(b->labelField().fontSize, 14) << b->label();
        EXPECT_EQ(b->labelField().color, 0xFFFFFFu) << b->label();
    }
    EXPECT_EQ(d.first_btn->x, 15);
    // The second button ends 15 before the right edge, and the third is centred by its own width,
    // so the left-to-right order is first, third, second.
    EXPECT_EQ(d.second_btn->x, 648 - 15 - d.second_btn->width());
    EXPECT_EQ(d.third_btn->x, (648 - d.third_btn->width()) / 2);
    dialogs().closedialog();
}

// The stats sheet and the minimap lift their layers over the dialogs when they open; a
// dialog shown later comes back on top, so their icons lie under its veil and take no tap.
TEST_F(DialogInGame, ADialogComesToTheTopOverLayersThatRoseAboveIt) {
    // A reference to the live list, so back() gives the topmost layer at the moment it is asked.
    const auto& root = app->game().children();
    // The icon's corner plus 24 in both directions, to hit inside the picture and not on its edge.
    tap(98 + 24, 350 + 24);  // the stats icon
    ASSERT_EQ(top(), "Stats");
    tap(20, 200);            // its background closes it
    tap(25 + 24, 350 + 24);  // the map icon
    ASSERT_EQ(top(), "Minimap");
    tap(20, 200);
    ASSERT_EQ(top(), "Game");
    // This is the precondition of the test. If the dialogs were still on top here, the check after
    // the next dialog would prove nothing.
    ASSERT_NE(root.back().get(), &dialogs()) << "the minimap's layer rose above the dialogs";

    dialogs().dialog(-1, "T", "X");
    frames(20);
    EXPECT_EQ(root.back().get(), &dialogs());
    // The same two points that opened the screens above now lie under the veil, so a tap that got
    // through would change the top screen.
    tap(98 + 24, 350 + 24);
    tap(25 + 24, 350 + 24);
    EXPECT_EQ(top(), "Dialog") << "the icons under the veil open nothing";
    EXPECT_FALSE(StatsScreen::getInstance().opened);
    dialogs().closedialog();
}

// The last boss's death shows the end of the game and can bring a level-up with it: the
// level-up screen lifts the skill layer over the dialogs. Once the choice is made the
// dialog is back on top, and a tap on the skill bar under its veil fires nothing.
TEST_F(DialogInGame, ALayerThatRoseOverADialogGoesBackUnderItsVeil) {
    const auto& root = app->game().children();
    skillholder& skills = skillholder::getInstance();
    dialogs().gameOver();
    frames(20);
    skills.learn_skills(Player::class_cleric);  // the fixture plays a Cleric
    ASSERT_EQ(top(), "LevelUp");
    tap(skillholder::offerX(0) + 24, skillholder::offerY(0) + 24);
    tap(skillholder::offerX(0) + 24, skillholder::offerY(0) + 24);
    ASSERT_EQ(skillholder::getInstance().LEARNED_SKILLS.size(), 1u);
    EXPECT_EQ(top(), "Dialog");
    EXPECT_EQ(root.back().get(), &dialogs()) << "the dialogs are over the skill bar again";

    const auto& button = *skills.barButtons().at(0).button;
    const std::vector<std::string> logBefore = Log::getInstance().lines();
    tap(button.x + 24, button.y + 24);
    EXPECT_FALSE(skillholder::getInstance().LEARNED_SKILLS[0]->activated) << "the bar lies under the veil";
    EXPECT_TRUE(skillholder::getInstance().LEARNED_SKILLS[0]->enabled) << "not fired, so not cooling";
    EXPECT_EQ(Log::getInstance().lines(), logBefore);
    EXPECT_EQ(shownTop().title, "THIS IS THE END");
    if (const char* kept = std::getenv("MORVATH_SHOTS"); kept && *kept) {  // to look at
        EXPECT_TRUE(platform::renderToPng(host->stage(), 1296, 816, std::string(kept) + "/end_after_levelup.png"));
    }
}

TEST_F(DialogInGame, ThePanelSlidesUpFromBelowTheStage) {
    dialogs().dialog(-1, "T", "X");
    platform::Sprite& panel = *shownTop().panel;
    EXPECT_EQ(panel.y, 408);
    double y = 408;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        // The way left to 204 is divided by 2.5 each frame: 408, then 326.4, then 277.44. The test
        // repeats the same steps, so a change to the easing has to be made here too.
        y += (204 - y) / 2.5;
        EXPECT_DOUBLE_EQ(panel.y, y) << "frame " << i;
    }
    frames(30);
    // The easing by itself would still be some millionths away after 35 frames, so the exact value
    // needs a final snap to 204.
    EXPECT_EQ(panel.y, 204) << "it comes to rest exactly";
}

TEST_F(DialogInGame, TwoStackedDialogsEachCloseByTheirOwnButtons) {
    int greeting_closed = 0;
    dialogs().dialog(7, "Butcher", "FRESH MEAT...");
    // Opened over the greeting without closing it. The list of screens names the topmost first,
    // and the shown title is that of the newest dialog.
    dialogs().dead_with_save();
    EXPECT_EQ(screens(), (std::vector<std::string>{"Dialog", "Dialog", "Game"}));
    EXPECT_EQ(dialogs().shown_title, "GAME OVER");
    EXPECT_EQ(dialogs().count(), 2u);
    // Only the top one is in view; taps on the map reach neither the game nor the covered one.
    const Dialog::Shown& top = shownTop();
    EXPECT_TRUE(top.panel->visible);
    frames(20);
    // A point in the upper half, above the panel, so it hits the veil and no button.
    tap(324, 100);
    EXPECT_EQ(dialogs().count(), 2u);

    dialogs().closedialog();  // as the top one's own close would
    EXPECT_EQ(dialogs().shown_title, "Butcher");
    const Dialog::Shown& beneath = shownTop();
    EXPECT_TRUE(beneath.panel->visible && beneath.veil->visible) << "the covered dialog is back in view";
    // This replaces the button's own closing action, so the new handler has to call closedialog()
    // itself or the dialog would stay open.
    beneath.first_btn->onTriggered = [&greeting_closed, this] {
        ++greeting_closed;
        dialogs().closedialog();
    };
    dialogCentre();
    EXPECT_EQ(greeting_closed, 1);
    EXPECT_EQ(dialogs().count(), 0u);
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"});
    // Nothing of either is left on the layer.
    EXPECT_EQ(dialogs().numChildren(), 0u);
}

TEST_F(DialogInGame, TheFixedDialogsShowTheirTextsAndButtons) {
    // Each row holds a pointer to the member function that opens its dialog. The buttons are
    // listed as first, second, third, which on the panel is left, right, middle. Both deaths show
    // the same texts and the same button, so only their callers differ in what a player sees.
    const struct {
        void (Dialog::*open)();
        const char* title;
        std::string text;
        std::vector<std::string> buttons;
    } rows[] = {
        {&Dialog::pause, "PAUSE", ". . .", {"SETTINGS", "CLOSE", "MAIN MENU"}},
        {&Dialog::dead, "GAME OVER", "Try again, maybe you'll be lucky next time.", {"MAIN MENU"}},
        {&Dialog::dead_with_save, "GAME OVER", "Try again, maybe you'll be lucky next time.", {"MAIN MENU"}},
        {&Dialog::gameOver, "THIS IS THE END",
         "Chief demon has been defeated! Check your achievements and try to end the game with another player class!",
         {"MAIN MENU"}},
    };
    for (const auto& r : rows) {
        (dialogs().*r.open)();
        const Dialog::Shown& d = shownTop();
        EXPECT_EQ(d.title, r.title);
        EXPECT_EQ(d.text, r.text) << r.title;
        EXPECT_EQ(d.image_frame, -1);
        EXPECT_EQ(labels(d), r.buttons) << r.title;
        EXPECT_EQ(d.first_btn->x, 15) << r.title;
        // Empties the stack, so the next row's dialog is not laid over this one.
        dialogs().clear();
    }
    dialogs().pause();
    // Measured from the right edge: 648 - 15 - 200 = 433 for a button 200 wide.
    EXPECT_EQ(shownTop().second_btn->x, 648 - 15 - 200) << "CLOSE at the right";
    EXPECT_EQ(shownTop().third_btn->x, 224) << "MAIN MENU in the middle";
    // Its right button closes it.
    frames(20);
    dialogRight();
    EXPECT_EQ(dialogs().count(), 0u);
}

TEST_F(DialogInGame, TheShopDoorsShowTheirKeepers) {
    const struct {
        void (Dialog::*open)(int32_t);
        int32_t portrait;
        const char* title;
        const char* text;
    } rows[] = {
        {&Dialog::openShopG, 42, "Gildrim", "In my shop you will find everything you need for a brave warrior."},
        {&Dialog::openShopH, 43, "Helen", "I see that you are interested in my goods. Do not want to take a closer look?"},
    };
    for (const auto& r : rows) {
        (dialogs().*r.open)(3);
        const Dialog::Shown& d = shownTop();
        EXPECT_EQ(d.image_frame, r.portrait);
        EXPECT_EQ(d.title, r.title);
        EXPECT_EQ(d.text, r.text);
        // "Take a look" is the first button and so the left one, "No, thanks" the second and the
        // right one. The presses in this test and the next rely on that order.
        EXPECT_EQ(labels(d), (std::vector<std::string>{"Take a look", "No, thanks"}));
        frames(20);
        dialogRight();
        EXPECT_EQ(dialogs().count(), 0u) << "No, thanks closes the door";
    }
}

TEST_F(DialogInGame, DecliningAShopDoorStillReplacesTheStock) {
    Shop& shop = Shop::getInstance();
    shop.ShopList.clear();
    dialogs().openShopG(0);
    ASSERT_FALSE(shop.ShopList.empty()) << "the stock is made before the door is shown";
    const std::vector<ItemPtr> first = shop.ShopList;
    frames(20);
    dialogRight();  // No, thanks
    EXPECT_FALSE(Shop::getInstance().opened);
    dialogs().openShopG(0);
    ASSERT_FALSE(shop.ShopList.empty());
    EXPECT_NE(shop.ShopList[0], first[0]) << "a new stock at the second visit";
    // Take a look: the door closes and the shop opens.
    frames(20);
    dialogLeft();
    EXPECT_EQ(dialogs().count(), 0u);
    EXPECT_TRUE(Shop::getInstance().opened);
    EXPECT_EQ(top(), "Shop");
}

TEST_F(DialogInGame, PauseMainMenuKeepsTheGameContinuableAndLeavesNothingBehind) {
    // A game is continuable once it has a save of its own (its first change of level).
    level_maker::getInstance()->SAVE();
    dialogs().pause();
    frames(20);
    tap(324, 376);  // MAIN MENU
    EXPECT_EQ(canload(), platform::Value(true));
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    EXPECT_FALSE(level_maker::getInstance());
    EXPECT_FALSE(game_assembly::gameRunning());
    EXPECT_TRUE(Inventory::getInstance().LootList.empty());
    EXPECT_FALSE(Log::getInstance().lines().empty()) << "the log keeps its lines";
    // The log, the shop and the dialog layer stay under the backdrop, empty but for the
    // log's lines, for the next game to add again.
    const auto& root = app->game().children();
    std::vector<std::string> names;
    for (const auto& layer : root) names.push_back(layer->name);
    ASSERT_EQ(names, (std::vector<std::string>{"Log", "Shop", "Dialog", "", "MainMenu"}));
    EXPECT_EQ(root[1], Shop::getInstancePtr());
    EXPECT_EQ(root[1]->numChildren(), 0u);
    EXPECT_FALSE(Shop::getInstance().opened);
    EXPECT_EQ(root[2].get(), &dialogs());
    EXPECT_EQ(dialogs().count(), 0u);
    EXPECT_EQ(root[2]->numChildren(), 0u);
    EXPECT_EQ(root[3], SparksSystem::getInstancePtr());
    EXPECT_TRUE(SparksSystem::getInstance().backdrop()) << "the backdrop is back";
}

TEST_F(DialogInGame, TheDeathsMarkTheGameAsTheDifficultyWants) {
    const struct {
        uint32_t difficulty;
        bool canload;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        GameSession::current().difficulty = c.difficulty;
        level_maker::getInstance()->SAVE();  // a game with a save of its own
        save_game::setCanLoad(!c.canload);  // and the flag the death is to change
        Player& hero = *level_maker::getInstance()->player;
        hero.GoDamage(100000, false);
        ASSERT_FALSE(hero.alive);
        ASSERT_TRUE(dialogs().shown);
        EXPECT_EQ(dialogs().shown_title, "GAME OVER");
        frames(20);
        dialogLeft();  // MAIN MENU
        EXPECT_EQ(canload(), platform::Value(c.canload)) << "difficulty " << c.difficulty;
        EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
        // And a new game for the next case.
        menuEntry(0);
        frames(10);
        play();
        frames(16);
        dialogCentre();
    }
}

TEST_F(DialogInGame, SettingsFromThePauseMenuStandOverItAndGiveItBack) {
    dialogs().pause();
    frames(20);
    dialogLeft();  // SETTINGS
    // The settings do not replace the pause dialog: it stays in the stack and is on top again
    // after Back.
    EXPECT_EQ(screens(), (std::vector<std::string>{"Settings", "Dialog", "Game"}));
    Settings* s = dialogs().settings();
    ASSERT_TRUE(s);
    // The settings hang on the dialogs' layer and not on the root, so they are drawn above the
    // pause panel.
    EXPECT_EQ(s->parent(), &dialogs());
    EXPECT_DOUBLE_EQ(s->background->alpha, 0.9);
    tap(324, 372);  // Back
    // The dialogs let go of the settings on Back, so s must not be used after the tap.
    EXPECT_FALSE(dialogs().settings());
    EXPECT_EQ(screens(), (std::vector<std::string>{"Dialog", "Game"}));
    EXPECT_EQ(dialogs().shown_title, "PAUSE");
}
