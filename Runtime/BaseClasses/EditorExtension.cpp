/*
 * Supplies the class code of EditorExtension through a macro.
 */
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Allocator/MemoryManager.h"

IMPLEMENT_CLASS(EditorExtension)
