// The population of every depth, the summoning bosses' plans and the bosses' greetings,
// each written out again here from the game's design tables and compared row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/creatures/MonsterSummoner.h"
#include "objects/creatures/monster_fixture.h"
#include "ui/Inventory.h"

namespace {

// One run of equal monsters in the list. Both counts are written out rather than computed, so a
// mistake in the scaling cannot hide in the expected values.
struct Group {
    const char* kind;   // shown name
    const char* cls;
    uint32_t normal, hard;
};

constexpr const char *B = "MonsterBase", *ST = "MonsterStunner", *SL = "MonsterSlower",
                     *V = "MonsterVampire", *SU = "MonsterSummoner";

// Index 0 is what any depth beyond 25 gets.
// clang-format off
const std::vector<Group> by_depth[] = {
    /* 26+ */ {{"Succubus", ST, 4, 5}, {"Hell Hound", B, 4, 5}, {"Elder Demon", B, 4, 5}},
    /* 1 */  {{"Zombie", B, 1, 1}, {"Rat", B, 13, 16}},
    /* 2 */  {{"Zombie", B, 6, 8}, {"Rat", B, 10, 12}},
    /* 3 */  {{"Kobold", B, 9, 11}, {"Zombie", B, 10, 12}},
    /* 4 */  {{"Hobgoblin", ST, 9, 11}, {"Kobold", B, 10, 12}},
    /* 5 */  {{"Rat", B, 2, 3}, {"Zombie", B, 9, 11}, {"Hobgoblin", ST, 9, 11}, {"Butcher", SU, 1, 1}},
    /* 6 */  {{"Ghost", V, 8, 10}, {"Bat", V, 12, 15}},
    /* 7 */  {{"Vampire", V, 8, 10}, {"Elder Vampire", SU, 1, 1}, {"Bat", V, 12, 15}},
    /* 8 */  {{"Skeleton", B, 11, 14}, {"Skeleton Archer", B, 4, 5}},
    /* 9 */  {{"Skeleton", B, 6, 8}, {"Lich", SL, 7, 9}, {"Bat", V, 4, 5}},
    /* 10 */ {{"Skeleton", B, 11, 14}, {"Skeleton Archer", B, 4, 5}, {"Lich", SL, 2, 3}, {"Leoric", SU, 1, 1}},
    /* 11 */ {{"Blue Slime", B, 10, 12}, {"Evil Plant", B, 6, 8}},
    /* 12 */ {{"Blue Slime", SL, 3, 4}, {"Hornet", B, 3, 4}, {"Salamander", ST, 6, 8}, {"Evil Plant", B, 5, 6}},
    /* 13 */ {{"Blue Slime", SL, 5, 6}, {"Salamander", ST, 6, 8}, {"Slime Lord", SU, 1, 1}},
    /* 14 */ {{"Beholder", ST, 10, 12}, {"Hornet", SL, 6, 8}},
    /* 15 */ {{"Beholder", ST, 10, 12}, {"Evil Plant", SL, 6, 8}, {"Elder Beholder", SU, 1, 1}},
    /* 16 */ {{"Bat", B, 8, 10}, {"Blue Slime", B, 9, 11}},
    /* 17 */ {{"Bat", B, 8, 10}, {"Ghost", B, 9, 11}, {"Soil", ST, 1, 1}},
    /* 18 */ {{"Spider", B, 7, 9}, {"Elemental", B, 9, 11}, {"Void", SU, 1, 1}},
    /* 19 */ {{"Spider", B, 5, 6}, {"Elder Spider", B, 5, 6}, {"Spinner", SL, 5, 6}},
    /* 20 */ {{"Bodhi", SU, 1, 1}, {"Elder Spider", B, 7, 9}, {"Spinner", SL, 7, 9}},
    /* 21 */ {{"Demon", B, 12, 15}, {"Hell Hound", B, 4, 5}},
    /* 22 */ {{"Demon", B, 8, 10}, {"Elder Demon", B, 7, 9}},
    /* 23 */ {{"Lilith", SU, 1, 1}, {"Hell Hound", B, 6, 8}, {"Succubus", ST, 7, 9}},
    /* 24 */ {{"Elder Hell Hound", SU, 1, 1}, {"Succubus", ST, 4, 5}, {"Hell Hound", B, 4, 5}, {"Elder Demon", B, 4, 5}},
    /* 25 */ {{"Samael", SU, 1, 1}, {"Hell Hound", B, 6, 8}, {"Demon of Gehenna", B, 6, 8}},
};
// clang-format on

class PopulationTable : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // The map is left open because a monster that finds no free tile is left out, and the
        // counts would then fall short.
        makeMap(35, 35);
        hero->X = 17;
        hero->Y = 17;
    }
    // The list as runs of one kind and class, in list order.
    std::vector<std::string> runs() const {
        // Only neighbours are joined, so a kind that came back later in the list would form a
        // second run. Depth 1 on normal difficulty gives "Zombie/MonsterBase x1" and
        // "Rat/MonsterBase x13".
        std::vector<std::string> out;
        std::string last;
        uint32_t count = 0;
        for (const auto& m : monsters->MonsterList) {
            const std::string key = m->type + "/" + m->className();
            // A change of key closes the run before it. The test of count keeps the first monster,
            // when last is still empty, from closing a run of none.
            if (key != last && count) out.push_back(last + " x" + std::to_string(count)), count = 0;
            last = key;
            ++count;
        }
        // The last run has no change after it, so it is closed here. An empty list returns an
        // empty vector.
        if (count) out.push_back(last + " x" + std::to_string(count));
        return out;
    }
};

