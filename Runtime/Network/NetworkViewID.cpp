/*
 * Packs a view ID into 16 or 32 bits and reads it back. Leading bits tell the forms apart: 00 is a
 * short scene ID, 01 a short allocated ID, 100 a long scene ID and 101 a long allocated ID. Write
 * and Read have to agree on these prefixes and on the field widths.
 */
#include "Runtime/Network/NetworkViewID.h"
#include "Platform/NetKit/BitStream.h"
#include "Runtime/Utilities/LogAssert.h"

bool NetworkViewID::Write(BitStream& stream) const
{
    if (m_Type == kSceneID)
    {
        if (m_ID < 1024 && m_LevelPrefix <= 15)
        {
            stream.Write0();
            stream.Write0();
            stream.WriteValueBits(m_LevelPrefix, 4);
            stream.WriteValueBits(m_ID, 10);
            return true;
        }
        // Either field can force the long form: ID 5 with prefix 16 needs it, as 16 does not fit
        // in 4 bits.
        if (m_ID <= 16383 && m_LevelPrefix <= 32767)
        {
            stream.Write1();
            stream.Write0();
            stream.Write0();
            stream.WriteValueBits(m_LevelPrefix, 15);
            stream.WriteValueBits(m_ID, 14);
            return true;
        }
        return false;
    }
    if (m_ID <= 16383)
    {
        stream.Write0();
        stream.Write1();
        stream.WriteValueBits(m_ID, 14);
        return true;
    }
    if (m_ID <= 536870911)
    {
        stream.Write1();
        stream.Write0();
        stream.Write1();
        stream.WriteValueBits(m_ID, 29);
        return true;
    }
    // Reached by allocated IDs that need more than 29 bits, before anything was written.
    return false;
}

bool NetworkViewID::Read(BitStream& stream)
{
    // Even the shortest form takes 16 bits; with less left, the read fails with nothing consumed
    // and the ID unchanged.
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool first = false, second = false;
    stream.ReadBit(first);
    stream.ReadBit(second);
    uint64_t prefix = 0, id = 0;
    if (!first)
    {
        if (!second)
        {
            stream.ReadValueBits(prefix, 4);
            stream.ReadValueBits(id, 10);
            *this = Scene(uint32_t(id), uint32_t(prefix));
        }
        else
        {
            stream.ReadValueBits(id, 14);
            *this = Allocated(uint32_t(id));
        }
        return true;
    }
    // Two bits are already consumed, so a 32-bit form needs 30 more.
    if (stream.GetNumberOfUnreadBits() < (second ? 62u : 30u))
        return false;
    bool allocated = false;
    stream.ReadBit(allocated);
    // Write never starts a value with 11; such input gives ID 0 of the type the third bit names.
    if (second)
    {
        *this = allocated ? Allocated(0) : Scene(0, 0);
        return true;
    }
    if (!allocated)
    {
        stream.ReadValueBits(prefix, 15);
        stream.ReadValueBits(id, 14);
        *this = Scene(uint32_t(id), uint32_t(prefix));
    }
    else
    {
        stream.ReadValueBits(id, 29);
        *this = Allocated(uint32_t(id));
    }
    return true;
}

std::string NetworkViewID::ToString() const
{
    if (m_Type == kSceneID)
        return FormatString("SceneID: %lu Level Prefix: %lu", (unsigned long)m_ID,
                            (unsigned long)m_LevelPrefix);
    return FormatString("AllocatedID: %ld", (long)m_ID);
}
