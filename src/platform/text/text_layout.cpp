// Laying text out in its box and rasterising it into a coverage mask.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/text/ft_face.h"

namespace platform {

// Rounds the edges rather than the size, so rectangles that touch on the stage touch on the
// device: at scale 1.5 the spans 1..2 and 2..3 become pixels 2..3 and 3..5.
PixelRect toPixels(const Rect& r, double sx, double sy) {
    const int x0 = static_cast<int>(std::lround(r.x * sx));
    const int y0 = static_cast<int>(std::lround(r.y * sy));
    const int x1 = static_cast<int>(std::lround(r.right() * sx));
    const int y1 = static_cast<int>(std::lround(r.bottom() * sy));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

// Glyph lookup and metrics at one pixel size, with the fallback face for missing glyphs.
class Shaper {
public:
    // Without a primary face the fallback takes its place, so primary_ is null only when both are
    // missing.
    Shaper(Fonts::Face* primary, Fonts::Face* fallback, bool synthBold, int sx, int sy)
        : primary_(primary ? primary : fallback), fallback_(fallback), bold_(synthBold), sx_(sx), sy_(sy) {}

    // Must have returned true before the metrics or glyphs are asked for: it checks that there is
    // a face and sets its size.
    bool usable() const { return primary_ && primary_->size(sx_, sy_); }
    // FreeType metrics are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel,
    // so 1000 (15.6 pixels) gives 16.
    long lineHeight() const { return (primary_->face->size->metrics.height + 32) >> 6; }
    long ascender() const { return (primary_->face->size->metrics.ascender + 32) >> 6; }

    // Says where a glyph comes from, not what it looks like: a face's slot holds one glyph at a
    // time, so drawing loads it again.
    struct Glyph {
        Fonts::Face* face = nullptr;
        FT_UInt index = 0;
        long advance = 0;  // whole pixels
    };

    // Looks a character up once and remembers the result. One that neither face has keeps index 0
    // of the primary face: its advance still counts in the layout, but drawLines leaves it blank.
    const Glyph& glyph(char32_t c) {
        auto it = glyphs_.find(c);
        if (it != glyphs_.end()) return it->second;
        Glyph g{primary_, FT_Get_Char_Index(primary_->face, c), 0};
        if (g.index == 0 && fallback_ && fallback_ != primary_ && fallback_->size(sx_, sy_)) {
            const FT_UInt alt = FT_Get_Char_Index(fallback_->face, c);
            if (alt) g = {fallback_, alt, 0};
        }
        // The advance is measured through load(), so wrapping sees the extra width of emboldened
        // glyphs.
        if (load(g)) g.advance = (g.face->face->glyph->advance.x + 32) >> 6;
        return glyphs_[c] = g;
    }

    // Loads (and emboldens) a glyph into its face's slot.
    bool load(const Glyph& g) {
        if (!g.face->size(sx_, sy_) || FT_Load_Glyph(g.face->face, g.index, FT_LOAD_DEFAULT)) return false;
        FT_GlyphSlot slot = g.face->face->glyph;
        if (bold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The em size in 1/64 pixel divided by 24, but at least one pixel: a 48 pixel em gives
            // 3072 / 24 = 128, two pixels, while a 12 pixel em gives 32 and is raised to 64.
            const FT_Pos strength = std::max<FT_Pos>(64, FT_MulFix(g.face->face->units_per_EM,
                                                                     g.face->face->size->metrics.y_scale) / 24);
            FT_Outline_Embolden(&slot->outline, strength);
            // Emboldening changes the outline alone, so the advance is widened by the same amount
            // to keep letters apart.
            slot->advance.x += strength;
        }
        return true;
    }

    long width(const std::u32string& s, size_t b, size_t e) {
        long w = 0;
        for (size_t i = b; i < e; ++i) w += glyph(s[i]).advance;
        return w;
    }

private:
    Fonts::Face* primary_;
    Fonts::Face* fallback_;
    bool bold_;
    int sx_, sy_;
    std::map<char32_t, Glyph> glyphs_;
};

struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end) of the text
    long width = 0;
};

