// The title screens played with taps on the real program: language, main menu, hero
// creation, Play, Back and Exit, and the back key on each of them.
#include <gtest/gtest.h>

#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "platform/display/Button.h"
#include "ui/Inventory.h"
#include "system/skillholder.h"
#include "ui/Log.h"
#include "ui/Minimap.h"
#include "ui/Shop.h"
#include "ui/StatsScreen.h"
#include "ui/menu/AchMenu.h"
#include "ui/menu/CreateHero.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/SetLang.h"
#include "ui/menu/Settings.h"
#include "ui/menu/title_fixture.h"
#include "ui/text.h"
#include "session/game_session.h"

namespace {

// Plays the title screens from the language choice to the first step in the village, checking
// after each tap which screens are stacked and how their widgets, sounds and records look. The
// helpers find a screen by name, describe the topmost one, and pick the last music track out of
// the sound log. Stack lists run from the top down, so an overlay comes before the screen it
// covers. Dimmed controls ignore taps, so tests reach the actions behind them by calling the
// screen's methods directly.
template <typename T>
T* shownScreen(const std::string& name) {
    for (const auto& e : ScreenStack::topFirst())
        if (e.name == name) return static_cast<T*>(const_cast<void*>(e.owner));
    // Null means the named screen is not on the stack, so callers assert the result first. T has
    // to be the class registered under that name, since the cast cannot check it.
    return nullptr;
}

platform::ValueRecord describeTop() {
    return *(*ScreenStack::describeTopFirst().asList())[0].asRecord();
}

// Walks the sound log backwards past effects and stops to the latest Music call. If there is none,
// the name is empty and volume keeps the caller's value; callers start with -1 so that a silent
// track, with volume 0, can be told from no track.
std::string musicVolumeOfLastTrack(const platform::HeadlessSound& sound, double& volume) {
    for (auto c = sound.calls().rbegin(); c != sound.calls().rend(); ++c) {
        if (c->kind != platform::SoundCall::Kind::Music) continue;
        volume = c->volume;
        return c->name;
    }
    return "";
}

}  // namespace

TEST_F(TitleFlow, TheLanguageScreenComesFirstWithTheFlagsSideBySide) {
    EXPECT_EQ(screens(), std::vector<std::string>{"SetLang"});
    SetLang* s = shownScreen<SetLang>("SetLang");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->caption->text, "SELECT LANGUAGE");
    EXPECT_EQ(s->caption->y, 10);
    EXPECT_EQ(s->caption->fontSize, 22);
    // Half-size flags (100 x 60) meeting at the stage's middle line.
    EXPECT_EQ(s->english->x, 224);
    EXPECT_EQ(s->russian->x, 324);
    EXPECT_EQ(s->english->y, 174);
    EXPECT_EQ(s->english->width(), 100);
}

TEST_F(TitleFlow, EachFlagSetsItsLanguageAndOpensTheMenu) {
    const struct {
        bool russian;
        int32_t language;
        // Null for Russian makes the check below take the expected label from the language table
        // instead of a literal.
        const char* new_game;
    } cases[] = {{false, lang::_LANG_ENGLISH, "New Game"}, {true, lang::_LANG_RUSSIAN, nullptr}};
    for (const auto& c : cases) {
        // The fixture sets up one program per test, so it is taken down and set up again by hand
        // to give each language a fresh start at the language screen. The framework's own TearDown
        // then clears the last round.
        TearDown();
        SetUp();
        const size_t m = mark();
        c.russian ? chooseRussian() : chooseEnglish();
        EXPECT_EQ(lang::language(), c.language);
        EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
        EXPECT_EQ(effectsSince(m).front(), "snd_btn");
        MainMenu* menu = shownScreen<MainMenu>("MainMenu");
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->buttons[0]->label(), c.new_game ? c.new_game : lang::russian().main_menu[0]);
        // The backdrop lies right under the menu; the language screen is gone.
        const auto& root = app->game().children();
        // Exactly two children proves that the language screen was removed and not just covered.
        // The assertion also guards the indexing below.
        ASSERT_EQ(root.size(), 2u);
        EXPECT_EQ(root[0], SparksSystem::getInstancePtr());
        EXPECT_EQ(root[1]->name, "MainMenu");
    }
}

