/*
 * Declares an allocator that keeps no memory of its own and forwards to the stack allocator held
 * in a thread-local pointer.
 */
#pragma once

#include "Runtime/Allocator/StackAllocator.h"

// Stands for the stack allocator of whichever thread calls.
class TLSAllocator : public BaseAllocator
{
public:
    explicit TLSAllocator(const char* name) : BaseAllocator(name) {}
    ~TLSAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Owns(const void* p) const override;
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetAllocationSize(const void* p) const override;
    const void* GetAllocationRecord(const void* p) const override;

    // Overwrites the slot without deleting the stack it held; TakeThreadAllocator gets that one
    // out first.
    void SetThreadAllocator(StackAllocator* allocator);
    StackAllocator* TakeThreadAllocator();
    StackAllocator* GetThreadAllocator() const;
    // The calling thread's stack allocator, or null.
    static StackAllocator* CurrentStack() { return tThreadAllocator; }

private:
    // constinit rules out run-time initialisation, so the pointer is already null when a new
    // thread first reads it.
    static constinit thread_local StackAllocator* tThreadAllocator;
};
