#include "Classes/ZorMetrics.h"
#include "Classes/ZorMetricsState.h"
#include "Platform/Device/DeviceScreen.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
const char* const kZorFlushReasonNames[] = {"auto", "manual", "app-background", "app-terminate"};

void ClearZorMetricsPending(ZorMetricsState& s)
{
    std::fill(s.pending.begin(), s.pending.end(), 0);
}

bool AnyZorMetricsPending(const ZorMetricsState& s)
{
    return std::any_of(s.pending.begin(), s.pending.end(), [](uint8_t p) { return p != 0; });
}

bool ReadZorMetricsFile(const std::string& path, std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.append(chunk, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// The body gzip-compressed through the client's stream (lock held).
bool CompressZorMetricsBody(ZorMetricsState& s, const std::string& body, std::vector<uint8_t>& out)
{
    if (!s.gzipReady || deflateReset(&s.gzip) != Z_OK)
        return false;
    const size_t step = (size_t)std::max(256, s.maxFileSize);
    out.assign(step, 0);
    s.gzip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    s.gzip.avail_in = (uInt)body.size();
    size_t produced = 0;
    while (true)
    {
        s.gzip.next_out = out.data() + produced;
        s.gzip.avail_out = (uInt)(out.size() - produced);
        const int result = deflate(&s.gzip, Z_FINISH);
        produced = out.size() - s.gzip.avail_out;
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK && result != Z_BUF_ERROR)
            return false;
        if (s.gzip.avail_out == 0)
            out.resize(out.size() + step);
    }
    out.resize(produced);
    return true;
}

URLRequest MakeZorMetricsRequest(const ZorMetricsState& s, std::vector<uint8_t> body)
{
    URLRequest request;
    request.url = s.serverURL;
    request.post = true;
    request.body = std::move(body);
    request.timeout = s.httpTimeout;
    request.headers.emplace_back("Content-Encoding", "gzip");
    return request;
}

// The body of one stored file: request line, the file, its closing, "&a=1" (lock held).
std::string ZorMetricsBody(const std::string& line, const std::string& content, const std::string& closing)
{
    std::string body;
    body.reserve(line.size() + content.size() + closing.size() + 4);
    body += line;
    body += content;
    body += closing;
    body += "&a=1";
    return body;
}

void UpdateZorMetricsTime(ZorMetricsState& s)
{
    const double now = ZorClockSeconds();
    s.frameDelta = now - s.lastClock;
    s.lastClock = now;
}

void UpdateZorMetricsAutoFlush(ZorMetricsState& s)
{
    if (s.autoFlush)
    {
        const int threshold = s.storedFiles > 0 ? s.maxFileSize : s.initialMaxFileSize;
        if (s.memoryInUse >= std::min(s.maxMemoryUsage, threshold))
            s.fileFlush = true;
        const int network = s.networkStatus.load();
        if (network != 0)
        {
            if (s.retryCountdown > 0.0)
                s.retryCountdown -= s.frameDelta;
            else if (!AnyZorMetricsPending(s) &&
                     ZorMetrics::GetNumberOfFullStoredFiles() >=
                         (network == 2 ? s.minFullFilesCellular : s.minFullFilesWifi))
            {
                s.flushReason = ZorMetrics::kFlushReasonAuto;
                s.serverFlush = true;
            }
        }
    }
    if (s.serverFlushAfterThread && !s.sendThreadRunning.load())
    {
        s.serverFlushAfterThread = false;
        s.serverFlush = true;
    }
    if (s.fileFlush)
    {
        ZorMetrics::FlushFromMemoryToFile();
        s.fileFlush = false;
    }
    if (s.serverFlush)
    {
        if (s.flushReason.load() != ZorMetrics::kFlushReasonAuto)
            s.flushReason = ZorMetrics::kFlushReasonManual;
        ZorMetrics::MarkFilesForServerFlush();
        ZorMetrics::FlushFromFileToServer();
        s.serverFlush = false;
    }
}

void ZorMetricsReachabilityChanged(ZorReachability* monitor)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (monitor != s.reachability.get())
        return;
    s.networkStatus = monitor->GetStatus();
    s.fileFlush = s.serverFlush = false;
    s.inFlightIndex = -1;
    s.uploadChain = false;
    ClearZorMetricsPending(s);
    if (s.networkStatus.load() == 0 && s.connection)
        s.connection->Cancel();
}

void UpdateZorMetricsReachability(ZorMetricsState& s)
{
    if (!s.urlChanged)
        return;
    s.urlChanged = false;
    if (s.networkStatus.load() != 0)
        return;
    s.reachability.reset(new ZorMetricsReachability(ZorReachabilityHost(s.serverURL)));
    s.reachability->StartNotifier(&ZorMetricsReachabilityChanged);
    s.networkStatus = s.reachability->GetStatus();
}

