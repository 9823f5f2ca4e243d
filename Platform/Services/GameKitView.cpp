/*
 * Draws the leaderboard and achievement screens in software into an RGBA pixel buffer and turns
 * touches into scrolling or a tap on Done. The constructor picks the language and has Layout turn
 * the content into a flat list of lines, each with a height in points. Touch and Paint both work
 * from those heights and share the scroll offset: Touch changes it and asks for a repaint, Paint
 * shifts the list by it. Paint draws through a Canvas, which takes points, scales them to pixels
 * and gets its glyphs from one process-wide font cache. That cache is guarded by a mutex which
 * Paint holds from start to end.
 */
#include "Platform/Services/GameKitView.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/UTF8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#ifndef VANTLE_SYSTEM_FONT_DIR
// Joined to the file names as adjacent string literals, so a build that overrides it must give a
// quoted literal without a trailing slash.
#define VANTLE_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

// Sizes are in points, not pixels. Touch and DoneButton use these fixed values, so touch positions
// match the picture when Paint gets a pointWidth of 480 and a height that scales to 320.
const float GKGameCenterView::kScreenWidth = 480;
const float GKGameCenterView::kScreenHeight = 320;
// Also the top edge of the list: lines are clipped below it, and a touch that starts above it
// can't become a drag.
const float GKGameCenterView::kBarHeight = 44;

// File-local names in a namespace of their own: the library's sources are compiled together.
namespace gkview
{
// Opaque colour only; coverage goes to Canvas::Blend as a separate alpha.
struct Colour
{
    uint8_t r, g, b;
};
const Colour kBackground = {15, 22, 32};
const Colour kBar = {28, 39, 54};
const Colour kBarLine = {47, 63, 85};
const Colour kWhite = {240, 244, 248};
const Colour kButton = {45, 127, 240};
const Colour kSection = {24, 34, 47};
const Colour kSectionText = {159, 179, 200};
const Colour kRowA = {19, 28, 39};
const Colour kRowB = {22, 32, 44};
const Colour kRowLocal = {29, 58, 87};
const Colour kGold = {242, 182, 50};
const Colour kDim = {142, 163, 184};
const Colour kRing = {74, 90, 110};
const Colour kTrack = {42, 55, 70};
const Colour kDark = {15, 22, 32};

// The system font: the regular and bold DejaVu faces, glyphs kept once rendered.
class SystemFont
{
public:
    // The first call opens the font files. Function-local static construction is thread-safe, but
    // the cache and faces behind it are not, so calls belong under gFontMutex.
    static SystemFont& Get()
    {
        static SystemFont font;
        return font;
    }

    // All measures are in pixels. left and top run from the pen position and the baseline to the
    // bitmap's top left corner, with top counted upwards; coverage holds width * rows bytes, top
    // row first, 0 for empty and 255 for full.
    struct Glyph
    {
        int width = 0, rows = 0, left = 0, top = 0;
        float advance = 0;
        std::vector<uint8_t> coverage;
    };

    // Asks only for the regular face: the bold one may be missing, as GlyphOf then falls back to
    // the regular.
    bool Usable() const { return m_Faces[0] != nullptr; }

