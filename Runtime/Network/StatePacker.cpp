/*
 * Turns typed values into bits and back, either in full or as a delta against the bytes of a
 * previous state. In delta mode each call takes its value's slot from the previous bytes, moves
 * the cursor on and appends the resulting value to the recording, which can serve as the previous
 * state of the next message. Slots carry no names or types, so writer and reader have to make the
 * same calls in the same order. Read errors gather in m_Ok, and m_Changed tells a writer whether
 * sending is worthwhile.
 */
#include "Runtime/Network/StatePacker.h"
#include "Platform/NetKit/BitStream.h"

#include <cmath>
#include <cstring>

StatePacker::StatePacker(BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

// A non-null recorded is what switches delta mode on. A null previous forces its size to 0, so
// values are then compared with zero.
StatePacker::StatePacker(BitStream& stream, std::vector<uint8_t>* recorded, const uint8_t* previous,
                         size_t previousSize, bool reading)
    : m_Stream(stream), m_Reading(reading), m_Previous(previous), m_PreviousSize(previous ? previousSize : 0),
      m_Recorded(recorded)
{
}

void StatePacker::TakePrevious(void* out, size_t size)
{
    // Bytes beyond the previous state's end read as zero.
    memset(out, 0, size);
    if (m_Cursor + size <= m_PreviousSize)
        memcpy(out, m_Previous + m_Cursor, size);
    // The cursor moves even past the end, so later values keep their offsets. A slot that only
    // partly fits is read as all zeros.
    m_Cursor += size;
}

void StatePacker::Record(const void* value, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    m_Recorded->insert(m_Recorded->end(), bytes, bytes + size);
}

namespace
{
bool WriteRaw(BitStream& stream, uint8_t value)
{
    stream.Write(value);
    return true;
}
bool WriteRaw(BitStream& stream, int value)
{
    stream.Write(int32_t(value));
    return true;
}
bool WriteRaw(BitStream& stream, float value)
{
    stream.Write(value);
    return true;
}
bool WriteRaw(BitStream& stream, const NetworkViewID& value)
{
    value.Write(stream);
    return true;
}
bool ReadRaw(BitStream& stream, bool& value)
{
    return stream.Read(value);
}
bool ReadRaw(BitStream& stream, uint8_t& value)
{
    return stream.Read(value);
}
bool ReadRaw(BitStream& stream, int& value)
{
    int32_t v;
    if (!stream.Read(v))
        return false;
    value = v;
    return true;
}
bool ReadRaw(BitStream& stream, float& value)
{
    float v;
    // NaN and infinity from the stream count as a failed read, so they do not reach the observed
    // component.
    if (!stream.Read(v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}
bool ReadRaw(BitStream& stream, NetworkViewID& value)
{
    return value.Read(stream);
}

// Copying field by field fixes the 12-byte layout: prefix at 0, ID at 4, type at 8. LoadBytes has
// to match it.
void StoreBytes(const NetworkViewID& id, uint8_t out[12])
{
    memcpy(out, &id.m_LevelPrefix, 4);
    memcpy(out + 4, &id.m_ID, 4);
    memcpy(out + 8, &id.m_Type, 4);
}

void LoadBytes(NetworkViewID& id, const uint8_t in[12])
{
    memcpy(&id.m_LevelPrefix, in, 4);
    memcpy(&id.m_ID, in + 4, 4);
    memcpy(&id.m_Type, in + 8, 4);
}

// The largest record is 12 bytes, the size of the local buffers in SerializeDelta; a bigger type
// would need bigger buffers there.
template <class T> constexpr size_t RecordSize()
{
    if constexpr (std::is_same_v<T, NetworkViewID>)
        return 12;
    else
        return sizeof(T);
}

template <class T> void ToRecord(const T& value, uint8_t* out)
{
    if constexpr (std::is_same_v<T, NetworkViewID>)
        StoreBytes(value, out);
    else
        memcpy(out, &value, sizeof(T));
}

template <class T> void FromRecord(T& value, const uint8_t* in)
{
    if constexpr (std::is_same_v<T, NetworkViewID>)
        LoadBytes(value, in);
    else
        memcpy(&value, in, sizeof(T));
}
} // namespace

// Writes a flag bit, followed by the value only if it changed. The reader takes the value after a
// 1 and keeps the previous one after a 0, so both ends record the same bytes.
template <class T> void StatePacker::SerializeDelta(T& value, bool changed)
{
    uint8_t previousBytes[12];
    TakePrevious(previousBytes, RecordSize<T>());
    T previous;
    FromRecord(previous, previousBytes);
    if (!m_Reading)
    {
        if (changed)
        {
            m_Stream.Write1();
            WriteRaw(m_Stream, value);
            m_Changed = true;
            uint8_t bytes[12];
            ToRecord(value, bytes);
            Record(bytes, RecordSize<T>());
        }
        else
        {
            m_Stream.Write0();
            // Recording the old bytes, not the current value, stops slow drift from going
            // unnoticed. With a maxDifference of 0.1 and 1.0 last sent, 1.06 is skipped and 1.0
            // stays recorded; a later 1.12 then differs by 0.12 and is sent.
            Record(previousBytes, RecordSize<T>());
        }
        return;
    }
    bool bit = false;
    T read = previous;
    // On a failed read the previous value stands in, so the recording still gets a full slot and
    // later offsets stay right.
    if (!m_Stream.ReadBit(bit) || (bit && !ReadRaw(m_Stream, read)))
    {
        m_Ok = false;
        read = previous;
    }
    value = read;
    uint8_t bytes[12];
    ToRecord(value, bytes);
    Record(bytes, RecordSize<T>());
}

void StatePacker::SerializeBool(bool& value)
{
    if (!HasDelta())
    {
        // Failures stick: a later successful read does not set m_Ok back to true, so one IsOk
        // check after the last value is enough.
        if (m_Reading)
            m_Ok &= ReadRaw(m_Stream, value);
        else
        {
            m_Stream.Write(value);
            m_Changed = true;
        }
        return;
    }
    uint8_t previous;
    TakePrevious(&previous, 1);
    if (m_Reading)
    {
        bool bit = previous != 0;
        if (!m_Stream.ReadBit(bit))
        {
            m_Ok = false;
            bit = previous != 0;
        }
        value = bit;
    }
    else
    {
        // A bool goes out as it is, without a flag bit, since the flag would cost as much as the
        // value. It is still compared, to set m_Changed.
        m_Stream.Write(value);
        if (uint8_t(value) != previous)
            m_Changed = true;
    }
    const uint8_t recorded = value ? 1 : 0;
    Record(&recorded, 1);
}

void StatePacker::SerializeByte(uint8_t& value)
{
    if (!HasDelta())
    {
        if (m_Reading)
            m_Ok &= ReadRaw(m_Stream, value);
        else
        {
            WriteRaw(m_Stream, value);
            m_Changed = true;
        }
        return;
    }
    uint8_t previous = 0;
    // Only peeks at the slot; SerializeDelta takes it and moves the cursor. A reader skips this
    // because the flag bit in the stream decides for it.
    if (!m_Reading && m_Cursor < m_PreviousSize)
        previous = m_Previous[m_Cursor];
    SerializeDelta(value, value != previous);
}

void StatePacker::SerializeInt(int& value)
{
    if (!HasDelta())
    {
        if (m_Reading)
            m_Ok &= ReadRaw(m_Stream, value);
        else
        {
            WriteRaw(m_Stream, value);
            m_Changed = true;
        }
        return;
    }
    int previous = 0;
    if (!m_Reading && m_Cursor + 4 <= m_PreviousSize)
        memcpy(&previous, m_Previous + m_Cursor, 4);
    SerializeDelta(value, value != previous);
}

void StatePacker::SerializeFloat(float& value, float maxDifference)
{
    if (!HasDelta())
    {
        if (m_Reading)
            m_Ok &= ReadRaw(m_Stream, value);
        else
        {
            WriteRaw(m_Stream, value);
            m_Changed = true;
        }
        return;
    }
    float previous = 0.0f;
    if (!m_Reading && m_Cursor + 4 <= m_PreviousSize)
        memcpy(&previous, m_Previous + m_Cursor, 4);
    // A NaN difference counts as a change.
    const bool changed = !(std::fabs(value - previous) < maxDifference);
    SerializeDelta(value, changed);
}

// Each component has its own flag and threshold test, so a move along x alone, with a positive
// maxDifference, costs three flag bits and one float.
void StatePacker::SerializeVector3(Vector3f& value, float maxDifference)
{
    SerializeFloat(value.x, maxDifference);
    SerializeFloat(value.y, maxDifference);
    SerializeFloat(value.z, maxDifference);
}

void StatePacker::SerializeQuaternion(Quaternionf& value, float maxDifference)
{
    SerializeFloat(value.x, maxDifference);
    SerializeFloat(value.y, maxDifference);
    SerializeFloat(value.z, maxDifference);
    SerializeFloat(value.w, maxDifference);
}

void StatePacker::SerializeViewID(NetworkViewID& value)
{
    if (!HasDelta())
    {
        if (m_Reading)
            m_Ok &= ReadRaw(m_Stream, value);
        else
        {
            WriteRaw(m_Stream, value);
            m_Changed = true;
        }
        return;
    }
    NetworkViewID previous;
    // If the slot lies past the end, previous stays the unassigned ID, the same all-zero value
    // that TakePrevious yields.
    if (!m_Reading && m_Cursor + 12 <= m_PreviousSize)
        LoadBytes(previous, m_Previous + m_Cursor);
    SerializeDelta(value, value != previous);
}

// Bypasses the previous state and the recording, so the cursor does not move and any write counts
// as a change. The length is not sent, so both ends have to pass the same one.
void StatePacker::SerializeBytes(uint8_t* buffer, int length)
{
    // Fails before touching the stream; a null buffer is accepted only with length 0.
    if (length < 0 || (length > 0 && buffer == nullptr))
    {
        m_Ok = false;
        return;
    }
    if (m_Reading)
    {
        if (!m_Stream.ReadBytes(buffer, size_t(length)))
            m_Ok = false;
        return;
    }
    m_Stream.WriteBytes(buffer, size_t(length));
    m_Changed = true;
}
