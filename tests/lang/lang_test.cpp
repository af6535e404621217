// The string tables: the English texts as the game must show them, the Russian set's
// shape against the English one, and switching languages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lang.h"

namespace {

// Checks the string tables and text helpers of the lang namespace. Most tests share a fixture that
// puts English in force before and after each; a test switches with SetLang and reads through
// listTables, item or the named members, which follow the language in force, or through english()
// and russian(), which give one set regardless. The expected texts, sizes and item names are
// written by hand near the top, and table names tie them to what the library lists. Later tests
// compare the Russian set with the English entry by entry, and the last ones cover capitals and
// cutting of UTF-8 text.
struct ExpectedTable {
    std::string name;
    std::vector<std::pair<size_t, std::string>> entries;  // index, English text
};

// The English texts, written out here on their own so that a slip in the game's tables shows.
const std::vector<ExpectedTable> kEnglish = {
    {"main_menu", {
        {0, "New Game"},
        {1, "Achivements"},
        {2, "Continue"},
        {3, "Exit"},
        {4, "Settings"},
        {5, "Back"},
    }},
    {"settings_menu", {
        {0, "Music on"},
        {1, "Music off"},
        {2, "Sound on"},
        {3, "Sound off"},
        {4, "Environment scale"},
    }},
    {"full_game_menu", {
        {0, "Full game on"},
        {1, "Full game off"},
    }},
    {"newgame_menu", {
        {0, "Play"},
        {1, "Select you hero class"},
        {2, "Permanent death is enabled. Monsters strength was increased."},
        {3, "Permanent death is disabled. Monsters strength was decreased."},
    }},
    {"walk_messages", {
        {0, "Awakening"},
    }},
    {"minimap", {
        {0, "Village"},
        {1, "Level "},
    }},
    {"stats", {
        {0, "LVL:"},
        {1, "  ( EXP:"},
        {2, "  Next lvl:"},
        {3, "HP:"},
        {4, "  Total)"},
        {5, "Strength:"},
        {6, "Agility:"},
        {7, "Intelligence:"},
        {8, "Armor:"},
        {9, "Dodge chance:"},
        {10, "Resists chance:"},
        {11, "Damage:"},
        {12, "Critical chance:"},
    }},
    {"levelup", {
        {0, "Level UP!"},
        {1, "Select skill"},
        {2, "UPGRADE "},
        {3, "LVL"},
        {4, "NOT LEARNED"},
    }},
    {"pause_menu", {
        {0, "PAUSE"},
        {1, "Go to menu"},
        {2, "Close"},
    }},
    {"achivments_", {
        {0, "You got "},
        {1, " achievement!"},
    }},
    {"ach_display", {
        {0, "mincer"},
        {1, "little eyes"},
        {2, "Bodhi head"},
        {3, "Starving"},
        {4, "Hardcore difficulty"},
        {5, "Berserker class"},
        {6, "Huntress class"},
        {7, "Cleric class"},
        {8, "Vampire hunter"},
        {9, "Sticky victory"},
        {10, "Royal bones"},
        {11, "Dog on a leash"},
        {12, "Femme fatale"},
        {13, "The Fifth Element"},
    }},
    {"dialog_system", {
        {0, "GAME OVER"},
        {1, "THIS IS THE END"},
        {2, "Try again, maybe you'll be lucky next time."},
        {4, "Chief demon has been defeated! Check your achievements and try to end the game with another player class!"},
        {5, "PAUSE"},
        {6, "CLOSE"},
        {7, "MAIN MENU"},
    }},
    {"lvl_maker", {
        {0, "You went to level "},
        {1, "Welcome to the Village"},
        {2, "NOT SO FAST, KILL "},
        {3, " MONSTERS BEFORE"},
        {4, "You're hurt! Let me heal you."},
        {5, "If you cripple, you know where to find me."},
        {6, "Hero is on fire!"},
        {7, "Hero is poisoned!"},
        {8, "Lucius"},
        {9, "Helen"},
        {10, "Gildrim"},
        {11, "I see that you are interested in my goods. Do not want to take a closer look?"},
        {12, "In my shop you will find everything you need for a brave warrior."},
        {13, "Take a look"},
        {14, "No, thanks"},
    }},
    {"player_strings", {
        {0, "Hero gains LVL "},
        {1, "Hero can't move..."},
        {2, "Skip..."},
        {3, "Hero has been killed"},
        {4, "Hero taking "},
        {5, " damage. HP: "},
        {6, "Hero blocked attack"},
        {7, "Hero dodged"},
        {8, "Hero cured "},
        {9, " HP"},
        {10, "yum-yum"},
        {11, "Hero is no longer hungry"},
        {12, "Hero can't attack..."},
        {13, "HERO dealt Critical hit"},
        {14, "Hero needs food!"},
    }},
    {"buffs", {
        {0, "stunned"},
        {1, "resist"},
        {2, "slowed"},
        {3, "resist"},
        {4, "BLOCKED"},
        {5, "dodged"},
    }},
    {"buffs_monsters", {
        {0, " can't move"},
        {1, " stunned"},
        {2, " weakened"},
        {3, " can't move"},
        {4, " is tried to exile"},
        {5, " has been killed. Exp:"},
        {6, " taking "},
        {7, " damage"},
        {8, "dodged"},
        {9, " dodged"},
    }},
    {"skills", {
        {0, "deactivate in "},
        {1, "Enable in "},
        {2, "Enbl in "},
        {3, " hits"},
        {4, "Skill "},
        {5, " activated"},
        {6, " deactivated"},
    }},
    {"statue_effects", {
        {0, "Hero was healed"},
        {1, "Hero was injured"},
        {2, "Yes, there is hiding!"},
        {3, "It's a trap!"},
        {4, "It's a trap!"},
    }},
    {"random_potions", {
        {0, "It was a healing potion!"},
        {1, "It was a poison."},
        {2, "It was an antidote."},
        {3, "It was a fire resist potion."},
        {4, "Nothing happens..."},
    }},
    {"item_generator", {
        {0, " has fallen"},
        {1, "You drop "},
        {2, "SAC IS FULL"},
    }},
    {"inventory", {
        {0, " HP"},
        {1, " LVL"},
        {2, "CLOSE"},
        {3, "EAT"},
        {4, "USE"},
        {5, "EQUIP"},
        {6, "TAKE OFF"},
        {7, "ADDED "},
        {8, " GOLD GOINS"},
        {9, "Now the hero is not afraid of poison"},
        {10, "Now the hero is not afraid of fire"},
        {11, "Scroll can't be used now"},
        {12, "DROP"},
    }},
    {"shop_inventory", {
        {0, "Shop"},
        {1, "Buy some stuff"},
        {2, "Inventory"},
        {3, "Sell some loot"},
        {4, "Common item"},
        {5, "Uncommon item"},
        {6, "Legendary item"},
        {7, "Unidentified"},
        {8, "(Cursed)"},
        {9, "Use Scroll of Identify."},
        {10, "This item is cursed!"},
        {11, "Use the Scroll of Remove Curse to get rid of it."},
        {12, "Oops"},
        {13, "This item does not suit you."},
    }},
    {"shop", {
        {0, "SELL"},
        {1, "BUY"},
        {2, "SELL/BUY"},
        {3, "CLOSE"},
    }},
    {"shop2", {
        {0, "Price: "},
        {1, "Extra dmg:"},
    }},
    {"text_names", {
        {0, "Damage"},
        {1, ""},
        {2, "Armor"},
        {3, "Dodge"},
        {4, "HP"},
        {5, "Critical chance"},
        {6, "Agility"},
        {7, "Strength"},
        {8, "Range"},
        {9, "Intelligence"},
        {10, "Resistances"},
        {11, "UNKNOW"},
        {12, "Lifesteal"},
    }},
    {"vit_skill", {
        {0, "Great Vitality"},
        {1, "Temporarily increases your health by "},
        {2, " (for "},
        {3, " turns)"},
    }},
    {"dragon_skill", {
        {0, "Dragon Scale"},
        {1, "Temporarily increases your armor by 2/4/6 (for "},
        {2, " turns)"},
    }},
    {"bash_skill", {
        {0, "Bash"},
        {1, "Adds you ability to stun 20/40/60% (for "},
        {2, " turns)"},
    }},
    {"jump_skill", {
        {0, "Jump"},
        {1, "You can overcome a few cells in a single move. Upgrade reduces the cooldown."},
    }},
    {"lifesteal_skill", {
        {0, "Life Steal"},
        {1, "With each successful hit hero gets "},
        {2, " hp"},
    }},
    {"critical_skill", {
        {0, "Critical Shoot"},
        {1, "Makes the next shot 100% critical (Multiplier "},
    }},
    {"trap_skill", {
        {0, "Trap"},
        {1, "Sets the slow-trap. Upgrade reduces the cooldown."},
    }},
    {"shadow_skill", {
        {0, "Shadow Walk"},
        {1, "Makes you invisible for 2/4/6 turns"},
    }},
    {"dodge_skill", {
        {0, "Dodge"},
        {1, "Temporarily increases dodge chance by "},
        {2, "% (for "},
        {3, " turns)"},
    }},
    {"heal_skill", {
        {0, "Healing"},
        {1, "Hero heals "},
        {2, " hp"},
    }},
    {"weak_skill", {
        {0, "Weakness"},
        {1, "Weakens the monster. Upgrade increases time the use of."},
    }},
    {"retention_skill", {
        {0, "Evil Retention"},
        {1, "Adds you ability to immobilize monster. Upgrade increases time the use of."},
    }},
    {"blessing_skill", {
        {0, "Blessing"},
        {1, "Temporarily increases your intelligence by "},
        {2, " (for "},
        {3, " turns)"},
    }},
    {"exile_skill", {
        {0, "Exile"},
        {1, "Monster gets damage equal double his attack. Upgrade reduces cooldown."},
    }},
    {"monster_names", {
        {0, "Kobold"},
        {1, "Skeleton"},
        {2, "Skeleton Archer"},
        {3, "Zombie"},
        {4, "Rat"},
        {5, "Leoric"},
        {6, "Butcher"},
        {7, "Vampire"},
        {8, "Bat"},
        {9, "Elder Vampire"},
        {10, "Lich"},
        {11, "Spider"},
        {12, "Elder Spider"},
        {13, "Spinner"},
        {14, "Soil"},
        {15, "Void"},
        {16, "Elemental"},
        {17, "Ghost"},
        {18, "Bodhi"},
        {19, "Demon"},
        {20, "Elder Hell Hound"},
        {21, "Hell Hound"},
        {22, "Elder Demon"},
        {23, "Succubus"},
        {24, "Lilith"},
        {25, "Demon of Gehenna"},
        {26, "Samael"},
        {27, "Hobgoblin"},
        {28, "Salamander"},
        {29, "Blue Slime"},
        {30, "Hornet"},
        {31, "Elder Beholder"},
        {32, "Beholder"},
        {33, "Rat King"},
        {34, "Evil Plant"},
        {35, "Slime Lord"},
    }},
    {"dialogs", {
        {0, "FRESH MEAT..."},
        {1, "How dare you disturb my rest?"},
        {2, "Fresh blood! This is great!"},
        {3, "I do not want to fight with you... but I have no choice."},
        {4, "Looks like you're lost. Well, this is not terrible, just do not resist."},
        {5, "Rrrrr... Woof  Woof "},
        {6, "Oh, one more toy for me."},
        {7, "You came. Congratulations. Your way was long, but I'll finish it quickly."},
        {8, "I foresaw your appearance as well as your death ..."},
        {9, "I am here only King and I decide who will live and who will die."},
    }},
};

// Entries each table must have; more than the texts listed above where the game writes
// some of them itself (the opening story) or repeats one (dialog_system[3]).
const std::map<std::string, size_t> kSizes = {
    {"main_menu", 6}, {"settings_menu", 5}, {"full_game_menu", 2}, {"newgame_menu", 4}, {"walk_messages", 2},
    {"minimap", 2}, {"stats", 13}, {"levelup", 5}, {"pause_menu", 3}, {"achivments_", 2},
    {"ach_display", 14}, {"dialog_system", 8}, {"dialogs", 10}, {"lvl_maker", 15},
    {"player_strings", 15}, {"buffs", 6}, {"buffs_monsters", 10}, {"skills", 7},
    {"statue_effects", 5}, {"random_potions", 5}, {"item_generator", 3}, {"inventory", 13},
    {"shop_inventory", 14}, {"shop", 4}, {"shop2", 2}, {"text_names", 13}, {"vit_skill", 4},
    {"dragon_skill", 3}, {"bash_skill", 3}, {"jump_skill", 2}, {"lifesteal_skill", 3},
    {"critical_skill", 2}, {"trap_skill", 2}, {"shadow_skill", 2}, {"dodge_skill", 4},
    {"heal_skill", 3}, {"weak_skill", 2}, {"retention_skill", 2}, {"blessing_skill", 4},
    {"exile_skill", 2}, {"monster_names", 36}, {"loading_credits", 2},
};

// Item names by item number.
const std::vector<std::pair<uint32_t, std::string>> kItemNames = {
    {1, "Mighty Sword"},
    {2, "Sword"},
    {3, "Mace"},
    {4, "Dagger"},
    {5, "Bow"},
    {6, "Crossbow"},
    {7, "Wand"},
    {8, "Staff"},
    {9, "Great Mighty Sword"},
    {10, "Great Sword"},
    {11, "Great Mace"},
    {12, "Great Dagger"},
    {13, "Rare Mighty Sword"},
    {14, "Rare Sword"},
    {15, "Rare Mace"},
    {16, "Rare Dagger"},
    {17, "Great Bow"},
    {18, "Great Crossbow"},
    {19, "Rare Crossbow"},
    {20, "Rare Bow"},
    {21, "Magic Staff"},
    {22, "Magic Wand"},
    {23, "Magic Staff"},
    {24, "Magic Wand"},
    {25, "Royal Sword"},
    {26, "Succubus Dagger"},
    {27, "Blade of Satan"},
    {28, "Meat Grinder"},
    {29, "Necromancer's Slave"},
    {30, "Vivid Bow"},
    {31, "Odd Bow"},
    {32, "Beastly Bow"},
    {33, "Demon crossbow"},
    {34, "Succubus crossbow"},
    {35, "Ethereal crossbow"},
    {36, "Golden crossbow"},
    {37, "Wonder Wand"},
    {38, "Devil's Stuff"},
    {39, "Holy Stuff"},
    {40, "Spider's Stuff"},
    {41, "Beastly Stuff"},
    {42, "Mushroom"},
    {43, "Chicken"},
    {44, "Berries"},
    {45, "Town Portal Scroll"},
    {46, "Unknow potion"},
    {47, "Cure potion"},
    {48, "Cure potion (small)"},
    {49, "Cloak"},
    {50, "Light Armor"},
    {51, "Heavy Armor"},
    {52, "Cassock"},
    {53, "Armor of Dodge"},
    {54, "Armor of Vitality"},
    {55, "Armor of Agility"},
    {56, "Armor of Power"},
    {57, "Armor of Accuracy"},
    {58, "Armor of Esprit"},
    {59, "Uncommon Cloak"},
    {60, "Cassock of insight"},
    {61, "Ataraxy Cassock"},
    {62, "Bone Armor"},
    {63, "Royal Armor"},
    {64, "Samael's Mail"},
    {65, "Undead's Mail"},
    {66, "Divine Cloak"},
    {67, "Vile Cloak"},
    {68, "Lilith's Mantle"},
    {69, "Ancient Cassock"},
    {70, "Blood Armor"},
    {71, "Spacy Mail"},
    {72, "Lunar Cloak"},
    {73, "Fire potion"},
    {74, "Antidote"},
    {75, ""},
    {76, "Gold"},
    {77, "Ring of Fortitude"},
    {78, "Ring of Power"},
    {79, "Ring of Agility"},
    {80, "Ring of Mind"},
    {81, "Ring of Resist"},
    {82, "Ring of Speed"},
    {83, "Ring of Vitality"},
    {84, "Ring of Сunning"},
    {85, "Ring of Wits"},
    {86, "Spirit's Ring"},
    {87, "Samael's Ring"},
    {88, "Royal Ring"},
    {89, "Butcher Ring"},
    {90, "Necromancer's Ring"},
    {91, "Adept Ring"},
    {92, "Ring of Protection"},
    {93, "Butcher's hook"},
    {94, "Bodhi Armor"},
    {95, "Scroll of Identify"},
    {96, "Scroll of Remove Curse"},
};

// Indexes the list by name, so tests do not depend on the order in which tables are listed. Were a
// name listed twice, the later table would replace the earlier one here, and the count checks in
// the callers would still see 1.
std::map<std::string, lang::NamedTable> byName(const std::vector<lang::NamedTable>& list) {
    std::map<std::string, lang::NamedTable> out;
    for (const auto& table : list) out[table.name] = table;
    return out;
}

// The language in force is state shared by the whole process, so a test that switches it would
// otherwise affect the tests that run after it.
class LangTest : public ::testing::Test {
protected:
    void SetUp() override { lang::SetLang(lang::_LANG_ENGLISH); }
    // Runs even when an ASSERT has ended the test early, so a failure while Russian is in force
    // does not leave Russian behind.
    void TearDown() override { lang::SetLang(lang::_LANG_ENGLISH); }
};

// Looks up each handwritten table by name and compares the listed indexes one by one. Indexes left
// out of the expected list, such as dialog_system 3, are covered by the size check and not by
// text.
TEST_F(LangTest, EnglishTablesHoldTheGameTexts) {
    // Going to Russian and back makes the English tables the result of a real switch, not just of
    // the set that SetUp already had in force.
    lang::SetLang(lang::_LANG_RUSSIAN);
    lang::SetLang(lang::_LANG_ENGLISH);
    const auto current = byName(lang::listTables());
    for (const auto& expected : kEnglish) {
        SCOPED_TRACE(expected.name);
        // Stops here if the table is absent, because at() on the next line would throw for an
        // unknown name.
        ASSERT_EQ(current.count(expected.name), 1u);
        const auto& table = current.at(expected.name).entries;
        // Uses the separate size map because the expected list can be shorter than the table:
        // walk_messages lists one text but must have 2 entries. A table added to kEnglish needs a
        // row in kSizes too, or at() throws.
        EXPECT_EQ(table.size(), kSizes.at(expected.name));
        for (const auto& [index, text] : expected.entries) {
            // Guards the subscript below, which does no range check of its own.
            ASSERT_LT(index, table.size());
            EXPECT_EQ(table[index], text) << "entry " << index;
        }
    }
    // The one repeat: the unused death text equals the shown one.
    EXPECT_EQ(lang::dialog_system[3], lang::dialog_system[2]);
}

// Goes through the size map instead of the text list, so it also reaches loading_credits, which
// has a size of 2 but no expected texts above.
TEST_F(LangTest, EveryTableHasItsSize) {
    const auto current = byName(lang::listTables());
    for (const auto& [name, size] : kSizes) {
        SCOPED_TRACE(name);
        ASSERT_EQ(current.count(name), 1u);
        EXPECT_EQ(current.at(name).entries.size(), size);
    }
}

// Reads the tables through their named members, first in English and then after a switch, to show
// that the members follow SetLang instead of keeping the texts they started with.
TEST_F(LangTest, NamedMembersReadTheTablesInForce) {
    EXPECT_EQ(lang::main_menu[1], "Achivements");
    EXPECT_EQ(lang::inventory[8], " GOLD GOINS");
    EXPECT_EQ(lang::monster_names[26], "Samael");
    // The number in the member name is the item number: item38_name[0] is the name in row 38 of
    // kItemNames.
    EXPECT_EQ(lang::item38_name[0], "Devil's Stuff");
    EXPECT_EQ(lang::item96_name[0], "Scroll of Remove Curse");
    EXPECT_EQ(lang::text_names[1], "");
    EXPECT_EQ(lang::dialogs[5], "Rrrrr... Woof  Woof ");
    lang::SetLang(lang::_LANG_RUSSIAN);
    // From here whole tables are compared with the Russian set itself, so no Russian text has to
    // be repeated and a change of translation does not break the test.
    EXPECT_EQ(lang::main_menu, lang::russian().main_menu);
    EXPECT_EQ(lang::item38_name, lang::russian().items[38]);
    EXPECT_EQ(lang::newgame_menu_cleric, lang::russian().newgame_menu_cleric);
    EXPECT_EQ(lang::language(), lang::_LANG_RUSSIAN);
}

// Each item table has two entries, the name at 0 and the description at 1. Names are checked in
// English, while the shape is checked in both languages.
TEST_F(LangTest, ItemTablesHoldNameAndDescription) {
    for (const auto& [n, name] : kItemNames) {
        SCOPED_TRACE("item " + std::to_string(n));
        const auto& table = lang::item(n);
        // Both subscripts below rely on this size, so a wrong one ends the test.
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[0], name);
        // Items 75 and 76 are the two that must have no description. The comparisons below work
        // both ways: these two must be empty, and the other 94 must not be.
        const bool noDescription = n == 75 || n == 76;
        EXPECT_EQ(table[1].empty(), noDescription);
        // The items of a set are indexed directly by item number, with no shift by one, so
        // items[n] is the same item as lang::item(n).
        EXPECT_EQ(lang::russian().items[n].size(), 2u);
        EXPECT_EQ(lang::russian().items[n][1].empty(), noDescription);
    }
    // The rows above run from 1 to 96, so a row dropped from the list shows here instead of
    // quietly leaving an item unchecked.
    EXPECT_EQ(kItemNames.size(), 96u);
    // The numbers just outside the range on either side, 0 and 97, give an empty table, not an
    // error.
    EXPECT_TRUE(lang::item(0).empty());
    EXPECT_TRUE(lang::item(97).empty());
    // "Сunning" begins with the Cyrillic capital Es (UTF-8 D0 A1), not a Latin C.
    const std::string& cunning = lang::item84_name[0];
    // Bytes 8 and 9 are read below, and substr(10) throws if the text is shorter than 10 bytes.
    ASSERT_GE(cunning.size(), 10u);
    EXPECT_EQ(cunning.substr(0, 8), "Ring of ");
    // The cast is needed because plain char may be signed; the byte 0xD0 would then compare as a
    // negative number and not equal 0xD0.
    EXPECT_EQ(static_cast<unsigned char>(cunning[8]), 0xD0);
    EXPECT_EQ(static_cast<unsigned char>(cunning[9]), 0xA1);
    // The two-byte letter fills positions 8 and 9, so the Latin rest of the word starts at byte
    // 10.
    EXPECT_EQ(cunning.substr(10), "unning");
}