    // Returns a reference into the map. It stays valid while other glyphs are added, because
    // std::map doesn't move its nodes; a vector or a rehashing flat map would break that.
    const Glyph& GlyphOf(bool bold, int pixels, uint32_t code)
    {
        // Packs weight, pixel size and code point into separate bits: a bold "A" at 19 pixels
        // gives 0x8000001300000041. The size must be positive and stay below bit 31 to keep clear
        // of the weight bit.
        const uint64_t key = (uint64_t(bold) << 63) | (uint64_t(pixels) << 32) | code;
        auto it = m_Glyphs.find(key);
        if (it != m_Glyphs.end())
            return it->second;
        // The entry is made before rendering, so a glyph that fails stays cached as an empty one
        // with no advance. It draws nothing, takes no room and is not tried again.
        Glyph& glyph = m_Glyphs[key];
        FT_Face face = m_Faces[bold && m_Faces[1] ? 1 : 0];
        // The size is set again on each cache miss because the face is shared by all text sizes
        // and by Ascender.
        if (!face || FT_Set_Pixel_Sizes(face, 0, pixels) != 0 ||
            FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            return glyph;
        const FT_GlyphSlot slot = face->glyph;
        glyph.width = (int)slot->bitmap.width;
        glyph.rows = (int)slot->bitmap.rows;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // FreeType gives advances in 26.6 fixed point, so 640 becomes 10 pixels.
        glyph.advance = slot->advance.x / 64.0f;
        // The slot's bitmap is reused by the next FT_Load_Char, so the coverage has to be copied.
        // The copy goes by pitch, since a bitmap row may be longer than its visible width.
        glyph.coverage.resize(size_t(glyph.width) * glyph.rows);
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.coverage[size_t(y) * glyph.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        return glyph;
    }

    // Height of the regular face above the baseline, in pixels. Without a usable face it estimates
    // 0.8 of the size: 16 for 20 pixels.
    float Ascender(int pixels)
    {
        FT_Face face = m_Faces[0];
        if (!face || FT_Set_Pixel_Sizes(face, 0, pixels) != 0)
            return pixels * 0.8f;
        return face->size->metrics.ascender / 64.0f;
    }

private:
    // A failure here is logged but not fatal: the faces stay null, GlyphOf returns empty glyphs
    // and the screens still paint their boxes. As the object is built once, the messages appear
    // once.
    SystemFont()
    {
        if (FT_Init_FreeType(&m_Library) != 0)
        {
            ErrorString("Game services: the font library could not start; the screens draw no text");
            m_Library = nullptr;
            return;
        }
        const char* files[2] = {VANTLE_SYSTEM_FONT_DIR "/DejaVuSans.ttf",
                                VANTLE_SYSTEM_FONT_DIR "/DejaVuSans-Bold.ttf"};
        for (int i = 0; i < 2; ++i)
            if (FT_New_Face(m_Library, files[i], 0, &m_Faces[i]) != 0)
            {
                // Null is what the other methods test for, so a face that failed to open must not
                // keep another value.
                m_Faces[i] = nullptr;
                ErrorString(FormatString("Game services: the system font '%s' could not be read", files[i]));
            }
    }

    FT_Library m_Library = nullptr;
    FT_Face m_Faces[2] = {nullptr, nullptr};
    std::map<uint64_t, Glyph> m_Glyphs;
};

// Guards the glyph cache and the current size of the FreeType faces, which views painted on
// different threads would otherwise change under each other.
std::mutex gFontMutex;

// The text's code points; each ill-formed sequence (by the shared converter's rules) is one U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text)
{
    // One unit per byte is enough: a well-formed sequence of one to three bytes gives one unit,
    // one of four bytes gives two, and each byte skipped as ill-formed gives one.
    std::vector<UTF16> units(text.size() + 1);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* const end = source + text.size();
    UTF16* target = units.data();
    while (source < end)
        if (ConvertUTF8ToUTF16(&source, end, &target, units.data() + units.size(), true) != kUTF8ConversionOK)
        {
            *target++ = 0xFFFD;
            // Stepping over a byte guarantees progress; without it the loop would meet the same
            // bad byte for ever.
            ++source;
        }
    std::vector<uint32_t> codes;
    for (const UTF16* u = units.data(); u < target; ++u)
        if (*u >= 0xD800 && *u < 0xDC00 && u + 1 < target && u[1] >= 0xDC00 && u[1] < 0xE000)
        {
            // Joins a surrogate pair into one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The second unit is skipped afterwards so that it isn't read as a
            // character of its own.
            codes.push_back(0x10000 + ((uint32_t(*u) - 0xD800) << 10) + (u[1] - 0xDC00));
            ++u;
        }
        else
            codes.push_back(*u);
    return codes;
}

// Pixels top row first while painting; points scaled to pixels, clipped to a band of rows.
class Canvas
{
public:
    Canvas(int width, int height, float scale) : m_Width(width), m_Height(height), m_Scale(scale)
    {
        // Four bytes per pixel, red, green, blue, alpha, starting as opaque white. Blend keeps the
        // alpha at 255, so the picture is always opaque.
        m_Pixels.assign(size_t(width) * height * 4, 255);
        m_ClipTop = 0;
        m_ClipBottom = height;
    }

    // Replaces the previous band instead of narrowing it. The bottom row is exclusive, and only
    // rows are limited; columns are cut at the canvas edges by the drawing methods.
    void Clip(float top, float bottom)
    {
        m_ClipTop = std::max(0, (int)std::lround(top * m_Scale));
        m_ClipBottom = std::min(m_Height, (int)std::lround(bottom * m_Scale));
    }

    void Fill(float x, float y, float w, float h, Colour c, float radius = 0)
    {
        // Both edges are rounded from their own position rather than from a rounded width, so
        // boxes that share an edge in points meet on the same pixel without a gap or overlap.
        const int x0 = std::max(0, (int)std::lround(x * m_Scale)),
                  x1 = std::min(m_Width, (int)std::lround((x + w) * m_Scale));
        const int y0 = std::max(m_ClipTop, (int)std::lround(y * m_Scale));
        const int y1 = std::min(m_ClipBottom, (int)std::lround((y + h) * m_Scale));
        const float r = radius * m_Scale;
        const float left = x * m_Scale, right = (x + w) * m_Scale, top = y * m_Scale,
                    bottom = (y + h) * m_Scale;
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px)
            {
                float alpha = 1;
                if (r > 0)
                {
                    // Finds the nearest point of the box shrunk by the radius and fades over one
                    // pixel around that distance. With radius 6 at scale 1, the pixel at (2, 1)
                    // has its centre 5.70 from (6, 6) and gets alpha 0.80, while the corner pixel
                    // is 7.78 away and gets none. Along straight edges and inside, the same
                    // formula gives at least half and then full cover.
                    const float cx = std::min(std::max(px + 0.5f, left + r), right - r);
                    const float cy = std::min(std::max(py + 0.5f, top + r), bottom - r);
                    const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy);
                    alpha = std::min(1.0f, std::max(0.0f, r - d + 0.5f));
                }
                Blend(px, py, c, alpha);
            }
    }

