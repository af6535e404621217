#pragma once
// The texts items take from the string tables, in the language in use, and the lines the
// items on the map write to the log.
#include <cstddef>
#include <cstdint>
#include <string>

namespace item_texts {

// Entry itemN_name: [0] the name, [1] the description ("" when the entry has none).
std::string name(uint32_t entry);
std::string description(uint32_t entry);
// A line of the items on the map (" has fallen", "You drop ", "SAC IS FULL").
std::string generator(size_t index);
// "Unidentified", shown in place of the name of an item not yet identified.
std::string unidentified();
// The label of a stat kind.
std::string statLabel(uint32_t stat_name);

}  // namespace item_texts
