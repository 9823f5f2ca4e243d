#pragma once

#include "Tools/ContentBuilder/ContentJson.h"
#include <string>

class Font;
class Texture2D;
struct ContentStepContext;

// Bakes a TrueType file through FreeType into a rect font and its 8-bit alpha atlas: the printable ASCII
// characters (32-126) at "size" pixels (default 16), their quads relative to the pen at the top of the
// line, advances, the file's kerning pairs and its line spacing. The entry is
// {"file": "fonts/x.ttf", "size": 16}; "file" is relative to the content folder or an absolute path, and a
// bare file name ("DejaVuSans.ttf") is a face the build provides in its fonts folder. "characters" lists localisation tables whose texts' characters are
// baked too; {"style": "art/style.json#body"} takes file, size and tables from a font of the style source.
// False (with the message) for bad input.
bool BakeContentFont(const ContentJson& entry, const ContentStepContext& context, Font& font,
                     Texture2D& atlas, std::string& error);

// The same bake as a sprite font: the text of its definition (info, common, page, chars, char, kernings and
// kerning lines, whole texels, y from the atlas's top) and, when atlas is given, its RGBA atlas: white, the
// coverage in alpha. Either output may be null. False (with the message) for bad input.
bool BakeSpriteFontDefinition(const ContentJson& entry, const ContentStepContext& context,
                              std::string* definition, Texture2D* atlas, std::string& error);