    // Multiplies a fade at the outer edge by one at the inner edge. With radius 14 and thickness 2
    // at scale 1, distance 13 is fully covered, and 12 and 14 are half covered. A thickness of 0
    // drops the inner edge and gives a filled disc, which the earned badge relies on.
    void Ring(float cx, float cy, float radius, float thickness, Colour c)
    {
        const float R = radius * m_Scale, T = thickness * m_Scale, X = cx * m_Scale, Y = cy * m_Scale;
        for (int py = std::max(m_ClipTop, (int)(Y - R - 1)); py < std::min(m_ClipBottom, (int)(Y + R + 2));
             ++py)
            for (int px = std::max(0, (int)(X - R - 1)); px < std::min(m_Width, (int)(X + R + 2)); ++px)
            {
                const float d = std::hypot(px + 0.5f - X, py + 0.5f - Y);
                const float outer = std::min(1.0f, std::max(0.0f, R - d + 0.5f));
                const float inner = T > 0 ? std::min(1.0f, std::max(0.0f, d - (R - T) + 0.5f)) : 1.0f;
                Blend(px, py, c, outer * inner);
            }
    }

    // Adds up the advances at the same rounded pixel size that Text draws with, so a measured
    // width matches the drawn one. The result is in points again.
    float Measure(const std::string& text, float size, bool bold)
    {
        SystemFont& font = SystemFont::Get();
        const int pixels = std::max(1, (int)std::lround(size * m_Scale));
        float width = 0;
        for (uint32_t code : DecodeUtf8(text))
            width += font.GlyphOf(bold, pixels, code).advance;
        return width / m_Scale;
    }

