/*
 * Gathers events as URL-encoded JSON in a linked list and moves them, newest first, into a ring of
 * numbered files, with tables recording each file's size and its full and pending marks. The
 * methods work on one shared state, created on first use; its lock must be recursive, because
 * methods holding it call others that take it. The size limits must be positive before
 * StartSession can initialise the tables from the files on disk. After that LogEvent adds to the
 * list, FlushFromMemoryToFile writes chunks and frees the events written, and EndSession flushes
 * until nothing more moves.
 */
#include "Classes/ZorMetrics.h"
#include "Classes/ZorMetricsState.h"
#include "Classes/ZorShared.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
ZorMetricsState* gZorMetrics = nullptr;

const char* const kZorMetricsStatusNames[] = {"ZOR_METRICS_STATUS_NO_SESSION",
                                              "ZOR_METRICS_STATUS_NO_NETWORK", "ZOR_METRICS_STATUS_OFFLINE",
                                              "ZOR_METRICS_STATUS_OK"};

int ClampZorMetrics(int value, int lowest, int highest)
{
    return std::max(lowest, std::min(highest, value));
}

void FreeZorMetricsEvents(ZorMetricsState& s)
{
    while (s.events != nullptr)
    {
        ZorMetricsEvent* next = s.events->next;
        ZorMetricsEvent::Free(s.events);
        s.events = next;
    }
    s.eventCount = 0;
    s.memoryInUse = 0;
}

// The tables grown or shrunk to a new file count: max(count, stored files) entries, the first
// min(old, new) kept.
void ResizeZorMetricsTables(ZorMetricsState& s, int count)
{
    // With 6 stored files and a count shrunk from 8 to 4, the tables get 6 entries: the first 4
    // are copied, the last 2 start at zero. The ring runs over numFiles, so it uses entries 0 to
    // 3.
    const size_t entries = (size_t)std::max(count, s.storedFiles);
    const size_t kept = std::min<size_t>(s.sizes.size(), (size_t)count);
    std::vector<long> sizes(entries, 0);
    std::vector<uint8_t> full(entries, 0), pending(entries, 0);
    std::copy(s.sizes.begin(), s.sizes.begin() + kept, sizes.begin());
    std::copy(s.full.begin(), s.full.begin() + kept, full.begin());
    std::copy(s.pending.begin(), s.pending.begin() + kept, pending.begin());
    s.sizes.swap(sizes);
    s.full.swap(full);
    s.pending.swap(pending);
    s.numFiles = count;
    // Indices beyond the new ring start again at its first file.
    if (s.currentIndex >= count)
        s.currentIndex = 0;
    if (s.inFlightIndex >= count)
        s.inFlightIndex = -1;
}

void ApplyZorMetricsSysParams(ZorMetricsState& s, int memory, int fileSize, int count, int initial)
{
    s.maxMemoryUsage = memory;
    s.maxFileSize = fileSize;
    s.initialMaxFileSize = initial;
    if (s.initialised && count != s.numFiles)
        ResizeZorMetricsTables(s, count);
    else
        s.numFiles = count;
}

// Bytes at which a file counts as full. The initial limit holds until a first file is stored: with
// an initial limit of 256 and a normal one of 1024, the first chunk marks its file full at 256
// bytes, later ones at 1024.
long ZorMetricsFullThreshold(const ZorMetricsState& s)
{
    return s.storedFiles > 0 ? s.maxFileSize : s.initialMaxFileSize;
}

// The file chosen for the next chunk, with what its table entry held before an overwrite emptied it.
struct ZorMetricsFileChoice
{
    int index = 0;
    bool wasEmpty = false;
    bool overwrite = false;
};

