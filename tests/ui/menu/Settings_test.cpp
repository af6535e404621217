// The settings screen over the main menu and over the pause dialog: its layout, the
// switches with their click and their stored record, and the zoom steps.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/creatures/Player.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/Settings.h"
#include "ui/menu/title_fixture.h"
#include "ui/text.h"

namespace {

// Drives the settings screen with taps and compares what it shows with the live state of the sound
// manager or the map and with the record flushed to storage. The SettingsScreen helpers open the
// screen through the main menu, press its controls at fixed stage points, and read back the stored
// text or the sound calls. The StoredZoom fixtures put a zoom into the settings record during
// set-up, so the screen finds it when it opens. The pointer from open() is raw and may be null, so
// tests assert it before using it.
class SettingsScreen : public TitleFlow {
protected:
    Settings* open() {
        chooseEnglish();
        menuEntry(3);
        // The stack entry holds its screen as an untyped const pointer, so the name is the only
        // guard for the cast: the string and the class must be changed together.
        for (const auto& e : ScreenStack::topFirst())
            if (e.name == "Settings") return static_cast<Settings*>(const_cast<void*>(e.owner));
        return nullptr;
    }
    // Decodes the text that reached storage instead of asking the live record, so a value that was
    // changed but not flushed would not be seen here. With nothing stored at all it gives back an
    // empty Value, which makes the comparison fail instead of dereferencing nothing.
    platform::Value storedValue(const char* key) {
        // What was flushed, read back as a fresh store would.
        auto text = records->storedText("morvath_settings");
        if (!text) return {};
        return platform::field(*platform::RecordStore::decode(*text), key);
    }
    // The tap points follow from the layout asserted below. The wide buttons start at x 224 and
    // end at 424, so their middle is 324, and 22 is added to the tops: 100 gives 122 and 170 gives
    // 192. The zoom buttons are hit 28 inside their outer edges, at 224 + 28 = 252 and 424 - 28 =
    // 396, and 28 below their top of 280. Move a button and these numbers must move with it.
    void musicButton() { tap(324, 122); }
    void soundButton() { tap(324, 192); }
    void plus() { tap(252, 308); }
    void minus() { tap(396, 308); }
    // Takes a position in the sound log, as noted with mark() before a tap, and lists the kinds of
    // the calls made from there on, in order. Comparing the whole list therefore also catches an
    // extra or a missing call.
    std::vector<platform::SoundCall::Kind> kindsSince(size_t from) const {
        std::vector<platform::SoundCall::Kind> kinds;
        for (size_t i = from; i < sound->calls().size(); ++i) kinds.push_back(sound->calls()[i].kind);
        return kinds;
    }
};

class StoredZoom : public SettingsScreen {
protected:
    double zoom = 2.0;
    // Edits the live record and then flushes it, so that the zoom is also in storage. It reads the
    // member when it runs, so a derived fixture must set zoom before set-up gets this far.
    void prepareRecords() override {
        (*platform::recordStore().get("morvath_settings"))["zoom"] = zoom;
        platform::recordStore().flush("morvath_settings");
    }
};
class StoredZoomOfTwo : public StoredZoom {};
class StoredZoomOutOfRange : public StoredZoom {
    void SetUp() override {
        // Assigned before the base SetUp, because the record is prepared during it; the other way
        // round, 2.0 would be stored and the test would not see 40.
        zoom = 40;
        StoredZoom::SetUp();
    }
};

}  // namespace

TEST(SettingsZoomLabel, CutsToOneDecimalInTheShortestForm) {
    // The cases pin down cutting as opposed to rounding: 0.49999 stays x0.4 and 1.25 becomes x1.2.
    // They also cover the tiny remainders of repeated 0.1 steps, such as 0.4000000000000001, and
    // whole numbers, which drop the decimal point.
    const struct {
        double zoom;
        const char* label;
    } cases[] = {{1.1, "x1.1"}, {1.0, "x1"}, {1.1 - 0.1, "x1"}, {0.4000000000000001, "x0.4"}, {0.49999, "x0.4"},
                 {1.7, "x1.7"}, {2, "x2"}, {1.9, "x1.9"}, {1.25, "x1.2"}};
    for (const auto& c : cases) EXPECT_EQ(Settings::zoomLabel(c.zoom), c.label) << c.zoom;
}

