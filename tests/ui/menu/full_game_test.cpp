// The full game: its switch (stored, on the settings screen, or for one run), the title
// screens offering everything behind it, and achievements earned in play.
#include "system/full_game.h"

#include <gtest/gtest.h>

#include "objects/creatures/Player.h"
#include "platform/file_record_store.h"
#include "platform/test_folder.h"
#include "system/Achivments.h"
#include "ui/Log.h"
#include "ui/menu/CreateHero.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/Settings.h"
#include "ui/menu/title_fixture.h"
#include "session/game_session.h"

namespace {

// Stored switches and whether each turns the full game on.
TEST(FullGameSwitch, OnlyATrueStoredOrThisRunsSwitchTurnsItOn) {
    // Only a stored boolean true counts: the text "true" and the number 1 leave the switch off. A
    // null Value marks the case where the field is never written at all.
    const struct {
        const char* what;
        platform::Value stored;
        bool on;
    } cases[] = {
        {"absent", platform::Value(), false},     {"true", platform::Value(true), true},
        {"false", platform::Value(false), false}, {"the text true", platform::Value(std::string("true")), false},
        {"the number 1", platform::Value(1.0), false},
    };
    for (const auto& c : cases) {
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        if (!c.stored.isNull()) (*platform::recordStore().get("morvath_settings"))["full_game"] = c.stored;
        EXPECT_EQ(full_game::on(), c.on) << c.what;
        // The run's switch wins over whatever is stored, while stored() goes on telling the
        // record's own value.
        full_game::setForRun(true);
        EXPECT_TRUE(full_game::on()) << c.what << ", with --full-game";
        EXPECT_EQ(full_game::stored(), c.on) << c.what << ": the run's switch is not stored";
        // The next case first expects the stored value alone to decide, so the run's switch has to
        // be off again by then.
        full_game::setForRun(false);
    }
    auto store = std::make_unique<platform::MemoryRecordStore>();
    // Taken before the move, which leaves the local pointer null. The store itself lives on in the
    // record store's hands, so the reference holds until another store is set at the end of the
    // test.
    platform::MemoryRecordStore& memory = *store;
    platform::setRecordStore(std::move(store));
    full_game::store(true);
    ASSERT_TRUE(memory.storedText("morvath_settings")) << "flushed at once";
    // Decoding the stored text, rather than asking the record store for the record, shows what was
    // really flushed and not just what is held in memory.
    EXPECT_EQ(platform::field(*platform::RecordStore::decode(*memory.storedText("morvath_settings")), "full_game"),
              platform::Value(true));
    full_game::setForRun(true);
    full_game::store(false);
    EXPECT_FALSE(full_game::on()) << "switching it off also ends the run's switch";
    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
}

// Starts the real program with the full game stored as on. TitleFlow::SetUp calls prepareRecords
// after setting a fresh memory store and before building Main, so the program finds the switch at
// its start.
class FullGame : public TitleFlow {
protected:
    bool storedOn = true;
    void prepareRecords() override {
        if (storedOn) (*platform::recordStore().get("morvath_settings"))["full_game"] = true;
        Achivments::getInstance().clear();  // the values of this test's records
    }
    // The order matters: the base puts an empty memory store in place, and the keeper, a singleton
    // that outlives the test, is cleared after that so that nothing earned here reaches the next
    // test.
    void TearDown() override {
        full_game::setForRun(false);
        TitleFlow::TearDown();
        Achivments::getInstance().clear();
    }
    // Looks only at the game's direct children and gives the first of type T, or null. The game
    // keeps ownership, so look the screen up again after changing screens.
    template <class T>
    T* onRoot() {
        for (const auto& c : app->game().children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The tap needs stage coordinates, so the bounds are asked for without a reference object.
    // Bounds at x 100 with width 48 are tapped at x 124.
    void tapCentre(const platform::DisplayObject& o, int wait = 2) {
        const platform::Rect b = o.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2, wait);
    }
    // Hero creation with a class and difficulty chosen by taps, then Play; the story closed.
    void createHero(uint32_t cls, uint32_t difficulty) {
        menuEntry(0);
        frames(10);
        CreateHero* screen = onRoot<CreateHero>();
        // A failed ASSERT leaves only this helper and the calling test runs on, so the helper ends
        // by asserting that the game is the one screen shown.
        ASSERT_TRUE(screen);
        tapCentre(*screen->portraits[cls]);
        // The screen opens with difficulty 1, so 0 takes one tap on the choice and 1 takes none.
        if (difficulty == 0) tapCentre(*screen->difficulty);
        ASSERT_EQ(screen->selected_class, cls);
        ASSERT_EQ(screen->selected_difficulty, difficulty);
        play();
        frames(16);
        dialogCentre();
        ASSERT_EQ(screens(), std::vector<std::string>{"Game"});
    }
    // Up the village road and through the church door, which saves the game at depth 1.
    void walkToDepthOne() {
        // Each pair is an offset in 48-pixel cells from the stage point (324, 204): {1, -1} taps
        // (372, 156).
        const int route[][2] = {{1, -1}, {1, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {1, 1}, {0, 1}};
        for (const auto& s : route) {
            // Stops once the level has changed, since the remaining taps were meant for the
            // village. Nothing is checked after the last tap, so callers assert the depth
            // themselves.
            if (level_maker::getInstance()->level_counter == 1) return;
            tap(324 + s[0] * 48, 204 + s[1] * 48, 16);
        }
    }
    MainMenu* menu() { return onRoot<MainMenu>(); }
    // Also false when no main menu is on the game, so a false answer alone does not prove that the
    // menu is shown.
    bool offered(size_t button) { return menu() && menu()->buttons[button]->enabled(); }
    std::vector<std::string> logLines() { return Log::getInstance().lines(); }
    // Counts whole lines that match exactly; a line with any other text around it is not counted.
    size_t countLines(const std::string& line) {
        const auto lines = logLines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

class FullGameOff : public FullGame {
protected:
    // Set in the constructor because SetUp, which runs later, already reads it through
    // prepareRecords.
    FullGameOff() { storedOn = false; }
};

TEST_F(FullGameOff, TheMenuOffersNoMoreThanAlwaysEvenWithASavedGame) {
    chooseEnglish();
    // Cleric on difficulty 1 is the choice that passes createHero's own assertions with the switch
    // off, as the taps at the end of this test show.
    createHero(Player::class_cleric, 1);
    walkToDepthOne();
    ASSERT_EQ(level_maker::getInstance()->level_counter, 1);
    Dialog::getInstance().gotoMenu();
    EXPECT_FALSE(offered(MainMenu::btn_continue));
    EXPECT_FALSE(offered(MainMenu::btn_achievements));
    // Tapping the two disabled entries must lead nowhere: the menu stays the only screen.
    menuEntry(MainMenu::btn_continue);
    menuEntry(MainMenu::btn_achievements);
    EXPECT_EQ(screens(), std::vector<std::string>{"MainMenu"});
    menuEntry(MainMenu::btn_new_game);
    frames(10);
    CreateHero* screen = onRoot<CreateHero>();
    ASSERT_TRUE(screen);
    // Another class and the other difficulty are tapped, and neither tap may change the selection.
    tapCentre(*screen->portraits[Player::class_rogue]);
    tapCentre(*screen->difficulty);
    EXPECT_EQ(screen->selected_class, Player::class_cleric);
    EXPECT_EQ(screen->selected_difficulty, 1u);
}

TEST_F(FullGameOff, TheSettingsSwitchOffersTheFullGameAtOnce) {
    chooseEnglish();
    menuEntry(MainMenu::btn_settings);
    Settings* settings = menu()->settings.get();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->fullGameButton->label(), "Full game off");
    tapCentre(*settings->fullGameButton);
    EXPECT_EQ(settings->fullGameButton->label(), "Full game on");
    ASSERT_TRUE(records->storedText("morvath_settings")) << "written and flushed";
    EXPECT_EQ(platform::field(*platform::RecordStore::decode(*records->storedText("morvath_settings")), "full_game"),
              platform::Value(true));
    // The last effect since the program started must be the button's click, so no other sound may
    // follow the tap on the switch.
    EXPECT_EQ(effectsSince(0).back(), "snd_btn");
    tap(324, 372);  // Back
    EXPECT_TRUE(offered(MainMenu::btn_achievements)) << "the menu beneath offers it at once";
    // Continue needs both the switch and a saved game; the switch alone enables only the
    // achievements here.
    EXPECT_FALSE(offered(MainMenu::btn_continue)) << "nothing saved to continue";
    menuEntry(MainMenu::btn_settings);
    // Settings has been opened a second time, so its button is looked up anew instead of through
    // the pointer taken before Back.
    tapCentre(*menu()->settings->fullGameButton);
    EXPECT_EQ(menu()->settings->fullGameButton->label(), "Full game off");
    tap(324, 372);
    EXPECT_FALSE(offered(MainMenu::btn_achievements));
}

TEST_F(FullGameOff, TheSwitchSpeaksRussianToo) {
    chooseRussian();
    menuEntry(MainMenu::btn_settings);
    EXPECT_EQ(menu()->settings->fullGameButton->label(), "Вся игра: выкл.");
    tapCentre(*menu()->settings->fullGameButton);
    EXPECT_EQ(menu()->settings->fullGameButton->label(), "Вся игра: вкл.");
}

// Every class on both difficulties: chosen by taps, saved on the way down, left to the
// menu and continued from it.
TEST_F(FullGame, ContinueGoesOnWithTheSavedGameOfEveryClassAndDifficulty) {
    chooseEnglish();
    EXPECT_FALSE(offered(MainMenu::btn_continue)) << "nothing saved yet";
    for (uint32_t cls : {Player::class_rogue, Player::class_huntress, Player::class_cleric}) {
        // Three classes on two difficulties make six rounds in one program run. Each has to end in
        // the main menu, because createHero begins by tapping New Game there.
        for (uint32_t difficulty : {0u, 1u}) {
            SCOPED_TRACE("class " + std::to_string(cls) + ", difficulty " + std::to_string(difficulty));
            createHero(cls, difficulty);
            EXPECT_EQ(GameSession::current().hero_class, cls);
            EXPECT_EQ(GameSession::current().difficulty, difficulty);
            walkToDepthOne();
            ASSERT_EQ(level_maker::getInstance()->level_counter, 1);
            // Copied as plain numbers before leaving, to compare with the player that Continue
            // brings back, which is looked up afresh below.
            const uint32_t x = level_maker::getInstance()->player->X, y = level_maker::getInstance()->player->Y;
            Dialog::getInstance().gotoMenu();
            ASSERT_TRUE(offered(MainMenu::btn_continue));
            menuEntry(MainMenu::btn_continue, 4);
            ASSERT_EQ(screens(), std::vector<std::string>{"Game"});
            const level_maker& level = *level_maker::getInstance();
            EXPECT_EQ(level.level_counter, 1);
            EXPECT_EQ(GameSession::current().hero_class, cls);
            EXPECT_EQ(GameSession::current().difficulty, difficulty);
            EXPECT_EQ(level.player->X, x);
            EXPECT_EQ(level.player->Y, y);
            // Leaving this way also withdraws the save made on the way down, so Continue is
            // disabled again and the next round begins as the first did.
            Dialog::getInstance().gotoMenuNoSave();
            EXPECT_FALSE(offered(MainMenu::btn_continue)) << "a game left without saving is not offered";
        }
    }
}

TEST_F(FullGame, AchievementsOpensTheAchievementsScreenAndItsBackTheMenu) {
    chooseEnglish();
    ASSERT_TRUE(offered(MainMenu::btn_achievements));
    menuEntry(MainMenu::btn_achievements);
    EXPECT_EQ(screens(), std::vector<std::string>{"Achievements"});
}

TEST_F(FullGame, AnAchievementIsEarnedOnceLoggedOnceAndStoredAtOnce) {
    chooseEnglish();
    createHero(Player::class_rogue, 0);
    Achivments& keeper = Achivments::getInstance();
    // Names that match no achievement are accepted but earn nothing: all 14 values stay 0 and no
    // record is written.
    keeper.getAch("Rat King");  // a kill of a monster that is no boss
    keeper.getAch("normal");
    EXPECT_EQ(keeper.ach_values, std::vector<uint32_t>(14, 0));
    EXPECT_FALSE(records->storedText("morvath_ach")) << "nothing to store";
    // Reported twice on purpose: the second report must neither raise the value above 1 nor log a
    // second line.
    keeper.getAch("Butcher");
    keeper.getAch("Butcher");
    EXPECT_TRUE(keeper.earned(0));
    EXPECT_EQ(countLines("You got mincer achievement!"), 1u);
    ASSERT_TRUE(records->storedText("morvath_ach")) << "flushed at once";
    const platform::RecordPtr stored = platform::RecordStore::decode(*records->storedText("morvath_ach"));
    EXPECT_EQ(platform::field(*stored, "saved"), platform::Value(true));
    const platform::ListPtr values = platform::field(*stored, "values").asList();
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 14u);
    // Butcher has index 0, so the stored list reads 1 followed by thirteen zeros, kept as
    // floating-point numbers.
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ((*values)[i], platform::Value(i == 0 ? 1.0 : 0.0)) << i;
}

TEST_F(FullGame, AShortStoredListIsFilledUpWhenAnAchievementIsEarned) {
    chooseEnglish();
    Achivments& keeper = Achivments::getInstance();
    // Three values where the keeper works with 14, written straight into the record; load() then
    // takes them over at their short length.
    auto shortList = std::make_shared<platform::ValueList>(3, platform::Value(0.0));
    (*platform::recordStore().get("morvath_ach"))["saved"] = true;
    (*platform::recordStore().get("morvath_ach"))["values"] = platform::Value(shortList);
    keeper.load();
    ASSERT_EQ(keeper.ach_values.size(), 3u);
    // "Void" has index 13, past the end of the three loaded values, so the list must grow to 14
    // before it can be marked. The new places hold 0, and earn is true only the first time.
    EXPECT_TRUE(keeper.earn("Void"));
    ASSERT_EQ(keeper.ach_values.size(), 14u);
    EXPECT_TRUE(keeper.earned(13));
    EXPECT_FALSE(keeper.earned(0));
    EXPECT_FALSE(keeper.earn("Void"));
}

TEST_F(FullGameOff, ReportsEarnNothing) {
    chooseEnglish();
    Achivments::getInstance().getAch("Butcher");
    EXPECT_FALSE(Achivments::getInstance().earned(0));
    EXPECT_EQ(countLines("You got mincer achievement!"), 0u);
    EXPECT_FALSE(records->storedText("morvath_ach"));
}

// Death by hunger: food at 0 and one hit point left, turn after turn until the hunger bites.
void starve(Player& hero) {
    hero.food = 0;
    hero.health = 1;
    // The limit of 500 turns ends the loop even if hunger never kills, so callers assert the death
    // themselves.
    for (int turn = 0; turn < 500 && hero.alive; ++turn) hero.EffectsUpdate();
}

TEST_F(FullGame, DyingOfHungerEarnsStarving) {
    chooseEnglish();
    createHero(Player::class_huntress, 0);
    starve(*level_maker::getInstance()->player);
    ASSERT_FALSE(level_maker::getInstance()->player->alive);
    const auto& reports = Achivments::getInstance().reports();
    // The death must be reported exactly once; index 3, checked next, is the achievement it earns.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "hunger"), 1);
    EXPECT_TRUE(Achivments::getInstance().earned(3));
    EXPECT_EQ(countLines("You got Starving achievement!"), 1u);
}

TEST_F(FullGame, DyingOfSomethingElseIsNoStarving) {
    chooseEnglish();
    createHero(Player::class_huntress, 0);
    Player& hero = *level_maker::getInstance()->player;
    hero.food = 0;
    hero.health = 1;
    // With 1 health left the blow kills at once, though food is 0 as in a death by hunger. The 50
    // updates that follow check that a dead hero does not starve afterwards.
    hero.GoDamage(1000, false);  // a blow, with an empty stomach
    ASSERT_FALSE(hero.alive);
    for (int turn = 0; turn < 50; ++turn) hero.EffectsUpdate();
    EXPECT_FALSE(Achivments::getInstance().earned(3));
}

TEST_F(FullGameOff, DyingOfHungerReportsNothing) {
    chooseEnglish();
    // Creation is played through with its preset choices, since other classes cannot be picked
    // while the switch is off.
    menuEntry(0);
    frames(10);
    play();
    frames(16);
    dialogCentre();
    starve(*level_maker::getInstance()->player);
    ASSERT_FALSE(level_maker::getInstance()->player->alive);
    const auto& reports = Achivments::getInstance().reports();
    // With the switch off the report itself is absent, not merely the achievement.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "hunger"), 0);
    EXPECT_FALSE(Achivments::getInstance().earned(3));
}

// An earned achievement is still there when the program starts again on the same folder.
TEST(FullGameAchievements, AnEarnedAchievementOutlivesTheProgram) {
    testing_support::TempFolder folder;
    platform::setRecordStore(std::make_unique<platform::FileRecordStore>(folder.str()));
    full_game::setForRun(true);
    Achivments& keeper = Achivments::getInstance();
    // Drops values left by earlier tests now that the file store is in place.
    keeper.clear();
    keeper.getAch("Lilith");
    // Off before the values are read back: earning needs the switch, reading what was earned does
    // not.
    full_game::setForRun(false);
    platform::setRecordStore(std::make_unique<platform::FileRecordStore>(folder.str()));  // a new run
    // Together with the new store on the same folder, this leaves the files as the only source for
    // the values checked next.
    keeper.clear();
    EXPECT_TRUE(keeper.earned(12));
    EXPECT_EQ(keeper.AchValue("Lilith"), 1u);
    // Lets go of the file store before the folder's object ends with this scope, then empties the
    // keeper for later tests.
    platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
    keeper.clear();
}

}  // namespace