// Stays on the current file while it has room and is not busy; otherwise takes the next file that
// is not busy, wrapping at the end of the ring. False when there is no ring, every file is busy,
// or the file reached is full and may not be overwritten.
bool DetermineCurrentFileIndex(ZorMetricsState& s, ZorMetricsFileChoice& choice)
{
    const int n = s.numFiles;
    if (n <= 0 || (int)s.sizes.size() < n)
        return false;
    int c = s.currentIndex < n ? std::max(0, s.currentIndex) : 0;
    choice.overwrite = false;
    if (s.full[c] || IsZorMetricsFileBusy(s, c))
    {
        // Counts the busy files passed, so a ring with all files busy ends the loop instead of
        // circling for ever: with 4 files the fifth busy hit gives up.
        int busy = 0;
        do
        {
            c = (c + 1) % n;
            if (IsZorMetricsFileBusy(s, c) && ++busy > n)
                return false;
        } while (IsZorMetricsFileBusy(s, c));
        if (s.full[c])
        {
            if (!s.allowOverwrite)
                return false;
            // Only the table entry is emptied here; the old content goes when WriteToFile opens
            // the file with "wb".
            s.sizes[c] = 0;
            s.full[c] = 0;
            choice.overwrite = true;
        }
    }
    s.currentIndex = c;
    choice.index = c;
    choice.wasEmpty = s.sizes[c] == 0;
    return true;
}

bool WriteToFile(const std::string& path, const std::string& bytes, bool overwrite, long sizeBefore)
{
    FILE* file = std::fopen(path.c_str(), overwrite ? "wb" : "ab");
    if (file == nullptr)
    {
        ZorMetrics::LogError("ZorMetrics: an event file could not be opened for writing");
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the file only at fclose, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    // What reached the file is taken back, so the file holds whole chunks only.
    if (truncate(path.c_str(), overwrite ? 0 : sizeBefore) != 0)
        ZorMetrics::LogError("ZorMetrics: a partly written event file could not be cut back");
    ZorMetrics::LogError("ZorMetrics: an event file could not be written");
    return false;
}

// Writes the chunk of the first count events to the chosen file. On success the events leave memory; on
// failure they stay, with the table entry and the session framing as they were before the chunk.
bool CommitZorMetricsChunk(ZorMetricsState& s, const ZorMetricsFileChoice& choice, const std::string& buffer,
                           int count, long sizeBefore, bool fullBefore, bool newSessionBefore)
{
    if (count == 0)
        return true;
    const int c = choice.index;
    if (!WriteToFile(ZorMetrics::GetFilenameFromIndex(c), buffer, choice.overwrite, sizeBefore))
    {
        // The flush loop raised these while it filled the buffer, so they are put back to match
        // the file.
        s.sizes[c] = sizeBefore;
        s.full[c] = fullBefore ? 1 : 0;
        s.newSession = newSessionBefore;
        return false;
    }
    // An overwritten file was already counted when it was first stored, so it does not add to the
    // count.
    if (choice.wasEmpty && !choice.overwrite)
        ++s.storedFiles;
    // The written events are the first count of the list, because the buffer was filled from its
    // head and the lock held since then keeps WriteToMemory from putting new ones in front.
    for (int i = 0; i < count && s.events != nullptr; ++i)
    {
        ZorMetricsEvent* event = s.events;
        s.events = event->next;
        s.memoryInUse -= (int)event->length;
        --s.eventCount;
        ZorMetricsEvent::Free(event);
    }
    return true;
}

// Rebuilds the tables from the files found on disk. The current file becomes the highest index
// found: with files 0, 1 and 2 present, currentIndex is 2 and storedFiles goes up by 3. Both must
// be zero beforehand, as Initialise sets them.
void InitStoredFilesParameters(ZorMetricsState& s)
{
    for (int i = 0; i < s.numFiles; ++i)
    {
        const std::string path = ZorMetrics::GetFilenameFromIndex(i);
        if (ZorMetricsFileExists(path))
        {
            s.sizes[i] = GetZorMetricsFileSizeOnDisk(path);
            s.full[i] = s.sizes[i] > s.maxFileSize ? 1 : 0;
            ++s.storedFiles;
            s.currentIndex = i;
        }
        else
        {
            s.sizes[i] = 0;
            s.full[i] = 0;
        }
        s.pending[i] = 0;
    }
}
} // namespace

