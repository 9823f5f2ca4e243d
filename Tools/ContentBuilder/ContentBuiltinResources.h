#pragma once

#include <string>

class ContentScripts;

// Writes the built-in resource file ("vantle default resources") from the content folder's "builtin.json":
// {"resources": {"Normal-Diffuse.shader": "shaders/Diffuse.shader",
//                "Default-Diffuse.mat": {"m_Shader": "Normal-Diffuse.shader", "colors": {...}},
//                "Arial.ttf": {"file": "DejaVuSans.ttf", "size": 16,
//                              "shader": "Font.shader"}}}
// "GameSkin/box.png": {"file": "builtin/GameSkin/box.png"} is a texture read from an image file. An entry
// whose name ends in ".guiskin" is a script object ({"script": "VantleEngine.GUISkin", "name": ..., fields})
// made through the build's script host, its script asset written beside it under the built-in table's
// local ID of the script's class name; its references name other entries of the file.
// A font goes with its atlas texture (see ContentFontKind.h) and, with "shader", a material of that shader
// drawing the atlas, all under the font's file name.
// Each asset goes under the local ID the engine's built-in table gives its file name; a material's shader
// names another entry. Without "builtin.json" nothing is written. The file is rewritten only when its
// bytes change. False (with the message) for bad input.
bool BuildBuiltinResources(const std::string& contentFolder, const std::string& dataFolder,
                           ContentScripts& scripts, bool& outWritten, std::string& error);
