// Every text of both languages must be drawable in the fonts the game ships: a glyph a
// font lacks would show as a gap or a fallback letter of another style.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "lang.h"
#include "platform/text/fonts.h"
#include "ui/text.h"

namespace {

std::string codepoints(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

class ShippedFonts : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Fonts& fonts = platform::Fonts::instance();
        const std::string list = std::string(MORVATH_DEFAULT_ASSET_DIR) + "/fonts/fonts.json";
        fonts.registerFromJson(list);
        for (const char* name : {text::Common_name, text::Console_name, text::Console2_name})
            ASSERT_TRUE(fonts.has(name)) << name << " is not in " << list;
    }
};

// The menus, dialogs and log draw the tables in the common and the console font, item
// names and skill names also in capitals; every one of them must be covered.
TEST_F(ShippedFonts, CoverEveryTextOfBothLanguages) {
    platform::Fonts& fonts = platform::Fonts::instance();
    size_t checked = 0;
    for (const LangTables* set : {&lang::english(), &lang::russian()}) {
        for (const auto& table : lang::listTables(*set)) {
            for (size_t i = 0; i < table.entries.size(); ++i) {
                const std::string& s = table.entries[i];
                for (const std::string& shown : {s, lang::upper(s)})
                    for (const char* font : {text::Common_name, text::Console_name})
                        for (bool bold : {false, true}) {
                            const auto missing = fonts.missingGlyphs(font, shown, bold);
                            EXPECT_TRUE(missing.empty()) << font << " lacks " << codepoints(missing)
                                                         << "in " << table.name << "[" << i << "]: " << s;
                        }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100u);  // the tables were really there to be read
}

// The loading screen, shown before a language is chosen, writes digits, " %", "LOADING"
// and the credit lines.
TEST_F(ShippedFonts, LoadingFontCoversPrintableLatinAndTheCredits) {
    std::string shown;
    for (char c = 0x21; c < 0x7f; ++c) shown += c;
    for (const LangTables* set : {&lang::english(), &lang::russian()})
        for (const std::string& line : set->loading_credits) shown += line;
    const auto missing = platform::Fonts::instance().missingGlyphs(text::Console2_name, shown);
    EXPECT_TRUE(missing.empty()) << codepoints(missing);
}

// A text is really laid out: a caption in each font inks its box.
TEST_F(ShippedFonts, DrawTextInEveryFont) {
    for (const char* font : {text::Common_name, text::Console_name, text::Console2_name}) {
        platform::DrawText t;
        t.text = "LOADING 42 %";
        t.font = font;
        t.size = 16;
        t.box = {0, 0, 200, 30};
        const auto mask = platform::Fonts::instance().render(t, 1.0, 1.0);
        ASSERT_TRUE(mask);
        size_t inked = 0;
        for (uint8_t v : mask->coverage) inked += v > 128;
        EXPECT_GT(inked, 40u) << font;
        EXPECT_EQ(mask->lines, 1) << font;
    }
}

// The shipped fonts are cut from the system's font files (assets/fonts/fonts.json names
// them) down to the letters the game writes: small files, and nothing from far away.
class SourceFonts : public ShippedFonts {
protected:
    void SetUp() override {
        ShippedFonts::SetUp();
        std::ifstream in(std::string(MORVATH_SOURCE_DIR) + "/assets/fonts/fonts.json");
        const auto list = nlohmann::json::parse(in);
        for (const char* name : {text::Common_name, text::Console_name, text::Console2_name}) {
            const std::string file = list[name]["file"];
            ASSERT_TRUE(platform::Fonts::instance().registerFont(source(name), file)) << file;
        }
    }
    static std::string source(const std::string& name) { return "source of " + name; }
};

TEST_F(SourceFonts, ShippedFontsHoldOnlyTheGameLetters) {
    platform::Fonts& fonts = platform::Fonts::instance();
    const std::string faraway = "日λא";  // a Japanese, a Greek and a Hebrew letter
    for (const char* name : {text::Common_name, text::Console_name, text::Console2_name}) {
        EXPECT_TRUE(fonts.missingGlyphs(source(name), "日").empty()) << name << ": the source font has more";
        EXPECT_EQ(fonts.missingGlyphs(name, faraway), U"日λא") << name;
    }
    const std::string cyrillic = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    for (const char* name : {text::Common_name, text::Console_name})
        EXPECT_TRUE(fonts.missingGlyphs(name, cyrillic).empty()) << name << " lacks " << codepoints(fonts.missingGlyphs(name, cyrillic));
    for (const auto& e : std::filesystem::directory_iterator(std::string(MORVATH_DEFAULT_ASSET_DIR) + "/fonts"))
        EXPECT_LT(e.file_size(), 100u * 1024) << e.path();
}

// Cutting a font changes no pixel: every text of both languages, and the loading
// screen's, is laid out in the shipped font exactly as in the font it was cut from.
TEST_F(SourceFonts, ShippedFontsDrawEveryTextAsTheirSources) {
    platform::Fonts& fonts = platform::Fonts::instance();
    std::vector<std::pair<std::string, std::string>> shown;  // font, text
    for (const LangTables* set : {&lang::english(), &lang::russian()})
        for (const auto& table : lang::listTables(*set))
            for (const std::string& s : table.entries)
                for (const char* font : {text::Common_name, text::Console_name}) {
                    shown.emplace_back(font, s);
                    shown.emplace_back(font, lang::upper(s));
                }
    std::string ascii;
    for (char c = 0x20; c < 0x7f; ++c) ascii += c;
    for (const char* font : {text::Common_name, text::Console_name, text::Console2_name}) shown.emplace_back(font, ascii);
    for (const std::string& line : lang::english().loading_credits) shown.emplace_back(text::Console2_name, line);
    shown.emplace_back(text::Console2_name, "LOADING 100 %");
    for (const auto& [font, s] : shown) {
        if (s.empty()) continue;
        for (bool bold : {false, true}) {
            platform::DrawText t;
            t.text = s;
            t.size = 12;
            t.bold = bold;
            t.box = {0, 0, 300, 200};
            t.font = font;
            const auto shipped = fonts.render(t, 2.0, 2.0);
            t.font = source(font);
            const auto original = fonts.render(t, 2.0, 2.0);
            ASSERT_TRUE(shipped && original);
            EXPECT_TRUE(shipped->width == original->width && shipped->height == original->height &&
                        shipped->x == original->x && shipped->y == original->y &&
                        shipped->coverage == original->coverage)
                << font << (bold ? " bold" : "") << ": " << s;
        }
    }
}

}  // namespace