TEST_F(TitleFlow, MainMenuLaysOutFiveButtonsAndDimsContinueAndAchievements) {
    chooseEnglish();
    MainMenu* menu = shownScreen<MainMenu>("MainMenu");
    ASSERT_TRUE(menu);
    const struct {
        const char* label;
        bool enabled;
    } rows[] = {{"New Game", true}, {"Continue", false}, {"Achivements", false}, {"Settings", true}, {"Exit", true}};
    ASSERT_EQ(menu->buttons.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        platform::Button& b = *menu->buttons[i];
        EXPECT_EQ(b.label(), rows[i].label);
        EXPECT_EQ(b.enabled(), rows[i].enabled) << rows[i].label;
        EXPECT_DOUBLE_EQ(b.drawAlpha(), rows[i].enabled ? 1 : 0.3) << rows[i].label;
        // The rows are 58 apart, so the tops are 100, 158, 216, 274 and 332; x is 224, which
        // centres a width of 200.
        EXPECT_EQ(b.y, 100 + 58.0 * i);
        EXPECT_EQ(b.x, (648 - 200) / 2);
        EXPECT_EQ(b.labelField().fontSize, 16);
    }
    EXPECT_DOUBLE_EQ(menu->logo->scaleX, 0.8);
    EXPECT_EQ(menu->logo->y, 10);
    // The logo is 380 wide before scaling, so it takes 304 at 0.8. Centring gives 172, and the
    // shift of 5 to the left makes it 167.
    EXPECT_DOUBLE_EQ(menu->logo->x, (648 - 380 * 0.8) / 2 - 5);
}

TEST_F(TitleFlow, ContinueAndAchievementsDoNotReactToTaps) {
    chooseEnglish();
    for (int entry : {1, 2}) {
        const size_t m = mark();
        menuEntry(entry);
        // The extra frames give a delayed reaction time to show up before the stack and the sounds
        // are checked.
        frames(5);
        EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"}) << entry;
        EXPECT_TRUE(effectsSince(m).empty()) << "no click for entry " << entry;
    }
}

TEST_F(TitleFlow, ExitQuitsAndSettingsOpensOverTheMenu) {
    chooseEnglish();
    menuEntry(3);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Settings", "MainMenu"}));
    MainMenu* menu = shownScreen<MainMenu>("MainMenu");
    ASSERT_TRUE(menu && menu->settings);
    EXPECT_EQ(menu->settings->parent(), menu) << "the settings screen is the menu's child";
    tap(324, 372);  // Back
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    // Checked before Exit is tapped, so that the request seen afterwards can only come from that
    // button and not from Back.
    EXPECT_FALSE(host->quitRequested());
    menuEntry(4);
    EXPECT_TRUE(host->quitRequested());
}

// Stores music as off and leaves the sound key out, so the test sees both a stored switch and the
// default for an absent one.
class SilentTitleFlow : public TitleFlow {
    void prepareRecords() override {
        (*platform::recordStore().get("morvath_settings"))["music"] = false;
        platform::recordStore().flush("morvath_settings");
    }
};

TEST_F(SilentTitleFlow, MusicStoredOffKeepsTheMenuSilent) {
    chooseEnglish();
    double volume = -1;
    EXPECT_EQ(musicVolumeOfLastTrack(*sound, volume), "snd_music_town");
    // Music that is off still gives a Music call for the menu track, only with volume 0, so
    // looking for the absence of a call would be wrong here.
    EXPECT_EQ(volume, 0) << "the track starts, silently";
    EXPECT_FALSE(SoundManager::getInstance().allowMUSIC);
    EXPECT_TRUE(SoundManager::getInstance().allowSFX) << "sound absent leaves effects on";
}

TEST_F(TitleFlow, WithoutStoredSettingsTheMenuMusicPlays) {
    chooseEnglish();
    double volume = -1;
    EXPECT_EQ(musicVolumeOfLastTrack(*sound, volume), "snd_music_town");
    EXPECT_DOUBLE_EQ(volume, SoundManager::music_volume);
    EXPECT_EQ(SoundManager::getInstance().music_playing, SoundManager::music_menu_);
}