TEST_F(PopulationTable, EveryDepthHoldsItsKindsClassesAndCountsInOrder) {
    // Going on to 27 shows that the fallback row holds for more than the first depth beyond 25.
    for (uint32_t depth = 1; depth <= 27; ++depth) {
        const auto& groups = by_depth[depth <= 25 ? depth : 0];
        for (uint32_t difficult = 0; difficult < 2; ++difficult) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " difficulty " + std::to_string(difficult));
            std::vector<std::string> want;
            for (const Group& g : groups)
                want.push_back(std::string(g.kind) + "/" + g.cls + " x" +
                               std::to_string(difficult ? g.hard : g.normal));
            monsters->init(depth, difficult);
            // Whole vectors are compared, so kinds, classes, counts and order have to agree
            // together.
            EXPECT_EQ(runs(), want);
            // Every monster comes from this depth's catalogue.
            for (const auto& m : monsters->MonsterList) EXPECT_EQ(m->lvl, depth) << m->type;
        }
    }
}

// What one boss brings: the names of its two packs and its three flags. A null name means that the
// pack must be empty, not that it goes unchecked.
struct Plan {
    uint32_t depth;
    const char* boss;
    const char* first;   // nullptr: none
    const char* second;
    bool stuns, slows, heals;
};

// The two packs are separate slots: the Elder Vampire fills only the second, Void only the first,
// and Slime Lord names the same kind in both.
const Plan plans[] = {
    {5, "Butcher", "Zombie", "Hobgoblin", true, false, false},
    {7, "Elder Vampire", nullptr, "Vampire", false, false, true},
    {10, "Leoric", "Skeleton", "Lich", true, false, true},
    {13, "Slime Lord", "Blue Slime", "Blue Slime", true, true, false},
    {15, "Elder Beholder", "Beholder", "Beholder", true, false, true},
    {18, "Void", "Elemental", nullptr, true, false, false},
    {20, "Bodhi", "Elder Spider", "Spinner", false, true, false},
    {23, "Lilith", "Succubus", nullptr, false, true, false},
    {24, "Elder Hell Hound", "Hell Hound", nullptr, false, false, false},
    {25, "Samael", "Elder Demon", "Demon of Gehenna", true, false, true},
};

