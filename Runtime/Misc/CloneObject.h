#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <utility>

class Object;
class GameObject;
class Transform;

// (source instance ID, clone instance ID), sorted by source ID without duplicates.
class TempRemapTable
{
public:
    typedef std::pair<SInt32, SInt32> Pair;
    typedef dynamic_array<Pair>::const_iterator const_iterator;

    TempRemapTable();
    void reserve(size_t count) { m_Pairs.reserve(count); }
    // Inserts at the lower-bound position; an existing source ID is kept.
    void insert(SInt32 source, SInt32 clone);
    // The pair of the source ID, or end().
    const_iterator find(SInt32 source) const;
    const_iterator begin() const { return m_Pairs.begin(); }
    const_iterator end() const { return m_Pairs.end(); }
    size_t size() const { return m_Pairs.size(); }

private:
    dynamic_array<Pair> m_Pairs;
};

// Maps an instance ID through the table: the clone's ID for a source of the table, else unchanged.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    SInt32 RemapID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override;

private:
    const TempRemapTable& m_Table;
};

// A deep copy: for a game object or a component its whole game object with its components and the
// transform children below it, for anything else that object alone. References into the copied set
// name the copies; others stay. The copy's name gets the suffix "(Clone)".
Object* CloneObject(Object* source);
// As CloneObject, then the copy's game object is placed at the world position and rotation.
Object* CloneObjectAt(Object* source, const Vector3f& position, const Quaternionf& rotation);

// The steps.
Object* ProduceClone(Object& source);
Transform* ProduceClonedGameObject(GameObject& go, Transform* transform, TempRemapTable& table);
void CollectAndProduceClonedIsland(Object& source, TempRemapTable& table);
Object* CloneObjectImpl(Object* source, TempRemapTable& table);
void AwakeAndActivateClonedObjects(const TempRemapTable& table);