TEST_F(TitleFlow, HeroCreationStartsWithTheClericOnHardAndOnlyTheClericReacts) {
    chooseEnglish();
    menuEntry(0);
    ASSERT_EQ(screens(), std::vector<std::string>{"CreateHero"});
    CreateHero* c = shownScreen<CreateHero>("CreateHero");
    ASSERT_TRUE(c);
    const platform::ValueRecord d = describeTop();
    EXPECT_EQ(platform::field(d, "selected_class").asUnsigned(9), Player::class_cleric);
    EXPECT_EQ(platform::field(d, "selected_difficulty").asUnsigned(9), 1u);
    EXPECT_EQ(c->description->text, lang::newgame_menu_cleric);
    EXPECT_EQ(c->descriptionShadow->text, lang::newgame_menu_cleric);
    EXPECT_EQ(c->description->y, 260);
    EXPECT_EQ(c->descriptionShadow->y, 261);
    const double xs[] = {100, 276, 450};
    for (uint32_t cls = 0; cls < 3; ++cls) {
        // The portraits are indexed by class number, so the array order and the class constants
        // have to stay in step.
        EXPECT_EQ(c->portraits[cls]->x, xs[cls]);
        EXPECT_EQ(c->portraits[cls]->enabled(), cls == Player::class_cleric);
    }
    EXPECT_FALSE(c->difficulty->enabled());
    EXPECT_DOUBLE_EQ(c->difficulty->drawAlpha(), 0.3);
    EXPECT_EQ(c->backButton->x, 10);
    EXPECT_EQ(c->backButton->y, 354);
    EXPECT_EQ(c->playButton->x, 438);

    // Taps on the dimmed portraits and the toggle change nothing.
    const size_t m = mark();
    // The first two points lie on the portraits that start at x 100 and 276. The third is the
    // middle of the toggle, which is 64 wide and high: 292 + 32 = 324 and 334 + 32 = 366.
    tap(150, 170);
    tap(330, 170);
    tap(324, 366);
    EXPECT_EQ(c->selected_class, Player::class_cleric);
    EXPECT_EQ(c->selected_difficulty, 1u);
    EXPECT_TRUE(effectsSince(m).empty());
}

// The captions, the description and its shadow, and the button labels, each in its own
// size, colour and box; the screen lies on the backdrop behind a 0.6 veil.
TEST_F(TitleFlow, HeroCreationTextsHaveTheirLook) {
    chooseEnglish();
    menuEntry(0);
    CreateHero* c = shownScreen<CreateHero>("CreateHero");
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->background->alpha, 0.6);
    const struct {
        const char* what;
        const platform::TextField* field;
        std::string text;
        double x, y, w, h, size;
        uint32_t color;
        bool bold;
        double alpha;
    } rows[] = {
        {"caption", c->caption.get(), "New Game", 0, 10, 648, 50, 22, 0xFFC000, false, 1},
        {"class caption", c->classCaption.get(), "Select you hero class", 0, 50, 648, 50, 18, 0xFFFFFF, false, 1},
        {"shadow", c->descriptionShadow.get(), lang::newgame_menu_cleric, 50, 261, 548, 80, 14, 0x111111, true, 0.8},
        {"description", c->description.get(), lang::newgame_menu_cleric, 50, 260, 548, 80, 14, 0xFFFFFF, true, 1},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(r.field) << r.what;
        EXPECT_EQ(r.field->text, r.text) << r.what;
        EXPECT_EQ(r.field->font, text::Common_name) << r.what;
        EXPECT_EQ(r.field->x, r.x) << r.what;
        EXPECT_EQ(r.field->y, r.y) << r.what;
        EXPECT_EQ(r.field->boxWidth, r.w) << r.what;
        EXPECT_EQ(r.field->boxHeight, r.h) << r.what;
        EXPECT_EQ(r.field->fontSize, r.size) << r.what;
        EXPECT_EQ(r.field->color, r.color) << r.what;
        EXPECT_EQ(r.field->bold, r.bold) << r.what;
        EXPECT_DOUBLE_EQ(r.field->alpha, r.alpha) << r.what;
    }
    for (const auto& b : {c->backButton, c->playButton}) {
        EXPECT_EQ(b->labelField().font, text::Common_name) << b->label();
        EXPECT_EQ(b->labelField().fontSize, 16) << b->label();
        EXPECT_EQ(b->labelField().color, 0xFFFFFFu) << b->label();
    }
    EXPECT_EQ(c->backButton->label(), "Back");
    EXPECT_EQ(c->playButton->label(), "Play");
    for (const auto& p : c->portraits) EXPECT_EQ(p->y, 100);
    EXPECT_EQ(c->selection->y, 100);
}