// These texts have no handwritten copy above, so the test asks just that they are present and, for
// the long story text, that it has a plausible length.
TEST_F(LangTest, TextsWrittenForTheGameExistInBothLanguages) {
    for (const LangTables* set : {&lang::english(), &lang::russian()}) {
        EXPECT_FALSE(set->newgame_menu_berserker.empty());
        EXPECT_FALSE(set->newgame_menu_huntress.empty());
        EXPECT_FALSE(set->newgame_menu_cleric.empty());
        ASSERT_EQ(set->walk_messages.size(), 2u);
        // size() counts bytes, not letters. A Cyrillic letter takes two bytes in UTF-8, so the
        // same limit asks for fewer letters in Russian than in English.
        EXPECT_GT(set->walk_messages[1].size(), 100u);
        ASSERT_EQ(set->loading_credits.size(), 2u);
        EXPECT_FALSE(set->loading_credits[0].empty());
        EXPECT_FALSE(set->loading_credits[1].empty());
    }
    // Items that share a name are still told apart by their descriptions.
    EXPECT_NE(lang::item(21)[1], lang::item(23)[1]);
    // Items 22 and 24 are both "Magic Wand", as 21 and 23 are both "Magic Staff", so the name
    // alone cannot tell them apart.
    EXPECT_NE(lang::item(22)[1], lang::item(24)[1]);
}

