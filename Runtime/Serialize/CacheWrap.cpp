#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>

static const char* const kCacheWrapSource = "Runtime/Serialize/CacheWrap";

// ---------------------------------------------------------------------------------------------------------
// CachedStreamReader

CachedStreamReader::~CachedStreamReader()
{
    UnlockCurrentBlock();
}

std::string CachedStreamReader::GetSourceName() const
{
    return m_Source ? m_Source->GetSourceName() : std::string();
}

void CachedStreamReader::LockBlockAt(size_t block)
{
    m_Source->LockBlock(block, &m_BlockBegin, &m_BlockEnd);
    m_Block = block;
    m_HasBlock = true;
    if (m_BlockBegin == nullptr)
    {
        // A source with nothing at this block: an empty block at a stable address.
        static UInt8 empty[4];
        m_BlockBegin = m_BlockEnd = empty;
    }
    // The block ends no later than the readable range.
    const size_t blockStart = block * m_BlockSize;
    const size_t valid = size_t(m_BlockEnd - m_BlockBegin);
    const size_t limit = m_RangeEnd > blockStart ? m_RangeEnd - blockStart : 0;
    if (limit < valid)
        m_BlockEnd = m_BlockBegin + limit;
}

void CachedStreamReader::UnlockCurrentBlock()
{
    if (m_HasBlock && m_Source)
        m_Source->UnlockBlock(m_Block);
    m_HasBlock = false;
}

void CachedStreamReader::Init(CacheReaderBase& source, size_t start, size_t byteCount)
{
    UnlockCurrentBlock();
    m_Source = &source;
    m_BlockSize = std::max<size_t>(source.GetBlockSize(), 4);
    m_RangeStart = start;
    m_RangeEnd = byteCount > SIZE_MAX - start ? SIZE_MAX : start + byteCount;
    m_Error = false;
    m_FailedEnd = 0;
    m_AlignOrigin = 0;
    LockBlockAt(start / m_BlockSize);
    m_Cursor = m_BlockBegin + (start - m_Block * m_BlockSize);
}

size_t CachedStreamReader::End()
{
    const size_t position = GetPosition();
    CheckRange(position, 0);
    UnlockCurrentBlock();
    return position;
}

void CachedStreamReader::CheckRange(size_t position, size_t byteCount)
{
    if (m_Error || m_Source == nullptr)
        return;
    const size_t length = m_Source->GetSourceLength();
    const bool pastSource = position > length || byteCount > length - position;
    const bool pastRange = position > m_RangeEnd || byteCount > m_RangeEnd - position;
    const bool beforeRange = position < m_RangeStart;
    const int failures = int(pastSource) + int(pastRange) + int(beforeRange);
    if (failures == 0)
        return;
    m_FailedEnd = byteCount > SIZE_MAX - position ? SIZE_MAX : position + byteCount;
    const std::string message =
        "The file '" + m_Source->GetSourceName() +
        "' is corrupted! Remove it and launch vantle again!\n[Position out of bounds!]";
    for (int i = 0; i < failures; i++)
        LogMessage(message, 0, kCacheWrapSource, __LINE__, kLogModeSerious);
    m_Error = true;
}

size_t CachedStreamReader::GetRequestedEnd() const
{
    return std::max(GetPosition(), m_FailedEnd);
}

bool CachedStreamReader::CheckReadable(size_t byteCount)
{
    CheckRange(GetPosition(), byteCount);
    return !m_Error;
}

void CachedStreamReader::Seek(size_t position)
{
    CheckRange(position, 0);
    if (m_Error)
        return;
    const size_t block = position / m_BlockSize;
    if (!m_HasBlock || block != m_Block)
    {
        UnlockCurrentBlock();
        LockBlockAt(block);
    }
    m_Cursor = m_BlockBegin + (position - block * m_BlockSize);
}

void CachedStreamReader::Skip(size_t byteCount)
{
    if (byteCount > size_t(m_BlockEnd - m_Cursor) || m_Cursor > m_BlockEnd)
    {
        const size_t position = GetPosition();
        Seek(byteCount > SIZE_MAX - position ? SIZE_MAX : position + byteCount);
    }
    else
        m_Cursor += byteCount;
}

void CachedStreamReader::ReadAcrossBlocks(void* destination, size_t byteCount)
{
    UInt8* out = static_cast<UInt8*>(destination);
    const size_t position = GetPosition();
    CheckRange(position, byteCount);
    if (m_Error)
    {
        memset(out, 0, byteCount);
        return;
    }
    Seek(position);
    const size_t inBlock = m_Cursor < m_BlockEnd ? std::min(size_t(m_BlockEnd - m_Cursor), byteCount) : 0;
    memcpy(out, m_Cursor, inBlock);
    if (inBlock < byteCount)
    {
        Seek(position + byteCount);
        // The cursor now stands at position + byteCount; the rest lies just before it.
        const size_t rest = byteCount - inBlock;
        const size_t back = size_t(m_Cursor - m_BlockBegin);
        if (back >= rest)
            memcpy(out + inBlock, m_Cursor - rest, rest);
        else
            ReadFromSourceBlocks(*m_Source, out + inBlock, position + inBlock, rest);
    }
    else
        m_Cursor += byteCount;
}

