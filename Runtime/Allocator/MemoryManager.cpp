/*
 * Routes each labelled request to the allocator that the label table names. The first call to
 * GetMemoryManager builds the manager, its allocators and the table inside a static buffer.
 * Allocation tries the label's thread cache, then its allocator, and ends in a failure report. A
 * free starts from the label too, but goes on to ask the other allocators, because a label does
 * not prove who made a block. Temporary labels use the calling thread's stack allocator while it
 * has one and the default allocator otherwise.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Allocator/VantleDefaultAllocator.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VANTLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTLE_ADDRESS_SANITIZER 1
#endif
#endif

namespace
{
// Both halves expand the same list as the enum, so a label indexes its own name: entry 0 is
// "Default" and entry 74 is "DefaultTemp".
const char* const kLabelNames[kMemLabelCount] = {
#define MEM_LABEL(name) #name,
#include "Runtime/Allocator/MemoryLabels.def"
#undef MEM_LABEL
    "MemLabelSeperator",
#define MEM_LABEL(name) #name "Temp",
#include "Runtime/Allocator/MemoryLabels.def"
#undef MEM_LABEL
};

// The manager and its built-in allocators live here, so the first allocation needs no heap.
constexpr size_t kStaticAreaSize = 3452;
alignas(16) char gStaticArea[kStaticAreaSize];
size_t gStaticAreaCursor = 0;

// Rounds up to a multiple of 16, which keeps each piece of the static area 16-byte aligned: 1
// gives 16, 16 stays 16, 17 gives 32.
constexpr size_t AlignedSize(size_t size)
{
    return (size + 15) & ~size_t(15);
}
// Another allocator built by the manager's constructor needs its own term in this sum.
static_assert(AlignedSize(sizeof(MemoryManager)) + AlignedSize(sizeof(TLSAllocator)) +
                      4 * AlignedSize(sizeof(VantleDefaultAllocator)) +
                      AlignedSize(sizeof(IphoneNewLabelAllocator)) <=
                  kStaticAreaSize,
              "the static area must hold the memory manager and its allocators");

template <class T> T* NewInStaticArea(const char* name)
{
    void* p = AllocateFromStaticArea(sizeof(T));
    return p ? new (p) T(name) : nullptr;
}

// A failure while reporting a failure is not reported again.
thread_local bool tReportingFailure = false;
} // namespace

const char* GetMemLabelName(MemLabelId label)
{
    if (label < 0 || label >= kMemLabelCount)
        return "Custom";
    return kLabelNames[label];
}

// Moves a cursor forward; pieces cannot be given back. With the cursor at 32, a request for 20
// bytes is rounded to 32, returns the address at offset 32 and leaves the cursor at 64.
void* AllocateFromStaticArea(size_t size)
{
    size = AlignedSize(size);
    size_t old = gStaticAreaCursor;
    gStaticAreaCursor += size;
    if (gStaticAreaCursor > kStaticAreaSize)
        return nullptr;
    return gStaticArea + old;
}

MemoryManager& GetMemoryManager()
{
    // The static is a bare pointer, so no destructor runs at exit and late frees from other static
    // objects still find the manager. The constructor must not use operator new, which would come
    // back here while this static is still being initialised.
    static MemoryManager* manager = new (AllocateFromStaticArea(sizeof(MemoryManager))) MemoryManager();
    return *manager;
}

MemoryManager::MemoryManager()
{
    TLSAllocator* temp = NewInStaticArea<TLSAllocator>("ALLOC_TEMP_THREAD");
    BaseAllocator* def = NewInStaticArea<VantleDefaultAllocator>("ALLOC_DEFAULT");
    BaseAllocator* newDelete = NewInStaticArea<IphoneNewLabelAllocator>("IOS new_delete");
    BaseAllocator* gameObject = NewInStaticArea<VantleDefaultAllocator>("ALLOC_GAMEOBJECT");
    BaseAllocator* gfx = NewInStaticArea<VantleDefaultAllocator>("ALLOC_GFX");
    BaseAllocator* profiler = NewInStaticArea<VantleDefaultAllocator>("ALLOC_PROFILER");

    // Slots and their thread cache hide use-after-free from the address sanitizer, and the leak checker
    // does not look for pointers inside the slot range: off in its builds (gcc's and clang's).
#if !defined(VANTLE_ADDRESS_SANITIZER)
    for (BaseAllocator* a : {def, newDelete, gameObject, gfx, profiler})
        static_cast<VantleDefaultAllocator*>(a)->EnableThreadCache();
#endif

    m_ThreadTempAllocator = temp;
    // This order is also the order of ownership searches. The cast gives the list a single element
    // type.
    for (BaseAllocator* a : {(BaseAllocator*)temp, def, newDelete, gameObject, gfx, profiler})
        m_Allocators[m_NumAllocators++] = a;

    // Fills the whole table first; the assignments after it then override single labels.
    for (int i = 0; i < kMemLabelCount; ++i)
        m_LabelTable[i] = i < kMemLabelSeperator ? def : temp;
    m_LabelTable[kMemNewDelete] = newDelete;
    m_LabelTable[kMemBaseObject] = gameObject;
    for (MemLabelId l : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                         kMemBatchedGeometry, kMemTexture})
        m_LabelTable[l] = gfx;
    for (MemLabelId l : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelTable[l] = profiler;
    // Runs last because it reads the finished table. The temporary allocator is ruled out before
    // the cast, as it is not a VantleDefaultAllocator.
    for (int i = 0; i < kMemLabelCount; ++i)
        m_LabelCached[i] = m_LabelTable[i] != temp &&
                           static_cast<VantleDefaultAllocator*>(m_LabelTable[i])->HasThreadCache();
}

// Gives null for a label outside the table. For a temporary label the answer depends on the
// calling thread and on whether its stack allocator exists at that moment, so the same label can
// name different allocators when a block is taken and when it is freed.
BaseAllocator* MemoryManager::GetAllocator(MemLabelId label) const
{
    if (label < 0 || label >= kMemLabelCount)
        return nullptr; // no custom allocators are registered
    BaseAllocator* a = m_LabelTable[label];
    if (a != m_ThreadTempAllocator)
        return a;
    if (static_cast<TLSAllocator*>(a)->GetThreadAllocator())
        return a;
    return m_LabelTable[kMemDefault];
}

BaseAllocator* MemoryManager::FindAllocatorOwning(const void* p) const
{
    for (int i = 0; i < m_NumAllocators; ++i)
        if (m_Allocators[i]->Owns(p))
            return m_Allocators[i];
    return nullptr;
}

// AllocateCached is told only the size, so requests with an alignment other than 16 take the
// longer way. Casting the label to unsigned turns negative values into huge ones, and one
// comparison then checks both ends of the range.
void* MemoryManager::Allocate(size_t size, int align, MemLabelId label, int options, const char* file,
                              int line)
{
    // The thread cache first: a free slot of the label's allocator, without the virtual calls.
    if (align == 16 && unsigned(label) < unsigned(kMemLabelCount) && m_LabelCached[label])
        if (void* p = static_cast<VantleDefaultAllocator*>(m_LabelTable[label])->AllocateCached(size))
            return p;
    if (size == 0)
        return nullptr;
    BaseAllocator* a = GetAllocator(label);
    // An unknown label and a size of kMaxAllocationSize or more are handled like exhausted memory.
    void* p = a && size < kMaxAllocationSize ? a->Allocate(size, align) : nullptr;
    if (p || (options & kAllocateOptionReturnNullIfOutOfMemory))
        return p;
    return ReportAllocationFailure(p, size, align, label, file, line);
}

// Follows realloc: a null p allocates, and size 0 frees p and returns null. Otherwise the block's
// owner does the resizing, even when the label names another allocator.
void* MemoryManager::Reallocate(void* p, size_t size, int align, MemLabelId label, int options,
                                const char* file, int line)
{
    if (!p)
        return size == 0 ? nullptr : Allocate(size, align, label, options, file, line);
    if (size == 0)
    {
        Deallocate(p, label);
        return nullptr;
    }
    BaseAllocator* a = GetAllocator(label);
    if (!a || !a->Owns(p))
        a = FindAllocatorOwning(p);
    if (!a)
    {
        LogMessage(FormatString("Reallocating a pointer (%p) that no allocator owns; refused", p), 0,
                   __FILE__, __LINE__, kLogModeSerious);
        return nullptr;
    }
    // A size at or over the limit never reaches the allocator, so p keeps its block.
    void* result = size < kMaxAllocationSize ? a->Reallocate(p, size, align) : nullptr;
    if (!result && (options & kAllocateOptionReturnNullIfOutOfMemory))
        return nullptr;
    return ReportAllocationFailure(result, size, align, label, file, line);
}

void MemoryManager::Deallocate(void* p, MemLabelId label)
{
    if (unsigned(label) < unsigned(kMemLabelCount) && m_LabelCached[label] &&
        static_cast<VantleDefaultAllocator*>(m_LabelTable[label])->FreeCached(p))
        return;
    if (!p)
        return;
    BaseAllocator* a = GetAllocator(label);
    if (a && a->TryDeallocate(p))
        return;
    // A block taken under a temporary label before the thread had its stack allocator came from
    // the default one, so a mismatch is normal. The allocator already asked is skipped.
    for (int i = 0; i < m_NumAllocators; ++i)
        if (m_Allocators[i] != a && m_Allocators[i]->TryDeallocate(p))
            return;
    // Not ours, or already freed: freeing it anyway could corrupt the heap.
    LogMessage(
        FormatString("Freeing a pointer (%p) that no allocator owns (never allocated or already freed); "
                     "ignored",
                     p),
        0, __FILE__, __LINE__, kLogModeSerious);
}

// A second call on the same thread keeps the existing allocator, whatever blockSize says. If no
// memory is available, the thread simply goes on using the default allocator for temporary labels.
void MemoryManager::CreateThreadTempAllocator(size_t blockSize)
{
    TLSAllocator* tls = static_cast<TLSAllocator*>(m_ThreadTempAllocator);
    if (tls->GetThreadAllocator())
        return;
    void* mem = malloc(sizeof(StackAllocator));
    if (!mem)
        return;
    tls->SetThreadAllocator(new (mem) StackAllocator(blockSize, "ALLOC_TEMP_THREAD"));
}

void MemoryManager::DestroyThreadTempAllocator()
{
    StackAllocator* s = static_cast<TLSAllocator*>(m_ThreadTempAllocator)->TakeThreadAllocator();
    if (!s)
        return;
    // Mirrors the malloc and placement new in CreateThreadTempAllocator; a plain delete would pass
    // the block to the memory manager instead.
    s->~StackAllocator();
    free(s);
}

// Lists the totals of each allocator, but block sizes only for the one that serves the label. Row
// j covers sizes 1 << j to (1 << (j + 1)) - 1, so j = 4 prints 16-31; rows without blocks are left
// out.
void MemoryManager::BuildMemoryOverview(std::string& text, MemLabelId label) const
{
    text += "Memory overview\n\n";
    BaseAllocator* served = GetAllocator(label);
    for (int i = 0; i < m_NumAllocators; ++i)
    {
        BaseAllocator* a = m_Allocators[i];
        text += FormatString("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", a->GetName(),
                             a->GetUsedBytes(), a->GetPeakUsedBytes(), a->GetReservedBytes());
        if (a != served)
            continue;
        int freeCounts[30] = {};
        int usedCounts[30] = {};
        a->GetFreeBlockHistogram(freeCounts, 30);
        a->GetUsedBlockHistogram(usedCounts, 30);
        text += FormatString("%-15s|%10s|%10s|\n", "Size", "Num Used", "Num Free");
        for (int j = 0; j < 29; ++j)
            if (usedCounts[j] || freeCounts[j])
                text += FormatString("%7u-%-7u|%10u|%10u|\n", 1u << j, (1u << (j + 1)) - 1,
                                     (unsigned)usedCounts[j], (unsigned)freeCounts[j]);
    }
}

void* MemoryManager::ReportAllocationFailure(void* result, size_t size, int align, MemLabelId label,
                                             const char* file, int line)
{
    if (result)
        return result;
    // The report's own strings allocate through this manager, so a failure among them re-enters
    // here on the same thread. The null makes their allocation throw std::bad_alloc, which ends in
    // the catch block below.
    if (tReportingFailure)
        return nullptr;
    tReportingFailure = true;
    try
    {
        LabeledString report{STLAllocator<char>(kMemMemoryProfilerStringTemp)};
        report.reserve(30720);
        report += "Could not allocate memory: System out of memory!\n";
        report += FormatString("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, align,
                               GetMemLabelName(label))
                      .c_str();
        report += FormatString("Allocation happend at: Line:%d in %s\n", line, file ? file : "").c_str();
        std::string overview;
        BuildMemoryOverview(overview, label);
        // LabeledString and std::string have different allocator types, so the text is passed on
        // as a C string.
        report += overview.c_str();
        PrintConsole("%s", report.c_str());
        LogMessage(report.c_str(), 0, "Runtime/Allocator/MemoryManager", 613, kLogModeSerious);
    }
    catch (const std::bad_alloc&)
    {
        // A fixed text needs no string from the manager that has just run out.
        fputs("Could not allocate memory: System out of memory!\n", GetConsoleStream());
    }
    tReportingFailure = false;
    return nullptr;
}

// Goes straight to the manager, without the inline stack attempt that AllocateLabelled makes.
void* AllocateLabelledAligned(size_t size, int align, MemLabelId label, int options, const char* file,
                              int line)
{
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

void* ReallocateLabelled(void* p, size_t size, int align, MemLabelId label, int options, const char* file,
                         int line)
{
    return GetMemoryManager().Reallocate(p, size, align, label, options, file, line);
}

void FreeLabelledAt(void* p, MemLabelId label, const char*, int)
{
    GetMemoryManager().Deallocate(p, label);
}