    // Text whose baseline sits at y, cut with an ellipsis to the width given (0: no limit).
    void Text(const std::string& text, float x, float y, float size, bool bold, Colour c, float maxWidth = 0,
              int align = 0)
    {
        std::string shown = text;
        if (maxWidth > 0 && Measure(shown, size, bold) > maxWidth)
        {
            // Drops whole code points from the end, so a UTF-8 sequence is never split, and
            // measures again with the ellipsis each time. If nothing fits, the ellipsis alone
            // remains, even when it is wider than the limit.
            std::vector<uint32_t> codes = DecodeUtf8(text);
            while (!codes.empty())
            {
                codes.pop_back();
                shown = Encode(codes) + "\xE2\x80\xA6";
                if (Measure(shown, size, bold) <= maxWidth)
                    break;
            }
        }
        // Measured after the cut, since alignment depends on the text really shown. With align 0,
        // x is the left end, with 1 the middle and with 2 the right end.
        const float width = Measure(shown, size, bold);
        if (align == 1)
            x -= width / 2;
        else if (align == 2)
            x -= width;
        SystemFont& font = SystemFont::Get();
        const int pixels = std::max(1, (int)std::lround(size * m_Scale));
        float pen = x * m_Scale;
        const int baseline = (int)std::lround(y * m_Scale);
        for (uint32_t code : DecodeUtf8(shown))
        {
            const SystemFont::Glyph& g = font.GlyphOf(bold, pixels, code);
            // The pen keeps its fraction and only each glyph's position is rounded, so rounding
            // errors don't add up along the line. The glyph's top is subtracted because rows count
            // downwards.
            const int gx = (int)std::lround(pen) + g.left, gy = baseline - g.top;
            for (int row = 0; row < g.rows; ++row)
            {
                const int py = gy + row;
                if (py < m_ClipTop || py >= m_ClipBottom)
                    continue;
                for (int col = 0; col < g.width; ++col)
                {
                    const int px = gx + col;
                    if (px >= 0 && px < m_Width)
                        Blend(px, py, c, g.coverage[size_t(row) * g.width + col] / 255.0f);
                }
            }
            pen += g.advance;
        }
    }

