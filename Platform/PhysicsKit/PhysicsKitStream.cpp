/*
 * Implements a byte stream with separate read and write positions, in one of two modes fixed at
 * construction. Given a buffer, it reads from that memory and ignores stores. Given null, it owns
 * a 16-byte aligned buffer that grows as values are stored. The typed stores all go through
 * storeBuffer, which copies a value's bytes in host order.
 */
#include "Platform/PhysicsKit/PhysicsKitCooking.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <cstring>

namespace
{
const char* const kMemoryStreamSource = "Runtime/Dynamics/nxmemorystream";
}

MemoryStream::MemoryStream(void* buffer, uint32_t size) : m_OwnsBuffer(buffer == nullptr), m_Capacity(size)
{
    if (buffer != nullptr)
    {
        m_Data = static_cast<uint8_t*>(buffer);
        // The caller's bytes count as already written, so reads may reach all of them.
        m_WritePosition = size;
    }
    else if (size > 0)
        m_Data =
            static_cast<uint8_t*>(AllocateLabelledAligned(size, 16, kMemPhysics, 0, kMemoryStreamSource, 21));
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Data != nullptr)
        FreeLabelled(m_Data, kMemPhysics);
}

bool MemoryStream::readBuffer(void* destination, uint32_t n)
{
    // Comparing with the bytes left, instead of adding n to the read position, avoids a 32-bit
    // wrap for a large n.
    if (n > m_WritePosition - m_ReadPosition)
        return false;
    if (n > 0)
        std::memcpy(destination, m_Data + m_ReadPosition, n);
    m_ReadPosition += n;
    return true;
}

uint8_t MemoryStream::readByte()
{
    return ReadValue<uint8_t>();
}
uint16_t MemoryStream::readWord()
{
    return ReadValue<uint16_t>();
}
uint32_t MemoryStream::readDword()
{
    return ReadValue<uint32_t>();
}
float MemoryStream::readFloat()
{
    return ReadValue<float>();
}
double MemoryStream::readDouble()
{
    return ReadValue<double>();
}

MemoryStream& MemoryStream::storeBuffer(const void* source, uint32_t n)
{
    if (!m_OwnsBuffer || n == 0)
        return *this;
    // The sum is taken in 64 bits so it cannot wrap. An exact fit grows too: 4000 bytes written
    // plus 96 in a capacity of 4096 moves to 8192.
    if (uint64_t(m_WritePosition) + n >= m_Capacity)
    {
        // Growth is at least n, so one step is enough: storing 5000 bytes at capacity 4096 adds
        // 10000 and gives 14096.
        const uint64_t growth = n <= 4096 ? 4096 : 2 * uint64_t(n);
        const uint64_t capacity = m_Capacity + growth;
        if (capacity > 0xFFFFFFFFu)
            return *this;
        uint8_t* grown = static_cast<uint8_t*>(
            AllocateLabelledAligned(size_t(capacity), 16, kMemPhysics, 0, kMemoryStreamSource, 121));
        if (m_WritePosition > 0)
            std::memcpy(grown, m_Data, m_WritePosition);
        if (m_Data != nullptr)
            FreeLabelled(m_Data, kMemPhysics);
        m_Data = grown;
        m_Capacity = uint32_t(capacity);
    }
    std::memcpy(m_Data + m_WritePosition, source, n);
    m_WritePosition += n;
    return *this;
}

MemoryStream& MemoryStream::storeByte(uint8_t value)
{
    return storeBuffer(&value, sizeof(value));
}
MemoryStream& MemoryStream::storeWord(uint16_t value)
{
    return storeBuffer(&value, sizeof(value));
}
MemoryStream& MemoryStream::storeDword(uint32_t value)
{
    return storeBuffer(&value, sizeof(value));
}
MemoryStream& MemoryStream::storeFloat(float value)
{
    return storeBuffer(&value, sizeof(value));
}
MemoryStream& MemoryStream::storeDouble(double value)
{
    return storeBuffer(&value, sizeof(value));
}
