// The character sheet: its ten lines with their roundings and caps, and opening and closing
// it with taps.
#include "ui/StatsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/creatures/Player.h"
#include "objects/skills/CriticalShoot.h"
#include "platform/display/TextField.h"
#include "screen_fixture.h"
#include "session/game_session.h"

namespace {

using Lines = std::vector<StatsScreen::Line>;

// Tests share one StatsScreen singleton, which SetUp puts on the stage and TearDown takes off
// again. No hero exists until a test calls newHero, so a test that opens the panel by a tap must
// call it first.
class StatsSheet : public ScreenTest {
protected:
    std::shared_ptr<Player> hero;
    StatsScreen& sheet = StatsScreen::getInstance();

    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base SetUp and before a test constructs a Player; TearDown releases it
        // once the hero is gone.
        Player::atlas = Game::assets.getTextureAtlas("monsters");
        stage->addChild(sheet.self<StatsScreen>());
        sheet.init();
    }
    // Undoes SetUp in reverse: the panel is closed and the sheet detached while the stage still
    // stands, then hero and atlas go before the base fixture is torn down.
    void TearDown() override {
        sheet.clear();
        sheet.removeFromParent();
        hero.reset();
        Player::atlas.reset();
        ScreenTest::TearDown();
    }
    Player& newHero(uint32_t cls) {
        // Dropped before the session advances. Without this, make_shared would build the new
        // Player while the old one was still alive, since assignment releases the old object last.
        hero.reset();
        GameSession::next();  // a new game's hero
        hero = std::make_shared<Player>(cls);
        return *hero;
    }
    // The texts of the open sheet, in order.
    std::vector<std::string> shownTexts() const {
        // Needs an open panel, as sheet.sheet is null otherwise. Labels and values alternate, so
        // line n has its label at 2n and its value at 2n + 1; index 3 is the health value.
        std::vector<std::string> out;
        for (const auto& c : sheet.sheet->children())
            if (auto* f = dynamic_cast<const platform::TextField*>(c.get())) out.push_back(f->text);
        return out;
    }
};

TEST_F(StatsSheet, FreshBerserkerWithoutEquipment) {
    const Lines expected = {
        {"LVL:", "1  ( EXP:0/75)"},   {"HP:", "30  ( 30  Total)"}, {"Strength:", "6 (+0)"},
        {"Agility:", "2 (+0)"},       {"Intelligence:", "1 (+0)"}, {"Armor:", "0 (+2)"},
        {"Dodge chance:", "11%"},     {"Resists chance:", "0%"},   {"Damage:", "2-2"},
        {"Critical chance:", "0% ( x 1.5)"},
    };
    // The bonuses already follow from the attributes: strength 6 gives a third, 2, as armour bonus
    // and as the whole damage 2-2 without a weapon, and agility 2 adds 1 to the dodge.
    EXPECT_EQ(StatsScreen::linesOf(newHero(Player::class_rogue)), expected);
}

