/*
 * Creates CGProgram objects in labelled memory, using placement new so that the allocation and the
 * object's constructor receive the same memory label.
 */
#include "Runtime/Shaders/ShaderSupportScripts.h"
#include "Runtime/Allocator/MemoryManager.h"

Object* CGProgram::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    void* memory = AllocateLabelled(sizeof(CGProgram), label, "Runtime/Shaders/ShaderSupportScripts", 13);
    return new (memory) CGProgram(label, mode);
}

IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(CGProgram, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(CGProgram)

CGProgram::CGProgram(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}
