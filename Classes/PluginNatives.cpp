/*
 * Copies text results with malloc or strdup, because the managed side releases them with free.
 */
#include "Classes/PluginNatives.h"

#include <cstdlib>
#include <cstring>

char* CopyResultString(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char* CopyResultString(const char* text)
{
    return text != nullptr ? strdup(text) : nullptr;
}