// Each case sets some fields of a fresh Cleric and names the lines it changes.
TEST_F(StatsSheet, RoundingsAndCaps) {
    struct Case {
        const char* what;
        uint32_t cls;
        // A plain function pointer is enough because the lambdas capture nothing; they change the
        // hero only through the reference.
        void (*set)(Player&);
        std::vector<std::pair<size_t, const char*>> lines;  // index, value
    };
    // Dodge adds half the agility, bonus included, and keeps the half: 7 + 20 + 5/2 = 29.5.
    // Resistance adds a third of the intelligence rounded to the nearest whole: 4/3 gives 1, so 5
    // + 1 = 6, while 5/3 gives 2, so 5 + 2 = 7. Both stop at 80: 79 + 2 would be 81. The armour
    // bonus rounds the same way: 3 + 5/3 gives 5.
    const Case cases[] = {
        {"odd agility gives a half", Player::class_cleric, [](Player& p) { p.agility = 2; p.agility_bonus = 1; },
         {{6, "11.5%"}, {3, "2 (+1)"}}},
        {"dodge points add up", Player::class_cleric, [](Player& p) { p.dodge = 7; p.agility = 5; p.dodge_const = 20; },
         {{6, "29.5%"}}},
        {"dodge capped at 80, even with a half", Player::class_cleric,
         [](Player& p) { p.dodge = 69; p.agility = 3; }, {{6, "80%"}}},
        {"dodge just below the cap", Player::class_cleric, [](Player& p) { p.dodge = 68; p.agility = 3; },
         {{6, "79.5%"}}},
        {"resistance rounds a third down", Player::class_cleric,
         [](Player& p) { p.intelligence = 3; p.intelligence_bonus = 1; p.resist = 5; }, {{7, "6%"}}},
        {"resistance rounds a third up", Player::class_cleric, [](Player& p) { p.intelligence = 5; p.resist = 5; },
         {{7, "7%"}}},
        {"resistance capped at 80", Player::class_cleric, [](Player& p) { p.intelligence = 5; p.resist = 79; },
         {{7, "80%"}}},
        {"armour bonus with a third of the strength", Player::class_cleric,
         [](Player& p) { p.armor = 4; p.armor_bonus = 3; p.strength = 4; p.strength_bonus = 1; }, {{5, "4 (+5)"}}},
        {"Cleric damage from intelligence", Player::class_cleric,
         [](Player& p) {
             // 8 / 3 rounds to 3. Two dice of four sides plus 1 roll 3 to 9, so the line reads
             // 6-12.
             p.intelligence = 8;
             p.weapon_damage_drops = 2;
             p.weapon_damage_sides = 4;
             p.weapon_damage_bonus = 1;
         },
         {{8, "6-12"}}},
        {"Huntress damage from agility", Player::class_huntress,
         [](Player& p) {
             p.agility = 6;
             p.agility_bonus = 1;  // 7 / 3 rounds to 2
             p.weapon_damage_drops = 2;
             p.weapon_damage_sides = 2;
         },
         {{8, "4-6"}}},
        {"Berserker damage from strength", Player::class_rogue,
         [](Player& p) {
             // One die of six sides rolls 1 to 6, and the 3 from strength shifts both ends to 4-9.
             p.strength = 7;
             p.strength_bonus = 1;  // 8 / 3 rounds to 3
             p.weapon_damage_drops = 1;
             p.weapon_damage_sides = 6;
         },
         {{8, "4-9"}}},
        {"experience and health", Player::class_cleric,
         [](Player& p) {
             p.lvl = 3;
             p.exp = 140;
             p.exp_next_lvl = 262;
             p.health = 7;
             p.health_max = 31;
         },
         {{0, "3  ( EXP:140/262)"}, {1, "7  ( 31  Total)"}}},
        {"critical chance and multiplier", Player::class_cleric,
         [](Player& p) {
             p.critical_chance = 12;
             p.critical_damage_multiplier = 2;
         },
         {{9, "12% ( x 2)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player& p = newHero(c.cls);
        c.set(p);
        const Lines lines = StatsScreen::linesOf(p);
        // Stops the test here if the count is off, because the loop below indexes without a bounds
        // check.
        ASSERT_EQ(lines.size(), 10u);
        for (const auto& [i, value] : c.lines) EXPECT_EQ(lines[i].second, value) << lines[i].first;
    }
}

TEST_F(StatsSheet, NumbersInTheirShortestForm) {
    EXPECT_EQ(StatsScreen::number(20), "20");
    EXPECT_EQ(StatsScreen::number(1.5), "1.5");
    EXPECT_EQ(StatsScreen::number(13.5), "13.5");
    EXPECT_EQ(StatsScreen::number(80), "80");
    // The largest uint32_t must keep its ten digits; a default stream, with six significant
    // digits, would turn it into exponent form.
    EXPECT_EQ(StatsScreen::number(4294967295.0), "4294967295");
    // Multipliers made by adding tenths show as the tenths.
    EXPECT_EQ(StatsScreen::number(1 + 0.3 * 1), "1.3");
    EXPECT_EQ(StatsScreen::number(1 + 0.3 * 2), "1.6");
    // In doubles 0.3 * 3 comes out just below 0.9, so printing at full precision could expose the
    // error.
    EXPECT_EQ(StatsScreen::number(1 + 0.3 * 3), "1.9");
}

// While Critical Shoot is active every shot is critical, with its level's multiplier; when
// it ends the usual line comes back.
TEST_F(StatsSheet, CriticalShootShowsItsMultiplier) {
    Player& p = newHero(Player::class_huntress);
    p.critical_chance = 4;
    const char* lines[] = {"100% ( x 1.3)", "100% ( x 1.6)", "100% ( x 1.9)"};
    for (uint32_t level = 1; level <= 3; ++level) {
        // A new skill object per level, so nothing carries over from the previous round.
        CriticalShoot shot(10, 1);
        shot.skill_lvl = level;
        shot.Activate();
        EXPECT_EQ(StatsScreen::linesOf(p)[9].second, lines[level - 1]);
        shot.Deactivate();
        // Checked within the loop so that each level is shown to leave the hero's own 4% and 1.5
        // untouched.
        EXPECT_EQ(StatsScreen::linesOf(p)[9].second, "4% ( x 1.5)");
    }
}

TEST_F(StatsSheet, RussianLabels) {
    lang::SetLang(lang::_LANG_RUSSIAN);
    const Lines lines = StatsScreen::linesOf(newHero(Player::class_cleric));
    ASSERT_EQ(lines.size(), 10u);
    // Entries 1 and 4 are skipped too, since they are not labels but pieces of the values checked
    // below.
    const std::vector<size_t> shown = {0, 3, 5, 6, 7, 8, 9, 10, 11, 12};  // entry 2 is never shown
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(lines[i].first, lang::russian().stats[shown[i]]);
    EXPECT_EQ(lines[0].second, "1" + lang::russian().stats[1] + "0/75)");
    EXPECT_EQ(lines[1].second, "20  ( 20" + lang::russian().stats[4]);
}

TEST_F(StatsSheet, IconOpensThePanelWhichOnlyTheBackgroundCloses) {
    newHero(Player::class_rogue);
    ASSERT_TRUE(sheet.icon && sheet.icon->texture());
    EXPECT_DOUBLE_EQ(sheet.icon->x, 10 + 48 + 40);
    EXPECT_DOUBLE_EQ(sheet.icon->y, 408 - 10 - 48);
    EXPECT_FALSE(sheet.opened);

    // The icon's corner is at (98, 350), so this is 24 pixels inside it; the later tests write the
    // same point as (122, 374).
    tap(98 + 24, 350 + 24);
    ASSERT_TRUE(sheet.opened);
    ASSERT_TRUE(sheet.sheet);
    EXPECT_EQ(ScreenStack::topName(), "Stats");
    EXPECT_EQ(played("snd_inventory"), 1);
    EXPECT_EQ(sheet.shownLines(), StatsScreen::linesOf(*hero));

    // The dark background at 0.7 under the panel at 0.8.
    ASSERT_GE(sheet.sheet->numChildren(), 2u);
    EXPECT_DOUBLE_EQ(sheet.sheet->childAt(0)->alpha, 0.7);
    EXPECT_DOUBLE_EQ(sheet.sheet->childAt(1)->alpha, 0.8);
    // Centring leaves equal margins: 104 + 440 + 104 = 648 across and 14 + 380 + 14 = 408 down.
    EXPECT_EQ(sheet.sheet->childAt(1)->getBounds().x, 104);
    EXPECT_EQ(sheet.sheet->childAt(1)->getBounds().y, 14);
    // The panel (440 x 380) is centred; the picture at twice its size is centred on it, 30
    // below its top; the lines start 70 right and 130 below its top corner, 20 apart.
    auto picture = sheet.sheet->getChildByName("stats_hero");
    ASSERT_TRUE(picture);
    const platform::Rect p = picture->getBounds();
    EXPECT_DOUBLE_EQ(p.width, 96);
    EXPECT_DOUBLE_EQ(p.x, 104 + (440 - 96) / 2.0);
    EXPECT_DOUBLE_EQ(p.y, 14 + 30);
    std::vector<const platform::TextField*> fields;
    for (const auto& c : sheet.sheet->children())
        if (auto* f = dynamic_cast<const platform::TextField*>(c.get())) fields.push_back(f);
    // Ten pairs of label and value; the loop relies on that order when it reads 2i and 2i + 1.
    ASSERT_EQ(fields.size(), 20u);
    for (size_t i = 0; i < 10; ++i) {
        const platform::TextField& label = *fields[2 * i];
        const platform::TextField& value = *fields[2 * i + 1];
        EXPECT_DOUBLE_EQ(label.x, 104 + 70);
        EXPECT_DOUBLE_EQ(label.y, 14 + 130 + 20.0 * i);
        EXPECT_DOUBLE_EQ(value.x, 104 + 70 + 110);
        EXPECT_DOUBLE_EQ(value.y, label.y);
        EXPECT_EQ(label.boxWidth, 110);
        EXPECT_EQ(value.boxWidth, 250);
        EXPECT_EQ(label.color, 0x0C85B2u);
        EXPECT_EQ(value.color, 0xFFFFFFu);
        EXPECT_EQ(label.fontSize, 10);
        EXPECT_EQ(label.hAlign, platform::HAlign::Left);
    }

    // Taps on the panel, its picture and a line leave it open and play nothing.
    for (const auto& [x, y] : {std::pair{324.0, 30.0}, {324.0, 90.0}, {200.0, 150.0}, {530.0, 380.0}}) {
        // The panel covers x 104 to 544 and y 14 to 394, so even (530, 380) is still inside, near
        // its lower right corner.
        tap(x, y);
        EXPECT_TRUE(sheet.opened) << x << "," << y;
    }
    EXPECT_EQ(played("snd_inventory"), 1);

    // Outside the panel, on the dark background.
    tap(50, 200);
    EXPECT_FALSE(sheet.opened);
    EXPECT_FALSE(sheet.sheet);
    EXPECT_TRUE(sheet.shownLines().empty());
    // One sound for opening and one for closing.
    EXPECT_EQ(played("snd_inventory"), 2);
    EXPECT_EQ(ScreenStack::topName(), "");
    EXPECT_EQ(sheet.icon->parent(), &sheet);  // the icon stays
}

TEST_F(StatsSheet, FiguresAreTakenWhenItOpens) {
    Player& p = newHero(Player::class_rogue);
    tap(122, 374);
    // Changed behind the open panel: its texts were made when it opened, so they stay at 30 until
    // it is closed and opened again.
    p.health = 3;
    EXPECT_EQ(shownTexts()[3], "30  ( 30  Total)");
    // Left of the panel's edge at 104, so it lands on the background and closes the sheet.
    tap(20, 20);
    tap(122, 374);
    EXPECT_EQ(shownTexts()[3], "3  ( 30  Total)");
}

TEST_F(StatsSheet, ClearRemovesThePanelAndKeepsTheIcon) {
    newHero(Player::class_rogue);
    tap(122, 374);
    ASSERT_TRUE(sheet.opened);
    // Called directly instead of tapping the background, which is why the sound count stays at the
    // one from opening.
    sheet.clear();
    EXPECT_FALSE(sheet.opened);
    EXPECT_FALSE(sheet.sheet);
    EXPECT_EQ(ScreenStack::topName(), "");
    EXPECT_EQ(sheet.numChildren(), 1u);
    EXPECT_EQ(played("snd_inventory"), 1);  // leaving the game makes no sound
}

TEST_F(StatsSheet, NoHeroNoSheet) {
    // The same tap that opens the sheet elsewhere, but newHero was not called, so there are no
    // figures to show.
    tap(122, 374);
    EXPECT_FALSE(sheet.opened);
    EXPECT_EQ(played("snd_inventory"), 0);
}

TEST_F(StatsSheet, OnlyOneSheet) {
    // The fixture already holds the instance from getInstance, so constructing a second one must
    // throw.
    EXPECT_THROW(StatsScreen(), std::logic_error);
}

}  // namespace