// One malloc block holds the header, the text and a closing zero, so it must go back through
// ZorMetricsEvent::Free, not delete. length leaves the zero out.
ZorMetricsEvent* ZorMetricsEvent::Make(const std::string& encoded)
{
    ZorMetricsEvent* event =
        static_cast<ZorMetricsEvent*>(std::malloc(offsetof(ZorMetricsEvent, text) + encoded.size() + 1));
    event->next = nullptr;
    event->length = encoded.size();
    std::memcpy(event->text, encoded.c_str(), encoded.size() + 1);
    return event;
}

void ZorMetricsEvent::Free(ZorMetricsEvent* event)
{
    std::free(event);
}

ZorMetricsState& GetZorMetricsState()
{
    if (gZorMetrics == nullptr)
        gZorMetrics = new ZorMetricsState();
    return *gZorMetrics;
}

bool IsZorMetricsFileBusy(const ZorMetricsState& s, int index)
{
    return s.pending[index] != 0 || index == s.synchronousIndex;
}

long GetZorMetricsFileSizeOnDisk(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    long size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::max(0L, std::ftell(file));
    std::fclose(file);
    return size;
}

bool ZorMetricsFileExists(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

void DeleteZorMetricsFile(const std::string& path)
{
    std::remove(path.c_str());
}

// Drops a file from the tables and the disk. An index outside the tables, such as the -1 of no
// file in flight, does nothing. The pending mark and currentIndex are left alone.
void ForgetZorMetricsFile(ZorMetricsState& s, int index)
{
    if (index < 0 || index >= (int)s.sizes.size())
        return;
    s.sizes[index] = 0;
    s.full[index] = 0;
    s.storedFiles = std::max(0, s.storedFiles - 1);
    DeleteZorMetricsFile(ZorMetrics::GetFilenameFromIndex(index));
}

const char* ZorMetrics::GetStatusName(int status)
{
    return status >= 0 && status < 4 ? kZorMetricsStatusNames[status] : kZorMetricsStatusNames[0];
}

void ZorMetrics::SetConnectionParams(const std::string& serverURL, const std::string& coreId)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (serverURL != s.serverURL)
    {
        s.serverURL = serverURL;
        s.urlChanged = true;
    }
    s.coreId = coreId;
}

// Refused while a session runs. Initialise runs only the first time or after Deinitialise; a
// failure there is followed by Deinitialise, because Initialise can stop halfway with observers
// registered and tables filled.
bool ZorMetrics::StartSession(const std::string& preSharedKey, const std::string& productKey)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (s.sessionRunning)
        return false;
    if (!s.initialised && !Initialise(preSharedKey, productKey))
    {
        Deinitialise();
        return false;
    }
    s.startTime = ZorGetCurrentUTCTime();
    s.endTime = 0;
    s.sessionRunning = true;
    // Makes the next prefix open a new session object, even in a file that already holds an
    // earlier session.
    s.newSession = true;
    return true;
}

std::string ZorMetrics::CreateMetricsEvent(const std::string& name,
                                           const std::map<std::string, std::string>& parameters)
{
    std::string text;
    text.reserve(768);
    text += "{\"event\":\"" + ZorJSONEscape(name) + "\",\"parameters\":{";
    // Each pair may end in a comma because the timestamp always follows. Name a with k = v at time
    // 5 gives {"event":"a","parameters":{"k":"v","timestamp":"5"}} before URL encoding.
    for (const auto& entry : parameters)
        text += "\"" + ZorJSONEscape(entry.first) + "\":\"" + ZorJSONEscape(entry.second) + "\",";
    text += FormatString("\"%s\":\"%ld\"}}", "timestamp", ZorGetCurrentUTCTime());
    return ZorURLEncode(text);
}