// A name stored under one language must still be recognised after the player changes to the other,
// so isItemName and matches have to look beyond the set in force. Russian is in force throughout,
// which makes the English names the harder case.
TEST_F(LangTest, StoredNamesAreRecognisedInEitherLanguage) {
    lang::SetLang(lang::_LANG_RUSSIAN);
    const std::string savedInEnglish = lang::english().items[45][0];
    const std::string savedInRussian = lang::russian().items[45][0];
    EXPECT_TRUE(lang::isItemName(savedInEnglish, 45));
    EXPECT_TRUE(lang::isItemName(savedInRussian, 45));
    // The right name with a neighbouring number is refused: item 46 has another name in both
    // languages.
    EXPECT_FALSE(lang::isItemName(savedInEnglish, 46));
    // The beginning of a name is not enough; item 45 is "Town Portal Scroll" and the whole text
    // has to be equal.
    EXPECT_FALSE(lang::isItemName("Town Portal", 45));
    // Numbers outside 1 to 96 give false for a real item name, so a caller may pass a stored
    // number without checking its range first.
    EXPECT_FALSE(lang::isItemName(savedInEnglish, 0));
    EXPECT_FALSE(lang::isItemName(savedInEnglish, 97));
    // The two magic staffs share a name, so either number recognises it.
    EXPECT_TRUE(lang::isItemName(lang::english().items[21][0], 23));

    // The table is chosen by a pointer to a member of LangTables, which names the same table in
    // either set; the last argument is the index of the entry in it.
    EXPECT_TRUE(lang::matches("Great Vitality", &LangTables::vit_skill, 0));
    EXPECT_TRUE(lang::matches(lang::russian().vit_skill[0], &LangTables::vit_skill, 0));
    // The text exists, but in another table, so the choice of table matters.
    EXPECT_FALSE(lang::matches("Great Vitality", &LangTables::dragon_skill, 0));
    // Entry 1 of the same table is the description, not the name.
    EXPECT_FALSE(lang::matches("Great Vitality", &LangTables::vit_skill, 1));
    // vit_skill has 4 entries, so index 99 lies past the end and must give false instead of
    // reading there.
    EXPECT_FALSE(lang::matches("Great Vitality", &LangTables::vit_skill, 99));
}

