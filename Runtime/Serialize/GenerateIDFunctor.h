#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Serialize/TransferFlags.h"

// Called for every object reference a remap pass visits: gives the instance ID to keep or store.
class GenerateIDFunctor
{
public:
    virtual SInt32 RemapID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) = 0;
    virtual ~GenerateIDFunctor() {}
};
