// The achievements screen: lit and dim pictures from the stored record, the placement with
// its row break, the back button, and pictures of the screen in both languages.
//
// MORVATH_SHOTS=DIR build/morvath_tests --gtest_filter='AchievementsScreen.Pictures*' keeps
// the rendered screens as DIR/achievements_{en,ru}_{none,stored}.png.
#include "ui/menu/AchMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/software_renderer.h"
#include "platform/test_folder.h"
#include "platform/text/fonts.h"
#include "system/Achivments.h"
#include "ui/screen_fixture.h"

namespace {

// Checks the achievements screen on a stage of 648 by 408 units, from the saved record through to
// the rendered pixels. Tests reach the screen through one helper, which sets or removes the record
// before opening it, or open it directly when they need to pass a menu factory. They then read its
// groups, texts and bounds, tap it, or render it. The achievement keeper is a singleton that
// outlives each test, so it is cleared both before and after every one.
class AchievementsScreen : public ScreenTest {
protected:
    std::shared_ptr<AchMenu> menu;

    void SetUp() override {
        ScreenTest::SetUp();
        Achivments::getInstance().clear();
    }
    // The null check serves the test that gives up its own reference to the screen. The screen
    // leaves the stage before the base class takes its own set-up down.
    void TearDown() override {
        if (menu) menu->removeFromParent();
        menu.reset();
        Achivments::getInstance().clear();
        ScreenTest::TearDown();
    }
    // Passing nullptr means no record, and removes one left by an earlier call. The record has to
    // be in place before the screen opens. Use the returned reference only until the next call,
    // which replaces the pointer that holds it.
    AchMenu& openWith(const char* json) {
        if (menu) menu->removeFromParent();
        if (json) storeRecord("morvath_ach", json);
        else platform::recordStore().remove("morvath_ach");
        menu = AchMenu::open(*stage);
        return *menu;
    }
    // Indices count from 0 and must stay below 14, as nothing checks them: litOnly({0, 2}) gives
    // true at 0 and 2 and false at the other twelve.
    static std::vector<bool> litOnly(std::initializer_list<size_t> on) {
        std::vector<bool> lit(14, false);
        for (size_t i : on) lit[i] = true;
        return lit;
    }
};

TEST_F(AchievementsScreen, LitFromTheStoredRecord) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<bool> lit;
    };
    // A short list leaves the pictures beyond its end dim, and numbers such as 2 or 3 merely fail
    // to light theirs. The damaged list differs: its first entry is a proper 1, yet nothing may
    // light, so one entry of a wrong kind discards the whole list.
    const Case cases[] = {
        {"no record", nullptr, litOnly({})},
        {"a 1 at index 5", R"({"saved": true, "values": [0,0,0,0,0,1,0,0,0,0,0,0,0,0]})", litOnly({5})},
        {"a short list", R"({"saved": true, "values": [1, 0, 1]})", litOnly({0, 2})},
        {"never saved", R"({"saved": false, "values": [1,1,1,1,1,1,1,1,1,1,1,1,1,1]})", litOnly({})},
        {"only 1 lights", R"({"saved": true, "values": [2, 1, 0, 3, 0, 1]})", litOnly({1, 5})},
        {"a damaged record lights nothing", R"({"saved": true, "values": [1, "1", true, 0.5]})", litOnly({})},
        {"every one", R"({"saved": true, "values": [1,1,1,1,1,1,1,1,1,1,1,1,1,1]})",
         std::vector<bool>(14, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AchMenu& screen = openWith(c.json);
        EXPECT_EQ(screen.lit(), c.lit);
        // Stops the test here on a wrong count, because the loop below indexes all fourteen
        // groups.
        ASSERT_EQ(screen.groups.size(), 14u);
        // The alpha is set on the group, so a name dims together with its picture.
        for (size_t i = 0; i < 14; ++i) EXPECT_DOUBLE_EQ(screen.groups[i]->alpha, c.lit[i] ? 1.0 : 0.2) << i;
        EXPECT_EQ(ScreenStack::topName(), "Achievements");
    }
}

TEST_F(AchievementsScreen, NamesInCapitalsUnderTheirPictures) {
    AchMenu& screen = openWith(R"({"saved": true, "values": [0,0,0,0,0,1]})");
    auto& sixth = *screen.groups[5];
    ASSERT_EQ(sixth.numChildren(), 2u);
    auto* picture = dynamic_cast<platform::Image*>(sixth.childAt(0).get());
    auto* name = dynamic_cast<platform::TextField*>(sixth.childAt(1).get());
    ASSERT_TRUE(picture && name);
    // Texture names count from 1 while groups count from 0, so group 5 shows texture "6".
    EXPECT_EQ(picture->texture(), Game::assets.getTextureAtlas("achives")->getTexture("6"));
    EXPECT_EQ(name->text, "BERSERKER\nCLASS");  // in capitals, one word a line
    EXPECT_EQ(sixth.alpha, 1);
    // 1.4 times the 48-pixel picture wide, half its height, 2 below it, centred.
    EXPECT_DOUBLE_EQ(name->boxWidth, 48 * 1.4);
    EXPECT_DOUBLE_EQ(name->boxHeight, 24);
    // This is (48 - 67.2) / 2 = -9.6: the name box sticks out 9.6 on either side of the picture.
    EXPECT_DOUBLE_EQ(name->x, (48 - 48 * 1.4) / 2);
    EXPECT_DOUBLE_EQ(name->y, 50);
    EXPECT_EQ(name->fontSize, 8);
    EXPECT_EQ(name->hAlign, platform::HAlign::Center);
    for (size_t i = 0; i < 14; ++i) {
        auto* pic = dynamic_cast<platform::Image*>(screen.groups[i]->childAt(0).get());
        EXPECT_EQ(pic->texture(), Game::assets.getTextureAtlas("achives")->getTexture(std::to_string(i + 1))) << i;
    }

    // The keeper took its names in English; the screen shows those of the language in force.
    lang::SetLang(lang::_LANG_RUSSIAN);
    AchMenu& russian = openWith(nullptr);
    auto* ru = dynamic_cast<platform::TextField*>(russian.groups[5]->childAt(1).get());
    // The expected text goes through twoLines itself, so this line checks the language and the
    // capitals; where the break falls is tested separately below.
    EXPECT_EQ(ru->text, AchMenu::twoLines(lang::upper(lang::russian().ach_display[5])));
    EXPECT_EQ(russian.caption->text, lang::russian().main_menu[1]);
    EXPECT_EQ(russian.backButton->label(), lang::russian().main_menu[5]);
}

// A single word stays whole; otherwise one space becomes the line break, the one that leaves the
// longer line shortest. DOG ON / A LEASH has lines of 6 and 7 letters, against 3 and 10 or 8 and 5
// for the other breaks.
TEST_F(AchievementsScreen, LongNamesGoOnTwoLines) {
    EXPECT_EQ(AchMenu::twoLines("MINCER"), "MINCER");
    EXPECT_EQ(AchMenu::twoLines("HARDCORE DIFFICULTY"), "HARDCORE\nDIFFICULTY");
    EXPECT_EQ(AchMenu::twoLines("THE FIFTH ELEMENT"), "THE FIFTH\nELEMENT");
    EXPECT_EQ(AchMenu::twoLines("DOG ON A LEASH"), "DOG ON\nA LEASH");
    // Counted in letters, not bytes: the break stays between the two Russian words.
    EXPECT_EQ(AchMenu::twoLines("ÐÐÐ¡ ÐÐ ÐÐÐÐÐÐÐ"),
              "ÐÐÐ¡ ÐÐ\nÐÐÐÐÐÐÐ");
}

// With 48-pixel pictures a group is 67.2 wide (its name is wider than the picture) and 74
// high: 64 + 0.8 x 67.2 x (i + 1) + 64 first exceeds 648 at i = 9.
TEST_F(AchievementsScreen, TwoRowsBrokenWhereTheFirstWouldOverflow) {
    AchMenu& screen = openWith(nullptr);
    const double w = 48 * 1.4, h = 48 + 2 + 24;
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const platform::Sprite& g = *screen.groups[i];
        EXPECT_NEAR(g.width(), w, 1e-9);
        EXPECT_NEAR(g.height(), h, 1e-9);
        const bool second = i >= 9;
        // The step is 0.9 x 67.2 = 60.48, less than a group's width, so neighbouring name boxes
        // overlap by 6.72. Group 8 stands at 64 + 8 x 60.48 = 547.84, and group 9 starts again at
        // 64.
        EXPECT_NEAR(g.x, 64 + 0.9 * w * static_cast<double>(second ? i - 9 : i), 1e-9);
        // The second row lies at 100 + 74 + 10 = 184.
        EXPECT_DOUBLE_EQ(g.y, second ? 100 + h + 10 : 100);
        // Every name stays on the stage.
        EXPECT_GE(g.getBounds().x, 0);
        EXPECT_LE(g.getBounds().x + g.getBounds().width, 648);
    }
}