// With the limit at 512 and 500 in use, an event of 20 bytes exceeds it. A hard limit refuses it;
// otherwise it is stored, use becomes 520, and the next event is refused until a flush brings use
// down. Either way autoFlush asks for a file flush.
bool ZorMetrics::WriteToMemory(const std::string& encodedEvent)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    const long length = (long)encodedEvent.size();
    if (s.memoryInUse + length > s.maxMemoryUsage)
    {
        if (s.autoFlush)
            s.fileFlush = true;
        if (s.hardMemoryLimit || s.memoryInUse > s.maxMemoryUsage)
            return false;
    }
    ZorMetricsEvent* event = ZorMetricsEvent::Make(encodedEvent);
    event->next = s.events;
    s.events = event;
    ++s.eventCount;
    s.memoryInUse += (int)length;
    return true;
}

void ZorMetrics::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (!s.sessionRunning || parameters.empty())
        return;
    WriteToMemory(CreateMetricsEvent(name, parameters));
}

// Raises a flag and returns; no file or network work is done in this call. Kinds other than 0 and
// 1 are ignored.
void ZorMetrics::FlushEvents(int kind)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (kind == 0)
        s.fileFlush = true;
    else if (kind == 1)
        s.serverFlush = true;
}

void ZorMetrics::SetSystemParams(int maxMemoryUsage, int maxStorageFileSizeBytes, int maxNumStorageFiles,
                                 int initialMaxStorageFileSizeBytes)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    const int count = ClampZorMetrics(maxNumStorageFiles, 4, 16384);
    const int fileSize = ClampZorMetrics(maxStorageFileSizeBytes, 256, 1048576);
    const int memory = ClampZorMetrics(maxMemoryUsage, 512, 1049600);
    // Clamped last, because its upper bound is the file size after clamping: a file size of 100
    // becomes 256, which forces the initial size to 256 too.
    const int initial = ClampZorMetrics(initialMaxStorageFileSizeBytes, 256, fileSize);
    // The tables are not resized under a running session: the values wait, already clamped, until
    // ZorMetricsUpdateSysParams applies them. A second call replaces the held values.
    if (s.sessionRunning)
    {
        s.heldSysParams = true;
        s.heldMaxMemoryUsage = memory;
        s.heldMaxFileSize = fileSize;
        s.heldNumFiles = count;
        s.heldInitialMaxFileSize = initial;
        return;
    }
    ApplyZorMetricsSysParams(s, memory, fileSize, count, initial);
}

void ZorMetricsUpdateSysParams()
{
    ZorMetricsState& s = GetZorMetricsState();
    if (!s.heldSysParams)
        return;
    s.heldSysParams = false;
    ApplyZorMetricsSysParams(s, s.heldMaxMemoryUsage, s.heldMaxFileSize, s.heldNumFiles,
                             s.heldInitialMaxFileSize);
}

void ZorMetrics::SetMinimumNumberOfStorageFilesBeforeServerFlush(int networkKind, int numStorageFiles)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (networkKind == 0)
        s.minFullFilesWifi = numStorageFiles;
    else if (networkKind == 1)
        s.minFullFilesCellular = numStorageFiles;
}

void ZorMetrics::SetAutoFlushEnabled(bool enabled)
{
    GetZorMetricsState().autoFlush = enabled;
}

void ZorMetrics::SetFlushEventsOnAppBackground(bool enabled)
{
    GetZorMetricsState().flushOnBackground = enabled;
}

void ZorMetrics::SetFlushEventsOnAppTerminate(bool enabled)
{
    GetZorMetricsState().flushOnTerminate = enabled;
}

void ZorMetrics::SetHardMemoryLimitEnabled(bool enabled)
{
    GetZorMetricsState().hardMemoryLimit = enabled;
}

void ZorMetrics::SetAllowOverwriteStorageFiles(bool enabled)
{
    GetZorMetricsState().allowOverwrite = enabled;
}

void ZorMetrics::SetAutoServerFlushRetryTime(int seconds)
{
    GetZorMetricsState().retryDelay = seconds;
}

void ZorMetrics::SetAppBackgroundTimeout(int seconds)
{
    GetZorMetricsState().backgroundTimeout = seconds;
}