// Greedy wrapping: words separated by spaces; a word wider than the box is split.
class Wrapper {
public:
    // Keeps references to the shaper and the text, which must both outlive it.
    Wrapper(Shaper& shaper, const std::u32string& s, long boxWidth) : sh_(shaper), s_(s), box_(boxWidth) {}

    std::vector<Line> run() {
        size_t start = 0;
        // Runs one step past the last character to close the final paragraph, so an empty text
        // gives one empty line and "a\n" gives two lines.
        for (size_t i = 0; i <= s_.size(); ++i) {
            if (i == s_.size() || s_[i] == '\n') {
                paragraph(start, i);
                start = i + 1;
            }
        }
        return std::move(lines_);
    }

private:
    Shaper& sh_;
    const std::u32string& s_;
    long box_;
    std::vector<Line> lines_;
    // The line being filled, not yet in lines_; open_ tells whether the current paragraph has put
    // a word on it.
    Line cur_;
    bool open_ = false;

    void paragraph(size_t b, size_t e) {
        open_ = false;
        size_t i = b;
        while (i < e) {
            while (i < e && s_[i] == ' ') ++i;
            size_t j = i;
            while (j < e && s_[j] != ' ') ++j;
            if (j > i) word(i, j);
            i = j;
        }
        // A paragraph that is empty or all spaces still yields a line, so blank lines keep their
        // height.
        if (!open_) cur_ = {b, b, 0};
        lines_.push_back(cur_);
    }

    // Joins the word to the open line if it fits with a space before it, and otherwise starts a
    // new line. With a box of 100, a line of 60, a space of 5 and a word of 40 make 105, so the
    // word moves down.
    void word(size_t b, size_t e) {
        const long w = sh_.width(s_, b, e);
        if (open_) {
            const long joined = cur_.width + sh_.glyph(' ').advance + w;
            if (joined <= box_) {
                cur_.end = e;
                cur_.width = joined;
                return;
            }
            lines_.push_back(cur_);
        }
        cur_ = {b, b, 0};
        open_ = true;
        for (size_t i = b; i < e; ++i) {  // letters, breaking only where the box ends
            const long a = sh_.glyph(s_[i]).advance;
            // A line takes at least one letter, even one wider than the box, so no empty lines
            // arise. Five letters of 10 in a box of 25 split 2, 2 and 1; the last piece stays open
            // for the next word.
            if (cur_.end > cur_.begin && cur_.width + a > box_) {
                lines_.push_back(cur_);
                cur_ = {i, i, 0};
            }
            cur_.end = i + 1;
            cur_.width += a;
        }
    }
};

// Copies a glyph's bitmap into the mask with its top left corner at (left, top), skipping pixels
// outside the mask.
void blitGlyph(const FT_Bitmap& bm, int left, int top, TextMask& mask) {
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= mask.height) continue;
        // Rows lie pitch bytes apart, which can differ from the width.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= mask.width) continue;
            // One-bit bitmaps hold eight pixels a byte, leftmost in the highest bit: column 10 is
            // byte 1, shifted right by 5.
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0)
                                                            : src[col];
            uint8_t& dst = mask.coverage[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)];
            // The larger coverage wins, so a glyph overlapping its neighbour does not erase its
            // ink.
            dst = std::max(dst, v);
        }
    }
}

// Rasterises wrapped lines into a box-sized mask, aligned both ways.
void drawLines(Shaper& shaper, const std::u32string& chars, const std::vector<Line>& lines, const DrawText& t,
               TextMask& mask) {
    const long lh = shaper.lineHeight();
    const long total = lh * static_cast<long>(lines.size());
    // Lines taller than the box give a negative start unless aligned to the top: three lines of 20
    // in a box of 50, centred, start at -5, and blitGlyph cuts off both ends.
    long y = t.vAlign == VAlign::Top ? 0 : t.vAlign == VAlign::Bottom ? mask.height - total : (mask.height - total) / 2;
    for (const Line& line : lines) {
        long x = t.hAlign == HAlign::Left    ? 0
                 : t.hAlign == HAlign::Right ? mask.width - line.width
                                             : (mask.width - line.width) / 2;
        const long baseline = y + shaper.ascender();
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto& g = shaper.glyph(chars[i]);
            // Loaded again because measuring has left some other glyph in the slot; rendering then
            // turns the outline there into a bitmap.
            if (g.index && shaper.load(g) && !FT_Render_Glyph(g.face->face->glyph, FT_RENDER_MODE_NORMAL)) {
                const FT_GlyphSlot slot = g.face->face->glyph;
                // bitmap_top counts upwards from the baseline while mask rows count downwards,
                // hence the subtraction.
                blitGlyph(slot->bitmap, static_cast<int>(x) + slot->bitmap_left,
                          static_cast<int>(baseline) - slot->bitmap_top, mask);
            }
            x += g.advance;
        }
        y += lh;
    }
}

