#pragma once

#include <map>
#include <string>

typedef void (*ZorErrorLogCallback)(const char* message);

// The publisher's metrics client: events kept in memory, moved into a ring of numbered event files in
// Documents/ZorMetrics framed by play session, and uploaded to the metrics server. One client per process;
// everything runs on the main thread except the upload of the send thread (the file tables both touch are
// guarded by one lock).
class ZorMetrics
{
public:
    enum FlushReason
    {
        kFlushReasonNone = -1,
        kFlushReasonAuto = 0,
        kFlushReasonManual = 1,
        kFlushReasonAppBackground = 2,
        kFlushReasonAppTerminate = 3,
    };
    enum Status
    {
        kStatusNoSession = 0,
        kStatusNoNetwork = 1,
        kStatusOffline = 2,
        kStatusOK = 3,
    };
    static const char* GetStatusName(int status);

    // Connection and session
    static void SetConnectionParams(const std::string& serverURL, const std::string& coreId);
    static bool StartSession(const std::string& preSharedKey, const std::string& productKey);
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void FlushEvents(int kind);
    static int Update();

    // Settings
    static void SetSystemParams(int maxMemoryUsage, int maxStorageFileSizeBytes, int maxNumStorageFiles,
                                int initialMaxStorageFileSizeBytes);
    static void SetMinimumNumberOfStorageFilesBeforeServerFlush(int networkKind, int numStorageFiles);
    static void SetAutoFlushEnabled(bool enabled);
    static void SetFlushEventsOnAppBackground(bool enabled);
    static void SetFlushEventsOnAppTerminate(bool enabled);
    static void SetHardMemoryLimitEnabled(bool enabled);
    static void SetAllowOverwriteStorageFiles(bool enabled);
    static void SetAutoServerFlushRetryTime(int seconds);
    static void SetAppBackgroundTimeout(int seconds);
    static void SetHTTPConnectionTimeout(int seconds);
    static void RegisterErrorLogCallback(ZorErrorLogCallback callback);
    static void LogError(const std::string& message);

    static int GetNumberOfEventsInMemory();
    static int GetMemoryUsage();
    static int GetNumberOfStorageFiles();

    // Inner operations
    static bool Initialise(const std::string& preSharedKey, const std::string& productName);
    static void Deinitialise();
    static void EndSession();
    static void RestartSession();
    static int FlushFromMemoryToFile();
    static std::string GetPrefixJSONString(bool firstInFile);
    static std::string GetFilenameFromIndex(int index);
    static std::string CreateMetricsEvent(const std::string& name,
                                          const std::map<std::string, std::string>& parameters);
    static bool WriteToMemory(const std::string& encodedEvent);
    static int GetNumberOfFullStoredFiles();
    static int GetNumberOfFilesPendingServerFlush();
    static bool GetLineProtocol(std::string& line);
    static bool FlushFromFileToServer();
    static bool FlushFromFileToServerSynchronous();
    static void MarkFilesForServerFlush();
    static void StartSynchronousSendThread();
    static bool IsSendThreadRunning();

    // The lifecycle, as the observer hears it.
    static void ApplicationDidEnterBackground();
    static void ApplicationWillEnterForeground();
    static void ApplicationWillTerminate();

    // What the tests read of the state.
    struct FileEntry
    {
        long size = 0;
        bool full = false;
        bool pending = false;
    };
    static FileEntry GetFileEntry(int index);
    static int GetCurrentFileIndex();
    static int GetInFlightIndex();
    static int GetNetworkStatus();
    static int GetFlushReason();
    static double GetRetryCountdown();
    static bool IsInitialised();
    static bool IsSessionRunning();
    static long GetSessionStartTime();
    static long GetSessionEndTime();
    static int GetMaxMemoryUsage();
    static int GetMaxFileSize();
    static int GetNumFiles();
    static int GetInitialMaxFileSize();
    // Deinitialises and restores every default, as a new process would.
    static void Reset();
};