// Counts spaces from the front and stops at the first other byte, so "  Next lvl:" gives 2 and an
// empty text gives 0. Tabs and non-breaking spaces do not count.
size_t leadingBlanks(const std::string& s) {
    size_t n = 0;
    while (n < s.size() && s[n] == ' ') ++n;
    return n;
}

// Mirrors leadingBlanks from the end: "UPGRADE " gives 1. The test n < s.size() must come first,
// since it keeps the unsigned index s.size() - 1 - n from wrapping on an empty text or one made of
// spaces alone.
size_t trailingBlanks(const std::string& s) {
    size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
    return n;
}

// Looks for a UTF-8 lead byte of the basic Russian letters, all of which begin with 0xD0 or 0xD1.
// One such letter is enough, so a true result does not mean that the whole text is Russian.
bool hasCyrillic(const std::string& s) {
    // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty text. The
    // last byte is skipped, since a lead byte there would have no second byte.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // Stepping byte by byte is enough: the continuation bytes of UTF-8 lie between 0x80 and
        // 0xBF and cannot be taken for either value.
        if (lead == 0xD0 || lead == 0xD1) return true;
    }
    return false;
}

// Walks both sets side by side, so the two lists must have the same tables in the same order.
// Blanks at the ends are compared because the game texts are joined to names and numbers, where a
// lost or added blank would show.
TEST_F(LangTest, RussianSetHasTheShapeOfTheEnglishOne) {
    const auto english = lang::listTables(lang::english());
    const auto russian = lang::listTables(lang::russian());
    ASSERT_EQ(russian.size(), english.size());
    for (size_t t = 0; t < english.size(); ++t) {
        SCOPED_TRACE(english[t].name);
        // Fatal, because once the names differ at a position, the entries compared from there on
        // would belong to different tables.
        ASSERT_EQ(russian[t].name, english[t].name);
        EXPECT_EQ(russian[t].single, english[t].single);
        ASSERT_EQ(russian[t].entries.size(), english[t].entries.size());
        for (size_t i = 0; i < english[t].entries.size(); ++i) {
            const std::string& en = english[t].entries[i];
            const std::string& ru = russian[t].entries[i];
            // Adds the index and the English text to any failure below, which by itself would show
            // just two numbers or two booleans.
            SCOPED_TRACE("entry " + std::to_string(i) + ": " + en);
            // An entry that is empty in English, such as text_names[1], must stay empty in
            // Russian, and no other may be.
            EXPECT_EQ(ru.empty(), en.empty());
            EXPECT_EQ(leadingBlanks(ru), leadingBlanks(en));
            EXPECT_EQ(trailingBlanks(ru), trailingBlanks(en));
        }
    }
}