TEST_F(TitleFlow, TheSelectionFrameGlidesInFromTheLeftAndFadesInOnAChoice) {
    chooseEnglish();
    // The zero asks for no frames after the tap. A single frame would already carry the selection
    // from 0 to 225 and hide its starting point.
    tap(324, 122, 0);  // New Game, no frame yet
    CreateHero* c = shownScreen<CreateHero>("CreateHero");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->selection->x, 0);
    // Half the remaining way every frame.
    for (double expected : {225.0, 337.5, 393.75, 421.875}) {
        frames(1);
        EXPECT_DOUBLE_EQ(c->selection->x, expected);
    }
    // Halving never lands by a rule of its own, so the end is checked with a tolerance: after 44
    // frames the gap of 450 has been halved 44 times and is far below 1e-6.
    frames(40);
    EXPECT_NEAR(c->selection->x, 450, 1e-6);

    // A choice (here the Huntress's action, which a later switch may offer) fades the frame
    // in over seven frames while it glides to the new portrait.
    c->chooseClass(Player::class_huntress);
    EXPECT_EQ(c->selected_class, Player::class_huntress);
    EXPECT_EQ(c->description->text, lang::newgame_menu_huntress);
    EXPECT_DOUBLE_EQ(c->selection->alpha, 0.01);
    // Six frames must not be enough and the seventh must end at exactly 1, which fixes the length
    // of the fade from both sides.
    frames(6);
    EXPECT_LT(c->selection->alpha, 1);
    frames(1);
    EXPECT_DOUBLE_EQ(c->selection->alpha, 1);
    frames(40);
    EXPECT_NEAR(c->selection->x, 276, 1e-6);
    c->chooseClass(Player::class_rogue);
    EXPECT_EQ(c->description->text, lang::newgame_menu_berserker);
    EXPECT_EQ(c->descriptionShadow->text, lang::newgame_menu_berserker);
}

TEST_F(TitleFlow, TheDifficultyToggleSwapsItselfAndItsDescription) {
    chooseEnglish();
    menuEntry(0);
    CreateHero* c = shownScreen<CreateHero>("CreateHero");
    ASSERT_TRUE(c);
    // Keeps hold of the old toggle, so that after the swap it can be compared with the new one and
    // asked whether it still has a parent.
    const auto first = c->difficulty;
    c->toggleDifficulty();
    EXPECT_EQ(c->selected_difficulty, 0u);
    // The text index runs against the difficulty number: difficulty 0 uses entry 3 and difficulty
    // 1 uses entry 2.
    EXPECT_EQ(c->description->text, lang::newgame_menu[3]);
    EXPECT_NE(c->difficulty, first) << "a new toggle replaces the old one";
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(c->difficulty->x, (648 - 64) / 2);
    EXPECT_EQ(c->difficulty->y, 408 - 10 - 64);
    c->toggleDifficulty();
    EXPECT_EQ(c->selected_difficulty, 1u);
    EXPECT_EQ(c->description->text, lang::newgame_menu[2]);
}

TEST_F(TitleFlow, PlayUntouchedStartsAClericOnHardWithTheKitAndTheOpeningStory) {
    chooseEnglish();
    menuEntry(0);
    frames(10);
    play();
    // Lets the game start and the story dialog come up before the stack is read; the dialog must
    // then lie over the game.
    frames(16);
    ASSERT_EQ(screens(), (std::vector<std::string>{"Dialog", "Game"}));
    const platform::ValueRecord story = describeTop();
    EXPECT_EQ(platform::field(story, "title").asText(), "Awakening");
    EXPECT_EQ(platform::field(story, "text").asText(), lang::walk_messages[1]);
    EXPECT_EQ(platform::field(story, "portrait").asSigned(9), -1);
    level_maker* level = level_maker::getInstance();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->level_counter, 0) << "in the village";
    EXPECT_EQ(GameSession::current().hero_class, Player::class_cleric);
    EXPECT_EQ(GameSession::current().difficulty, 1u);
    const Inventory& inv = Inventory::getInstance();
    // Both slots are asserted before their names are read, because an empty slot would be
    // dereferenced below. The size check on the loot list guards its indexing in the same way.
    ASSERT_TRUE(inv.EquipedList[Inventory::slot_weapon] && inv.EquipedList[Inventory::slot_armor]);
    EXPECT_EQ(inv.EquipedList[Inventory::slot_weapon]->item_name, "Wand");
    EXPECT_EQ(inv.EquipedList[Inventory::slot_armor]->item_name, "Cloak");
    ASSERT_EQ(inv.LootList.size(), 2u);
    EXPECT_EQ(inv.LootList[0]->item_name, "Town Portal Scroll");
    EXPECT_EQ(inv.LootList[1]->item_name, "Chicken");
    EXPECT_EQ(platform::field(*platform::recordStore().get("morvath_save_2"), "canload"), platform::Value(false));
    // The line before reads the live record; this one looks at storage, where the record must
    // exist as well.
    EXPECT_TRUE(records->storedText("morvath_save_2")) << "canload is flushed";

    // The backdrop is emptied and the layers stand bottom to top in the game's order.
    EXPECT_FALSE(SparksSystem::getInstance().backdrop());
    // (The log lies over the level display, where lit cells cannot hide its lines.)
    const std::vector<const platform::DisplayObject*> layers{level,
                                                             &Log::getInstance(),
                                                             &Minimap::getInstance(),
                                                             &skillholder::getInstance(),
                                                             &Inventory::getInstance(),
                                                             &Shop::getInstance(),
                                                             &StatsScreen::getInstance(),
                                                             Dialog::current()};
    std::vector<const platform::DisplayObject*> stacked;
    for (const auto& child : app->game().children())
        if (child != SparksSystem::getInstancePtr()) stacked.push_back(child.get());
    EXPECT_EQ(stacked, layers);

    // The story's veil takes every tap: none plays a turn until it is closed.
    const uint32_t hx = level->player->X, hy = level->player->Y;
    // The stage's middle is 324, 204 and a cell is 48 at scale 1, so 372, 156 is the cell one to
    // the right and one up from the hero. The same tap is made twice: under the story it must do
    // nothing, and afterwards it must move X by 1 and Y by -1.
    tap(372, 156, 16);
    EXPECT_EQ(level->player->X, hx);
    dialogCentre();
    EXPECT_EQ(screens(), std::vector<std::string>{"Game"});
    tap(372, 156, 16);
    EXPECT_EQ(level->player->X, hx + 1) << "after the story a tap is a step";
    EXPECT_EQ(level->player->Y, hy - 1);
}