    // Bottom row first, as the layer takes them.
    void TakeBottomFirst(std::vector<uint8_t>& out)
    {
        // Flips the order of rows, not the pixels within them: row 0 lands in the last row of the
        // output, whose previous size and contents don't matter.
        out.resize(m_Pixels.size());
        const size_t stride = size_t(m_Width) * 4;
        for (int y = 0; y < m_Height; ++y)
            std::copy(m_Pixels.begin() + y * stride, m_Pixels.begin() + (y + 1) * stride,
                      out.begin() + (m_Height - 1 - y) * stride);
    }

private:
    // The reverse of DecodeUtf8, needed because Text shortens code points but Measure takes UTF-8.
    // For example, U+2026 becomes E2 80 A6.
    static std::string Encode(const std::vector<uint32_t>& codes)
    {
        std::string out;
        for (uint32_t c : codes)
        {
            if (c < 0x80)
                out += (char)c;
            else if (c < 0x800)
            {
                out += (char)(0xC0 | (c >> 6));
                out += (char)(0x80 | (c & 0x3F));
            }
            else if (c < 0x10000)
            {
                out += (char)(0xE0 | (c >> 12));
                out += (char)(0x80 | ((c >> 6) & 0x3F));
                out += (char)(0x80 | (c & 0x3F));
            }
            else
            {
                out += (char)(0xF0 | (c >> 18));
                out += (char)(0x80 | ((c >> 12) & 0x3F));
                out += (char)(0x80 | ((c >> 6) & 0x3F));
                out += (char)(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    // Has no bounds check, so callers must clip x and y to the canvas first.
    void Blend(int x, int y, Colour c, float alpha)
    {
        if (alpha <= 0)
            return;
        uint8_t* p = &m_Pixels[(size_t(y) * m_Width + x) * 4];
        const float a = std::min(alpha, 1.0f);
        // The difference is computed as int, so going darker works too. Moving from 22 to 240 at
        // alpha 0.5 gives 131.
        p[0] = (uint8_t)std::lround(p[0] + (c.r - p[0]) * a);
        p[1] = (uint8_t)std::lround(p[1] + (c.g - p[1]) * a);
        p[2] = (uint8_t)std::lround(p[2] + (c.b - p[2]) * a);
        p[3] = 255;
    }

    int m_Width, m_Height;
    float m_Scale;
    int m_ClipTop, m_ClipBottom;
    std::vector<uint8_t> m_Pixels;
};

// Both tables are filled by position, so a new text must go at the same place in each. The format
// strings must keep their %d count and order, because Layout passes the same integers whatever the
// language.
struct Texts
{
    const char* leaderboards;
    const char* achievements;
    const char* done;
    const char* allTime;
    const char* noScores;
    const char* earned; // %d of %d achievements
    const char* points; // %d of %d points
    const char* pointsShort;
    const char* hidden;
    const char* hiddenText;
    const char* none;
};
const Texts kEnglish = {"Leaderboards",
                        "Achievements",
                        "Done",
                        "All Time",
                        "No scores yet",
                        "%d of %d achievements earned",
                        "%d of %d points",
                        "%d pts",
                        "Hidden Achievement",
                        "Keep playing to find this one.",
                        "The game lists nothing here yet."};
const Texts kGerman = {"Bestenlisten",
                       "Erfolge",
                       "Fertig",
                       "Gesamt",
                       "Noch keine Punktzahlen",
                       "%d von %d Erfolgen erreicht",
                       "%d von %d Punkten",
                       "%d Pkt.",
                       "Verborgener Erfolg",
                       "Spiel weiter, um ihn zu finden.",
                       "Das Spiel führt hier noch nichts."};
} // namespace gkview
using namespace gkview;

// One row of the list, with fields whose use depends on the kind. A section has title and scope in
// a and b; a score has alias and score there, the rank in number and the local player in flag; an
// achievement has title, description and points in a, b and c, with flag for hidden. Layout fills
// it by position, so the order of the members matters.
struct GKGameCenterView::Line
{
    enum Kind
    {
        kSectionLine,
        kScoreLine,
        kEmptyLine,
        kSummaryLine,
        kAchievementLine,
    };
    Kind kind;
    // In points. ContentHeight sums it and Paint advances by it, so scrolling and drawing agree
    // only while both use this one value.
    float height;
    std::string a, b, c;
    int number = 0;
    bool flag = false;
    double percent = 0;
};

// Compares just the first two characters, so "de" and "de-AT" choose German, and an empty or other
// language chooses English. Layout comes last because it reads the content and the language.
GKGameCenterView::GKGameCenterView(const GKViewContent& content, const std::string& language)
    : m_Content(content), m_German(language.compare(0, 2, "de") == 0)
{
    const Texts& t = m_German ? kGerman : kEnglish;
    m_Title = content.kind == 0 ? t.leaderboards : t.achievements;
    m_Done = t.done;
    Layout();
}

// Defined here because destroying the stored lines needs the complete Line type, which only this
// source has.
GKGameCenterView::~GKGameCenterView() {}

// In points: 400 to 472 across and 7 to 37 down. Paint and Touch both ask here, so the drawn
// button and its touch area move together.
GKGameCenterView::Box GKGameCenterView::DoneButton()
{
    return Box{kScreenWidth - 8 - 72, 7, 72, 30};
}

// Rebuilds the list from the content, keeping its order. It handles no fonts or pixels, so it
// needs no font lock.
void GKGameCenterView::Layout()
{
    const Texts& t = m_German ? kGerman : kEnglish;
    m_Lines.clear();
    if (m_Content.kind == 0)
    {
        for (const GKBoardView& board : m_Content.boards)
        {
            // A board without a title shows its category instead, so the section is still
            // labelled.
            m_Lines.push_back({Line::kSectionLine, 28,
                               board.board.title.empty() ? board.board.category : board.board.title,
                               t.allTime});
            if (board.rows.empty())
                m_Lines.push_back({Line::kEmptyLine, 34, t.noScores});
            for (const GKBoardView::Row& row : board.rows)
            {
                Line line{Line::kScoreLine, 36, row.alias, row.score};
                line.number = row.rank;
                line.flag = row.local;
                m_Lines.push_back(line);
            }
        }
    }
    else
    {
        int earned = 0, points = 0, allPoints = 0;
        for (const GKAchievementView& a : m_Content.achievements)
        {
            // Hidden achievements count towards the totals too. With 10 points earned and 20 and
            // 30 still open, the summary reads "10 of 60 points".
            allPoints += a.points;
            if (a.percent >= 100.0)
            {
                ++earned;
                points += a.points;
            }
        }
        m_Lines.push_back({Line::kSummaryLine, 34,
                           FormatString(t.earned, earned, (int)m_Content.achievements.size()),
                           FormatString(t.points, points, allPoints)});
        for (const GKAchievementView& a : m_Content.achievements)
        {
            // Title and description of a hidden achievement are replaced here, so Paint never gets
            // the real texts. Points of 0 give an empty string, which draws nothing.
            Line line{Line::kAchievementLine, 52, a.hidden ? t.hidden : a.title,
                      a.hidden ? t.hiddenText : a.description,
                      a.points > 0 ? FormatString(t.pointsShort, a.points) : ""};
            line.percent = a.percent;
            line.flag = a.hidden;
            m_Lines.push_back(line);
        }
    }
    // Achievements always have their summary line, so this appears only when a leaderboard screen
    // has no boards.
    if (m_Lines.empty())
        m_Lines.push_back({Line::kEmptyLine, 34, t.none});
}

float GKGameCenterView::ContentHeight() const
{
    float height = 0;
    for (const Line& line : m_Lines)
        height += line.height;
    return height;
}

GKGameCenterView::TouchResult GKGameCenterView::Touch(int phase, float x, float y)
{
    // The furthest offset at which the list's end still meets the bottom of the screen. One board
    // with 11 rows is 28 + 11 * 36 = 424 points high, the space below the bar is 276, so it
    // scrolls up to 148. A list that fits gives 0.
    const float maxScroll = std::max(0.0f, ContentHeight() - (kScreenHeight - kBarHeight));
    switch (phase)
    {
    case 0:
        m_Tracking = true;
        m_Dragging = false;
        m_StartX = x;
        m_StartY = m_LastY = y;
        return kTouchNothing;
    case 1:
    {
        if (!m_Tracking)
            return kTouchNothing;
        // Movement of up to 6 points, across and down together, still counts as a tap. m_LastY is
        // left alone until the drag begins, so the first step includes the distance already moved
        // and the list doesn't lag behind the finger.
        if (!m_Dragging && std::fabs(y - m_StartY) + std::fabs(x - m_StartX) > 6 && m_StartY >= kBarHeight)
            m_Dragging = true;
        if (!m_Dragging)
            return kTouchNothing;
        const float before = m_Scroll;
        // Moving the finger up raises the offset: from y 200 to 190 with an offset of 0 gives 10.
        // At either limit the offset stays put and no repaint is asked for, but m_LastY still
        // follows, so turning back takes effect at once.
        m_Scroll = std::min(maxScroll, std::max(0.0f, m_Scroll - (y - m_LastY)));
        m_LastY = y;
        return m_Scroll != before ? kTouchRepaint : kTouchNothing;
    }
    case 3:
    {
        // Read before the flags are cleared on the next line, which would otherwise lose the tap.
        const bool tap = m_Tracking && !m_Dragging;
        m_Tracking = m_Dragging = false;
        // Done takes a tap that began and ended on it.
        const Box done = DoneButton();
        // Six points of margin on each side make the target 394 to 478 across and 1 to 43 down,
        // which still lies inside the bar.
        const Box slop{done.x - 6, done.y - 6, done.width + 12, done.height + 12};
        return tap && slop.Contains(m_StartX, m_StartY) && slop.Contains(x, y) ? kTouchDone : kTouchNothing;
    }
    default:
        m_Tracking = m_Dragging = false;
        return kTouchNothing;
    }
}

void GKGameCenterView::Paint(int width, int height, float pointWidth, std::vector<uint8_t>& pixels)
{
    std::lock_guard<std::mutex> lock(gFontMutex);
    // Pixels per point: 960 pixels over 480 points give 2. W and H below are the picture's size in
    // points, and a pointWidth of zero or less falls back to a scale of 1.
    const float scale = pointWidth > 0 ? width / pointWidth : 1;
    Canvas canvas(width, height, scale);
    const float W = width / scale, H = height / scale;
    canvas.Fill(0, 0, W, H, kBackground);

    // The list, under the bar.
    canvas.Clip(kBarHeight, H);
    float y = kBarHeight - m_Scroll;
    int row = 0;
    for (const Line& line : m_Lines)
    {
        // Lines wholly outside the list area are not drawn, but y still advances past them so that
        // the later ones land in the right place.
        if (y + line.height >= kBarHeight && y < H)
        {
            switch (line.kind)
            {
            case Line::kSectionLine:
                canvas.Fill(0, y, W, line.height, kSection);
                canvas.Text(line.a, 16, y + 19, 14, true, kSectionText, W - 140);
                canvas.Text(line.b, W - 16, y + 19, 12, false, kDim, 0, 2);
                row = 0;
                break;
            case Line::kScoreLine:
                canvas.Fill(0, y, W, line.height, line.flag ? kRowLocal : (row++ % 2 ? kRowB : kRowA));
                // The rank ends at 40 and the alias starts at 60, so ranks of different lengths
                // line up on their last digit.
                canvas.Text(std::to_string(line.number), 40, y + 24, 16, true, kGold, 0, 2);
                canvas.Text(line.a, 60, y + 24, 15, line.flag, kWhite, W - 200);
                canvas.Text(line.b, W - 16, y + 24, 16, true, kWhite, 0, 2);
                break;
            case Line::kEmptyLine:
                canvas.Fill(0, y, W, line.height, kRowA);
                canvas.Text(line.a, 60, y + 22, 14, false, kDim, W - 80);
                break;
            case Line::kSummaryLine:
                canvas.Fill(0, y, W, line.height, kSection);
                canvas.Text(line.a, 16, y + 22, 14, true, kSectionText, W / 2);
                canvas.Text(line.b, W - 16, y + 22, 13, false, kDim, 0, 2);
                row = 0;
                break;
            case Line::kAchievementLine:
            {
                const bool earned = line.percent >= 100.0;
                canvas.Fill(0, y, W, line.height, row++ % 2 ? kRowB : kRowA);
                const float cx = 30, cy = y + line.height / 2;
                if (earned)
                {
                    canvas.Ring(cx, cy, 14, 0, kGold);
                    canvas.Text("\xE2\x9C\x93", cx, cy + 7, 19, true, kDark, 0, 1);
                }
                else
                {
                    canvas.Ring(cx, cy, 14, 2, kRing);
                    if (line.flag)
                        canvas.Text("?", cx, cy + 6, 16, true, kRing, 0, 1);
                    else
                        canvas.Text(FormatString("%d%%", (int)line.percent), cx, cy + 4, 9, true, kDim, 0, 1);
                }
                canvas.Text(line.a, 56, y + 21, 15, true, earned ? kWhite : kSectionText, W - 56 - 90);
                canvas.Text(line.b, 56, y + 40, 12, false, kDim, W - 56 - 90);
                canvas.Text(line.c, W - 16, y + 21, 13, true, earned ? kGold : kDim, 0, 2);
                if (!earned && line.percent > 0)
                {
                    canvas.Fill(W - 86, y + 32, 70, 6, kTrack, 3);
                    // Drawn over the full-length track: 45 percent fills 31.5 of the 70 points.
                    canvas.Fill(W - 86, y + 32, 70 * (float)(line.percent / 100.0), 6, kButton, 3);
                }
                break;
            }
            }
            // The dividing line lies on the last point of the line's own height, so it is drawn
            // after the background that would cover it.
            canvas.Fill(0, y + line.height - 1, W, 1, kBarLine);
        }
        y += line.height;
    }
    // The scroll indicator while the list is longer than the screen.
    const float view = H - kBarHeight, total = ContentHeight();
    // This test also keeps the division by total - view below from being a division by zero.
    if (total > view)
    {
        // The length has the same ratio to the view as the view to the whole list, but at least 24
        // points. For a view of 276 and a total of 424 it is about 180; at the full offset of 148,
        // top is about 140 and the indicator's track ends at 320.
        const float length = std::max(24.0f, view * view / total);
        const float top = kBarHeight + (view - length) * (m_Scroll / (total - view));
        canvas.Fill(W - 6, top + 2, 3, length - 4, kDim, 1.5f);
    }

    // The bar with the title and Done.
    canvas.Clip(0, H);
    canvas.Fill(0, 0, W, kBarHeight, kBar);
    canvas.Fill(0, kBarHeight - 1, W, 1, kBarLine);
    canvas.Text(m_Title, W / 2, 29, 19, true, kWhite, W - 200, 1);
    const Box done = DoneButton();
    canvas.Fill(done.x, done.y, done.width, done.height, kButton, 6);
    canvas.Text(m_Done, done.x + done.width / 2, done.y + 20, 15, true, kWhite, done.width - 8, 1);
    canvas.TakeBottomFirst(pixels);
}
