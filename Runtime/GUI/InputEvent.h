/*
 * Declares a GUI input event that is copied by value but owns one heap string, which is why it
 * spells out its copy operations and destructor.
 */
#pragma once

#include "Runtime/Math/Vector2.h"
#include <cstdint>

// One input event as the GUI sees it; the script-side Event carries a copy.
struct InputEvent
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
    };
    enum Modifiers
    {
        kShift = 1,
    };

    // Starts as kIgnore because zero would mean kMouseDown.
    int32_t type = kIgnore;
    Vector2f mousePosition;
    Vector2f delta;
    int32_t button = 0;
    uint32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keycode = 0;
    char* commandString = nullptr; // owned, NUL-terminated, or none

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Stores a copy, so the caller keeps ownership of text; null releases the current string.
    void SetCommandString(const char* text);
};