TEST_F(TitleFlow, BackFromHeroCreationAndNewGameAgainShowsAFreshScreen) {
    chooseEnglish();
    menuEntry(0);
    CreateHero* first = shownScreen<CreateHero>("CreateHero");
    ASSERT_TRUE(first);
    // Class and difficulty are both moved off their defaults, so the checks after reopening would
    // notice a choice carried over from the first screen.
    first->chooseClass(Player::class_rogue);
    first->toggleDifficulty();
    backFromCreation();
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    tap(324, 122, 0);
    CreateHero* again = shownScreen<CreateHero>("CreateHero");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->selected_class, Player::class_cleric);
    EXPECT_EQ(again->selected_difficulty, 1u);
    EXPECT_EQ(again->description->text, lang::newgame_menu_cleric);
    EXPECT_EQ(again->selection->x, 0) << "the frame glides in again";
}

// The back key is swallowed everywhere: nothing on screen changes and the program goes on.
TEST_F(TitleFlow, TheBackKeyDoesNothingOnAnyScreen) {
    // The stack is copied before the key goes down, and the log capture lives only for this one
    // press, so a message from an earlier screen cannot satisfy the check. Two frames pass before
    // comparing, in case a reaction comes late.
    const auto pressBack = [this](const char* where) {
        const std::vector<std::string> before = screens();
        platform::DebugLogCapture log;
        const bool hostGoesOn = host->keyDown(platform::keys::back);
        frames(2);
        EXPECT_TRUE(log.contains("Back key is pressed.")) << where;
        EXPECT_FALSE(hostGoesOn) << where;
        EXPECT_EQ(screens(), before) << where;
        EXPECT_FALSE(host->quitRequested()) << where;
    };
    pressBack("language");
    chooseEnglish();
    pressBack("menu");
    menuEntry(3);
    pressBack("settings");
    // Settings has to be closed first, or the next tap would land on it and not on the menu's New
    // Game button.
    tap(324, 372);
    menuEntry(0);
    pressBack("hero creation");
    play();
    frames(16);
    pressBack("opening story");
    dialogCentre();
    pressBack("game");
    Dialog::getInstance().pause();
    frames(16);
    pressBack("pause");
    // Opens the settings from the pause dialog, which stays beneath them; this gives the deepest
    // stack in the test, and the last check confirms all three screens are still there.
    dialogLeft();
    pressBack("settings over the pause dialog");
    EXPECT_EQ(screens(), (std::vector<std::string>{"Settings", "Dialog", "Game"}));
}

// The dimmed Achievements button keeps its action for the day it is offered.
TEST_F(TitleFlow, TheAchievementsActionOpensTheScreenWhoseBackBringsANewMenu) {
    chooseEnglish();
    MainMenu* menu = shownScreen<MainMenu>("MainMenu");
    ASSERT_TRUE(menu);
    // Called directly because the button is disabled and a tap would not reach the action. The
    // menu is replaced by this call, so the pointer is not used again.
    menu->openAchievements();
    EXPECT_EQ(screens(), std::vector<std::string>{"Achievements"});
    AchMenu* ach = AchMenu::current();
    ASSERT_TRUE(ach);
    ach->back();
    frames(2);
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    // A count of two shows that the achievements screen has gone and that the old menu was not
    // left lying under the new one.
    EXPECT_EQ(app->game().children().size(), 2u) << "the backdrop and the new menu";
}
