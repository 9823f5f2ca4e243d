// Internal calls of VantleEngine.BitStream: the state packer of the network view serializing a script.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/StatePacker.h"

#include <cstdint>

namespace
{
// The managed NetworkViewID's three fields.
struct ManagedViewID
{
    // Field order matters: the write-back in SerializeViewID fills the record by position.
    int32_t levelPrefix;
    int32_t id;
    int32_t type;
};

// Turns the opaque pointer held by the managed stream back into its packer. It must point to a
// live StatePacker, as the cast cannot check it.
StatePacker& Packer(void* packer)
{
    return *static_cast<StatePacker*>(packer);
}
} // namespace

static MonoBoolean BitStream_Internal_IsReading(void* packer)
{
    return Packer(packer).IsReading();
}

static void BitStream_Internal_SerializeBool(void* packer, MonoBoolean* value)
{
    // Works on a native bool, not on the managed byte. Any non-zero value counts as true, so a 2
    // goes in as true and is written back as 1.
    bool v = *value != 0;
    // The local is copied back whichever way the stream runs, so a value changed by the packer
    // reaches the script.
    Packer(packer).SerializeBool(v);
    *value = v;
}

static void BitStream_Internal_SerializeByte(void* packer, uint8_t* value)
{
    // The script's own byte is handed over, with no local to copy back as in the bool and int
    // calls.
    Packer(packer).SerializeByte(*value);
}

static void BitStream_Internal_SerializeInt(void* packer, int32_t* value)
{
    int v = *value;
    Packer(packer).SerializeInt(v);
    *value = v;
}

static void BitStream_Internal_SerializeFloat(void* packer, float* value, float maxDifference)
{
    // The script's tolerance goes to the packer unchanged, as in the vector and quaternion calls.
    Packer(packer).SerializeFloat(*value, maxDifference);
}

static void BitStream_Internal_SerializeVector3(void* packer, Vector3f* value, float maxDifference)
{
    Packer(packer).SerializeVector3(*value, maxDifference);
}

static void BitStream_Internal_SerializeQuaternion(void* packer, Quaternionf* value, float maxDifference)
{
    Packer(packer).SerializeQuaternion(*value, maxDifference);
}

static void BitStream_Internal_SerializeViewID(void* packer, ManagedViewID* value)
{
    NetworkViewID id;
    // The managed fields are signed and the native ones unsigned. The casts keep the bits in both
    // directions: -1 goes in as 4294967295 and comes back as -1.
    id.m_LevelPrefix = uint32_t(value->levelPrefix);
    id.m_ID = uint32_t(value->id);
    id.m_Type = uint32_t(value->type);
    Packer(packer).SerializeViewID(id);
    *value = {int32_t(id.m_LevelPrefix), int32_t(id.m_ID), int32_t(id.m_Type)};
}

// Binds the functions to the managed names of BitStream; needed before a script's stream is
// serialized.
void RegisterNetworkInternalCalls()
{
    RegisterInternalCall("VantleEngine.BitStream::Internal_IsReading", &BitStream_Internal_IsReading);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeBool", &BitStream_Internal_SerializeBool);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeByte", &BitStream_Internal_SerializeByte);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeInt", &BitStream_Internal_SerializeInt);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeFloat", &BitStream_Internal_SerializeFloat);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeVector3", &BitStream_Internal_SerializeVector3);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeQuaternion",
                         &BitStream_Internal_SerializeQuaternion);
    RegisterInternalCall("VantleEngine.BitStream::Internal_SerializeViewID", &BitStream_Internal_SerializeViewID);
}
