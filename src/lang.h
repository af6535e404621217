#pragma once
// The string tables: every text the player reads, in English and in Russian.
//
// Reading. The tables in force are class-level members of `lang`, read by index at the
// moment the text is needed:
//     log.AddMessage(lang::lvl_maker[0] + std::to_string(depth));   // "You went to level 4"
//     item.item_name = lang::item47_name[0];  item.discription = lang::item47_name[1];
//     lang::item(47)[0]                        // the same table, by item number (1..96)
//     lang::newgame_menu_cleric                // a single text
// Pieces meant to be joined around a number or a name carry their own blanks
// (lang::player_strings[4] is "Hero taking ", [5] is " damage. HP: "); join them as
// they are, adding no blanks of your own.
//
// Choosing. `lang::SetLang(lang::_LANG_RUSSIAN)` or `(lang::_LANG_ENGLISH)` replaces every
// table at once; any other value changes nothing. The tables hold English until then.
// The language screen calls it once at start, before anything reads a table; objects that
// copy a text (item names, skill names, monster names) keep the copy.
//
// Both languages at once. `lang::english()` and `lang::russian()` (or `lang::tables(lg)`)
// give a language's full set without switching: `lang::russian().items[47][0]`. To
// recognise a stored name written in either language use
// `lang::isItemName(item.item_name, 45)` or `lang::matches(name, &LangTables::vit_skill, 0)`.
//
// Capitals and lengths. Texts are UTF-8: use `lang::upper(text)` for capitals and
// `lang::firstChars(text, n)` / `lang::charCount(text)` to cut or count characters, so
// that Russian letters are never split.
//
// Listing. `lang::listTables(lang::english())` gives every table with its name and its
// entries (single texts as one entry), in a fixed order, for tools and glyph checks.
//
// Do not read the tables from another file's static initialisers: they are set up when
// this library's own initialisers run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using LangList = std::vector<std::string>;

// Every table that is a list of texts, except the 96 item tables. Each X(name) is one table.
#define MORVATH_LANG_LISTS(X)                                                                 \
    X(main_menu)        /* 6: New Game, Achivements, Continue, Exit, Settings, Back */        \
    X(settings_menu)    /* 5: music on/off, sound on/off, environment scale */                \
    X(full_game_menu)   /* 2: the settings screen's full-game switch, on and off */           \
    X(newgame_menu)     /* 4: Play, class caption, hard and normal difficulty notes */        \
    X(walk_messages)    /* 2: opening dialog title and story */                               \
    X(minimap)          /* 2: "Village", "Level " + number */                                 \
    X(stats)            /* 13: stats screen labels */                                         \
    X(levelup)          /* 5: level-up screen */                                              \
    X(pause_menu)       /* 3 */                                                               \
    X(achivments_)      /* 2: "You got " + name + " achievement!" */                          \
    X(ach_display)      /* 14: achievement names */                                           \
    X(dialog_system)    /* 8: dialog titles, texts and buttons */                             \
    X(dialogs)          /* 10: boss speeches */                                               \
    X(lvl_maker)        /* 15: level changes, healer, fire, poison, shop doors */             \
    X(player_strings)   /* 15: the hero's log lines */                                        \
    X(buffs)            /* 6: words over the hero */                                          \
    X(buffs_monsters)   /* 10: log pieces after a monster's name */                           \
    X(skills)           /* 7: skill bar and skill log pieces */                               \
    X(statue_effects)   /* 5: relics and traps */                                             \
    X(random_potions)   /* 5: effects of an unknown potion */                                 \
    X(item_generator)   /* 3: items on the map */                                             \
    X(inventory)        /* 13: inventory and status bars */                                   \
    X(shop_inventory)   /* 14: shop and inventory screens */                                  \
    X(shop)             /* 4: shop buttons */                                                 \
    X(shop2)            /* 2: "Price: " + price, "Extra dmg:" */                              \
    X(text_names)       /* 13: item stat labels by stat number */                             \
    X(vit_skill)        /* 4 */                                                               \
    X(dragon_skill)     /* 3 */                                                               \
    X(bash_skill)       /* 3 */                                                               \
    X(jump_skill)       /* 2 */                                                               \
    X(lifesteal_skill)  /* 3 */                                                               \
    X(critical_skill)   /* 2 */                                                               \
    X(trap_skill)       /* 2 */                                                               \
    X(shadow_skill)     /* 2 */                                                               \
    X(dodge_skill)      /* 4 */                                                               \
    X(heal_skill)       /* 3 */                                                               \
    X(weak_skill)       /* 2 */                                                               \
    X(retention_skill)  /* 2 */                                                               \
    X(blessing_skill)   /* 4 */                                                               \
    X(exile_skill)      /* 2 */                                                               \
    X(monster_names)    /* 36: monster kinds; also the monsters' identities */                \
    X(loading_credits)  /* 2: loading screen credits: the game's developers, the music's author */