TEST_F(AchievementsScreen, CaptionBackgroundAndBackButton) {
    AchMenu& screen = openWith(nullptr);
    const auto& bg = screen.childAt(0);
    EXPECT_DOUBLE_EQ(bg->alpha, 0.6);
    EXPECT_LE(bg->getBounds().x, 0);
    EXPECT_GE(bg->getBounds().x + bg->getBounds().width, 648);
    EXPECT_EQ(screen.caption->text, "Achivements");
    EXPECT_EQ(screen.caption->boxWidth, 648);
    EXPECT_EQ(screen.caption->boxHeight, 50);
    EXPECT_EQ(screen.caption->y, 10);
    EXPECT_EQ(screen.caption->fontSize, 22);
    EXPECT_EQ(screen.caption->color, 0xFFC000u);
    EXPECT_EQ(screen.backButton->label(), "Back");
    EXPECT_EQ(screen.backButton->labelField().fontSize, 16);
    EXPECT_DOUBLE_EQ(screen.backButton->x, (648 - 140) / 2.0);
    EXPECT_DOUBLE_EQ(screen.backButton->y, 408 - 68);
    // A tap on the background does nothing.
    tap(20, 390);
    EXPECT_EQ(AchMenu::current(), &screen);
    EXPECT_EQ(played("snd_btn"), 0);
}