void ZorMetrics::SetHTTPConnectionTimeout(int seconds)
{
    GetZorMetricsState().httpTimeout = seconds;
}

void ZorMetrics::RegisterErrorLogCallback(ZorErrorLogCallback callback)
{
    GetZorMetricsState().errorLog = callback;
}

void ZorMetrics::LogError(const std::string& message)
{
    ZorCallErrorLog(GetZorMetricsState().errorLog, message);
}

int ZorMetrics::GetNumberOfEventsInMemory()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    return s.eventCount;
}

int ZorMetrics::GetMemoryUsage()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    return s.memoryInUse;
}

int ZorMetrics::GetNumberOfStorageFiles()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    return s.storedFiles;
}

int ZorMetrics::GetNumberOfFullStoredFiles()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    return (int)std::count_if(s.full.begin(), s.full.end(), [](uint8_t f) { return f != 0; });
}

int ZorMetrics::GetNumberOfFilesPendingServerFlush()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    return (int)std::count_if(s.pending.begin(), s.pending.end(), [](uint8_t f) { return f != 0; });
}

std::string ZorMetrics::GetFilenameFromIndex(int index)
{
    // Index 3 gives zv-metrics-3.evt in the folder; %0d has no width, so nothing is padded. The
    // name depends on the folder and index alone, which lets Initialise find the files of an
    // earlier run.
    return FormatString("%s/%s%0d%s", GetZorMetricsState().folder.c_str(), "zv-metrics-", index, ".evt");
}

bool ZorMetrics::Initialise(const std::string& preSharedKey, const std::string& productName)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (s.numFiles <= 0 || s.maxFileSize <= 0 || s.maxMemoryUsage <= 0)
        return false;
    if (!ZorPrepareDocumentsFolder("ZorMetrics", s.folder))
        return false;
    s.sizes.assign((size_t)s.numFiles, 0);
    s.full.assign((size_t)s.numFiles, 0);
    s.pending.assign((size_t)s.numFiles, 0);
    s.memoryInUse = 0;
    s.storedFiles = 0;
    s.currentIndex = 0;
    s.fileFlush = s.serverFlush = s.serverFlushAfterThread = s.uploadChain = false;
    s.sessionRunning = s.newSession = false;
    s.retryCountdown = 0.0;
    s.inFlightIndex = -1;
    s.synchronousIndex = -1;
    s.startTime = 0;
    InitStoredFilesParameters(s);
    s.preSharedKey = preSharedKey;
    s.productName = productName;
    s.productVersion = GetDeviceFacts().bundleVersion;
    RegisterZorMetricsObservers(s);
    // 31 is the largest window, 15 bits, plus 16, which makes zlib write a gzip header and
    // trailer.
    if (deflateInit2(&s.gzip, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        LogError("ZorMetrics: the gzip stream could not be made");
        return false;
    }
    s.gzipReady = true;
    s.lastClock = ZorClockSeconds();
    s.frameDelta = 0.0;
    s.initialised = true;
    return true;
}

// Discards events still in memory, so EndSession must come first if they are to be kept. Files on
// disk stay, and Initialise counts them again. Settings such as the limits and timeouts survive
// too.
void ZorMetrics::Deinitialise()
{
    ZorMetricsState& s = GetZorMetricsState();
    // A send thread still under way finishes before its tables go.
    if (s.sendThread.joinable())
        s.sendThread.join();
    ZorMetricsLock lock(s.lock);
    UnregisterZorMetricsObservers(s);
    if (s.connection)
        s.connection->Cancel();
    s.connection.reset();
    s.http.reset();
    s.reachability.reset();
    FreeZorMetricsEvents(s);
    s.sizes.clear();
    s.full.clear();
    s.pending.clear();
    s.storedFiles = 0;
    s.currentIndex = 0;
    s.inFlightIndex = -1;
    s.synchronousIndex = -1;
    // deflateEnd belongs only to a stream that deflateInit2 prepared, and Initialise can fail
    // before that point.
    if (s.gzipReady)
        deflateEnd(&s.gzip);
    s.gzip = z_stream();
    s.gzipReady = false;
    s.preSharedKey.clear();
    s.productName.clear();
    s.productVersion.clear();
    s.networkStatus = 0;
    s.sessionRunning = s.newSession = false;
    s.initialised = false;
}

