/*
 * Looks up item texts by position in the language tables, with each lookup going through
 * entryText.
 */
#include "objects/items/ItemTexts.h"

#include "lang.h"

namespace item_texts {
namespace {
// An index at or past the end gives an empty string, so a short list is not read out of bounds.
std::string entryText(const LangList& list, size_t index) {
    return index < list.size() ? list[index] : std::string();
}
}  // namespace

std::string name(uint32_t entry) { return entryText(lang::item(entry), 0); }
std::string description(uint32_t entry) { return entryText(lang::item(entry), 1); }
std::string generator(size_t index) { return entryText(lang::item_generator, index); }
std::string unidentified() { return entryText(lang::shop_inventory, 7); }
std::string statLabel(uint32_t stat_name) { return entryText(lang::text_names, stat_name); }


}  // namespace item_texts