TEST_F(SettingsScreen, AnEmptyRecordShowsBothOnAndTheDefaultZoomInItsLayout) {
    Settings* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->musicButton->label(), "Music on");
    EXPECT_EQ(s->soundButton->label(), "Sound on");
    EXPECT_EQ(s->zoomValue->text, "x1.1");
    EXPECT_EQ(s->caption->text, "Settings");
    EXPECT_EQ(s->caption->color, 0xFFC000u);
    EXPECT_EQ(s->scaleHeading->text, "Environment scale");
    EXPECT_DOUBLE_EQ(s->background->alpha, 1);
    // Buttons centred at 100 and 170; "+" and "-" at the ends of the sound button's width.
    EXPECT_EQ(s->musicButton->x, 224);
    EXPECT_EQ(s->musicButton->y, 100);
    EXPECT_EQ(s->soundButton->y, 170);
    EXPECT_EQ(s->scaleHeading->y, 235);
    EXPECT_EQ(s->zoomValue->y, 280);
    EXPECT_EQ(s->plusButton->x, 224);
    // Checks the right edge, not the left one: 224 + 200 = 424, so the button may change its width
    // as long as it ends there.
    EXPECT_EQ(s->minusButton->x + s->minusButton->width(), 424);
    EXPECT_EQ(s->plusButton->y, 280);
    EXPECT_EQ(s->backButton->x, 224);
    EXPECT_EQ(s->backButton->y, 350);
    // Copies the top screen's record out, so d does not depend on the list that describeTopFirst()
    // handed back.
    const platform::ValueRecord d = *(*ScreenStack::describeTopFirst().asList())[0].asRecord();
    EXPECT_EQ(platform::field(d, "music"), platform::Value(true));
    EXPECT_EQ(platform::field(d, "sound"), platform::Value(true));
    EXPECT_EQ(platform::field(d, "zoom"), platform::Value(1.1));
}

// The caption, the heading and the zoom value each have their box, size and colour; every
// button label is white at 16 in the common font.
TEST_F(SettingsScreen, TextsHaveTheirBoxesSizesAndColours) {
    Settings* s = open();
    ASSERT_TRUE(s);
    const struct {
        const char* what;
        const platform::TextField* field;
        double x, w, h, size;
        uint32_t color;
    } rows[] = {
        {"caption", s->caption.get(), 0, 648, 50, 22, 0xFFC000},
        {"heading", s->scaleHeading.get(), (648 - 250) / 2.0, 250, 50, 16, 0xFFFFFF},
        {"zoom", s->zoomValue.get(), (648 - 120) / 2.0, 120, 50, 14, 0xFFFFFF},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(r.field) << r.what;
        EXPECT_EQ(r.field->font, text::Common_name) << r.what;
        EXPECT_EQ(r.field->x, r.x) << r.what;
        EXPECT_EQ(r.field->boxWidth, r.w) << r.what;
        EXPECT_EQ(r.field->boxHeight, r.h) << r.what;
        EXPECT_EQ(r.field->fontSize, r.size) << r.what;
        EXPECT_EQ(r.field->color, r.color) << r.what;
        EXPECT_EQ(r.field->hAlign, platform::HAlign::Center) << r.what;
    }
    EXPECT_EQ(s->caption->y, 10);
    for (const auto& b : {s->musicButton, s->soundButton, s->plusButton, s->minusButton, s->backButton}) {
        EXPECT_EQ(b->labelField().font, text::Common_name) << b->label();
        EXPECT_EQ(b->labelField().fontSize, 16) << b->label();
        EXPECT_EQ(b->labelField().color, 0xFFFFFFu) << b->label();
    }
    EXPECT_EQ(s->plusButton->label(), "+");
    EXPECT_EQ(s->minusButton->label(), "-");
    EXPECT_EQ(s->backButton->label(), "Back");
}