void ZorMetrics::EndSession()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (s.connection)
        s.connection->Cancel();
    // Set before the flush so that the session prefixes written below carry the end time.
    s.endTime = ZorGetCurrentUTCTime();
    // One flush can move just part of the list, when an event does not fit the buffer, so it is
    // repeated until the list is empty or a pass moves nothing. The second condition ends the loop
    // when writing fails or no file can be taken.
    while (s.events != nullptr && FlushFromMemoryToFile() > 0)
    {
    }
    s.startTime = 0;
    s.sessionRunning = false;
}

// Returns how many events went from the head of the list to the files, 0 also when no file can be
// taken. The table entry is raised while the buffer fills, but events leave the list only in
// CommitZorMetricsChunk, so a failed write can restore the entry and keep its events.
int ZorMetrics::FlushFromMemoryToFile()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (s.events == nullptr || !s.initialised)
        return 0;
    ZorMetricsFileChoice choice;
    if (!DetermineCurrentFileIndex(s, choice))
        return 0;
    // Leaves room above the file limit, since a file is marked full only after an event has
    // reached it: 512 gives 512 + 256 = 768, 2048 gives 2048 + 2 * 256 = 2560.
    const size_t capacity =
        (size_t)s.maxFileSize + (s.maxFileSize < 1024 ? 256 : 256 * (size_t)(s.maxFileSize / 1024));
    std::string buffer;
    buffer.reserve(capacity);
    int moved = 0, inBuffer = 0;
    long sizeBefore = s.sizes[choice.index];
    bool fullBefore = s.full[choice.index] != 0, newSessionBefore = s.newSession;
    ZorMetricsEvent* event = s.events;
    std::string prefix;
    while (event != nullptr)
    {
        const int c = choice.index;
        // GetPrefixJSONString clears newSession, so its value is kept to be put back if the event
        // turns out not to fit.
        const bool newSessionNow = s.newSession;
        // The separator of the same session's next event is the common case: no text is made for it.
        const bool separator = s.sizes[c] != 0 && !s.newSession;
        if (!separator)
            prefix = GetPrefixJSONString(s.sizes[c] == 0);
        const size_t prefixLength = separator ? 3 : prefix.size();
        if (buffer.size() + prefixLength + event->length > capacity)
        {
            // It does not fit: what is in the buffer goes to the file, this event and older ones stay.
            s.newSession = newSessionNow;
            break;
        }
        if (separator)
            buffer.append("%2C", 3);
        else
            buffer += prefix;
        buffer.append(event->text, event->length);
        s.sizes[c] += (long)(prefixLength + event->length);
        if (s.sizes[c] >= ZorMetricsFullThreshold(s))
            s.full[c] = 1;
        ++inBuffer;
        event = event->next;
        if (event != nullptr && s.full[c])
        {
            if (!CommitZorMetricsChunk(s, choice, buffer, inBuffer, sizeBefore, fullBefore, newSessionBefore))
                return moved;
            moved += inBuffer;
            inBuffer = 0;
            buffer.clear();
            if (!DetermineCurrentFileIndex(s, choice))
                return moved;
            sizeBefore = s.sizes[choice.index];
            fullBefore = s.full[choice.index] != 0;
            newSessionBefore = s.newSession;
        }
    }
    if (CommitZorMetricsChunk(s, choice, buffer, inBuffer, sizeBefore, fullBefore, newSessionBefore))
        moved += inBuffer;
    return moved;
}