void CachedStreamReader::Read(void* destination, size_t byteCount)
{
    if (byteCount == 0)
        return;
    if (m_Cursor <= m_BlockEnd && byteCount <= size_t(m_BlockEnd - m_Cursor))
    {
        memcpy(destination, m_Cursor, byteCount);
        m_Cursor += byteCount;
        return;
    }
    UInt8* out = static_cast<UInt8*>(destination);
    size_t position = GetPosition();
    CheckRange(position, byteCount);
    if (m_Error)
    {
        memset(out, 0, byteCount);
        return;
    }
    size_t remaining = byteCount;
    // Up to the next block boundary through the cache.
    const size_t intoBlock = position % m_BlockSize;
    if (intoBlock != 0)
    {
        const size_t head = std::min(m_BlockSize - intoBlock, remaining);
        ReadAcrossBlocks(out, head);
        out += head;
        position += head;
        remaining -= head;
    }
    // Whole blocks straight from the source.
    const size_t wholeEnd = std::min(m_Source->GetSourceLength(), position + remaining);
    const size_t whole = wholeEnd > position ? (wholeEnd - position) / m_BlockSize : 0;
    if (whole > 0)
    {
        const size_t bytes = whole * m_BlockSize;
        m_Source->ReadRange(out, position, bytes);
        m_Cursor += bytes;
        out += bytes;
        position += bytes;
        remaining -= bytes;
    }
    while (remaining > 0)
    {
        const size_t piece = std::min(m_BlockSize, remaining);
        ReadAcrossBlocks(out, piece);
        out += piece;
        remaining -= piece;
    }
}

void CachedStreamReader::Align()
{
    const size_t relative = GetPosition() - m_AlignOrigin;
    m_Cursor += (size_t(0) - relative) & 3;
}

// ---------------------------------------------------------------------------------------------------------
// CachedStreamWriter

CachedStreamWriter::~CachedStreamWriter()
{
    if (m_HasBlock && m_Sink)
        m_Sink->UnlockBlock(m_Block);
}

void CachedStreamWriter::Init(CacheWriterBase& sink)
{
    if (m_HasBlock && m_Sink)
        m_Sink->UnlockBlock(m_Block);
    m_Sink = &sink;
    m_BlockSize = std::max<size_t>(sink.GetBlockSize(), 4);
    m_Block = 0;
    m_Sink->LockBlock(0, &m_BlockBegin, &m_BlockEnd);
    m_HasBlock = true;
    m_Cursor = m_BlockBegin;
}

void CachedStreamWriter::Seek(size_t position)
{
    const size_t block = position / m_BlockSize;
    if (!m_HasBlock || block != m_Block)
    {
        if (m_HasBlock)
            m_Sink->UnlockBlock(m_Block);
        m_Sink->LockBlock(block, &m_BlockBegin, &m_BlockEnd);
        m_Block = block;
        m_HasBlock = true;
    }
    m_Cursor = m_BlockBegin + (position - block * m_BlockSize);
}

void CachedStreamWriter::WriteAcrossBlocks(const void* source, size_t byteCount)
{
    const UInt8* in = static_cast<const UInt8*>(source);
    const size_t position = GetPosition();
    const size_t inBlock = m_Cursor < m_BlockEnd ? std::min(size_t(m_BlockEnd - m_Cursor), byteCount) : 0;
    memcpy(m_Cursor, in, inBlock);
    Seek(position + byteCount);
    const size_t rest = byteCount - inBlock;
    if (rest > 0)
        memcpy(m_Cursor - rest, in + inBlock, rest);
}

void CachedStreamWriter::Write(const void* source, size_t byteCount)
{
    if (byteCount == 0)
        return;
    if (m_Cursor + byteCount < m_BlockEnd)
    {
        memcpy(m_Cursor, source, byteCount);
        m_Cursor += byteCount;
        return;
    }
    const UInt8* in = static_cast<const UInt8*>(source);
    while (byteCount > 0)
    {
        const size_t piece = std::min(m_BlockSize, byteCount);
        WriteAcrossBlocks(in, piece);
        in += piece;
        byteCount -= piece;
    }
}

void CachedStreamWriter::Align4()
{
    const size_t offset = size_t(m_Cursor - m_BlockBegin);
    const size_t pad = ((offset + 3) & ~size_t(3)) - offset;
    const UInt8 zero = 0;
    for (size_t i = 0; i < pad; i++)
        Write(zero);
}

bool CachedStreamWriter::CompleteWriting()
{
    const size_t position = GetPosition();
    if (m_HasBlock)
        m_Sink->UnlockBlock(m_Block);
    m_HasBlock = false;
    return m_Sink->FinishWriting(position);
}
