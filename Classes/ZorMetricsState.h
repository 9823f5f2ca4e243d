#pragma once

#include "Classes/ZorMetrics.h"
#include "Classes/ZorShared.h"
#include "Platform/Device/URLLoading.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <zlib.h>

// The metrics client's process-wide state, shared by its event store and its upload.
// One heap block per event: the link and the URL-encoded text.
struct ZorMetricsEvent
{
    ZorMetricsEvent* next;
    size_t length;
    char text[1];

    static ZorMetricsEvent* Make(const std::string& encoded);
    static void Free(ZorMetricsEvent* event);
};

class ZorMetricsHTTP : public URLConnectionDelegate
{
public:
    explicit ZorMetricsHTTP(int fileIndex) : m_FileIndex(fileIndex) {}
    void DidReceiveResponse(int64_t expectedLength) override;
    void DidReceiveData(const void*, size_t) override {}
    void DidFinishLoading() override {}
    void DidFail(const std::string& error) override;
    URLConnection* connection = nullptr;

private:
    int m_FileIndex;
    bool m_Answered = false;
};

struct ZorMetricsState
{
    // Settings
    int maxMemoryUsage = 139264;
    int maxFileSize = 131072;
    int numFiles = 128;
    int initialMaxFileSize = 131072;
    int minFullFilesWifi = 1;
    int minFullFilesCellular = 1;
    bool autoFlush = true;
    bool flushOnBackground = true;
    bool flushOnTerminate = true;
    bool hardMemoryLimit = false;
    bool allowOverwrite = true;
    int retryDelay = 300;
    int backgroundTimeout = 5;
    int httpTimeout = 20;
    bool heldSysParams = false;
    int heldMaxMemoryUsage = 0, heldMaxFileSize = 0, heldNumFiles = 0, heldInitialMaxFileSize = 0;
    ZorErrorLogCallback errorLog = nullptr;

    // Connection and session
    std::string serverURL;
    std::string coreId;
    bool urlChanged = false;
    std::string preSharedKey, productName, productVersion;
    bool initialised = false;
    bool sessionRunning = false;
    bool newSession = false;
    long startTime = 0;
    long endTime = 0;

    // Events in memory, newest first
    ZorMetricsEvent* events = nullptr;
    int eventCount = 0;
    int memoryInUse = 0;

    // The file ring
    std::string folder;
    std::vector<long> sizes;
    std::vector<uint8_t> full, pending;
    int storedFiles = 0;
    int currentIndex = 0;
    int inFlightIndex = -1;
    int synchronousIndex = -1; // the file the synchronous upload is sending

    // Upload
    std::atomic<int> networkStatus{0};
    std::atomic<int> flushReason{ZorMetrics::kFlushReasonNone};
    bool fileFlush = false;
    bool serverFlush = false;
    bool serverFlushAfterThread = false;
    bool uploadChain = false;
    double retryCountdown = 0.0;
    double frameDelta = 0.0;
    double lastClock = 0.0;
    std::unique_ptr<URLConnection> connection;
    std::unique_ptr<ZorMetricsHTTP> http;
    std::thread sendThread;
    std::atomic<bool> sendThreadRunning{false};
    std::unique_ptr<ZorMetricsReachability> reachability;
    z_stream gzip = {};
    bool gzipReady = false;
    std::vector<int> observers;

    std::recursive_mutex lock;
};

ZorMetricsState& GetZorMetricsState();
typedef std::lock_guard<std::recursive_mutex> ZorMetricsLock;

// Whether a file is pending upload or being sent by the synchronous upload (lock held).
bool IsZorMetricsFileBusy(const ZorMetricsState& s, int index);
long GetZorMetricsFileSizeOnDisk(const std::string& path);
bool ZorMetricsFileExists(const std::string& path);
void DeleteZorMetricsFile(const std::string& path);
// The stored-file table entry of a file sent with status 200 (lock held).
void ForgetZorMetricsFile(ZorMetricsState& s, int index);
void RegisterZorMetricsObservers(ZorMetricsState& s);
void UnregisterZorMetricsObservers(ZorMetricsState& s);
// Applies system parameters held while a session ran (lock held).
void ZorMetricsUpdateSysParams();
