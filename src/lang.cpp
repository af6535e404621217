/*
 * Keeps one working set of tables, a copy of a language's full set, and binds the public members
 * of lang to its fields as references. Switching language overwrites that copy in place, so code
 * reading through the members sees the new texts without rebinding. The lookups that recognise
 * stored names bypass the working set and consult both languages.
 */
#include "lang.h"

namespace {

// The tables in force; starts as the English set.
LangTables& current() {
    // A copy, so that SetLang can overwrite it while english() keeps its own texts for matches and
    // isItemName.
    static LangTables tables = lang::english();
    return tables;
}

int32_t& currentLanguage() {
    static int32_t language = lang::_LANG_ENGLISH;
    return language;
}

// A static object, because item() returns a reference that must outlive the call.
const LangList& emptyList() {
    static const LangList empty;
    return empty;
}

}  // namespace

// Each binding calls current(), which builds the tables on first use, so they exist before any
// reference is bound.
#define MORVATH_LANG_LIST_DEFINE(name) const LangList& lang::name = current().name;
MORVATH_LANG_LISTS(MORVATH_LANG_LIST_DEFINE)
#undef MORVATH_LANG_LIST_DEFINE
#define MORVATH_LANG_TEXT_DEFINE(name) const std::string& lang::name = current().name;
MORVATH_LANG_TEXTS(MORVATH_LANG_TEXT_DEFINE)
#undef MORVATH_LANG_TEXT_DEFINE
#define MORVATH_LANG_ITEM_DEFINE(n) const LangList& lang::item##n##_name = current().items[n];
MORVATH_LANG_ITEM_NUMBERS(MORVATH_LANG_ITEM_DEFINE)
#undef MORVATH_LANG_ITEM_DEFINE

void lang::SetLang(int32_t lg) {
    // An unknown code leaves both the tables and the recorded language as they were.
    const LangTables* set = tables(lg);
    if (set == nullptr) return;
    // Member-wise assignment keeps every table object in place, so the references
    // above stay valid.
    current() = *set;
    currentLanguage() = lg;
}

int32_t lang::language() { return currentLanguage(); }

const LangList& lang::item(uint32_t n) {
    // Items count from 1, so 0 and 97 both give the empty list; check its size before indexing.
    if (n < 1 || n > LangTables::item_count) return emptyList();
    return current().items[n];
}

// The member pointer picks the same table from each set. An index past the end of a list counts as
// no match.
bool lang::matches(const std::string& text, LangList LangTables::*table, size_t index) {
    for (const LangTables* set : {&english(), &russian()}) {
        const LangList& list = set->*table;
        if (index < list.size() && list[index] == text) return true;
    }
    return false;
}

bool lang::isItemName(const std::string& text, uint32_t n) {
    if (n < 1 || n > LangTables::item_count) return false;
    // Entry 0 is read without a size check, so each item table from 1 to 96 needs a name in both
    // languages.
    return text == english().items[n][0] || text == russian().items[n][0];
}

const LangTables* lang::tables(int32_t lg) {
    if (lg == _LANG_ENGLISH) return &english();
    if (lg == _LANG_RUSSIAN) return &russian();
    return nullptr;
}

std::vector<lang::NamedTable> lang::listTables(const LangTables& set) {
    std::vector<NamedTable> out;
// The macro turns the field's name into the entry's text, so a table added to the X list shows up
// here by itself.
#define MORVATH_LANG_LIST_ENTRY(name) out.push_back({#name, false, set.name});
    MORVATH_LANG_LISTS(MORVATH_LANG_LIST_ENTRY)
#undef MORVATH_LANG_LIST_ENTRY
#define MORVATH_LANG_TEXT_ENTRY(name) out.push_back({#name, true, {set.name}});
    MORVATH_LANG_TEXTS(MORVATH_LANG_TEXT_ENTRY)
#undef MORVATH_LANG_TEXT_ENTRY
    for (uint32_t n = 1; n <= LangTables::item_count; ++n) {
        out.push_back({"item" + std::to_string(n) + "_name", false, set.items[n]});
    }
    return out;
}

std::vector<lang::NamedTable> lang::listTables() { return listTables(current()); }
