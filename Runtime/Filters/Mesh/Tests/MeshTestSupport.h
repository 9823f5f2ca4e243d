#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

#include <string>
#include <vector>

// A component standing in for the mesh's users: it records the mesh messages it is sent.
class MeshUserProbe : public Component
{
public:
    static constexpr int kClassID = 23;
    MeshUserProbe(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), node(this) {}
    int GetClassID() const override { return kClassID; }
    static void RegisterTestClass();
    static void InitializeTestClass();

    ListNode<Component> node;
    std::vector<std::string> messages;

protected:
    ~MeshUserProbe() override { node.RemoveFromList(); }
};

// Errors logged while alive, with the file each names.
class MeshLogRecorder
{
public:
    MeshLogRecorder();
    ~MeshLogRecorder();
    struct Entry
    {
        std::string message;
        std::string file;
    };
    std::vector<Entry> errors;
};

Mesh* NewMesh();
MeshUserProbe* NewUser(Mesh& mesh);
void DestroyObject(Object* object);
// The mesh read from stream bytes, and the bytes it writes.
void ReadInto(Mesh& mesh, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Bytes(Mesh& mesh);
// The index buffer as 16-bit values.
std::vector<uint16_t> IndexValues(const Mesh& mesh);
