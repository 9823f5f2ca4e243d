#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Serialize/SerializationTypes.h"
#include <list>
#include <string>

// The description of a serialized layout: one node per field.
class TypeTree
{
public:
    typedef std::list<TypeTree, STLAllocator<TypeTree>> TypeTreeList;

    TypeTree();
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);
    // Back to a default node without children.
    void Reset();
    // Appends a default child whose father is this node.
    TypeTree& AddChild();

    TypeTreeList m_Children;
    TypeTree* m_Father;
    std::string m_Type;
    std::string m_Name;
    SInt32 m_ByteSize;
    SInt32 m_Index;
    SInt32 m_IsArray;
    SInt32 m_Version;
    UInt32 m_MetaFlag;
    SInt32 m_ByteOffset;
    void* m_DirectPtr;

private:
    void FixFathers();
};

// The descendant named by a '.'-separated path of field names below node, or null.
const TypeTree* FindTypeTreeNodeByPath(const TypeTree& node, const std::string& path);