// Complements the shape test, which an English text copied into the Russian set would pass.
TEST_F(LangTest, RussianTextsAreTranslated) {
    const auto english = lang::listTables(lang::english());
    const auto russian = lang::listTables(lang::russian());
    ASSERT_EQ(russian.size(), english.size());
    for (size_t t = 0; t < english.size(); ++t) {
        ASSERT_EQ(russian[t].entries.size(), english[t].entries.size());
        for (size_t i = 0; i < english[t].entries.size(); ++i) {
            const std::string& en = english[t].entries[i];
            const std::string& ru = russian[t].entries[i];
            // Entries without a Latin letter, such as the empty text_names[1], have nothing to
            // translate and are left out of the check.
            const bool hasLetters = en.find_first_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
            if (hasLetters) {
                EXPECT_TRUE(hasCyrillic(ru)) << english[t].name << "[" << i << "]: " << ru;
            }
        }
    }
}

// An unknown code must leave the language in force as it was, not fall back to a default. Running
// it from both languages matters: started from English alone, a fallback to English would go
// unnoticed.
TEST_F(LangTest, OtherLanguageCodesChangeNothing) {
    for (int32_t start : {lang::_LANG_ENGLISH, lang::_LANG_RUSSIAN}) {
        lang::SetLang(start);
        // Taken before the unknown codes are tried, as the reference for all three of them.
        const auto before = lang::listTables();
        for (int32_t code : {0, 3, -1}) {
            SCOPED_TRACE("code " + std::to_string(code));
            lang::SetLang(code);
            // The reported code and the texts are checked separately, since one could change
            // without the other.
            EXPECT_EQ(lang::language(), start);
            const auto after = lang::listTables();
            ASSERT_EQ(after.size(), before.size());
            for (size_t t = 0; t < before.size(); ++t) {
                EXPECT_EQ(after[t].entries, before[t].entries) << before[t].name;
            }
        }
    }
    // For an unknown code tables() returns a null pointer, so a caller has to test the result
    // before using it.
    EXPECT_EQ(lang::tables(0), nullptr);
    EXPECT_EQ(lang::tables(3), nullptr);
    // Compares addresses, not contents: tables() must hand out the very set that english()
    // returns.
    EXPECT_EQ(lang::tables(lang::_LANG_ENGLISH), &lang::english());
    EXPECT_EQ(lang::tables(lang::_LANG_RUSSIAN), &lang::russian());
}

