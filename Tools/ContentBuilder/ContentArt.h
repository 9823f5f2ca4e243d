#pragma once

#include "Tools/ContentBuilder/ContentJson.h"
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Texture2D;
struct ContentError;
struct ContentStepContext;

// Interface art drawn from shape sources (Content/art/*.json): each frame of a source is a list of layers
// (rounded rectangles, circles, lines, polygons, arcs, tick rings and text), drawn with antialiased
// coverage in the colours and measures of the style source it names, then packed into one atlas.
//
// A shape source: {"style": "art/style.json", "width": 1024, "padding": 2, "templates": {...},
//                  "frames": [{"name": "button", "size": [64, 64], "border": [l, t, r, b], "layers": [...]}]}
// A frame may be {"name", "template", "params"}: the template's keys with every text "$p" replaced by the
// parameter p.
struct ArtLayer
{
    enum Kind
    {
        kRect,
        kCircle,
        kLine,
        kPolygon,
        kArc,
        kText
    };
    Kind kind = kRect;
    float rect[4] = {0, 0, 0, 0};               // x, y, width, height (kRect)
    float radius = 0.0f;                        // corner radius (kRect), radius (kCircle, kArc)
    float center[2] = {0, 0};                   // kCircle, kArc, kText
    float width = 1.0f;                         // line width (kLine, kArc)
    float from = 0.0f, to = 360.0f;             // degrees clockwise from up (kArc)
    std::vector<std::array<float, 4>> segments; // kLine
    std::vector<std::array<float, 2>> points;   // kPolygon
    std::string text, fontFile;                 // kText
    int fontSize = 16;
    float top[4] = {1, 1, 1, 1}, bottom[4] = {1, 1, 1, 1}; // colour at the top and bottom of the layer
    float gradientTop = 0.0f, gradientBottom = 0.0f;       // rows the gradient spans
    float opacity = 1.0f, softness = 1.0f, stroke = 0.0f;
    bool erase = false;
};

struct ArtFrame
{
    std::string name;
    int width = 0, height = 0;
    int border[4] = {0, 0, 0, 0}; // left, top, right, bottom, in pixels
    int x = 0, y = 0;             // place in the atlas, y from the top
    std::vector<ArtLayer> layers;
};

struct ArtAtlas
{
    std::string source; // relative to the content folder
    int width = 0, height = 0;
    int padding = 2;
    std::vector<ArtFrame> frames;        // in source order
    std::map<std::string, size_t> names; // frame name -> index
    std::vector<std::string> filesRead;  // the source, its style and the fonts its text layers use

    // A frame or one of its pieces ("name:left", "name:centre", "name:right" across the borders; "name:tl",
    // ":t", ":tr", ":l", ":c", ":r", ":bl", ":b", ":br" of nine slices): its rectangle in the atlas, y from
    // the top. False when there is no such frame or piece.
    bool FindRegion(const std::string& name, int& x, int& y, int& w, int& h) const;
};

// The style source: {"palette": {name: "#rrggbb[aa]"}, "radii": {name: px}, "strokes": {name: px},
// "fonts": {name: {"file", "size"}}, "fontCharacters": [localisation tables], "materials": {...}}.
// False (with the error naming the file and field) when it is not one.
bool LoadArtStyle(const std::string& path, const ContentStepContext& context, ContentJson& style,
                  ContentError& error);

// Reads, checks and packs a shape source (cached for the build). Null with the error naming the source
// file, the frame and the field when anything is wrong.
const ArtAtlas* LoadArtAtlas(const std::string& path, const ContentStepContext& context, ContentError& error);

// The atlas (or only the region of one frame or piece when region is not empty) as RGBA rows, top row
// first, straight alpha. False (with the message) when drawing fails.
bool RenderArtAtlas(const ArtAtlas& atlas, const std::string& region, int& width, int& height,
                    std::vector<uint8_t>& rgba, std::string& error);

// Forgets the atlases read so far (a build starts).
void ForgetArtAtlases();

// The Texture2D step of "atlas" (a shape source) with an optional "frame" (one frame or piece of it).
bool ApplyArtAtlasTexture(Texture2D& texture, const ContentJson& entry, const ContentStepContext& context,
                          std::string& error);

void RegisterArtContentKinds();
