#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

class BitStream;

// Reads or writes typed values on a bit stream, optionally as a delta against a previous state, and records
// the state it saw (host byte order: bool and byte 1 byte, int and float 4, view ID 12).
class StatePacker
{
public:
    // Without delta: nothing recorded.
    StatePacker(BitStream& stream, bool reading);
    // With delta against the previous bytes (may be empty); the state seen goes into recorded.
    StatePacker(BitStream& stream, std::vector<uint8_t>* recorded, const uint8_t* previous,
                size_t previousSize, bool reading);

    void SerializeBool(bool& value);
    void SerializeByte(uint8_t& value);
    void SerializeInt(int& value);
    void SerializeFloat(float& value, float maxDifference = 0.0f);
    void SerializeVector3(Vector3f& value, float maxDifference = 0.0f);
    void SerializeQuaternion(Quaternionf& value, float maxDifference = 0.0f);
    void SerializeViewID(NetworkViewID& value);
    // Bytes without delta, 8 bits each; a length the stream cannot hold (or a negative one) fails.
    void SerializeBytes(uint8_t* buffer, int length);

    bool IsReading() const { return m_Reading; }
    bool IsChanged() const { return m_Changed; }
    bool IsOk() const { return m_Ok; }
    BitStream& GetStream() { return m_Stream; }

private:
    bool HasDelta() const { return m_Recorded != nullptr; }
    void TakePrevious(void* out, size_t size);
    void Record(const void* value, size_t size);
    template <class T> void SerializeDelta(T& value, bool changed);

    BitStream& m_Stream;
    bool m_Reading;
    const uint8_t* m_Previous = nullptr;
    size_t m_PreviousSize = 0;
    size_t m_Cursor = 0;
    std::vector<uint8_t>* m_Recorded = nullptr;
    bool m_Changed = false;
    bool m_Ok = true;
};
