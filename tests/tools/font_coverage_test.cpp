// Every text of both languages must be drawable in the fonts the game ships: a glyph a
// font lacks would show as a gap or a fallback letter of another style.
#include <gtest/gtest.h>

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

}  // namespace
