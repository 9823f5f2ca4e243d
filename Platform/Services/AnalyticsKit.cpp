#include "Platform/Services/AnalyticsKit.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/URLLoading.h"
#include "Runtime/Utilities/LogAssert.h"

#include <exception>
#include <memory>

namespace
{
// One upload: it drops itself from the list once its answer is in.
class AnalyticsUpload : public URLConnectionDelegate
{
public:
    void DidReceiveResponse(int64_t) override {}
    void DidReceiveData(const void*, size_t) override {}
    void DidFinishLoading() override { done = true; }
    void DidFail(const std::string& error) override
    {
        done = true;
        WarningString("An analytics upload failed: " + error);
    }
    std::unique_ptr<URLConnection> connection;
    bool done = false;
};

struct AnalyticsState
{
    std::string applicationKey;
    std::vector<AnalyticsRecord> records;
    std::vector<std::unique_ptr<AnalyticsUpload>> uploads;
    std::terminate_handler previousTerminate = nullptr;
};

AnalyticsState& Analytics()
{
    static AnalyticsState state;
    return state;
}

void DropFinishedAnalyticsUploads(AnalyticsState& state)
{
    for (size_t i = 0; i < state.uploads.size();)
    {
        if (state.uploads[i]->done)
            state.uploads.erase(state.uploads.begin() + (long)i);
        else
            ++i;
    }
}

void SendAnalyticsRecord(const AnalyticsRecord& record)
{
    AnalyticsState& state = Analytics();
    state.records.push_back(record);
    DropFinishedAnalyticsUploads(state);
    const std::string& server = GetDeviceFacts().analyticsServer;
    if (server.empty())
        return;
    std::string body = "name=" + URLConnection::EncodeFormComponent(record.name) + "&timed=" +
                       (record.timed ? "1" : "0");
    for (const auto& parameter : record.parameters)
        body += "&p." + URLConnection::EncodeFormComponent(parameter.first) + "=" +
                URLConnection::EncodeFormComponent(parameter.second);
    URLRequest request;
    request.url = server + "/analytics/" + record.kind;
    request.post = true;
    request.body.assign(body.begin(), body.end());
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (URLConnection::IsValidHeaderValue(state.applicationKey))
        request.headers.emplace_back("X-Analytics-Key", state.applicationKey);
    request.timeout = 30.0;
    std::unique_ptr<AnalyticsUpload> upload(new AnalyticsUpload());
    upload->connection.reset(new URLConnection(request, upload.get()));
    state.uploads.push_back(std::move(upload));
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
    std::abort();
}
} // namespace

void AnalyticsStartSession(const std::string& applicationKey)
{
    Analytics().applicationKey = applicationKey;
    SendAnalyticsRecord(MakeAnalyticsRecord("session", ""));
}

void AnalyticsLogEvent(const std::string& name, const std::map<std::string, std::string>& parameters, bool timed)
{
    AnalyticsRecord record = MakeAnalyticsRecord("event", name);
    record.parameters = parameters;
    record.timed = timed;
    SendAnalyticsRecord(record);
}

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
    if (std::get_terminate() == &ReportUncaughtException)
        return;
    state.previousTerminate = std::set_terminate(&ReportUncaughtException);
}

const std::vector<AnalyticsRecord>& GetAnalyticsRecords()
{
    return Analytics().records;
}

size_t GetAnalyticsUploadsInFlight()
{
    AnalyticsState& state = Analytics();
    DropFinishedAnalyticsUploads(state);
    return state.uploads.size();
}

void ResetAnalyticsKit()
{
    AnalyticsState& state = Analytics();
    if (std::get_terminate() == &ReportUncaughtException)
        std::set_terminate(state.previousTerminate);
    state = AnalyticsState();
}
