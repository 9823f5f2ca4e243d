#pragma once

// True when name is one of the space-separated names of list: an occurrence that starts the list or
// follows a space, and is followed by a space or the end. A null or empty name, one with a space, or a
// null list give false.
bool FindExtensionInString(const char* list, const char* name);

// The GL extension string comes from the device that owns the GL context; it is fetched once, at the first
// IsGLExtensionSupported, and kept for the life of the process.
typedef const char* (*GLExtensionStringFunc)();
void SetGLExtensionStringFunc(GLExtensionStringFunc func);
bool IsGLExtensionSupported(const char* name);
