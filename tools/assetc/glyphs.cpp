// The characters the game's fonts must hold: every text of both languages as written
// and in capitals (titles and item names are shown upper-cased), printable ASCII for
// numbers, names and the loading screen, and the whole Russian alphabet, so that a
// Russian word not yet in the tables still draws in the game's own letters.
#include "jobs.h"
#include "lang.h"

namespace assetc {

std::string fontCharacters() {
    std::string text;
    for (char c = 0x20; c < 0x7f; ++c) text += c;
    text += "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    for (const LangTables* set : {&lang::english(), &lang::russian()})
        for (const auto& table : lang::listTables(*set))
            for (const std::string& entry : table.entries) text += entry + lang::upper(entry);
    return text;
}

}  // namespace assetc
