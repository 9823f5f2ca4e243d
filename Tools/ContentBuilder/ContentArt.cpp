/*
 * Draws interface atlases from JSON shape sources and serves them to textures and component
 * references. LoadArtAtlas reads a style and its frames into shape layers, packs the frames and
 * caches the result by path; RenderArtAtlas turns the layers into pixels, by distance to the shape
 * or from font glyphs. ApplyArtAtlasTexture needs both steps, while ApplyArtFrameReferences uses
 * only the packed rectangles. Atlas pointers belong to the shared cache and must not be used after
 * ForgetArtAtlases. Positions are pixels from the top left with y downwards, and are flipped only
 * where a texture or a component value is written.
 */
#include "Tools/ContentBuilder/ContentArt.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentState.h"
#include "Runtime/Utilities/HexDigit.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
std::string ArtQuote(const std::string& text)
{
    return "'" + text + "'";
}

// Returning false lets a check refuse in a single return statement; functions that return a
// pointer add ", nullptr", and the comma drops the false. The component is cleared so that a name
// from an earlier use of the same error does not show up in this one.
bool ArtRefuse(ContentError& error, const std::string& file, const std::string& object,
               const std::string& field, const std::string& message)
{
    error.file = file;
    error.object = object;
    error.component.clear();
    error.field = field;
    error.message = message;
    return false;
}