// Joins pieces around numbers and names as a message needs them, with no blank added between them.
// The blanks have to come from the table entries themselves.
TEST_F(LangTest, ComposedTextsKeepTheirBlanks) {
    EXPECT_EQ(lang::lvl_maker[0] + std::to_string(4), "You went to level 4");
    EXPECT_EQ(lang::lvl_maker[2] + std::to_string(3) + lang::lvl_maker[3],
              "NOT SO FAST, KILL 3 MONSTERS BEFORE");
    // Both blanks around the first number come from the tables: "Hero taking " ends with one and "
    // damage. HP: " starts with one, and its last blank separates the second number.
    EXPECT_EQ(lang::player_strings[4] + "3" + lang::player_strings[5] + "22",
              "Hero taking 3 damage. HP: 22");
    EXPECT_EQ(lang::skills[4] + lang::bash_skill[0] + lang::skills[5], "Skill Bash activated");
    EXPECT_EQ(lang::achivments_[0] + lang::ach_display[2] + lang::achivments_[1],
              "You got Bodhi head achievement!");
    // Russian pieces around a number have exactly one blank on the joined side.
    lang::SetLang(lang::_LANG_RUSSIAN);
    const std::string level = lang::lvl_maker[0] + "4";
    // The last two bytes must be the blank and the digit, so the level text ends with a blank
    // before the number.
    EXPECT_EQ(level.substr(level.size() - 2), " 4");
    // The byte before that blank must not be a blank too, which together with the line above makes
    // it exactly one.
    EXPECT_NE(level[level.size() - 3], ' ');
    const std::string refusal = lang::lvl_maker[2] + "3" + lang::lvl_maker[3];
    // The 3 has a blank on each side, and the next check allows no double blank anywhere in the
    // message.
    EXPECT_NE(refusal.find(" 3 "), std::string::npos);
    EXPECT_EQ(refusal.find("  "), std::string::npos);
}

