#pragma once

#include <cstddef>
#include <string>

// The one write road of files that must never be seen half written: a new file beside the target
// (created with the given mode), flushed to storage, renamed over the target, then the folder flushed.
// On any failure the old file stays as it was and the new one is removed. Missing folders are created. The
// first write of a path in a process removes the new files a killed process left beside it.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, unsigned mode = 0600);
inline bool WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode = 0600)
{
    return WriteFileAtomically(path, text.data(), text.size(), mode);
}

// The crash tests' stop of that write: the first keep bytes of the new file beside the target, flushed and
// left unrenamed, as a process killed there leaves them.
void AbandonFileWriteAtomically(const std::string& path, const void* data, size_t size, size_t keep);

// The same write queued for the durable writer thread (Runtime/Utilities/DurableWrites.h): the caller goes on
// at once, and the failure text is logged when the write fails.
void QueueFileWriteAtomically(const std::string& path, std::string data, unsigned mode, std::string failure);
