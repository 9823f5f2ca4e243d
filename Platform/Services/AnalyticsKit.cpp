/*
 * Turns each analytics call into a record that is kept for reading back and also queued for
 * upload. SendAnalyticsRecord appends to both lists and StartNextAnalyticsUpload takes the front
 * of the queue when no upload is running. The end of an upload, good or bad, schedules the next
 * start on the run loop, so the queue drains one post at a time. All of this shares the single
 * state behind Analytics(), which the terminate handler uses too.
 */
#include "Platform/Services/AnalyticsKit.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/URLLoading.h"
#include "Platform/Services/ServiceAsk.h"
#include "Runtime/Utilities/LogAssert.h"

#include <deque>
#include <exception>
#include <memory>

namespace
{
void StartNextAnalyticsUpload();

// One upload: it drops itself from the list once its answer is in.
class AnalyticsUpload : public URLConnectionDelegate
{
public:
    // The answer's content is ignored: an upload ends by finishing or by failing, and both lead to
    // Finish.
    void DidReceiveResponse(int64_t) override {}
    void DidReceiveData(const void*, size_t) override {}
    void DidFinishLoading() override { Finish(); }
    void DidFail(const std::string& error) override
    {
        WarningString("An analytics upload failed: " + error);
        Finish();
    }
    // The connection is inside its own call: the next upload starts from the run loop.
    void Finish()
    {
        // The flag releases the queue. The next start replaces this object and destroys its
        // connection, which must not happen while that connection is still calling its delegate.
        done = true;
        RunLoop::Main().PerformOnMainThread([] { StartNextAnalyticsUpload(); }, false);
    }
    std::unique_ptr<URLConnection> connection;
    bool done = false;
};

struct AnalyticsState
{
    std::string applicationKey;
    std::vector<AnalyticsRecord> records;
    // One upload at a time, in the order the records came.
    std::deque<AnalyticsRecord> waiting;
    std::unique_ptr<AnalyticsUpload> upload;
    std::terminate_handler previousTerminate = nullptr;
};

AnalyticsState& Analytics()
{
    static AnalyticsState state;
    return state;
}

// With the name "start", timed set and the parameter level=3, the body is
// "name=start&timed=1&p.level=3". Parameters follow the map's key order.
void UploadAnalyticsRecord(const AnalyticsRecord& record, const std::string& server)
{
    AnalyticsState& state = Analytics();
    std::string body =
        "name=" + URLConnection::EncodeFormComponent(record.name) + "&timed=" + (record.timed ? "1" : "0");
    for (const auto& parameter : record.parameters)
        body += "&p." + URLConnection::EncodeFormComponent(parameter.first) + "=" +
                URLConnection::EncodeFormComponent(parameter.second);
    URLRequest request;
    request.url = server + "/analytics/" + record.kind;
    request.post = true;
    request.body.assign(body.begin(), body.end());
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // A key that cannot stand in a header is left out, and the record is still posted without it.
    if (URLConnection::IsValidHeaderValue(state.applicationKey))
        request.headers.emplace_back("X-Analytics-Key", state.applicationKey);
    request.timeout = 30.0;
    state.upload.reset(new AnalyticsUpload());
    // The upload is stored first because the connection needs its address as delegate.
    state.upload->connection.reset(new URLConnection(request, state.upload.get()));
}

void StartNextAnalyticsUpload()
{
    AnalyticsState& state = Analytics();
    const std::string& server = GetDeviceFacts().analyticsServer;
    // Without a server the queue is emptied here, while the records list keeps its entries.
    if (server.empty() && !state.waiting.empty())
    {
        SayServiceOffline("Analytics", "the device names no analyticsServer; events are not sent");
        state.waiting.clear();
    }
    // A start scheduled by Finish may find that a newly logged record has already begun the next
    // upload; it then does nothing.
    if ((state.upload && !state.upload->done) || state.waiting.empty())
        return;
    // Copied because pop_front destroys the element. Once popped, a record is not queued again,
    // even if its upload fails.
    const AnalyticsRecord record = state.waiting.front();
    state.waiting.pop_front();
    UploadAnalyticsRecord(record, server);
}

void SendAnalyticsRecord(const AnalyticsRecord& record)
{
    AnalyticsState& state = Analytics();
    state.records.push_back(record);
    state.waiting.push_back(record);
    StartNextAnalyticsUpload();
}

AnalyticsRecord MakeAnalyticsRecord(const char* kind, const std::string& name)
{
    AnalyticsRecord record;
    record.kind = kind;
    record.name = name;
    return record;
}

void ReportUncaughtException()
{
    AnalyticsLogError("Uncaught Exception", "Crashed");
    std::terminate_handler previous = Analytics().previousTerminate;
    if (previous != nullptr)
        previous();
    // A terminate handler must not return, so the process is aborted when there is no previous
    // handler or it comes back.
    std::abort();
}
} // namespace

void AnalyticsStartSession(const std::string& applicationKey)
{
    // Set before the session record is sent, so that its upload can carry the key. Records still
    // waiting use the key current when their upload starts.
    Analytics().applicationKey = applicationKey;
    SendAnalyticsRecord(MakeAnalyticsRecord("session", ""));
}

void AnalyticsLogEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                       bool timed)
{
    AnalyticsRecord record = MakeAnalyticsRecord("event", name);
    record.parameters = parameters;
    record.timed = timed;
    SendAnalyticsRecord(record);
}

// Nothing here checks that a timed event of this name was begun; the record goes out either way.
void AnalyticsEndTimedEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    AnalyticsRecord record = MakeAnalyticsRecord("end-timed-event", name);
    record.parameters = parameters;
    SendAnalyticsRecord(record);
}

void AnalyticsSetUserID(const std::string& userID)
{
    SendAnalyticsRecord(MakeAnalyticsRecord("user-id", userID));
}

// The value travels as the record's name: age 18 is posted to "/analytics/age" as
// "name=18&timed=0".
void AnalyticsSetAge(int age)
{
    SendAnalyticsRecord(MakeAnalyticsRecord("age", std::to_string(age)));
}

void AnalyticsSetGender(const std::string& gender)
{
    SendAnalyticsRecord(MakeAnalyticsRecord("gender", gender));
}

void AnalyticsLogError(const std::string& name, const std::string& message)
{
    AnalyticsRecord record = MakeAnalyticsRecord("error", name);
    record.parameters["message"] = message;
    SendAnalyticsRecord(record);
}

void AnalyticsInstallUncaughtExceptionHandler()
{
    AnalyticsState& state = Analytics();
    // A second install would save this handler as its own predecessor, and it would then call
    // itself without end.
    if (std::get_terminate() == &ReportUncaughtException)
        return;
    state.previousTerminate = std::set_terminate(&ReportUncaughtException);
}

// The reference shows the live list: logging another record can move the elements, so don't hold
// on to one of them.
const std::vector<AnalyticsRecord>& GetAnalyticsRecords()
{
    return Analytics().records;
}

size_t GetAnalyticsUploadsInFlight()
{
    AnalyticsState& state = Analytics();
    // Two records waiting behind an unfinished upload give 3; a finished upload still held by the
    // state adds nothing.
    return state.waiting.size() + (state.upload && !state.upload->done ? 1 : 0);
}

void ResetAnalyticsKit()
{
    AnalyticsState& state = Analytics();
    // Has to come before the state is replaced, which wipes the saved handler. If another handler
    // has been installed since, it is left in place.
    if (std::get_terminate() == &ReportUncaughtException)
        std::set_terminate(state.previousTerminate);
    state = AnalyticsState();
}