TEST_F(AchievementsScreen, BackPutsTheMenuBackAndLeaves) {
    // The factory hands out this same sprite, so the test can later recognise it on the stage.
    auto made = std::make_shared<platform::Sprite>();
    menu = AchMenu::open(*stage, [made] { return made; });
    std::weak_ptr<AchMenu> screen = menu;
    // Drops the fixture's reference, so that the weak pointer expires only if nothing else keeps
    // the screen alive after it closes.
    menu.reset();
    ASSERT_EQ(ScreenStack::topName(), "Achievements");
    // The button's left edge is at 254 and its top at 340, so this tap lands in the middle of its
    // 140 width, 20 below the top.
    tap(324, 360);
    EXPECT_TRUE(screen.expired());
    EXPECT_EQ(AchMenu::current(), nullptr);
    EXPECT_EQ(made->parent(), stage.get());
    EXPECT_EQ(stage->numChildren(), 1u);
    EXPECT_EQ(played("snd_btn"), 1);
    EXPECT_EQ(ScreenStack::topName(), "");
}

// The four pictures the screen is judged by: each language, with no record and with one
// that marks three achievements. A lit picture is brighter on screen than a dim one.
TEST_F(AchievementsScreen, PicturesInBothLanguages) {
    platform::loadFonts(platform::defaultAssetDir());
    testing_support::TempFolder temp("morvath-ach");
    const char* kept = std::getenv("MORVATH_SHOTS");
    const std::string dir = kept && *kept ? kept : temp.str();
    const char* stored = R"({"saved": true, "values": [1,0,0,0,0,1,0,0,0,0,1,0,0,0]})";
    // Sums the three colour channels over a rectangle given in stage units. The shot is 1296 by
    // 816, twice the stage, hence the factor 2: a rectangle from x = 64, 48 wide, covers pixel
    // columns 128 to 223.
    auto brightness = [](const platform::Bitmap& b, const platform::Rect& r) {
        double sum = 0;
        for (int y = int(r.y * 2); y < int((r.y + r.height) * 2); ++y)
            for (int x = int(r.x * 2); x < int((r.x + r.width) * 2); ++x) sum += b.at(x, y)[0] + b.at(x, y)[1] + b.at(x, y)[2];
        return sum;
    };
    for (int lg : {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN}) {
        lang::SetLang(lg);
        // The previous language's pass ended with the stored record, so the keeper is emptied
        // before this one starts without any.
        Achivments::getInstance().clear();
        double first[2] = {}, second[2] = {};  // the first two pictures, without and with the record
        for (int with_record = 0; with_record < 2; ++with_record) {
            AchMenu& screen = openWith(with_record ? stored : nullptr);
            const std::string name = std::string("achievements_") + (lg == lang::_LANG_ENGLISH ? "en" : "ru") +
                                     (with_record ? "_stored" : "_none") + ".png";
            EXPECT_TRUE(platform::renderToPng(*stage, 1296, 816, dir + "/" + name)) << name;
            // Renders again into memory, because the comparison needs the pixels and not the saved
            // picture.
            const platform::Bitmap shot = platform::SoftwareRenderer::render(*stage, 1296, 816);
            first[with_record] = brightness(shot, screen.groups[0]->childAt(0)->getBounds());
            second[with_record] = brightness(shot, screen.groups[1]->childAt(0)->getBounds());
        }
        // Alpha rises from 0.2 to 1, but the background showing through a dim picture narrows the
        // gap, so the test asks for a factor of 2 and not 5.
        EXPECT_GT(first[1], 2 * first[0]) << "the first picture is lit by the record";
        // The stored record has 0 at index 1, which makes this picture the control: its pixels
        // must not change at all, so the sums are compared exactly.
        EXPECT_EQ(second[1], second[0]) << "the second stays as dim as without a record";
    }
}

}  // namespace
