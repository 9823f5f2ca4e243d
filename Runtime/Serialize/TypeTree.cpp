/*
 * Keeps a tree of layout nodes in which each node owns its children by value and points back to
 * its father. Copying a node copies its whole subtree, so the father pointers must be set again
 * for the new addresses. Lookup walks down from a given node, one path segment per level.
 */
#include "Runtime/Serialize/TypeTree.h"

TypeTree::TypeTree()
    : m_Children(STLAllocator<TypeTree>(kMemTypeTree)), m_Father(nullptr), m_ByteSize(-1), m_Index(-1),
      m_IsArray(0), m_Version(1), m_MetaFlag(0), m_ByteOffset(-1), m_DirectPtr(nullptr)
{
}

TypeTree::TypeTree(const TypeTree& other)
    : m_Children(other.m_Children), m_Father(nullptr), m_Type(other.m_Type), m_Name(other.m_Name),
      m_ByteSize(other.m_ByteSize), m_Index(other.m_Index), m_IsArray(other.m_IsArray),
      m_Version(other.m_Version), m_MetaFlag(other.m_MetaFlag), m_ByteOffset(other.m_ByteOffset),
      m_DirectPtr(other.m_DirectPtr)
{
    FixFathers();
}

// Leaves m_Father alone, so a node assigned to keeps its place in its own tree.
TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;
    // Copy first: other may be one of our own descendants.
    TypeTreeList children(other.m_Children);
    // The old children now live in the local list until the return, so other stays readable below
    // even if it was one of them.
    m_Children.swap(children);
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
    FixFathers();
    return *this;
}

void TypeTree::FixFathers()
{
    for (TypeTree& child : m_Children)
    {
        child.m_Father = this;
        child.FixFathers();
    }
}

void TypeTree::Reset()
{
    TypeTree* father = m_Father;
    *this = TypeTree();
    m_Father = father;
}

TypeTree& TypeTree::AddChild()
{
    // A std::list does not move its elements, so references to children added earlier stay valid.
    m_Children.emplace_back();
    TypeTree& child = m_Children.back();
    child.m_Father = this;
    return child;
}

// The start node's own name is not part of the path. For "m_Data.Array.size" the segments start at
// 0, 7 and 13, and the search goes one level deeper for each. Among siblings with equal names the
// first one wins, with no return to the others if a later segment fails.
const TypeTree* FindTypeTreeNodeByPath(const TypeTree& node, const std::string& path)
{
    const TypeTree* current = &node;
    size_t start = 0;
    while (true)
    {
        const size_t dot = path.find('.', start);
        const size_t length = (dot == std::string::npos ? path.size() : dot) - start;
        const TypeTree* match = nullptr;
        for (const TypeTree& child : current->m_Children)
        {
            if (child.m_Name.size() == length && child.m_Name.compare(0, length, path, start, length) == 0)
            {
                match = &child;
                break;
            }
        }
        if (match == nullptr)
            return nullptr;
        current = match;
        if (dot == std::string::npos)
            return current;
        start = dot + 1;
    }
}
