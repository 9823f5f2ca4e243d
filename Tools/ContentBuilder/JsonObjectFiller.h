#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Tools/ContentBuilder/ContentJson.h"
#include <map>
#include <string>

class Object;
class TypeTree;

// Turns a reference text of a source ("#Camera/Transform", "materials/cube.json#Material") into the
// instance ID of the object it names.
class ContentReferenceResolver
{
public:
    // wantedClass: the class named by the field's type ("Transform" for PPtr<Transform>).
    // False with a message when the text names nothing or an object of another class.
    virtual bool Resolve(const std::string& text, const std::string& wantedClass, SInt32& instanceID,
                         std::string& error) = 0;
    virtual ~ContentReferenceResolver() {}
};

struct FillSettings
{
    // The object's hierarchy links are made by the builder, never from the source.
    TransferInstructionFlags flags = kIgnoreHierarchyLinks;
    // Keys that name no field are left alone (a first pass over a script component, whose script fields
    // exist only once its script is set).
    bool ignoreUnknownFields = false;
    // Top-level reference fields the builder sets itself (a script component's "m_Script").
    const std::map<std::string, SInt32>* presetReferences = nullptr;
    // The layout to fill by; built from the object when null.
    const TypeTree* typeTree = nullptr;
};

// Fills an object's serialized fields from a JSON object by their serialized names. The object's own
// transfers do the encoding: its stream form gives the values of fields the source leaves out, its type
// tree the names and types, and the result is read back into the object through its read transfer.
// False, with the field path and message in error, when the source does not fit the layout.
bool FillObjectFromJson(Object& object, const ContentJson& fields, ContentReferenceResolver& resolver,
                        const FillSettings& settings, std::string& errorField, std::string& errorMessage);