// Accepts 7 or 9 characters, which gives (size - 1) / 2 = 3 or 4 channels. "#ff8000" becomes 1,
// 128/255 (about 0.5) and 0, with alpha 1. On failure some channels may already be written, so out
// counts only when the result is true.
bool ArtParseHexColour(const std::string& text, float out[4])
{
    if (text.size() != 7 && text.size() != 9)
        return false;
    for (size_t i = 0; i < (text.size() - 1) / 2; i++)
    {
        const int hi = HexDigitValue(text[1 + 2 * i]), lo = HexDigitValue(text[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        out[i] = float(hi * 16 + lo) / 255.0f;
    }
    if (text.size() == 7)
        out[3] = 1.0f;
    return true;
}

// Reads the fields of one shape source, naming the file, the frame and the field of what is wrong.
struct ArtShapeReader
{
    // The style and the error are held by reference and must outlive the reader.
    const ContentJson& style;
    std::string file;
    // Empty until ArtReadFrame knows the frame's name; from then on each refusal carries it.
    std::string frame;
    ContentError& error;

    bool Bad(const std::string& field, const std::string& message)
    {
        return ArtRefuse(error, file, frame, field, message);
    }

    // A number, or the name of one of the style's radii or strokes.
    bool Number(const ContentJson& value, const std::string& field, float& out)
    {
        if (value.is_number())
        {
            out = value.get<float>();
            // JSON numbers are doubles, so a value such as 1e300 is finite in the source but not
            // as a float. Refusing it here keeps infinities out of the geometry.
            if (!std::isfinite(out))
                return Bad(field, "expected a finite number");
            return true;
        }
        if (value.is_string())
            for (const char* table : {"radii", "strokes"})
            {
                // LoadArtStyle refuses a name that is in both tables, so the search order cannot
                // change the result. With "radii": {"panel": 6} the text "panel" reads as 6.
                auto group = style.find(table);
                if (group == style.end() || !group->is_object())
                    continue;
                auto named = group->find(value.get<std::string>());
                if (named != group->end() && named->is_number())
                {
                    out = named->get<float>();
                    return true;
                }
            }
        return Bad(field, value.is_string()
                              ? "no radius or stroke " + ArtQuote(value.get<std::string>()) + " in the style"
                              : "expected a number or the name of a style measure, got " +
                                    std::string(value.type_name()));
    }

    // An absent key is a success that leaves out alone, so the caller must put the default there
    // first. Only a key that is present and unreadable fails.
    bool Member(const ContentJson& layer, const char* key, const std::string& field, float& out)
    {
        auto value = layer.find(key);
        return value == layer.end() || Number(*value, field + "." + key, out);
    }

    bool Point(const ContentJson& value, const std::string& field, float out[2])
    {
        if (!value.is_array() || value.size() != 2)
            return Bad(field, "expected a point [x, y]");
        // Coordinates go through Number as well, so a style measure can stand in for either of
        // them.
        return Number(value[0], field + "[0]", out[0]) && Number(value[1], field + "[1]", out[1]);
    }

    // A palette name or "#rrggbb[aa]".
    bool Colour(const ContentJson& value, const std::string& field, float out[4])
    {
        if (!value.is_string())
            return Bad(field, "expected a colour (a palette name or \"#rrggbb\"), got " +
                                  std::string(value.type_name()));
        const std::string text = value.get<std::string>();
        // A leading '#' settles that the text is a literal; the palette is not tried after a bad
        // literal.
        if (!text.empty() && text[0] == '#')
            return ArtParseHexColour(text, out) ? true : Bad(field, "bad colour " + ArtQuote(text));
        auto palette = style.find("palette");
        if (palette != style.end() && palette->is_object())
        {
            auto named = palette->find(text);
            if (named != palette->end() && named->is_string() &&
                ArtParseHexColour(named->get<std::string>(), out))
                return true;
        }
        return Bad(field, "no colour " + ArtQuote(text) + " in the style's palette");
    }

    // Works in a fixed order: the shape's own keys, then the offset, then colour and the limits
    // common to all shapes. Keys that are absent leave the defaults of the layer, so it must come
    // in freshly made. After a failure the layer is half filled and has to be dropped.
    bool Layer(const ContentJson& source, const std::string& field, int frameWidth, int frameHeight,
               ArtLayer& layer)
    {
        static const char* const kKeys[] = {"shape",    "rect",   "inset", "radius", "center",   "points",
                                            "width",    "from",   "to",    "count",  "inner",    "outer",
                                            "text",     "font",   "size",  "color",  "gradient", "opacity",
                                            "softness", "stroke", "erase", "offset", "closed"};
        if (!source.is_object())
            return Bad(field, "expected a layer object");
        // A misspelt key would otherwise leave a default in place without a word. The list is
        // shared by all the shapes.
        for (auto it = source.begin(); it != source.end(); ++it)
            if (std::find_if(std::begin(kKeys), std::end(kKeys),
                             [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
                return Bad(field + "." + it.key(), "unknown layer key");
        auto shape = source.find("shape");
        if (shape == source.end() || !shape->is_string())
            return Bad(field + ".shape", "expected one of rect, circle, line, polygon, arc, ticks, text");
        const std::string kind = shape->get<std::string>();
        float offset[2] = {0, 0};
        if (source.contains("offset") && !Point(source["offset"], field + ".offset", offset))
            return false;
        // Without a "center" key the shape sits in the middle of the frame. This must be set
        // before the branches below, since circles and ticks compute from it.
        layer.center[0] = frameWidth * 0.5f;
        layer.center[1] = frameHeight * 0.5f;
        if (source.contains("center") && !Point(source["center"], field + ".center", layer.center))
            return false;
        // The gradient runs over the whole frame height unless a branch below narrows it; lines,
        // polygons, ticks and text keep this range.
        layer.gradientTop = 0.0f;
        layer.gradientBottom = float(frameHeight);
        if (kind == "rect")
        {
            layer.kind = ArtLayer::kRect;
            // The rectangle defaults to the whole frame, and the inset takes the same amount from
            // each side: a 32 by 32 frame with inset 2 gives x 2, y 2, width 28, height 28. An
            // inset of 16 would leave nothing and is refused.
            float r[4] = {0, 0, float(frameWidth), float(frameHeight)};
            if (source.contains("rect"))
            {
                const ContentJson& v = source["rect"];
                if (!v.is_array() || v.size() != 4)
                    return Bad(field + ".rect", "expected [x, y, width, height]");
                for (size_t i = 0; i < 4; i++)
                    if (!Number(v[i], field + ".rect[" + std::to_string(i) + "]", r[i]))
                        return false;
            }
            float inset = 0.0f;
            if (!Member(source, "inset", field, inset) || !Member(source, "radius", field, layer.radius))
                return false;
            layer.rect[0] = r[0] + inset;
            layer.rect[1] = r[1] + inset;
            layer.rect[2] = r[2] - 2 * inset;
            layer.rect[3] = r[3] - 2 * inset;
            if (layer.rect[2] <= 0 || layer.rect[3] <= 0)
                return Bad(field + ".rect", "the rectangle is empty");
            layer.gradientTop = layer.rect[1];
            layer.gradientBottom = layer.rect[1] + layer.rect[3];
        }
        else if (kind == "circle" || kind == "arc")
        {
            layer.kind = kind == "circle" ? ArtLayer::kCircle : ArtLayer::kArc;
            if (!source.contains("radius"))
                return Bad(field + ".radius", "a " + kind + " needs a radius");
            if (!Member(source, "radius", field, layer.radius) ||
                !Member(source, "width", field, layer.width) || !Member(source, "from", field, layer.from) ||
                !Member(source, "to", field, layer.to))
                return false;
            if (layer.radius <= 0)
                return Bad(field + ".radius", "the radius must be above 0");
            // The end must lie above the start, so an arc across the top is written as 350 to 370;
            // 350 to 10 is refused. 0 to 360 is a whole ring.
            if (layer.kind == ArtLayer::kArc && !(layer.to > layer.from && layer.to - layer.from <= 360.0f))
                return Bad(field + ".to", "an arc runs from \"from\" up to at most 360 degrees further");
            layer.gradientTop = layer.center[1] - layer.radius;
            layer.gradientBottom = layer.center[1] + layer.radius;
        }
        else if (kind == "line" || kind == "polygon")
        {
            layer.kind = kind == "line" ? ArtLayer::kLine : ArtLayer::kPolygon;
            auto points = source.find("points");
            if (points == source.end() || !points->is_array() || points->size() < (kind == "line" ? 2u : 3u))
                return Bad(field + ".points", kind == "line" ? "a line needs two points or more"
                                                             : "a polygon needs three points or more");
            for (size_t i = 0; i < points->size(); i++)
            {
                std::array<float, 2> p;
                if (!Point((*points)[i], field + ".points[" + std::to_string(i) + "]", p.data()))
                    return false;
                layer.points.push_back(p);
            }
            if (!Member(source, "width", field, layer.width))
                return false;
            if (layer.kind == ArtLayer::kLine)
            {
                // Three points give two segments, and "closed" adds a third from the last point
                // back to the first. Lines are drawn from the segments, polygons from the points.
                for (size_t i = 0; i + 1 < layer.points.size(); i++)
                    layer.segments.push_back({layer.points[i][0], layer.points[i][1], layer.points[i + 1][0],
                                              layer.points[i + 1][1]});
                if (source.value("closed", false))
                    layer.segments.push_back({layer.points.back()[0], layer.points.back()[1],
                                              layer.points[0][0], layer.points[0][1]});
            }
        }
        else if (kind == "ticks")
        {
            // Radial strokes from the inner to the outer radius, "count" of them evenly from "from" to "to".
            layer.kind = ArtLayer::kLine;
            float inner = 0, outer = 0, count = 0;
            if (!source.contains("inner") || !source.contains("outer") || !source.contains("count"))
                return Bad(field, "ticks need \"inner\", \"outer\" and \"count\"");
            if (!Member(source, "inner", field, inner) || !Member(source, "outer", field, outer) ||
                !Member(source, "count", field, count) || !Member(source, "width", field, layer.width) ||
                !Member(source, "from", field, layer.from) || !Member(source, "to", field, layer.to))
                return false;
            // The count is checked as a float before the conversion, so 2.5 is refused rather than
            // cut to 2, and the upper limit bounds the number of segments.
            if (count < 1 || count > 1000 || count != std::floor(count))
                return Bad(field + ".count", "expected a whole number from 1 to 1000");
            const int n = int(count);
            // On a full turn the last tick would fall on the first, so the range is divided by n
            // instead of n - 1. Twelve ticks over 0 to 360 stand 30 degrees apart and end at 330;
            // four over 0 to 90 stand at 0, 30, 60 and 90. A single tick takes the start angle,
            // which avoids dividing by zero.
            const bool full = layer.to - layer.from >= 360.0f;
            for (int i = 0; i < n; i++)
            {
                const float t = n == 1 ? 0.0f : float(i) / float(full ? n : n - 1);
                // Angles run clockwise from the top, because y points down: 0 degrees gives (0,
                // -1) and 90 degrees gives (1, 0). ArtDistance uses the same convention for arcs.
                const float a = (layer.from + (layer.to - layer.from) * t) * float(M_PI) / 180.0f;
                const float dx = std::sin(a), dy = -std::cos(a);
                layer.segments.push_back({layer.center[0] + dx * inner, layer.center[1] + dy * inner,
                                          layer.center[0] + dx * outer, layer.center[1] + dy * outer});
            }
        }
        else if (kind == "text")
        {
            layer.kind = ArtLayer::kText;
            auto text = source.find("text");
            if (text == source.end() || !text->is_string() || text->get<std::string>().empty())
                return Bad(field + ".text", "expected the text to draw");
            layer.text = text->get<std::string>();
            auto font = source.find("font");
            auto fonts = style.find("fonts");
            if (font == source.end() || !font->is_string() || fonts == style.end() || !fonts->is_object() ||
                !fonts->contains(font->get<std::string>()))
                return Bad(field + ".font", "expected the name of one of the style's fonts");
            // LoadArtStyle has already checked that each font has a file text and a whole size, so
            // the fallbacks here are not expected to be used. The layer's own "size" overrides the
            // one from the style.
            const ContentJson& styleFont = (*fonts)[font->get<std::string>()];
            layer.fontFile = styleFont.value("file", std::string());
            float size = styleFont.value("size", 16.0f);
            if (!Member(source, "size", field, size))
                return false;
            if (size < 4 || size > 256)
                return Bad(field + ".size", "expected a size from 4 to 256 pixels");
            // Glyphs are rendered at whole pixel sizes, so 15.6 becomes 16.
            layer.fontSize = int(std::lround(size));
        }
        else
            return Bad(field + ".shape", "unknown shape " + ArtQuote(kind) +
                                             " (rect, circle, line, polygon, arc, ticks, text)");

        // The offset comes after the shape branches because ticks have already turned their centre
        // into segments; each position is then moved exactly once. Fields that the shape does not
        // use are moved too, with no effect on drawing.
        layer.center[0] += offset[0];
        layer.center[1] += offset[1];
        layer.rect[0] += offset[0];
        layer.rect[1] += offset[1];
        for (auto& s : layer.segments)
        {
            s[0] += offset[0], s[1] += offset[1], s[2] += offset[0], s[3] += offset[1];
        }
        for (auto& p : layer.points)
        {
            p[0] += offset[0], p[1] += offset[1];
        }

        auto colour = source.find("color");
        auto gradient = source.find("gradient");
        if (colour != source.end() && gradient != source.end())
            return Bad(field + ".gradient", "a layer takes \"color\" or \"gradient\", not both");
        if (colour != source.end())
        {
            if (!Colour(*colour, field + ".color", layer.top))
                return false;
            // A plain colour is stored as a gradient with equal ends, so ArtDrawFrame needs one
            // path for both.
            std::copy(layer.top, layer.top + 4, layer.bottom);
        }
        else if (gradient != source.end())
        {
            if (!gradient->is_array() || gradient->size() != 2)
                return Bad(field + ".gradient", "expected [top colour, bottom colour]");
            if (!Colour((*gradient)[0], field + ".gradient[0]", layer.top) ||
                !Colour((*gradient)[1], field + ".gradient[1]", layer.bottom))
                return false;
        }
        else if (!source.value("erase", false))
            return Bad(field + ".color", "a layer needs a \"color\" or a \"gradient\"");
        if (!Member(source, "opacity", field, layer.opacity) ||
            !Member(source, "softness", field, layer.softness) ||
            !Member(source, "stroke", field, layer.stroke))
            return false;
        if (layer.opacity < 0 || layer.opacity > 1)
            return Bad(field + ".opacity", "expected a number from 0 to 1");
        // Softness is the width in pixels of the edge ramp and a divisor in ArtDrawFrame, so it
        // must never be 0.
        if (layer.softness < 1)
            return Bad(field + ".softness", "expected 1 pixel or more");
        if (layer.stroke < 0)
            return Bad(field + ".stroke", "expected 0 or more pixels");
        auto erase = source.find("erase");
        if (erase != source.end() && !erase->is_boolean())
            return Bad(field + ".erase", "expected true or false");
        layer.erase = source.value("erase", false);
        return true;
    }
};

// Replaces every text "$name" of value by the parameter name.
bool ArtSubstitute(ContentJson& value, const ContentJson& params, std::string& missing)
{
    // Only a text that is a "$name" as a whole is replaced; "a$b" and a lone "$" stay as they are.
    // The parameter can be any JSON value, so "$size" may become a number or an array. The value
    // put in is not searched again, so a parameter cannot refer to another one.
    if (value.is_string())
    {
        const std::string text = value.get<std::string>();
        if (text.size() > 1 && text[0] == '$')
        {
            auto p = params.find(text.substr(1));
            if (p == params.end())
            {
                missing = text.substr(1);
                return false;
            }
            // The copied text is used above, not a reference into value, because this assignment
            // destroys the old text.
            value = *p;
        }
        return true;
    }
    if (value.is_array() || value.is_object())
        for (auto& item : value)
            if (!ArtSubstitute(item, params, missing))
                return false;
    return true;
}

// The cache shared by loading and forgetting. Each atlas is held by pointer, so its address stays
// the same while other atlases are added; no locking is done here.
std::map<std::string, std::unique_ptr<ArtAtlas>>& ArtAtlases()
{
    static std::map<std::string, std::unique_ptr<ArtAtlas>> atlases;
    return atlases;
}

// Gives the smallest power of two that is at least v: 100 becomes 128, 128 stays 128, and 0 or
// less becomes 1.
int ArtPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Expands the template if there is one, then checks and reads the merged keys. The index serves
// only to name the frame in errors raised before its name is known.
bool ArtReadFrame(ArtShapeReader& reader, const ContentJson& templates, const ContentJson& source,
                  size_t index, ArtFrame& frame)
{
    const std::string field = "frames[" + std::to_string(index) + "]";
    if (!source.is_object())
        return reader.Bad(field, "expected a frame object");
    auto name = source.find("name");
    // ':' separates a frame from its piece in FindRegion and '#' separates the source from the
    // frame in component references, so neither can be part of a name.
    if (name == source.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find_first_of(":#") != std::string::npos)
        return reader.Bad(field + ".name", "expected a frame name (without ':' or '#')");
    frame.name = name->get<std::string>();
    reader.frame = frame.name;
    ContentJson entry = source;
    auto templateName = source.find("template");
    if (templateName != source.end())
    {
        if (!templateName->is_string() || !templates.contains(templateName->get<std::string>()))
            return reader.Bad("template", "no template " + (templateName->is_string()
                                                                ? ArtQuote(templateName->get<std::string>())
                                                                : std::string("(not a text)")));
        entry = templates[templateName->get<std::string>()];
        if (!entry.is_object())
            return reader.Bad("template", "a template is an object of frame keys");
        // The frame's own keys replace those of the template whole: a frame with its own "layers"
        // loses all of the template's layers.
        for (auto it = source.begin(); it != source.end(); ++it)
            if (it.key() != "template" && it.key() != "params")
                entry[it.key()] = it.value();
        const ContentJson params = source.value("params", ContentJson::object());
        std::string missing;
        // Parameters are filled in after the merge, so "$name" also works in keys that the frame
        // itself supplies. A frame without a template never gets here, and its texts stay literal.
        if (!ArtSubstitute(entry, params, missing))
            return reader.Bad("params." + missing, "the template asks for this parameter");
    }
    // Checking the merged entry catches unknown keys that come from the template as well.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "name" && it.key() != "size" && it.key() != "border" && it.key() != "layers" &&
            it.key() != "template" && it.key() != "params")
            return reader.Bad(it.key(), "unknown frame key (name, size, border, layers, template, params)");
    auto size = entry.find("size");
    float w = 0, h = 0;
    if (size == entry.end() || !size->is_array() || size->size() != 2)
        return reader.Bad("size", "expected [width, height] in pixels");
    if (!reader.Number((*size)[0], "size[0]", w) || !reader.Number((*size)[1], "size[1]", h))
        return false;
    // Both limits are tested before the conversion to int, so the cast is in range, and fractions
    // are refused rather than cut.
    if (w < 1 || h < 1 || w > 2048 || h > 2048 || w != std::floor(w) || h != std::floor(h))
        return reader.Bad("size", "expected whole numbers of pixels from 1 to 2048");
    frame.width = int(w);
    frame.height = int(h);
    auto border = entry.find("border");
    if (border != entry.end())
    {
        if (!border->is_array() || border->size() != 4)
            return reader.Bad("border", "expected [left, top, right, bottom] in pixels");
        for (size_t i = 0; i < 4; i++)
        {
            float b = 0;
            if (!reader.Number((*border)[i], "border[" + std::to_string(i) + "]", b))
                return false;
            if (b < 0 || b != std::floor(b))
                return reader.Bad("border[" + std::to_string(i) + "]", "expected a whole number of pixels");
            frame.border[i] = int(b);
        }
        // Opposite borders must leave at least one pixel between them: in a frame 16 wide, borders
        // of 8 and 8 are refused and 8 and 7 pass. FindRegion relies on this for a centre that is
        // never empty.
        if (frame.border[0] + frame.border[2] >= frame.width ||
            frame.border[1] + frame.border[3] >= frame.height)
            return reader.Bad("border", "the borders leave no centre");
    }
    auto layers = entry.find("layers");
    if (layers == entry.end() || !layers->is_array() || layers->empty())
        return reader.Bad("layers", "expected a list of layers");
    for (size_t i = 0; i < layers->size(); i++)
    {
        ArtLayer layer;
        if (!reader.Layer((*layers)[i], "layers[" + std::to_string(i) + "]", frame.width, frame.height,
                          layer))
            return false;
        frame.layers.push_back(std::move(layer));
    }
    return true;
}

// Shelves of frames, highest first (then widest, then by name), so the same source packs the same way.
bool ArtPack(ArtAtlas& atlas, ContentError& error)
{
    // Indices are sorted instead of the frames, because the atlas's name table stores positions in
    // the frames vector.
    std::vector<size_t> order(atlas.frames.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b)
              {
                  const ArtFrame &fa = atlas.frames[a], &fb = atlas.frames[b];
                  if (fa.height != fb.height)
                      return fa.height > fb.height;
                  if (fa.width != fb.width)
                      return fa.width > fb.width;
                  // Names are unique within an atlas, so this last comparison leaves no ties and
                  // the order does not depend on the sort's handling of equal items.
                  return fa.name < fb.name;
              });
    const int p = atlas.padding;
    int x = p, y = p, shelf = 0;
    for (size_t i : order)
    {
        ArtFrame& f = atlas.frames[i];
        // A frame needs padding on both sides. Once this holds, a frame at the start of a shelf
        // always fits, so the wrap below happens at most once per frame.
        if (f.width + 2 * p > atlas.width)
            return ArtRefuse(error, atlas.source, f.name, "size",
                             "wider than the atlas (" + std::to_string(atlas.width) + " pixels)");
        // With width 64 and padding 2, a frame 30 wide goes to x 2 and moves x to 34. A second one
        // would end at 34 + 30 + 2 = 66, so it starts a new shelf at x 2, below the highest frame
        // of the last shelf plus the padding.
        if (x + f.width + p > atlas.width)
        {
            x = p;
            y += shelf + p;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + p;
        // The frames come highest first, so the first frame on a shelf sets its height.
        shelf = std::max(shelf, f.height);
    }
    // The last padding keeps room for the repeated edge pixels below the bottom shelf. A content
    // height of 130 gives an atlas 256 high.
    atlas.height = ArtPowerOfTwo(y + shelf + p);
    if (atlas.height > 4096)
        return ArtRefuse(error, atlas.source, "", "frames",
                         "the frames do not fit an atlas 4096 pixels high");
    return true;
}

// Signed distance (pixels, negative inside) of point (px, py) to a layer's shape.
float ArtSegmentDistance(float px, float py, const std::array<float, 4>& segment)
{
    const float* s = segment.data();
    const float dx = s[2] - s[0], dy = s[3] - s[1];
    const float len = dx * dx + dy * dy;
    // t is the place along the segment nearest to the point, 0 at the start and 1 at the end;
    // clamping it gives the line round ends. A segment of length zero counts as a point, which
    // avoids a division by zero. The result is never negative, and callers subtract half the line
    // width to get a signed distance.
    float t = len > 0 ? ((px - s[0]) * dx + (py - s[1]) * dy) / len : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (s[0] + t * dx), py - (s[1] + t * dy));
}

// Gives the signed distance that ArtDrawFrame turns into coverage: negative inside the shape, zero
// on its edge.
float ArtDistance(const ArtLayer& l, float px, float py)
{
    switch (l.kind)
    {
    case ArtLayer::kRect:
    {
        const float hx = l.rect[2] * 0.5f, hy = l.rect[3] * 0.5f;
        // The corner radius cannot exceed half of the shorter side, so an oversized radius gives a
        // pill shape.
        const float r = std::min({l.radius, hx, hy});
        // The point is folded into one quadrant and measured against the box shrunk by r, then r
        // is taken off again. For a box of 20 by 10 at the origin with radius 4, the point (25, 5)
        // has qx = 15 - 6 = 9 and qy = -1, so the distance is 9 - 4 = 5.
        const float qx = std::abs(px - (l.rect[0] + hx)) - (hx - r);
        const float qy = std::abs(py - (l.rect[1] + hy)) - (hy - r);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case ArtLayer::kCircle:
        return std::hypot(px - l.center[0], py - l.center[1]) - l.radius;
    case ArtLayer::kArc:
    {
        const float dx = px - l.center[0], dy = py - l.center[1];
        float angle = std::atan2(dx, -dy) * 180.0f / float(M_PI);
        // Turns the point's angle into degrees past the start of the arc; the added 720 keeps the
        // argument from going negative for the usual angles. For an arc from 350 to 370, a point
        // at 5 degrees gives 375, then 15, which is within the 20 degrees of the arc.
        const float rel = std::fmod(angle - l.from + 720.0f, 360.0f);
        if (rel <= l.to - l.from)
            return std::abs(std::hypot(dx, dy) - l.radius) - l.width * 0.5f;
        float best = 1e9f;
        // Outside the sweep the nearest part of the arc is one of its two end points, which gives
        // the stroke round caps.
        for (float a : {l.from, l.to})
        {
            const float r = a * float(M_PI) / 180.0f;
            best = std::min(best, std::hypot(px - (l.center[0] + std::sin(r) * l.radius),
                                             py - (l.center[1] - std::cos(r) * l.radius)));
        }
        return best - l.width * 0.5f;
    }
    case ArtLayer::kLine:
    {
        float best = 1e9f;
        for (const auto& s : l.segments)
            best = std::min(best, ArtSegmentDistance(px, py, s));
        return best - l.width * 0.5f;
    }
    case ArtLayer::kPolygon:
    {
        float best = 1e9f;
        bool inside = false;
        const size_t n = l.points.size();
        // j trails i and starts at the last point, so the closing edge is covered without storing
        // it.
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const auto &a = l.points[i], &b = l.points[j];
            best = std::min(best, ArtSegmentDistance(px, py, {a[0], a[1], b[0], b[1]}));
            // Counts edges crossed by a ray to the right of the point; an odd number means inside,
            // so a self-crossing outline leaves holes where it overlaps itself twice. The first
            // test is true only when the ends differ in y, which keeps the division from hitting
            // zero.
            if ((a[1] > py) != (b[1] > py) && px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0])
                inside = !inside;
        }
        return inside ? -best : best;
    }
    case ArtLayer::kText:
        break;
    }
    // Text has no distance and is drawn by ArtTextCoverage; a value this large would mean no
    // coverage.
    return 1e9f;
}

// Keeps the library and the opened faces for one render, so that a font used by many layers is
// opened once. The faces must be released before the library, and the font bytes are freed only
// after the destructor body is done. It must not be copied, as both copies would release the same
// handles.
struct ArtFontFaces
{
    FT_Library library = nullptr;
    std::map<std::string, std::pair<FT_Face, std::string>> faces; // file -> face and its bytes
    ~ArtFontFaces()
    {
        for (auto& f : faces)
            FT_Done_Face(f.second.first);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Decodes UTF-8 into code points (a byte that does not start a whole sequence is taken as it is).
std::vector<uint32_t> ArtCodePoints(const std::string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow. A sequence cut off by the end of the text
        // falls into the branch below and is taken byte by byte.
        const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + extra >= text.size())
        {
            out.push_back(c);
            i++;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3
        // following bytes. Bytes C3 A9 give 03, then (03 << 6) | 29 = E9.
        uint32_t code = c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; k++)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

// The text's coverage over the frame, its ink centred on the layer's centre.
bool ArtTextCoverage(const ArtLayer& l, int w, int h, ArtFontFaces& fonts, std::vector<float>& coverage,
                     int bounds[4], std::string& error)
{
    // The library starts with the first text layer, so an atlas without text never needs it.
    if (!fonts.library && FT_Init_FreeType(&fonts.library) != 0)
    {
        error = "FreeType could not be started";
        return false;
    }
    auto found = fonts.faces.find(l.fontFile);
    if (found == fonts.faces.end())
    {
        std::string bytes;
        if (!ReadContentFile(l.fontFile, bytes))
        {
            error = "cannot read the font file " + ArtQuote(l.fontFile);
            return false;
        }
        // The bytes go into the map before the face is opened, because FreeType reads from this
        // memory for as long as the face lives. Entries of a map do not move when others are
        // added, so the pointer stays good.
        found = fonts.faces.emplace(l.fontFile, std::make_pair(FT_Face(nullptr), std::move(bytes))).first;
        const std::string& data = found->second.second;
        if (FT_New_Memory_Face(fonts.library, reinterpret_cast<const FT_Byte*>(data.data()),
                               FT_Long(data.size()), 0, &found->second.first) != 0)
        {
            // The entry has to go, or the destructor would release a null face and a later layer
            // would find the font as if it were open.
            fonts.faces.erase(found);
            error = ArtQuote(l.fontFile) + " is not a TrueType font";
            return false;
        }
    }
    FT_Face face = found->second.first;
    // Faces are shared by layers of different sizes, so the size is set on each call. A width of 0
    // means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(l.fontSize));
    struct Placed
    {
        int x, y, w, h, pitch;
        std::vector<uint8_t> pixels;
    };
    std::vector<Placed> glyphs;
    // The first pass places the glyphs with the baseline at y 0 and the pen at x 0 and collects
    // the box of the ink. The limits start inverted, so that the first glyph with pixels sets
    // them.
    int pen = 0, minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (uint32_t code : ArtCodePoints(l.text))
    {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0)
        {
            error = "the font " + ArtQuote(l.fontFile) + " has no character " + std::to_string(code);
            return false;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        {
            error = "the character " + std::to_string(code) + " could not be drawn";
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        // FreeType gives bitmap_top as the height above the baseline, so it is negated for y
        // downwards. The pixels are copied because the face has a single glyph slot, which the
        // next character overwrites.
        Placed g{pen + slot->bitmap_left, -slot->bitmap_top,       int(slot->bitmap.width),
                 int(slot->bitmap.rows),  int(slot->bitmap.width), {}};
        g.pixels.resize(size_t(g.w) * size_t(g.h));
        for (int r = 0; r < g.h; r++)
            std::memcpy(g.pixels.data() + size_t(r) * size_t(g.w),
                        slot->bitmap.buffer + std::ptrdiff_t(r) * slot->bitmap.pitch, size_t(g.w));
        // A space has no pixels and must not stretch the box, though its advance still moves the
        // pen.
        if (g.w > 0 && g.h > 0)
        {
            minX = std::min(minX, g.x);
            minY = std::min(minY, g.y);
            maxX = std::max(maxX, g.x + g.w);
            maxY = std::max(maxY, g.y + g.h);
        }
        // The advance is in 1/64 pixel, so the shift gives whole pixels; no kerning is applied.
        pen += int(slot->advance.x >> 6);
        glyphs.push_back(std::move(g));
    }
    bounds[0] = bounds[1] = bounds[2] = bounds[3] = 0;
    // Text of spaces alone leaves the limits inverted. It counts as a success, and the zero bounds
    // make the caller draw nothing.
    if (maxX < minX)
        return true;
    // Centres the ink itself, not the advances or the line height. Ink from 1 to 21 around a
    // centre of 16 gives ox = 16 - 11 = 5, so it lands on 6 to 26. Whole offsets keep the glyphs
    // as sharp as they were rendered.
    const int ox = int(std::lround(l.center[0] - (minX + maxX) * 0.5f));
    const int oy = int(std::lround(l.center[1] - (minY + maxY) * 0.5f));
    bounds[0] = std::clamp(ox + minX, 0, w);
    bounds[1] = std::clamp(oy + minY, 0, h);
    bounds[2] = std::clamp(ox + maxX, 0, w);
    bounds[3] = std::clamp(oy + maxY, 0, h);
    for (const Placed& g : glyphs)
        for (int r = 0; r < g.h; r++)
            for (int c = 0; c < g.w; c++)
            {
                const int x = ox + g.x + c, y = oy + g.y + r;
                // Ink that sticks out of the frame is cut off without an error.
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                float& cov = coverage[size_t(y) * size_t(w) + size_t(x)];
                // Neighbouring glyphs may overlap, so their coverage is added up and held at 1.
                // This needs a buffer cleared by the caller.
                cov = std::min(1.0f, cov + g.pixels[size_t(r) * size_t(g.w) + size_t(c)] / 255.0f);
            }
    return true;
}

// The pixels a layer can touch: its shape's bounds grown by its stroke and softness.
void ArtLayerBounds(const ArtLayer& l, int w, int h, int& x0, int& y0, int& x1, int& y1)
{
    // Text keeps this default of the whole frame, which ArtDrawFrame then replaces with the bounds
    // of the ink.
    float minX = 0, minY = 0, maxX = float(w), maxY = float(h);
    switch (l.kind)
    {
    case ArtLayer::kRect:
        minX = l.rect[0], minY = l.rect[1], maxX = l.rect[0] + l.rect[2], maxY = l.rect[1] + l.rect[3];
        break;
    case ArtLayer::kCircle:
    case ArtLayer::kArc:
    {
        // An arc is bounded by its whole circle, widened by half the stroke, whatever its angles
        // are.
        const float r = l.radius + (l.kind == ArtLayer::kArc ? l.width * 0.5f : 0.0f);
        minX = l.center[0] - r, maxX = l.center[0] + r, minY = l.center[1] - r, maxY = l.center[1] + r;
        break;
    }
    case ArtLayer::kLine:
    case ArtLayer::kPolygon:
    {
        minX = minY = 1e9f;
        maxX = maxY = -1e9f;
        auto grow = [&](float x, float y) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        };
        for (const auto& seg : l.segments)
            grow(seg[0], seg[1]), grow(seg[2], seg[3]);
        for (const auto& p : l.points)
            grow(p[0], p[1]);
        // Polygon edges have no width of their own, so only lines grow here.
        if (l.kind == ArtLayer::kLine)
            minX -= l.width * 0.5f, minY -= l.width * 0.5f, maxX += l.width * 0.5f, maxY += l.width * 0.5f;
        break;
    }
    case ArtLayer::kText:
        break;
    }
    // Coverage ends half the softness beyond the edge and a stroke adds half its width, so this
    // margin is generous. One that is too small would cut the soft edge off in a straight line.
    const float margin = l.kind == ArtLayer::kText ? 0.0f : l.softness + l.stroke * 0.5f + 1.0f;
    // A shape fully outside the frame ends with an empty range after clamping, and the drawing
    // loops do nothing.
    x0 = std::clamp(int(std::floor(minX - margin)), 0, w);
    y0 = std::clamp(int(std::floor(minY - margin)), 0, h);
    x1 = std::clamp(int(std::ceil(maxX + margin)), 0, w);
    y1 = std::clamp(int(std::ceil(maxY + margin)), 0, h);
}

// Draws a frame into premultiplied RGBA floats, rows top first.
bool ArtDrawFrame(const ArtFrame& frame, ArtFontFaces& fonts, std::vector<float>& out, std::string& error)
{
    const int w = frame.width, h = frame.height;
    out.assign(size_t(w) * size_t(h) * 4, 0.0f);
    // One buffer serves all the layers. Outside the current layer's bounds it still holds values
    // of earlier ones, so each branch must set every pixel within the bounds and the blending must
    // stay inside them.
    std::vector<float> coverage(size_t(w) * size_t(h));
    for (const ArtLayer& l : frame.layers)
    {
        int x0, y0, x1, y1;
        ArtLayerBounds(l, w, h, x0, y0, x1, y1);
        if (l.kind == ArtLayer::kText)
        {
            // Glyphs add to what is there, and their bounds are known only afterwards, so the
            // whole buffer is cleared.
            std::memset(coverage.data(), 0, coverage.size() * sizeof(float));
            int bounds[4];
            if (!ArtTextCoverage(l, w, h, fonts, coverage, bounds, error))
                return false;
            x0 = bounds[0], y0 = bounds[1], x1 = bounds[2], y1 = bounds[3];
        }
        else if (l.kind == ArtLayer::kLine && l.stroke <= 0)
        {
            // Each segment only near itself: the union's coverage is the largest of the segments'.
            for (int y = y0; y < y1; y++)
                std::fill(&coverage[size_t(y) * size_t(w) + size_t(x0)],
                          &coverage[size_t(y) * size_t(w) + size_t(x1)], 0.0f);
            const float reach = l.width * 0.5f + l.softness + 1.0f;
            for (const auto& segment : l.segments)
            {
                const float* g = segment.data();
                const int sx0 = std::max(x0, int(std::floor(std::min(g[0], g[2]) - reach)));
                const int sx1 = std::min(x1, int(std::ceil(std::max(g[0], g[2]) + reach)));
                const int sy0 = std::max(y0, int(std::floor(std::min(g[1], g[3]) - reach)));
                const int sy1 = std::min(y1, int(std::ceil(std::max(g[1], g[3]) + reach)));
                for (int y = sy0; y < sy1; y++)
                    for (int x = sx0; x < sx1; x++)
                    {
                        const float d = ArtSegmentDistance(x + 0.5f, y + 0.5f, segment) - l.width * 0.5f;
                        float& c = coverage[size_t(y) * size_t(w) + size_t(x)];
                        // Coverage falls as distance grows, so the largest coverage belongs to the
                        // nearest segment, the same answer as ArtDistance gives with less work on
                        // long lines.
                        c = std::max(c, std::clamp(0.5f - d / l.softness, 0.0f, 1.0f));
                    }
            }
        }
        else
        {
            float* cov = coverage.data();
            const float inverseSoftness = 1.0f / l.softness, halfStroke = l.stroke * 0.5f;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                {
                    float d = ArtDistance(l, x + 0.5f, y + 0.5f);
                    // Folds the distance around the edge, which leaves a band centred on it: with
                    // a stroke of 4, points up to 2 pixels inside or outside are covered.
                    if (halfStroke > 0)
                        d = std::abs(d) - halfStroke;
                    // The edge itself gets 0.5. With softness 1 the coverage goes from 1 at half a
                    // pixel inside to 0 at half a pixel outside; with softness 4 the ramp reaches
                    // 2 pixels each way.
                    const float c = 0.5f - d * inverseSoftness;
                    cov[size_t(y) * size_t(w) + size_t(x)] = c < 0.0f ? 0.0f : c > 1.0f ? 1.0f : c;
                }
        }
        const float span = l.gradientBottom - l.gradientTop;
        for (int y = y0; y < y1; y++)
        {
            // Rows are sampled at their centres: over a range of 0 to 32 the first row gets 0.5 /
            // 32 and the last 31.5 / 32. Rows beyond the range keep the colour of the nearer end.
            const float t = span > 0 ? std::clamp((y + 0.5f - l.gradientTop) / span, 0.0f, 1.0f) : 0.0f;
            float colour[4];
            for (int k = 0; k < 4; k++)
                colour[k] = l.top[k] + (l.bottom[k] - l.top[k]) * t;
            const float* cov = coverage.data() + size_t(y) * size_t(w);
            float* row = out.data() + size_t(y) * size_t(w) * 4;
            for (int x = x0; x < x1; x++)
            {
                const float a = cov[x] * l.opacity;
                if (a <= 0.0f)
                    continue;
                float* p = row + size_t(x) * 4;
                // Erasing scales colour and alpha alike, which keeps the pixel premultiplied, and
                // ignores the layer's colour.
                if (l.erase)
                {
                    for (int k = 0; k < 4; k++)
                        p[k] *= 1.0f - a;
                    continue;
                }
                // Blends the layer over what is below. The layer's colour is straight, so it is
                // multiplied by its alpha here, while the stored pixel already is. White at 0.5
                // over opaque black gives 0.5 with alpha 1. Layers are drawn in source order, so
                // later ones lie on top.
                const float sa = colour[3] * a;
                for (int k = 0; k < 3; k++)
                    p[k] = colour[k] * sa + p[k] * (1.0f - sa);
                p[3] = sa + p[3] * (1.0f - sa);
            }
        }
    }
    return true;
}

// The hot loops below keep to raw pointers and plain arithmetic: the build runs unoptimised and instrumented.
inline uint8_t ArtByte(float v)
{
    // Adding 0.5 rounds to the nearest value, so 0.5 becomes 128; the clamp catches results
    // slightly out of range.
    const int b = int(v * 255.0f + 0.5f);
    return uint8_t(b < 0 ? 0 : b > 255 ? 255 : b);
}

// Premultiplied floats to straight 8-bit RGBA; fully transparent pixels take the colour of their drawn
// neighbours, so filtering at the edge of a shape does not darken it.
void ArtStraightBytes(const std::vector<float>& pixels, int w, int h, uint8_t* out, int outStride)
{
    const float* in = pixels.data();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            const float* p = in + (size_t(y) * size_t(w) + size_t(x)) * 4;
            uint8_t* o = out + size_t(y) * size_t(outStride) + size_t(x) * 4;
            float r = p[0], g = p[1], b = p[2];
            const float alpha = p[3] > 0.0f ? p[3] : 0.0f;
            if (alpha > 0.0f)
            {
                const float inverse = 1.0f / alpha;
                r *= inverse, g *= inverse, b *= inverse;
            }
            else
            {
                // The neighbours are premultiplied, so dividing their sum by the summed alpha
                // weights each colour by its opacity: opaque red and half-opaque green give 1 /
                // 1.5 red and 0.5 / 1.5 green. Alpha stays 0. Pixels with no drawn neighbour stay
                // black. Reading from the float input, not from the output, keeps the filled
                // colours from spreading further.
                float sum = 0.0f;
                r = g = b = 0.0f;
                const int y0 = y > 0 ? y - 1 : 0, y1 = y + 1 < h ? y + 1 : h - 1;
                const int x0 = x > 0 ? x - 1 : 0, x1 = x + 1 < w ? x + 1 : w - 1;
                for (int ny = y0; ny <= y1; ny++)
                    for (int nx = x0; nx <= x1; nx++)
                    {
                        const float* n = in + (size_t(ny) * size_t(w) + size_t(nx)) * 4;
                        r += n[0], g += n[1], b += n[2], sum += n[3];
                    }
                if (sum > 0.0f)
                {
                    const float inverse = 1.0f / sum;
                    r *= inverse, g *= inverse, b *= inverse;
                }
            }
            o[0] = ArtByte(r);
            o[1] = ArtByte(g);
            o[2] = ArtByte(b);
            o[3] = ArtByte(alpha);
        }
}

// Listed row by row, so index % 3 is the column and index / 3 the row: "br" is 8, column 2 and row
// 2.
const char* const kArtPieces[] = {"tl", "t", "tr", "l", "c", "r", "bl", "b", "br"};
} // namespace

// Takes "frame" for a whole frame or "frame:piece" for a part cut along its borders. The outputs
// are written before the piece is checked, so they count only when the result is true.
bool ArtAtlas::FindRegion(const std::string& name, int& x, int& y, int& w, int& h) const
{
    const size_t colon = name.find(':');
    auto found = names.find(name.substr(0, colon));
    if (found == names.end())
        return false;
    const ArtFrame& f = frames[found->second];
    x = f.x, y = f.y, w = f.width, h = f.height;
    if (colon == std::string::npos)
        return true;
    const std::string piece = name.substr(colon + 1);
    // The cuts across and down: a frame 32 wide with borders of 8 gives 0, 8, 24, 32, so column 1
    // runs from 8 to 24.
    const int cols[4] = {0, f.border[0], f.width - f.border[2], f.width};
    const int rows[4] = {0, f.border[1], f.height - f.border[3], f.height};
    int col = -1, row = -1;
    // These three names cut across only and keep the full height, for sprites that stretch in one
    // direction.
    if (piece == "left" || piece == "centre" || piece == "right")
    {
        col = piece == "left" ? 0 : piece == "centre" ? 1 : 2;
        x = f.x + cols[col];
        w = cols[col + 1] - cols[col];
        // A border of 0 makes an outer piece empty, which is reported as not found.
        return w > 0;
    }
    for (int i = 0; i < 9; i++)
        if (piece == kArtPieces[i])
            col = i % 3, row = i / 3;
    if (col < 0)
        return false;
    x = f.x + cols[col];
    y = f.y + rows[row];
    w = cols[col + 1] - cols[col];
    h = rows[row + 1] - rows[row];
    return w > 0 && h > 0;
}

// Checks the whole style up front, so that ArtShapeReader can look up names without repeating the
// checks. The style is assigned before it is checked and must not be used after a failure.
bool LoadArtStyle(const std::string& path, const ContentStepContext& context, ContentJson& style,
                  ContentError& error)
{
    std::string bytes;
    if (!context.ReadSourceFile(path, bytes))
        return ArtRefuse(error, path, "", "", "cannot read the style source");
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests.
    style = ContentJson::parse(bytes, nullptr, false);
    if (style.is_discarded() || !style.is_object())
        return ArtRefuse(error, path, "", "", "the style source is not a JSON object");
    auto palette = style.find("palette");
    if (palette == style.end() || !palette->is_object())
        return ArtRefuse(error, path, "", "palette", "expected an object of colours");
    for (auto it = palette->begin(); it != palette->end(); ++it)
    {
        float c[4];
        if (!it->is_string() || !ArtParseHexColour(it->get<std::string>(), c))
            return ArtRefuse(error, path, "", "palette." + it.key(), "expected \"#rrggbb\" or \"#rrggbbaa\"");
    }
    for (const char* group : {"radii", "strokes"})
    {
        auto g = style.find(group);
        if (g == style.end())
            continue;
        if (!g->is_object())
            return ArtRefuse(error, path, "", group, "expected an object of pixel measures");
        for (auto it = g->begin(); it != g->end(); ++it)
            if (!it->is_number() || it->get<float>() < 0)
                return ArtRefuse(error, path, "", std::string(group) + "." + it.key(),
                                 "expected pixels (0 or more)");
    }
    // Measures are named by one name across both groups.
    auto radii = style.find("radii"), strokes = style.find("strokes");
    // ArtShapeReader looks a name up in both groups, so one present in both would silently mean
    // the radius.
    if (radii != style.end() && strokes != style.end())
        for (auto it = strokes->begin(); it != strokes->end(); ++it)
            if (radii->contains(it.key()))
                return ArtRefuse(error, path, "", "strokes." + it.key(), "a radius has this name too");
    auto fonts = style.find("fonts");
    if (fonts != style.end())
    {
        if (!fonts->is_object())
            return ArtRefuse(error, path, "", "fonts", "expected an object of fonts");
        for (auto it = fonts->begin(); it != fonts->end(); ++it)
            if (!it->is_object() || !it->contains("file") || !(*it)["file"].is_string() ||
                !it->contains("size") || !(*it)["size"].is_number_integer())
                return ArtRefuse(error, path, "", "fonts." + it.key(),
                                 "expected {\"file\": a TrueType file, \"size\": pixels}");
    }
    return true;
}

// Gives a pointer owned by the cache, or null with the error filled. An atlas is cached only after
// it has been read and packed whole, so a failed load is tried again on the next call. The key is
// the path alone, without the content folder, so the cache has to be cleared before the same path
// is loaded from another folder or after a source has changed.
const ArtAtlas* LoadArtAtlas(const std::string& path, const ContentStepContext& context, ContentError& error)
{
    auto cached = ArtAtlases().find(path);
    if (cached != ArtAtlases().end())
    {
        // A cached atlas reads no file, so the files of its first load are added to the caller's
        // set here. Otherwise a second user of the atlas would seem not to depend on them.
        if (context.reads)
            for (const std::string& file : cached->second->filesRead)
                context.reads->insert(
                    !file.empty() && file[0] == '/' ? file : AppendPathName(context.contentFolder, file));
        return cached->second.get();
    }
    auto atlas = std::make_unique<ArtAtlas>();
    atlas->source = path;
    atlas->filesRead.push_back(path);
    std::string bytes;
    if (!context.ReadSourceFile(path, bytes))
        return ArtRefuse(error, path, "", "", "cannot read the shape source"), nullptr;
    const ContentJson root = ContentJson::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return ArtRefuse(error, path, "", "", "the shape source is not a JSON object"), nullptr;
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "style" && it.key() != "width" && it.key() != "padding" && it.key() != "templates" &&
            it.key() != "frames")
            return ArtRefuse(error, path, "", it.key(),
                             "unknown key (style, width, padding, templates, frames)"),
                   nullptr;
    auto stylePath = root.find("style");
    if (stylePath == root.end() || !stylePath->is_string())
        return ArtRefuse(error, path, "", "style", "expected the style source's file name"), nullptr;
    ContentJson style;
    atlas->filesRead.push_back(stylePath->get<std::string>());
    if (!LoadArtStyle(stylePath->get<std::string>(), context, style, error))
        return nullptr;
    auto width = root.find("width");
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
    if (width == root.end() || !width->is_number_integer() || width->get<int>() < 16 ||
        width->get<int>() > 4096 || (width->get<int>() & (width->get<int>() - 1)) != 0)
        return ArtRefuse(error, path, "", "width", "expected a power of two from 16 to 4096"), nullptr;
    atlas->width = width->get<int>();
    auto padding = root.find("padding");
    if (padding != root.end())
    {
        if (!padding->is_number_integer() || padding->get<int>() < 0 || padding->get<int>() > 16)
            return ArtRefuse(error, path, "", "padding", "expected a whole number of pixels from 0 to 16"),
                   nullptr;
        atlas->padding = padding->get<int>();
    }
    const ContentJson templates = root.value("templates", ContentJson::object());
    if (!templates.is_object())
        return ArtRefuse(error, path, "", "templates", "expected an object of frame templates"), nullptr;
    auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_array() || frames->empty())
        return ArtRefuse(error, path, "", "frames", "expected a list of frames"), nullptr;
    ArtShapeReader reader{style, path, "", error};
    for (size_t i = 0; i < frames->size(); i++)
    {
        ArtFrame frame;
        // Clears the last frame's name, so that an error before the new name is read does not
        // blame the wrong frame.
        reader.frame.clear();
        if (!ArtReadFrame(reader, templates, (*frames)[i], i, frame))
            return nullptr;
        if (atlas->names.count(frame.name))
            return ArtRefuse(error, path, frame.name, "name", "two frames have this name"), nullptr;
        for (ArtLayer& layer : frame.layers)
        {
            if (layer.kind != ArtLayer::kText)
                continue;
            // From here on the layer holds the resolved path, which ArtTextCoverage uses both to
            // open the file and to find its face again.
            layer.fontFile = context.FontPath(layer.fontFile);
            if (std::find(atlas->filesRead.begin(), atlas->filesRead.end(), layer.fontFile) !=
                atlas->filesRead.end())
                continue;
            // The bytes are dropped: this read makes a missing font fail now, with the frame
            // named. Drawing reads the file again.
            std::string fontBytes;
            if (!context.ReadSourceFile(layer.fontFile, fontBytes))
                return ArtRefuse(error, path, frame.name, "layers",
                                 "cannot read the font file " + ArtQuote(layer.fontFile)),
                       nullptr;
            atlas->filesRead.push_back(layer.fontFile);
        }
        // The index is taken before the push, so it is the position the frame is about to get.
        // Indices stay right when the vector grows, which pointers would not.
        atlas->names[frame.name] = atlas->frames.size();
        atlas->frames.push_back(std::move(frame));
    }
    if (!ArtPack(*atlas, error))
        return nullptr;
    return ArtAtlases().emplace(path, std::move(atlas)).first->second.get();
}

