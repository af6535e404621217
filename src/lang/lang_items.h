#pragma once
// The item tables of each language: entry n is {name, description} of item n (1..96);
// entry 0 is unused and empty.
#include <array>

#include "lang.h"

namespace lang_items {

using ItemTables = std::array<LangList, LangTables::item_count + 1>;

ItemTables english();
ItemTables russian();

}  // namespace lang_items