// Keeps only the inked rectangle of a box-sized mask.
void cropToInk(TextMask& m) {
    // The bounds start inside out, so a mask without ink ends with x1 < x0 and gets size 0. Ink in
    // columns 3 to 7 gives a width of 7 - 3 + 1 = 5.
    int x0 = m.width, y0 = m.height, x1 = -1, y1 = -1;
    for (int y = 0; m.width > 0 && y < m.height; ++y) {  // a box without width has no rows to index
        const uint8_t* row = &m.coverage[static_cast<size_t>(y) * static_cast<size_t>(m.width)];
        for (int x = 0; x < m.width; ++x) {
            if (!row[x]) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    std::vector<uint8_t> ink;
    const int w = x1 >= x0 ? x1 - x0 + 1 : 0, h = y1 >= y0 ? y1 - y0 + 1 : 0;
    ink.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = y0; y < y0 + h; ++y) {
        const auto* row = &m.coverage[static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x0)];
        ink.insert(ink.end(), row, row + w);
    }
    // The mask's fields change only now, because the copying above still indexes by the old width.
    m.coverage = std::move(ink);
    m.x = w ? x0 : 0;
    m.y = h ? y0 : 0;
    m.width = w;
    m.height = h;
}

// Holds what shapes the mask. The box's position is left out because the mask is relative to the
// box, so moved text finds its mask again when the rounded size is the same. The text comes last,
// so separators inside it cannot shift the other fields.
std::string cacheKey(const DrawText& t, const PixelRect& box, int sx, int sy) {
    std::ostringstream k;
    k << t.font << '\x1f' << t.bold << '\x1f' << sx << 'x' << sy << '\x1f' << box.width << 'x' << box.height
      << '\x1f' << static_cast<int>(t.hAlign) << static_cast<int>(t.vAlign) << '\x1f' << t.text;
    return k.str();
}

}  // namespace

std::shared_ptr<const TextMask> Fonts::render(const DrawText& t, double scaleX, double scaleY) {
    const PixelRect box = toPixels(t.box, scaleX, scaleY);
    // The glyph size on each axis is the font size times the text's own factor and the device's,
    // at least 1 pixel. Size 20 with own factors of 1 on a 1.5 x 2 device gives 30 x 40.
    const int sx = std::max(1, static_cast<int>(std::lround(t.size * t.scaleX * scaleX)));
    const int sy = std::max(1, static_cast<int>(std::lround(t.size * t.scale * scaleY)));
    const std::string key = cacheKey(t, box, sx, sy);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    auto mask = std::make_shared<TextMask>();
    mask->width = box.width;
    mask->height = box.height;
    // Starts as a blank mask of the whole box, which blitGlyph needs for its indexing; cropToInk
    // shrinks it afterwards.
    mask->coverage.assign(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
    bool synthBold = false;
    Face* face = faceFor(t.font, t.bold, synthBold);
    Shaper shaper(face, fallback_, synthBold, sx, sy);
    // Without a usable face or with an empty box the mask stays blank with 0 lines, and is cached
    // like the others.
    if (shaper.usable() && box.width > 0 && box.height > 0) {
        const std::u32string chars = decodeUtf8(t.text);
        const std::vector<Line> lines = Wrapper(shaper, chars, box.width).run();
        mask->lines = static_cast<int>(lines.size());
        drawLines(shaper, chars, lines, t, *mask);
    }
    cropToInk(*mask);
    // Past 512 entries the whole cache is dropped rather than the oldest ones; masks already
    // handed out live on through their shared pointers.
    if (cache_.size() > 512) cache_.clear();
    cache_[key] = mask;
    return mask;
}

}  // namespace platform
