/*
 * Instantiates the class registration and serialization; the constructor merely forwards its
 * arguments.
 */
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Allocator/MemoryManager.h"

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)

TextAsset::TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
