#pragma once

// Tag names and values are interned case-insensitively; IDs count from 0 in order of first use.
int GetShaderTagID(const char* text);
// The stored text of an ID, or "<unknown tag>".
const char* GetShaderTagName(int id);
// Empties the tag map and restarts the numbering (library clean-up).
void CleanupShaderTags();