// Draws the whole atlas for an empty region, or just the frame that holds the region. The outputs
// are set only on success.
bool RenderArtAtlas(const ArtAtlas& atlas, const std::string& region, int& width, int& height,
                    std::vector<uint8_t>& rgba, std::string& error)
{
    int rx = 0, ry = 0, rw = atlas.width, rh = atlas.height;
    const ArtFrame* only = nullptr;
    if (!region.empty())
    {
        if (!atlas.FindRegion(region, rx, ry, rw, rh))
        {
            error = "no frame " + ArtQuote(region) + " in " + atlas.source;
            return false;
        }
        // A piece such as "panel:tl" still draws all of "panel", since layers are laid out for the
        // whole frame; the piece is cut out at the end.
        only = &atlas.frames[atlas.names.at(region.substr(0, region.find(':')))];
    }
    // The image has the size of the full atlas even for one frame, so packed positions work
    // unchanged.
    std::vector<uint8_t> image(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
    ArtFontFaces fonts;
    std::vector<float> pixels;
    const int stride = atlas.width * 4;
    // Half the padding, rounded down, so the repeated edges of two neighbours never overlap:
    // padding 5 gives 2 pixels to each. ArtPack leaves the full padding at the atlas borders too,
    // so the loops below stay inside the image.
    const int extrude = atlas.padding / 2;
    for (const ArtFrame& f : atlas.frames)
    {
        if (only && only != &f)
            continue;
        if (!ArtDrawFrame(f, fonts, pixels, error))
        {
            error = atlas.source + ": frame " + ArtQuote(f.name) + ": " + error;
            return false;
        }
        ArtStraightBytes(pixels, f.width, f.height,
                         image.data() + size_t(f.y) * size_t(stride) + size_t(f.x) * 4, stride);
        // The edge pixels repeat into the padding, so filtering at a frame's edge stays within it.
        for (int y = f.y - extrude; y < f.y + f.height + extrude; y++)
            for (int x = f.x - extrude; x < f.x + f.width + extrude; x++)
            {
                if (x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height)
                    continue;
                // Clamping picks the nearest pixel of the frame, so the corners of the padding
                // repeat the frame's corner pixels.
                const int sx = std::clamp(x, f.x, f.x + f.width - 1),
                          sy = std::clamp(y, f.y, f.y + f.height - 1);
                std::memcpy(&image[size_t(y) * size_t(stride) + size_t(x) * 4],
                            &image[size_t(sy) * size_t(stride) + size_t(sx) * 4], 4);
            }
    }
    width = rw;
    height = rh;
    rgba.resize(size_t(rw) * size_t(rh) * 4);
    // Rows are copied one by one because the region is usually narrower than the atlas.
    for (int y = 0; y < rh; y++)
        std::memcpy(&rgba[size_t(y) * size_t(rw) * 4],
                    &image[size_t(ry + y) * size_t(stride) + size_t(rx) * 4], size_t(rw) * 4);
    return true;
}

// Frees the atlases, so pointers from LoadArtAtlas are dead after this call. The next load reads
// the sources anew.
void ForgetArtAtlases()
{
    ArtAtlases().clear();
}

// Fills the texture from an entry with "atlas" and, if wanted, "frame". The entry must have the
// "atlas" key, since the lookup is used without a test for its absence.
bool ApplyArtAtlasTexture(Texture2D& texture, const ContentJson& entry, const ContentStepContext& context,
                          std::string& error)
{
    auto source = entry.find("atlas");
    if (!source->is_string())
    {
        error = "\"atlas\" must name a shape source";
        return false;
    }
    // Stays empty without a "frame" key, which makes RenderArtAtlas give the whole atlas.
    std::string region;
    auto frame = entry.find("frame");
    if (frame != entry.end())
    {
        if (!frame->is_string())
        {
            error = "\"frame\" must name a frame of the atlas";
            return false;
        }
        region = frame->get<std::string>();
    }
    ContentError failure;
    const ArtAtlas* atlas = LoadArtAtlas(source->get<std::string>(), context, failure);
    if (!atlas)
    {
        error = failure.Format();
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!RenderArtAtlas(*atlas, region, w, h, rgba, error))
        return false;
    if (!texture.CreateImage(w, h, kFmtRGBA32, 0, 1))
    {
        error = "the atlas texture could not be made";
        return false;
    }
    // Textures hold their rows bottom first.
    uint8_t* data = texture.GetImageData();
    // The rendered rows are top first, so row 0 goes to row h - 1.
    for (int y = 0; y < h; y++)
        std::memcpy(data + size_t(h - 1 - y) * size_t(w) * 4, &rgba[size_t(y) * size_t(w) * 4],
                    size_t(w) * 4);
    return true;
}

namespace
{
// Frame references in components: {"atlasRegion": "art/x.json#frame"} becomes the region sprite's
// "lowerLeftPixel" and "pixelDimensions"; {"atlasUV": "art/x.json#frame"} becomes a frame record's "uvArea".
struct ArtFrameResolver
{
    const ContentStepContext& context;
    // Collects the sources and fonts behind the references for the caller, each file once.
    std::vector<std::string>& filesRead;
    ContentError& error;
    // The object and component being walked, set by ApplyArtFrameReferences so that errors can
    // name them.
    std::string object, component;

    // Leaves the error's file as it is, since this struct does not know which file the objects
    // came from.
    bool Bad(const std::string& field, const std::string& message)
    {
        error.object = object;
        error.component = component;
        error.field = field;
        error.message = message;
        return false;
    }

    // Splits the text at the first '#', loads the atlas and finds the region, which may be a piece
    // such as "panel:tl". A load failure is turned into text, so that the error points at the
    // component's field and still tells what went wrong in the shape source.
    bool Lookup(const ContentJson& reference, const std::string& field, const ArtAtlas*& atlas, int& x,
                int& y, int& w, int& h)
    {
        const size_t hash =
            reference.is_string() ? reference.get<std::string>().find('#') : std::string::npos;
        if (hash == std::string::npos)
            return Bad(field, "expected \"shape source#frame\"");
        const std::string text = reference.get<std::string>();
        ContentError failure;
        atlas = LoadArtAtlas(text.substr(0, hash), context, failure);
        if (!atlas)
            return Bad(field, failure.Format());
        for (const std::string& file : atlas->filesRead)
            if (std::find(filesRead.begin(), filesRead.end(), file) == filesRead.end())
                filesRead.push_back(file);
        if (!atlas->FindRegion(text.substr(hash + 1), x, y, w, h))
            return Bad(field, "no frame " + ArtQuote(text.substr(hash + 1)) + " in " + atlas->source);
        return true;
    }

    // Rewrites the references in a component at whatever depth they are. The path grows with the
    // descent, as in "items[2].atlasUV", and is used only in errors.
    bool Walk(ContentJson& node, const std::string& path)
    {
        if (node.is_array())
        {
            for (size_t i = 0; i < node.size(); i++)
                if (!Walk(node[i], path + "[" + std::to_string(i) + "]"))
                    return false;
            return true;
        }
        if (!node.is_object())
            return true;
        const std::string prefix = path.empty() ? path : path + ".";
        const ArtAtlas* atlas = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        auto region = node.find("atlasRegion");
        if (region != node.end())
        {
            if (!Lookup(*region, prefix + "atlasRegion", atlas, x, y, w, h))
                return false;
            // Region sprites map pixel p to p / (size - 1); these corners land on the frame's edges.
            const float W = float(atlas->width), H = float(atlas->height);
            // With W 256 and x 128 this gives 127.5, and 127.5 / 255 is 0.5, the same as 128 /
            // 256. y + h is the bottom edge of the frame, as y runs downwards here.
            node["lowerLeftPixel"] = {x * (W - 1) / W, (y + h) * (H - 1) / H};
            node["pixelDimensions"] = {w, h};
            node.erase("atlasRegion");
        }
        auto uv = node.find("atlasUV");
        if (uv != node.end())
        {
            if (!Lookup(*uv, prefix + "atlasUV", atlas, x, y, w, h))
                return false;
            const double W = atlas->width, H = atlas->height;
            // Texture coordinates run upwards, so the lower edge is measured from the bottom: a
            // frame at y 0 with height 64 in an atlas 256 high gets y 0.75 and height 0.25.
            node["uvArea"] = {{"x", x / W}, {"y", 1.0 - (y + h) / H}, {"width", w / W}, {"height", h / H}};
            node.erase("atlasUV");
        }
        // The keys are added and removed before this loop, because changing an object while
        // iterating over it would upset the iteration.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!Walk(it.value(), prefix + it.key()))
                return false;
        return true;
    }
};

// Stops at the first bad reference; components handled before it stay rewritten. Objects without a
// list of components are passed over.
bool ApplyArtFrameReferences(ContentJson& objects, const ContentStepContext& context,
                             std::vector<std::string>& filesRead, ContentError& error)
{
    ArtFrameResolver resolver{context, filesRead, error, "", ""};
    for (ContentJson& object : objects)
    {
        if (!object.is_object())
            continue;
        // Errors name the object by its "id", or by its "name" when it has none.
        resolver.object = object.value("id", object.value("name", std::string()));
        auto components = object.find("components");
        if (components == object.end() || !components->is_array())
            continue;
        for (ContentJson& component : *components)
        {
            if (!component.is_object())
                continue;
            resolver.component = component.value("script", component.value("class", std::string()));
            if (!resolver.Walk(component, ""))
                return false;
        }
    }
    return true;
}
} // namespace

// ForgetArtAtlases is handed over together with the step because the step fills the cache, and
// atlases kept too long would hide changes in their sources.
void RegisterArtContentKinds()
{
    RegisterContentSceneStep({&ApplyArtFrameReferences, &ForgetArtAtlases});
}