int UpdateZorMetricsStatus(const ZorMetricsState& s)
{
    if (s.serverURL.empty() || s.coreId.empty())
        return ZorMetrics::kStatusOffline;
    if (s.networkStatus.load() == 0)
        return ZorMetrics::kStatusNoNetwork;
    return ZorMetrics::kStatusOK;
}

void RunZorMetricsSendThread()
{
    ZorMetrics::FlushFromFileToServerSynchronous();
    GetZorMetricsState().sendThreadRunning = false;
}
} // namespace

void ZorMetricsHTTP::DidReceiveResponse(int64_t)
{
    if (m_Answered || connection == nullptr)
        return;
    m_Answered = true;
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    const int status = connection->GetResponseHead().GetStatus();
    s.inFlightIndex = -1;
    s.uploadChain = false;
    if (status == 200)
    {
        ForgetZorMetricsFile(s, m_FileIndex);
        if (m_FileIndex >= 0 && m_FileIndex < (int)s.pending.size())
            s.pending[m_FileIndex] = 0;
        if (AnyZorMetricsPending(s))
        {
            s.uploadChain = true;
            s.flushReason = ZorMetrics::kFlushReasonAuto;
            s.serverFlush = true;
        }
        return;
    }
    s.retryCountdown = s.retryDelay;
    ClearZorMetricsPending(s);
}

void ZorMetricsHTTP::DidFail(const std::string&)
{
    if (m_Answered)
        return;
    m_Answered = true;
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    s.uploadChain = false;
    ClearZorMetricsPending(s);
    s.inFlightIndex = -1;
}

int ZorMetrics::Update()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (!s.sessionRunning)
        return kStatusNoSession;
    UpdateZorMetricsTime(s);
    ZorMetricsUpdateSysParams();
    UpdateZorMetricsAutoFlush(s);
    UpdateZorMetricsReachability(s);
    return UpdateZorMetricsStatus(s);
}

bool ZorMetrics::GetLineProtocol(std::string& line)
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    const int reason = s.flushReason.exchange(kFlushReasonNone);
    if (s.coreId.empty())
        return false;
    const long clientUtc = ZorGetCurrentUTCTime();
    const std::string hash = ZorSHA1Hex(s.coreId + s.productName + s.preSharedKey);
    const std::string reasonName = reason >= 0 && reason < 4 ? kZorFlushReasonNames[reason] : "";
    line = "protocolVersion=" + ZorURLEncode("2") + "&zvCoreId=" + ZorURLEncode(s.coreId) +
           "&productName=" + ZorURLEncode(s.productName) +
           "&productVersion=" + ZorURLEncode(s.productVersion) + "&securityHash=" + ZorURLEncode(hash) +
           "&clientUtc=" + ZorURLEncode(std::to_string(clientUtc)) +
           "&utcOffset=" + ZorURLEncode(ZorUTCOffsetText()) + "&flushReason=" + ZorURLEncode(reasonName) +
           "&networkType=" + ZorURLEncode(s.networkStatus.load() == 1 ? "wifi" : "wwan") +
           "&maxNumFiles=" + ZorURLEncode(std::to_string(s.numFiles)) +
           "&maxFileSize=" + ZorURLEncode(std::to_string(s.maxFileSize)) +
           "&maxMemUsage=" + ZorURLEncode(std::to_string(s.maxMemoryUsage)) + "&events=";
    return true;
}

void ZorMetrics::MarkFilesForServerFlush()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (s.uploadChain)
        return;
    for (size_t i = 0; i < s.pending.size(); ++i)
        s.pending[i] = s.sizes[i] > 0 ? 1 : 0;
}

bool ZorMetrics::FlushFromFileToServer()
{
    ZorMetricsState& s = GetZorMetricsState();
    ZorMetricsLock lock(s.lock);
    if (!s.initialised)
        return false;
    // When nothing is sent, no file stays marked: the files take events again and a later flush marks
    // them anew.
    std::string line;
    if (s.sendThreadRunning.load() || s.networkStatus.load() == 0 || !GetLineProtocol(line) ||
        s.storedFiles == 0 || s.inFlightIndex >= 0)
    {
        if (s.inFlightIndex < 0)
            ClearZorMetricsPending(s);
        return false;
    }
    for (int i = 0; i < (int)s.pending.size(); ++i)
    {
        std::string content;
        if (!s.pending[i] || !ReadZorMetricsFile(GetFilenameFromIndex(i), content))
            continue;
        std::vector<uint8_t> compressed;
        if (!CompressZorMetricsBody(s, ZorMetricsBody(line, content, "%5D%7D%5D"), compressed))
        {
            LogError("ZorMetrics: an upload could not be compressed");
            break;
        }
        if (s.connection)
            s.connection->Cancel();
        s.http.reset(new ZorMetricsHTTP(i));
        s.connection.reset(new URLConnection(MakeZorMetricsRequest(s, std::move(compressed)), s.http.get()));
        s.http->connection = s.connection.get();
        s.inFlightIndex = i;
        return true;
    }
    ClearZorMetricsPending(s);
    return false;
}