// Returns the text that goes in front of an event and clears newSession, except for the plain
// separator. The first event in a file opens the array and a session object; a new session in a
// used file closes the previous object and opens the next. The end time is added once endTime is
// above 0.
std::string ZorMetrics::GetPrefixJSONString(bool firstInFile)
{
    ZorMetricsState& s = GetZorMetricsState();
    std::string prefix;
    if (firstInFile)
        prefix = s.endTime > 0
                     ? FormatString("[{\"sessionStartTime\":%ld,\"sessionEndTime\":%ld,\"events\":[",
                                    s.startTime, s.endTime)
                     : FormatString("[{\"sessionStartTime\":%ld,\"events\":[", s.startTime);
    else if (!s.newSession)
        return "%2C";
    else
        prefix = s.endTime > 0
                     ? FormatString("],\"sessionEndTime\":%ld},{\"sessionStartTime\":%ld,\"events\":[",
                                    s.endTime, s.startTime)
                     : FormatString("]},{\"sessionStartTime\":%ld,\"events\":[", s.startTime);
    s.newSession = false;
    return ZorURLEncode(prefix);
}

// Starts a new session without touching the events in memory or the file tables. The flags of the
// earlier session are cleared first, so that the request set below for a running send thread
// survives.
void ZorMetrics::RestartSession()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    s.sessionRunning = true;
    s.newSession = true;
    s.startTime = ZorGetCurrentUTCTime();
    s.endTime = 0;
    s.inFlightIndex = -1;
    s.retryCountdown = 0.0;
    s.fileFlush = s.serverFlush = s.serverFlushAfterThread = s.uploadChain = false;
    if (!s.autoFlush)
        return;
    if (s.sendThreadRunning.load())
    {
        s.serverFlushAfterThread = true;
        return;
    }
    s.flushReason = kFlushReasonAuto;
    MarkFilesForServerFlush();
    FlushFromFileToServer();
}

ZorMetrics::FileEntry ZorMetrics::GetFileEntry(int index)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    // An index outside the tables gives a default entry; after Deinitialise the tables are empty,
    // so every index does.
    FileEntry entry;
    if (index >= 0 && index < (int)s.sizes.size())
    {
        entry.size = s.sizes[index];
        entry.full = s.full[index] != 0;
        entry.pending = s.pending[index] != 0;
    }
    return entry;
}

int ZorMetrics::GetCurrentFileIndex()
{
    return GetZorMetricsState().currentIndex;
}

int ZorMetrics::GetInFlightIndex()
{
    return GetZorMetricsState().inFlightIndex;
}

int ZorMetrics::GetNetworkStatus()
{
    return GetZorMetricsState().networkStatus.load();
}

int ZorMetrics::GetFlushReason()
{
    return GetZorMetricsState().flushReason.load();
}

double ZorMetrics::GetRetryCountdown()
{
    return GetZorMetricsState().retryCountdown;
}

bool ZorMetrics::IsInitialised()
{
    return GetZorMetricsState().initialised;
}

bool ZorMetrics::IsSessionRunning()
{
    return GetZorMetricsState().sessionRunning;
}

long ZorMetrics::GetSessionStartTime()
{
    return GetZorMetricsState().startTime;
}

long ZorMetrics::GetSessionEndTime()
{
    return GetZorMetricsState().endTime;
}

int ZorMetrics::GetMaxMemoryUsage()
{
    return GetZorMetricsState().maxMemoryUsage;
}

int ZorMetrics::GetMaxFileSize()
{
    return GetZorMetricsState().maxFileSize;
}

int ZorMetrics::GetNumFiles()
{
    return GetZorMetricsState().numFiles;
}

int ZorMetrics::GetInitialMaxFileSize()
{
    return GetZorMetricsState().initialMaxFileSize;
}

// Deinitialise comes first: it joins the send thread and ends the gzip stream, then releases the
// lock, which lives in the state deleted below. References taken to the state before are invalid
// afterwards; the next GetZorMetricsState makes a new one with default settings.
void ZorMetrics::Reset()
{
    Deinitialise();
    ZorMetricsState& s = GetZorMetricsState();
    if (s.sendThread.joinable())
        s.sendThread.join();
    delete gZorMetrics;
    gZorMetrics = nullptr;
}