// Russian texts joined to a name must read right with names of every gender and number:
// each line is written out here as a reader expects it.
TEST_F(LangTest, RussianJoinedTextsAgreeWithNamesOfEveryGenderAndNumber) {
    // Must come before the array below: its joined texts are built when the array is initialised,
    // from the tables in force at that moment.
    lang::SetLang(lang::_LANG_RUSSIAN);
    const struct {
        std::string joined, expected;
    } lines[] = {
        // an item falls: plural, feminine, neuter and masculine names
        {lang::item(44)[0] + lang::item_generator[0], "Ягоды — на земле"},
        {lang::item(3)[0] + lang::item_generator[0], "Булава — на земле"},
        {lang::item(76)[0] + lang::item_generator[0], "Золото — на земле"},
        {lang::item(2)[0] + lang::item_generator[0], "Меч — на земле"},
        {lang::item_generator[1] + lang::item(44)[0], "Вы бросаете: Ягоды"},
        // monsters of either gender, and one whose name has no gender of its own
        {lang::monster_names[8] + lang::buffs_monsters[5] + "7", "Летучая мышь погибает. Опыт:7"},
        {lang::monster_names[3] + lang::buffs_monsters[6] + "2" + lang::buffs_monsters[7], "Зомби получает 2 ед. урона"},
        {lang::monster_names[0] + lang::buffs_monsters[9], "Кобольд уворачивается"},
        {lang::monster_names[15] + lang::buffs_monsters[2], "Пустота ослабевает"},
        // skills and achievements of a feminine name, joined to a masculine and a neuter word
        {lang::skills[4] + lang::vit_skill[0] + lang::skills[5], "Навык Великая живучесть активирован"},
        {lang::achivments_[0] + lang::ach_display[3] + lang::achivments_[1], "Достижение Голодовка получено!"},
    };
    // The loop does not stop at the first mismatch, so one run reports every line that reads
    // wrong.
    for (const auto& l : lines) EXPECT_EQ(l.joined, l.expected);
}

}  // namespace

