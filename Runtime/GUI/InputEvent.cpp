/*
 * Gives each input event its own heap copy of the command text, so copies can be destroyed in any
 * order. Construction, assignment and destruction share one copy helper, and the setter does the
 * freeing.
 */
#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Allocator/MemoryManager.h"
#include <cstring>

namespace
{
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The extra byte holds the terminator: "Copy" takes 5 bytes and an empty string 1, so empty
    // text stays distinct from null.
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(VANTLE_MALLOC(kMemDefault, size));
    std::memcpy(copy, text, size);
    return copy;
}
} // namespace

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), button(other.button),
      modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount),
      character(other.character), keycode(other.keycode), commandString(CopyText(other.commandString))
{
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    SetCommandString(other.commandString);
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keycode = other.keycode;
    return *this;
}

InputEvent::~InputEvent()
{
    SetCommandString(nullptr);
}

void InputEvent::SetCommandString(const char* text)
{
    // Copying before freeing keeps this correct when text points into the current commandString.
    // Null just clears it.
    char* copy = CopyText(text);
    if (commandString != nullptr)
        VANTLE_FREE(kMemDefault, commandString);
    commandString = copy;
}
