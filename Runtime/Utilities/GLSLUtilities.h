#pragma once

#include <string>

// Adds per-vertex fog (1 linear, 2 exponential, 3 exponential squared) to a program's GLSL sources by
// text search. Other modes leave both sources untouched and fail; other failures may leave them partly
// edited, for the caller to discard.
bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode);

// Moves position just past the next ';' and the line breaks after it; false at the end of the text.
bool SkipToStatementEnd(const std::string& text, size_t& position);

// isArray (may be null): the name ends with "[0]" (four characters at least). True when arraySize is
// above 1, else isArray.
bool IsUniformArrayName(const char* name, int length, int arraySize, bool* isArray);