// Every table that is a single text.
#define MORVATH_LANG_TEXTS(X) \
    X(newgame_menu_berserker) \
    X(newgame_menu_huntress)  \
    X(newgame_menu_cleric)

// The item numbers; table itemN_name holds {name, description} of item N.
#define MORVATH_LANG_ITEM_NUMBERS(X)                                                           \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)     \
    X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)  \
    X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46)  \
    X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61)  \
    X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74) X(75) X(76)  \
    X(77) X(78) X(79) X(80) X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) X(91)  \
    X(92) X(93) X(94) X(95) X(96)

// One language's complete set of tables.
struct LangTables {
    static constexpr uint32_t item_count = 96;

#define MORVATH_LANG_LIST_FIELD(name) LangList name;
    MORVATH_LANG_LISTS(MORVATH_LANG_LIST_FIELD)
#undef MORVATH_LANG_LIST_FIELD
#define MORVATH_LANG_TEXT_FIELD(name) std::string name;
    MORVATH_LANG_TEXTS(MORVATH_LANG_TEXT_FIELD)
#undef MORVATH_LANG_TEXT_FIELD
    // items[n] is the table itemN_name: {name, description}; items[0] is unused and empty.
    std::array<LangList, item_count + 1> items;
};

struct lang {
    static constexpr int32_t _LANG_RUSSIAN = 1;
    static constexpr int32_t _LANG_ENGLISH = 2;

    // The tables in force.
#define MORVATH_LANG_LIST_MEMBER(name) static const LangList& name;
    MORVATH_LANG_LISTS(MORVATH_LANG_LIST_MEMBER)
#undef MORVATH_LANG_LIST_MEMBER
#define MORVATH_LANG_TEXT_MEMBER(name) static const std::string& name;
    MORVATH_LANG_TEXTS(MORVATH_LANG_TEXT_MEMBER)
#undef MORVATH_LANG_TEXT_MEMBER
#define MORVATH_LANG_ITEM_MEMBER(n) static const LangList& item##n##_name;
    MORVATH_LANG_ITEM_NUMBERS(MORVATH_LANG_ITEM_MEMBER)
#undef MORVATH_LANG_ITEM_MEMBER

    // Replaces every table with the English or the Russian set; other values change nothing.
    static void SetLang(int32_t lg);
    // The language in force (_LANG_ENGLISH until SetLang chooses another).
    static int32_t language();

    // The table of item n (1..96) in force; an empty table for any other n.
    static const LangList& item(uint32_t n);

    // Whether a stored text is entry `index` of a table in either language, e.g. a saved
    // skill name: lang::matches(name, &LangTables::vit_skill, 0).
    static bool matches(const std::string& text, LangList LangTables::*table, size_t index);
    // Whether a stored text is the name of item n (1..96) in either language.
    static bool isItemName(const std::string& text, uint32_t n);

    // Each language's full set, reachable whatever the language in force.
    static const LangTables& english();
    static const LangTables& russian();
    // english() or russian() for their codes, nullptr for any other value.
    static const LangTables* tables(int32_t lg);

    // Texts are UTF-8. These count and change letters, not bytes, so that Russian texts
    // come out whole: capitals for Latin and Cyrillic letters (ё too), others unchanged.
    static std::string upper(const std::string& text);
    // The first n letters (whole characters) of a text; the text itself when it is shorter.
    static std::string firstChars(const std::string& text, size_t n);
    static size_t charCount(const std::string& text);

    struct NamedTable {
        std::string name;      // the table's own name, e.g. "lvl_maker", "item47_name"
        bool single = false;   // a single text (held as the one entry)
        LangList entries;
    };
    // Every table of a set: the lists, then the single texts, then item1_name..item96_name.
    static std::vector<NamedTable> listTables(const LangTables& set);
    // The same for the tables in force.
    static std::vector<NamedTable> listTables();
};