TEST_F(SettingsScreen, MusicGoesOffAtOnceAndComesBackFromTheTracksBeginning) {
    Settings* s = open();
    ASSERT_TRUE(s);
    // The channel is noted while the menu track plays, so that the later check asks about that
    // very channel and not about whatever channel is current after the switch.
    const platform::SoundChannel menuMusic = SoundManager::getInstance().musicChannel();
    ASSERT_NE(menuMusic, platform::noSoundChannel);
    size_t m = mark();
    musicButton();
    EXPECT_EQ(s->musicButton->label(), "Music off");
    EXPECT_EQ(storedValue("music"), platform::Value(false)) << "written and flushed";
    EXPECT_FALSE(SoundManager::getInstance().allowMUSIC);
    EXPECT_FALSE(sound->isPlaying(menuMusic));
    // The click still sounds when music goes off, since the two switches are independent; the Stop
    // follows it. Switching back on must give a new Music call after the click, which is what
    // starts the track over.
    EXPECT_EQ(kindsSince(m), (std::vector<platform::SoundCall::Kind>{platform::SoundCall::Kind::Effect,
                                                                     platform::SoundCall::Kind::Stop}));
    m = mark();
    musicButton();
    EXPECT_EQ(s->musicButton->label(), "Music on");
    EXPECT_EQ(storedValue("music"), platform::Value(true));
    EXPECT_TRUE(SoundManager::getInstance().allowMUSIC);
    ASSERT_EQ(kindsSince(m), (std::vector<platform::SoundCall::Kind>{platform::SoundCall::Kind::Effect,
                                                                     platform::SoundCall::Kind::Music}));
    const platform::SoundCall& restarted = sound->calls().back();
    EXPECT_EQ(restarted.name, "snd_music_town");
    EXPECT_DOUBLE_EQ(restarted.volume, SoundManager::music_volume);
}

TEST_F(SettingsScreen, TheSoundClickIsHeardOnBothSidesOfTheSwitch) {
    Settings* s = open();
    ASSERT_TRUE(s);
    size_t m = mark();
    soundButton();
    EXPECT_EQ(effectsSince(m), std::vector<std::string>{"snd_btn"}) << "the click plays before effects go off";
    EXPECT_EQ(s->soundButton->label(), "Sound off");
    EXPECT_EQ(storedValue("sound"), platform::Value(false));
    EXPECT_FALSE(SoundManager::getInstance().allowSFX);
    m = mark();
    soundButton();
    EXPECT_EQ(effectsSince(m), std::vector<std::string>{"snd_btn"}) << "and after they come back";
    EXPECT_EQ(s->soundButton->label(), "Sound on");
    EXPECT_EQ(storedValue("sound"), platform::Value(true));
    // Off again, a reopened screen reads the stored value.
    soundButton();
    // Back, whose middle is 350 + 22 = 372, and Settings again from the menu. The screen is looked
    // up anew instead of reusing s, which belongs to the closed one.
    tap(324, 372);
    menuEntry(3);
    Settings* again = static_cast<Settings*>(const_cast<void*>(ScreenStack::topFirst()[0].owner));
    EXPECT_EQ(again->soundButton->label(), "Sound off");
}