// Checks the name first and then the numbers against the record of that name in types. The name
// alone would not do, since catalogues of different depths use the same names.
void expectPack(const std::optional<MonsterType>& pack, const char* want, const MonsterTypes& types) {
    if (!want) {
        EXPECT_FALSE(pack.has_value());
        return;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on to its flag checks.
    ASSERT_TRUE(pack.has_value()) << want;
    EXPECT_EQ(pack->MonsterName, want);
    // The pack is the record of this depth and difficulty, not of another catalogue.
    bool found = false;
    // kinds() gives each kind's record as a pointer to member, so the loop can read that record
    // out of the catalogue passed in.
    for (const auto& kind : MonsterTypes::kinds()) {
        const MonsterType& t = types.*kind.record;
        // There is no break after a match, so if two records share a name the pack has to agree
        // with both.
        if (t.MonsterName != want) continue;
        found = true;
        EXPECT_EQ(pack->LVL, t.LVL);
        EXPECT_DOUBLE_EQ(pack->hp, t.hp);
        EXPECT_DOUBLE_EQ(pack->dmg, t.dmg);
    }
    // Without this, a name absent from the catalogue would compare nothing and pass.
    EXPECT_TRUE(found) << want;
}

TEST_F(PopulationTable, EverySummonerCarriesItsPacksAndFlags) {
    for (const Plan& plan : plans) {
        for (uint32_t difficult = 0; difficult < 2; ++difficult) {
            SCOPED_TRACE(std::string(plan.boss) + " difficulty " + std::to_string(difficult));
            monsters->init(plan.depth, difficult);
            std::vector<MonsterSummoner*> summoners;
            for (const auto& m : monsters->MonsterList)
                if (auto* s = dynamic_cast<MonsterSummoner*>(m.get())) summoners.push_back(s);
            // Exactly one summoner per boss level. ASSERT, because front() of an empty vector is
            // undefined.
            ASSERT_EQ(summoners.size(), 1u);
            MonsterSummoner& boss = *summoners.front();
            EXPECT_EQ(boss.type, plan.boss);
            // Built from the same depth and difficulty as init, or the numbers could not be
            // compared.
            const MonsterTypes types(plan.depth, difficult);
            expectPack(boss.summon_monster1, plan.first, types);
            expectPack(boss.summon_monster2, plan.second, types);
            EXPECT_EQ(boss.stunner, plan.stuns);
            EXPECT_EQ(boss.slower, plan.slows);
            EXPECT_EQ(boss.vampiric, plan.heals);
        }
    }
}

TEST_F(PopulationTable, EachBossGreetsWithItsOwnLineAndOthersSayNothing) {
    // field is the key that byField looks up; line is the expected text, or null for a kind that
    // must stay silent.
    struct Greeting {
        const char* field;
        const char* line;
    };
    const Greeting greetings[] = {
        {"m_butcher", "FRESH MEAT..."},
        {"m_leoric", "How dare you disturb my rest?"},
        {"m_gloom", "Fresh blood! This is great!"},
        {"m_void", "I do not want to fight with you... but I have no choice."},
        {"m_bodhi", "Looks like you're lost. Well, this is not terrible, just do not resist."},
        {"m_hellhound_great", "Rrrrr... Woof  Woof "},
        {"m_lilith", "Oh, one more toy for me."},
        {"m_samoel", "You came. Congratulations. Your way was long, but I'll finish it quickly."},
        {"m_elder_beholder", "I foresaw your appearance as well as your death ..."},
        {"m_slime_lord", "I am here only King and I decide who will live and who will die."},
        // Boss-strong kinds with nothing to say.
        {"m_soil", nullptr},
        {"m_rat_king", nullptr},
        {"m_gehenna_demon", nullptr},
    };
    Inventory::getInstance();
    // One catalogue serves all rounds, though the level table puts Leoric at depth 10 and the
    // other speakers elsewhere: the greeting has to follow the record, not the depth.
    const MonsterTypes types(10, 0);
    for (const Greeting& g : greetings) {
        SCOPED_TRACE(g.field);
        // The dialog is shared by all rounds. Left open, one boss's line would make the next
        // silent kind look as if it had spoken.
        Dialog::getInstance().closedialog();
        monsters->clear();
        const MonsterType* record = types.byField(g.field);
        // An unknown field would give null here, and the record is dereferenced on the next line.
        ASSERT_NE(record, nullptr);
        auto boss = place(*record, 14, 10);
        boss->Update();
        const auto& dialog = Dialog::getInstance();
        // Checked before the branch, because the flag has to be cleared for silent kinds too.
        EXPECT_FALSE(boss->need_to_talk);
        if (!g.line) {
            EXPECT_FALSE(dialog.shown);
            continue;
        }
        ASSERT_TRUE(dialog.shown);
        EXPECT_EQ(dialog.shown_title, record->MonsterName);
        EXPECT_EQ(dialog.shown_text, g.line);
        EXPECT_EQ(dialog.shown_image_frame, int(record->sprite_frame));
    }
}

}  // namespace
