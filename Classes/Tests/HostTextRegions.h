#pragma once

// A text region of a player capture against the engine host's render of the text that should stand there: a
// copy of the screen prefab's own text object drawn alone, over the face the capture shows behind the text,
// at the capture's size (Classes/Tests/Probe/ScreenTextRenders.cs, run on the capture's bundle). The two inks
// are put on one another by their bounding boxes and compared pixel by pixel; the 16-bit frame's steps, edges
// sampled a pixel's fraction aside and a pixel of placement are tolerated, a different glyph is not. Needs
// VANTLE_ENGINE_HOST_PATH, VANTLE_SCREEN_TEXT_RENDERS_PATH, VANTLE_SOURCE_DIR and libpng.

#include "Classes/Tests/FrameRegions.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Pixels [left, right) x [top, bottom), top-left origin.
struct PixelBox
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

inline std::string Describe(const PixelBox& box)
{
    return std::to_string(box.left) + " " + std::to_string(box.top) + " " + std::to_string(box.right) + " " +
           std::to_string(box.bottom);
}

inline int ChannelDistance(const uint8_t* p, Rgb c)
{
    return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)});
}

// The colour most pixels of the ring just outside the box show: the face behind a text the box holds.
inline Rgb FaceColour(const FramePicture& frame, const PixelBox& box)
{
    std::map<int, int> counts;
    const auto count = [&](int x, int y)
    {
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
            return;
        const uint8_t* p = frame.At(x, y);
        ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
    };
    for (int x = box.left - 1; x <= box.right; ++x)
    {
        count(x, box.top - 1);
        count(x, box.bottom);
    }
    for (int y = box.top; y < box.bottom; ++y)
    {
        count(box.left - 1, y);
        count(box.right, y);
    }
    int best = 0, most = -1;
    for (const auto& entry : counts)
        if (entry.second > most)
        {
            best = entry.first;
            most = entry.second;
        }
    return {best >> 16, (best >> 8) & 255, best & 255};
}