namespace {

// Uses no fixture, because the text to convert is passed in and the expected results do not rely
// on a language being chosen.
TEST(LangText, CapitalsCoverLatinAndCyrillicLetters) {
    // The full alphabet row matters because the UTF-8 lead byte can change: small р is D1 80 and
    // capital Р is D0 A0, while small а and capital А both start with D0. The letter ё has its own
    // row, as it lies outside the run from а to я in Unicode. Digits, signs and blanks stay as
    // they are, and a Cyrillic Es inside a Latin word stays Cyrillic.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Settings", "SETTINGS"},
        {"Настройки", "НАСТРОЙКИ"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ёлка Ёж", "ЁЛКА ЁЖ"},
        {"Ring of \u0421unning 2/4/6%", "RING OF \u0421UNNING 2/4/6%"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(lang::upper(text), expected) << text;
}

// Cutting by bytes could split a two-byte Cyrillic letter and leave invalid UTF-8, so both helpers
// have to count whole characters.
TEST(LangText, CuttingCountsCharactersNotBytes) {
    EXPECT_EQ(lang::firstChars("Great Mighty Sword", 10), "Great Migh");
    // The text has exactly 11 characters, so a limit equal to its length cuts nothing.
    EXPECT_EQ(lang::firstChars("Great Sword", 11), "Great Sword");
    // Eight letters, the blank and one more letter make 10 characters, which take 19 bytes; a cut
    // at 10 bytes would end inside the first word.
    EXPECT_EQ(lang::firstChars("Отменный могучий меч", 10), "Отменный м");
    // A limit above the length gives the whole text, without padding.
    EXPECT_EQ(lang::firstChars("Меч", 10), "Меч");
    EXPECT_EQ(lang::firstChars("Меч", 0), "");
    // Eleven Cyrillic letters and a blank are 12 characters but 23 bytes.
    EXPECT_EQ(lang::charCount("Отменный меч"), 12u);
    // One two-byte letter among Latin ones: 15 characters in 16 bytes.
    EXPECT_EQ(lang::charCount("Ring of \u0421unning"), 15u);
    EXPECT_EQ(lang::charCount(""), 0u);
}

}  // namespace
