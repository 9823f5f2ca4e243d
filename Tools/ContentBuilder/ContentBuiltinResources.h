#pragma once

#include <string>

// Writes the built-in resource file ("vantle default resources") from the content folder's "builtin.json":
// {"resources": {"Normal-Diffuse.shader": "shaders/Diffuse.shader",
//                "Default-Diffuse.mat": {"m_Shader": "Normal-Diffuse.shader", "colors": {...}}}}
// Each asset goes under the local ID the engine's built-in table gives its file name; a material's shader
// names another entry. Without "builtin.json" nothing is written. The file is rewritten only when its
// bytes change. False (with the message) for bad input.
bool BuildBuiltinResources(const std::string& contentFolder, const std::string& dataFolder, bool& outWritten,
                           std::string& error);
