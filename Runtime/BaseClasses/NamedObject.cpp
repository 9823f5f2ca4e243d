/*
 * Holds an object's name and lets it be changed, with null stored as an empty name.
 */
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Allocator/MemoryManager.h"
#include <cstring>

IMPLEMENT_ABSTRACT_CLASS(NamedObject)
IMPLEMENT_OBJECT_SERIALIZE(NamedObject)

NamedObject::NamedObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Name(STLAllocator<char>(kMemSTL))
{
}

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    // Comparing lengths first keeps memcmp within both buffers.
    if (m_Name.size() == std::strlen(name) && std::memcmp(m_Name.data(), name, m_Name.size()) == 0)
        return;
    m_Name = name;
}