bool ZorMetrics::FlushFromFileToServerSynchronous()
{
    ZorMetricsState& s = GetZorMetricsState();
    URLRequest request;
    int index = -1;
    {
        ZorMetricsLock lock(s.lock);
        if (!s.initialised || s.networkStatus.load() == 0 || s.uploadChain)
            return false;
        std::string line;
        if (!GetLineProtocol(line) || s.storedFiles == 0)
            return false;
        std::string content;
        for (int i = 0; i < (int)s.sizes.size(); ++i)
            if (s.sizes[i] > 0 && i != s.inFlightIndex && i != s.synchronousIndex &&
                ReadZorMetricsFile(GetFilenameFromIndex(i), content))
            {
                index = i;
                break;
            }
        if (index < 0)
            return false;
        const std::string closing =
            s.endTime > 0 ? ZorURLEncode(FormatString("],\"sessionEndTime\":%ld}]", s.endTime)) : "%5D%7D%5D";
        std::vector<uint8_t> compressed;
        if (!CompressZorMetricsBody(s, ZorMetricsBody(line, content, closing), compressed))
            return false;
        request = MakeZorMetricsRequest(s, std::move(compressed));
        // While it is sent, no event is appended to the file.
        s.synchronousIndex = index;
    }
    URLSynchronousResult result;
    SendSynchronousURLRequest(request, result);
    ZorMetricsLock lock(s.lock);
    s.synchronousIndex = -1;
    if (result.status != 200)
        return false;
    ForgetZorMetricsFile(s, index);
    return true;
}

bool ZorMetrics::IsSendThreadRunning()
{
    return GetZorMetricsState().sendThreadRunning.load();
}

void ZorMetrics::StartSynchronousSendThread()
{
    ZorMetricsState& s = GetZorMetricsState();
    if (s.sendThreadRunning.load())
        return;
    if (s.sendThread.joinable())
        s.sendThread.join();
    s.sendThreadRunning = true;
    s.sendThread = std::thread(&RunZorMetricsSendThread);
    // The main thread waits in steps of 100 ms, for the background time-out at most.
    const int steps = std::max(0, s.backgroundTimeout) * 10;
    for (int i = 0; i < steps && s.sendThreadRunning.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void ZorMetrics::ApplicationDidEnterBackground()
{
    ZorMetricsState& s = GetZorMetricsState();
    {
        ZorMetricsLock lock(s.lock);
        if (!s.initialised)
            return;
        EndSession();
        if (!s.flushOnBackground)
            return;
        s.flushReason = kFlushReasonAppBackground;
    }
    StartSynchronousSendThread();
}

void ZorMetrics::ApplicationWillEnterForeground()
{
    if (GetZorMetricsState().initialised)
        RestartSession();
}

void ZorMetrics::ApplicationWillTerminate()
{
    ZorMetricsState& s = GetZorMetricsState();
    if (!s.initialised)
        return;
    EndSession();
    if (s.flushOnTerminate)
    {
        s.flushReason = kFlushReasonAppTerminate;
        FlushFromFileToServerSynchronous();
    }
    Deinitialise();
}

void RegisterZorMetricsObservers(ZorMetricsState& s)
{
    UnregisterZorMetricsObservers(s);
    s.observers.push_back(AddDeviceNotificationObserver(kZorApplicationDidEnterBackground, [](const void*)
                                                        { ZorMetrics::ApplicationDidEnterBackground(); }));
    s.observers.push_back(AddDeviceNotificationObserver(kZorApplicationWillEnterForeground, [](const void*)
                                                        { ZorMetrics::ApplicationWillEnterForeground(); }));
    s.observers.push_back(AddDeviceNotificationObserver(kZorApplicationWillTerminate, [](const void*)
                                                        { ZorMetrics::ApplicationWillTerminate(); }));
}

void UnregisterZorMetricsObservers(ZorMetricsState& s)
{
    for (int observer : s.observers)
        RemoveDeviceNotificationObserver(observer);
    s.observers.clear();
}
