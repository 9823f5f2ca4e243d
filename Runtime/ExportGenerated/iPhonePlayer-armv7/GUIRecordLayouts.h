#pragma once

#include "Runtime/Mono/MonoIncludes.h"

struct InputEvent;
class GUIStyle;
struct Rectf;

// The managed GUI records the engine reads in place (Event, GUIStyle with its states and offsets), found
// field by field through the runtime when the assemblies load and checked against the native records.
// Until a check has passed, nothing is read or written.
bool VerifyGUIRecordLayouts(MonoImage* engineImage);
bool GUIRecordLayoutsValid();

// The managed Event's fields from an engine event, all but the command text.
void WriteManagedEvent(const InputEvent& event, MonoObject* managed);
// The same and the command text's address: the engine record stays its only owner.
void WriteManagedEventWithCommand(const InputEvent& event, MonoObject* managed);
// The engine event's fields from a managed Event, all but the command text, which stays the engine's.
void ReadManagedEvent(MonoObject* managed, InputEvent& event);

// Copies a managed GUIStyle (its states, offsets, font and settings) into its native style.
void ApplyManagedStyle(MonoObject* managed, GUIStyle& native);

// The argument records of the style's drawing calls, as the runtime passes them by reference.
struct GUIDrawArguments
{
    MonoObject* image;
    GUIStyle* target;
    float x, y, width, height;
};
struct GUIDrawWithTextSelectionArguments
{
    GUIStyle* target;
    MonoObject* image;
    float x, y, width, height;
    int32_t firstPos;
    int32_t lastPos;
    float cursorColor[4];
    float selectionColor[4];
};
