#pragma once

#include "Runtime/Serialize/TransferFunctions.h"

#include <cstdint>
#include <string>

class BitStream;

// A network view's identity: a scene ID (stamped with the level prefix) or an allocated ID.
struct NetworkViewID
{
    enum
    {
        kAllocatedID = 0,
        kSceneID = 1
    };

    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = 0;

    DECLARE_SERIALIZE(NetworkViewID)

    static NetworkViewID Scene(uint32_t id, uint32_t prefix = 0)
    {
        NetworkViewID v;
        v.m_ID = id;
        v.m_LevelPrefix = prefix;
        v.m_Type = kSceneID;
        return v;
    }
    static NetworkViewID Allocated(uint32_t id)
    {
        NetworkViewID v;
        v.m_ID = id;
        return v;
    }
    bool IsSceneID() const { return m_Type == kSceneID; }
    bool IsUnassigned() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == 0; }
    bool operator==(const NetworkViewID& o) const
    {
        return m_LevelPrefix == o.m_LevelPrefix && m_ID == o.m_ID && m_Type == o.m_Type;
    }
    bool operator!=(const NetworkViewID& o) const { return !(*this == o); }

    // The compact form: the first that fits of the four; a value fitting none writes nothing (false).
    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
    std::string ToString() const;
};

template <class TransferFunction> void NetworkViewID::Transfer(TransferFunction& transfer)
{
    SInt32 id = SInt32(m_ID), type = SInt32(m_Type);
    transfer.Transfer(id, "m_ID");
    transfer.Transfer(type, "m_Type");
    m_ID = UInt32(id);
    m_Type = UInt32(type);
}
