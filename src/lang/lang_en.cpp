// The English tables. Pieces that are joined around a number or a name keep their blanks.
#include "lang.h"
#include "lang/lang_items.h"

// Builds every English text in one designated initialiser and returns the same object on each
// call. Code picks texts by position, so each table is in effect a numbered list. For example,
// boss_lines in MonsterBase.cpp holds the pair {6, 0}: counted from 0, monster_names entry 6 is
// "Butcher" and dialogs entry 0 is "FRESH MEAT...". Swapping two entries still compiles but gives
// a boss another one's speech, so change wording in place and put new texts at the end of a table.
// C++ also requires the fields to stand in the order in which LangTables declares them.
const LangTables& lang::english() {
    // A function-local static is filled once, on the first call, and that includes the single call
    // that fetches the item tables. Neighbouring literals without a comma join into one entry: the
    // four literals after "Awakening" are one text, so walk_messages has two entries, and a stray
    // comma between them would create more and shift what follows. Equal texts are still separate
    // slots, as with dialog_system entries 2 and 3 or the last two statue_effects, and must not be
    // merged. The outer blanks matter too: " taking ", a 7 and " damage" after the name Rat read
    // "Rat taking 7 damage".
    static const LangTables tables{
        .main_menu = {"New Game", "Achivements", "Continue", "Exit", "Settings", "Back"},
        .settings_menu = {"Music on", "Music off", "Sound on", "Sound off", "Environment scale"},
        .full_game_menu = {"Full game on", "Full game off"},
        .newgame_menu =
            {
                "Play",
                "Select you hero class",
                "Permanent death is enabled. Monsters strength was increased.",
                "Permanent death is disabled. Monsters strength was decreased.",
            },
        .walk_messages =
            {
                "Awakening",
                "You wake on the cold earth of a village you do not remember. The villagers "
                "whisper that beneath their old church a stair winds down into the dark, and "
                "that something evil waits at its bottom, growing stronger with every night. "
                "Take up your weapon. The way down is yours to find.",
            },
        .minimap = {"Village", "Level "},
        .stats =
            {
                "LVL:", "  ( EXP:", "  Next lvl:", "HP:", "  Total)", "Strength:", "Agility:",
                "Intelligence:", "Armor:", "Dodge chance:", "Resists chance:", "Damage:",
                "Critical chance:",
            },
        .levelup = {"Level UP!", "Select skill", "UPGRADE ", "LVL", "NOT LEARNED"},
        .pause_menu = {"PAUSE", "Go to menu", "Close"},
        .achivments_ = {"You got ", " achievement!"},
        .ach_display =
            {
                "mincer", "little eyes", "Bodhi head", "Starving", "Hardcore difficulty",
                "Berserker class", "Huntress class", "Cleric class", "Vampire hunter",
                "Sticky victory", "Royal bones", "Dog on a leash", "Femme fatale",
                "The Fifth Element",
            },
        .dialog_system =
            {
                "GAME OVER",
                "THIS IS THE END",
                "Try again, maybe you'll be lucky next time.",
                "Try again, maybe you'll be lucky next time.",
                "Chief demon has been defeated! Check your achievements and try to end the game "
                "with another player class!",
                "PAUSE",
                "CLOSE",
                "MAIN MENU",
            },
        .dialogs =
            {
                "FRESH MEAT...",
                "How dare you disturb my rest?",
                "Fresh blood! This is great!",
                "I do not want to fight with you... but I have no choice.",
                "Looks like you're lost. Well, this is not terrible, just do not resist.",
                "Rrrrr... Woof  Woof ",
                "Oh, one more toy for me.",
                "You came. Congratulations. Your way was long, but I'll finish it quickly.",
                "I foresaw your appearance as well as your death ...",
                "I am here only King and I decide who will live and who will die.",
            },
        .lvl_maker =
            {
                "You went to level ",
                "Welcome to the Village",
                "NOT SO FAST, KILL ",
                " MONSTERS BEFORE",
                "You're hurt! Let me heal you.",
                "If you cripple, you know where to find me.",
                "Hero is on fire!",
                "Hero is poisoned!",
                "Lucius",
                "Helen",
                "Gildrim",
                "I see that you are interested in my goods. Do not want to take a closer look?",
                "In my shop you will find everything you need for a brave warrior.",
                "Take a look",
                "No, thanks",
            },
        .player_strings =
            {
                "Hero gains LVL ",
                "Hero can't move...",
                "Skip...",
                "Hero has been killed",
                "Hero taking ",
                " damage. HP: ",
                "Hero blocked attack",
                "Hero dodged",
                "Hero cured ",
                " HP",
                "yum-yum",
                "Hero is no longer hungry",
                "Hero can't attack...",
                "HERO dealt Critical hit",
                "Hero needs food!",
            },
        .buffs = {"stunned", "resist", "slowed", "resist", "BLOCKED", "dodged"},
        .buffs_monsters =
            {
                " can't move", " stunned", " weakened", " can't move", " is tried to exile",
                " has been killed. Exp:", " taking ", " damage", "dodged", " dodged",
            },
        .skills =
            {
                "deactivate in ", "Enable in ", "Enbl in ", " hits", "Skill ", " activated",
                " deactivated",
            },
        .statue_effects =
            {
                "Hero was healed", "Hero was injured", "Yes, there is hiding!", "It's a trap!",
                "It's a trap!",
            },
        .random_potions =
            {
                "It was a healing potion!", "It was a poison.", "It was an antidote.",
                "It was a fire resist potion.", "Nothing happens...",
            },
        .item_generator = {" has fallen", "You drop ", "SAC IS FULL"},
        .inventory =
            {
                " HP",
                " LVL",
                "CLOSE",
                "EAT",
                "USE",
                "EQUIP",
                "TAKE OFF",
                "ADDED ",
                " GOLD GOINS",
                "Now the hero is not afraid of poison",
                "Now the hero is not afraid of fire",
                "Scroll can't be used now",
                "DROP",
            },
        .shop_inventory =
            {
                "Shop",
                "Buy some stuff",
                "Inventory",
                "Sell some loot",
                "Common item",
                "Uncommon item",
                "Legendary item",
                "Unidentified",
                "(Cursed)",
                "Use Scroll of Identify.",
                "This item is cursed!",
                "Use the Scroll of Remove Curse to get rid of it.",
                "Oops",
                "This item does not suit you.",
            },
        .shop = {"SELL", "BUY", "SELL/BUY", "CLOSE"},
        .shop2 = {"Price: ", "Extra dmg:"},
        .text_names =
            {
                "Damage", "", "Armor", "Dodge", "HP", "Critical chance", "Agility", "Strength",
                "Range", "Intelligence", "Resistances", "UNKNOW", "Lifesteal",
            },
        .vit_skill = {"Great Vitality", "Temporarily increases your health by ", " (for ", " turns)"},
        .dragon_skill = {"Dragon Scale", "Temporarily increases your armor by 2/4/6 (for ", " turns)"},
        .bash_skill = {"Bash", "Adds you ability to stun 20/40/60% (for ", " turns)"},
        .jump_skill =
            {"Jump", "You can overcome a few cells in a single move. Upgrade reduces the cooldown."},
        .lifesteal_skill = {"Life Steal", "With each successful hit hero gets ", " hp"},
        .critical_skill = {"Critical Shoot", "Makes the next shot 100% critical (Multiplier "},
        .trap_skill = {"Trap", "Sets the slow-trap. Upgrade reduces the cooldown."},
        .shadow_skill = {"Shadow Walk", "Makes you invisible for 2/4/6 turns"},
        .dodge_skill = {"Dodge", "Temporarily increases dodge chance by ", "% (for ", " turns)"},
        .heal_skill = {"Healing", "Hero heals ", " hp"},
        .weak_skill = {"Weakness", "Weakens the monster. Upgrade increases time the use of."},
        .retention_skill =
            {
                "Evil Retention",
                "Adds you ability to immobilize monster. Upgrade increases time the use of.",
            },
        .blessing_skill =
            {"Blessing", "Temporarily increases your intelligence by ", " (for ", " turns)"},
        .exile_skill =
            {"Exile", "Monster gets damage equal double his attack. Upgrade reduces cooldown."},
        .monster_names =
            {
                "Kobold", "Skeleton", "Skeleton Archer", "Zombie", "Rat", "Leoric", "Butcher",
                "Vampire", "Bat", "Elder Vampire", "Lich", "Spider", "Elder Spider", "Spinner",
                "Soil", "Void", "Elemental", "Ghost", "Bodhi", "Demon", "Elder Hell Hound",
                "Hell Hound", "Elder Demon", "Succubus", "Lilith", "Demon of Gehenna", "Samael",
                "Hobgoblin", "Salamander", "Blue Slime", "Hornet", "Elder Beholder", "Beholder",
                "Rat King", "Evil Plant", "Slime Lord",
            },
        .loading_credits = {"A game by the Morvath team", "Music by the Morvath team"},
        .newgame_menu_berserker =
            "A warrior of the northern clans who fights in a blood rage. He trusts only heavy "
            "armor and a heavy blade.",
        .newgame_menu_huntress =
            "A silent archer of the dark woods. She strikes from afar and is gone before the "
            "enemy can answer.",
        .newgame_menu_cleric =
            "A servant of the old faith who wields holy power. Prayer heals the cleric's wounds "
            "and burns the unclean.",
        .items = lang_items::english(),
    };
    // The reference stays good until static objects are destroyed at program exit, so callers may
    // keep it without copying the tables. The object is const and shared: lang::russian() returns
    // this very one, so comparing addresses can't tell the two languages apart.
    return tables;
}