// The bounding box of the pixels of the box that stand out from the face by more than the threshold in a
// channel; empty when none does.
inline PixelBox InkBox(const FramePicture& frame, const PixelBox& box, Rgb face, int threshold = 48)
{
    PixelBox ink{1 << 20, 1 << 20, -1, -1};
    for (int y = std::max(0, box.top); y < std::min(frame.height, box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(frame.width, box.right); ++x)
            if (ChannelDistance(frame.At(x, y), face) > threshold)
            {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink.Empty() ? PixelBox{} : ink;
}

// A text of a screen prefab to draw: the text object `child` showing `text` over the face, kept as `name`.png.
struct ScreenTextRender
{
    std::string name, child, text;
    Rgb face{0, 0, 0};
    FramePicture picture;
};

// The engine host's pictures (the capture's size) of text objects of the screen prefab `screen` (e.g.
// "Screen40_Prefab") in one run on the bundle whose Data folder is given, kept in the test's "captures" folder;
// false when the host or a read failed (output holds the host's output).
inline bool RenderScreenTexts(const std::filesystem::path& data, const std::string& screen,
                              std::vector<ScreenTextRender>& texts, int width, int height, std::string& output)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vantle-screen-text-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto quoted = [](const std::string& word) { return "'" + word + "'"; };
    std::string requests;
    for (const ScreenTextRender& t : texts)
        requests += " text " + quoted(t.name) + " " + quoted(screen) + " " + quoted(t.child) + " " + quoted(t.text) +
                    " " + std::to_string(t.face.r) + " " + std::to_string(t.face.g) + " " + std::to_string(t.face.b);
    const CommandResult run =
        RunCommand(quoted(VANTLE_ENGINE_HOST_PATH) + " --data " + quoted(data.string()) +
                   " --graphics --device " + quoted(std::string(VANTLE_SOURCE_DIR) + "/Classes/Device.txt") +
                   " " + quoted(VANTLE_SCREEN_TEXT_RENDERS_PATH) + " " + quoted(folder.string()) + " " +
                   std::to_string(width) + " " + std::to_string(height) + requests);
    output = run.output;
    bool read = run.status == 0;
    std::error_code code;
    fs::create_directories("captures", code);
    for (ScreenTextRender& t : texts)
    {
        const fs::path file = folder / (t.name + ".png");
        read = read && ReadFramePNG(file, t.picture) && t.picture.width == width && t.picture.height == height;
        fs::copy_file(file, fs::path("captures") / file.filename(), fs::copy_options::overwrite_existing, code);
    }
    fs::remove_all(folder);
    return read;
}

// The engine host's picture (the capture's size) of the text object `child` of the screen prefab `screen`
// showing the text over the face, as RenderScreenTexts draws it, kept as `name`.png.
inline bool RenderScreenText(const std::filesystem::path& data, const std::string& screen,
                             const std::string& child, const std::string& text, Rgb face, int width,
                             int height, const std::string& name, FramePicture& picture, std::string& output)
{
    std::vector<ScreenTextRender> texts{{name, child, text, face, {}}};
    const bool read = RenderScreenTexts(data, screen, texts, width, height, output);
    picture = std::move(texts[0].picture);
    return read;
}

// How the captured text compares with the rendered one, their inks put on one another by their boxes'
// top-left corners (the best of the placements a pixel around that). A pixel's difference is the mean
// absolute difference of its channels, 0 to 255.
struct TextComparison
{
    PixelBox captured, rendered;
    double meanDifference = 255; // over the captured ink's box and a pixel around it
    double worstGlyph = 255;     // the highest mean over a square of the box's height: about one glyph
};

// Compares the capture's text inside the region (over the face behind it) with the rendered picture's (over
// the same face).
inline TextComparison CompareText(const FramePicture& capture, const PixelBox& region,
                                  const FramePicture& rendered, Rgb face)
{
    TextComparison result;
    result.captured = InkBox(capture, region, face);
    result.rendered = InkBox(rendered, {0, 0, rendered.width, rendered.height}, face);
    if (result.captured.Empty() || result.rendered.Empty())
        return result;
    const PixelBox box{std::max(0, result.captured.left - 1), std::max(0, result.captured.top - 1),
                       std::min(capture.width, result.captured.right + 1),
                       std::min(capture.height, result.captured.bottom + 1)};
    const auto difference = [&](int x, int y, int dx, int dy)
    {
        const uint8_t* p = capture.At(x, y);
        const int rx = x + dx, ry = y + dy;
        const Rgb q = rx >= 0 && ry >= 0 && rx < rendered.width && ry < rendered.height
                          ? Rgb{rendered.At(rx, ry)[0], rendered.At(rx, ry)[1], rendered.At(rx, ry)[2]}
                          : face;
        return (std::abs(p[0] - q.r) + std::abs(p[1] - q.g) + std::abs(p[2] - q.b)) / 3.0;
    };
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
        {
            const int dx = result.rendered.left - result.captured.left + ox;
            const int dy = result.rendered.top - result.captured.top + oy;
            // Column sums, for the squares.
            std::vector<double> columns(size_t(box.Width()), 0.0);
            double sum = 0;
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    columns[size_t(x - box.left)] += difference(x, y, dx, dy);
            for (double column : columns)
                sum += column;
            const double mean = sum / double(box.Width() * box.Height());
            if (mean >= result.meanDifference)
                continue;
            result.meanDifference = mean;
            const int side = std::min(box.Width(), box.Height());
            double window = 0;
            result.worstGlyph = 0;
            for (int x = 0; x < box.Width(); ++x)
            {
                window += columns[size_t(x)] - (x >= side ? columns[size_t(x - side)] : 0.0);
                if (x + 1 >= side)
                    result.worstGlyph = std::max(result.worstGlyph, window / double(side * box.Height()));
            }
        }
    return result;
}

// The capture's text inside the region is the rendered text: ink boxes of the same size and place within two
// pixels, a mean difference under 6 and none over 12 on a glyph's square (the same text measures about 2 to
// 6, a glyph changed 19 and more).
inline void ExpectSameText(const FramePicture& capture, const PixelBox& region, const FramePicture& rendered,
                           Rgb face, const std::string& what)
{
    const TextComparison c = CompareText(capture, region, rendered, face);
    ASSERT_FALSE(c.captured.Empty()) << what << ": no text in " << Describe(region);
    ASSERT_FALSE(c.rendered.Empty()) << what << ": nothing rendered over the face " << face.r << "," << face.g
                                     << "," << face.b;
    const std::string boxes = what + " in " + Describe(region) + ": captured " + Describe(c.captured) +
                              ", rendered " + Describe(c.rendered) + ", mean difference " +
                              std::to_string(c.meanDifference) + ", worst glyph " +
                              std::to_string(c.worstGlyph);
    EXPECT_NEAR(c.captured.Width(), c.rendered.Width(), 2) << boxes;
    EXPECT_NEAR(c.captured.Height(), c.rendered.Height(), 2) << boxes;
    EXPECT_NEAR(c.captured.left, c.rendered.left, 2) << boxes;
    EXPECT_NEAR(c.captured.top, c.rendered.top, 2) << boxes;
    EXPECT_LT(c.meanDifference, 6.0) << boxes;
    EXPECT_LT(c.worstGlyph, 12.0) << boxes;
}