TEST_F(SettingsScreen, ZoomStepsDownToJustAboveTheLowerLimitAndUpToTheUpper) {
    Settings* s = open();
    ASSERT_TRUE(s);
    const size_t m = mark();
    // Starting at the default 1.1, seven steps of 0.1 reach 0.4 and the eighth leaves the label as
    // it is. Subtracting 0.1 again and again in binary leaves the value a hair above 0.4, hence
    // the range checks below in place of an equality.
    const char* down[] = {"x1", "x0.9", "x0.8", "x0.7", "x0.6", "x0.5", "x0.4", "x0.4"};
    for (const char* label : down) {
        minus();
        EXPECT_EQ(s->zoomValue->text, label);
    }
    EXPECT_GT(s->zoom_k, 0.4);
    EXPECT_LT(s->zoom_k, 0.5);
    const double lowest = s->zoom_k;
    EXPECT_EQ(storedValue("zoom"), platform::Value(lowest));
    EXPECT_TRUE(effectsSince(m).empty()) << "the zoom buttons make no sound";
    for (int i = 0; i < 7; ++i) minus();
    EXPECT_EQ(s->zoom_k, lowest) << "the eighth step and later ones change nothing";

    // Back to the default, then up.
    for (int i = 0; i < 7; ++i) plus();
    EXPECT_EQ(s->zoomValue->text, "x1.1");
    const char* up[] = {"x1.2", "x1.3", "x1.4", "x1.5", "x1.6", "x1.7", "x1.7"};
    for (const char* label : up) {
        plus();
        EXPECT_EQ(s->zoomValue->text, label);
    }
    // Summing 0.1 steps may miss 1.7 by a rounding error, so closeness is checked with a
    // tolerance, while the next line requires that the error does not fall below 1.7.
    EXPECT_LT(std::abs(s->zoom_k - 1.7), 1e-9);
    EXPECT_GE(s->zoom_k, 1.7) << "the seventh step up found the value at the limit";
}

TEST_F(StoredZoomOfTwo, AStoredZoomOfTwoStaysUntilStepsDown) {
    Settings* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->zoomValue->text, "x2");
    // Two lies above the 1.7 that steps can reach, so plus must leave it alone and not pull it
    // down to the limit. Minus then works from the stored value: 2 - 0.1 = 1.9.
    plus();
    EXPECT_EQ(s->zoom_k, 2);
    minus();
    EXPECT_EQ(s->zoomValue->text, "x1.9");
    EXPECT_DOUBLE_EQ(storedValue("zoom").asNumber(), 1.9);
}

TEST_F(SettingsScreen, TheZoomChangedFromThePauseMenuScalesTheMapBehindIt) {
    startGame();
    dialogCentre();
    level_maker* level = level_maker::getInstance();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->scale, 1) << "no zoom stored: the controller's own default";
    Dialog::getInstance().pause();
    frames(20);
    dialogLeft();  // SETTINGS
    // The map starts at 1 while the screen shows 1.1, so the first press moves the map by two
    // tenths at once: the step is taken from the screen's value, not from the map's scale.
    plus();        // 1.1 shown (the screen's default) rises to 1.2
    EXPECT_DOUBLE_EQ(level->scale, 1.1 + 0.1);
    EXPECT_DOUBLE_EQ(level->scaleX, level->scale);
    EXPECT_DOUBLE_EQ(level->scaleY, level->scale);
    // The camera keeps the hero in the middle at the new scale.
    const double cell = 48 * level->scale;
    // The hero's position is scaled with the map and half a scaled cell is added to reach the
    // hero's middle. At 1.2 a cell is 57.6 wide, so 28.8 is added, and the sum must be 324, half
    // of 648.
    EXPECT_NEAR(level->x + level->player->x * level->scale + cell / 2, 324, 1e-9);
    tap(324, 372);  // Back: the pause dialog again, the map still at the new scale
    EXPECT_EQ(screens(), (std::vector<std::string>{"Dialog", "Game"}));
    EXPECT_DOUBLE_EQ(level->scale, 1.2);
}

// A zoom no gesture could store: the settings are damaged and read as absent.
TEST_F(StoredZoomOutOfRange, AZoomNoGestureCouldStoreSetsTheSettingsAside) {
    Settings* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->zoomValue->text, "x1.1");
    minus();
    EXPECT_EQ(s->zoomValue->text, "x1");
    // The step down starts from the default, 1.1 - 0.1 = 1.0, and that result replaces the 40 in
    // the live record.
    EXPECT_DOUBLE_EQ(platform::field(*platform::recordStore().get("morvath_settings"), "zoom").asNumber(), 1.0);
}
