/*
 * Posts form fields to a service and passes the outcome to a callback from the main run loop.
 * AskService puts a connection object into a list that owns it; the object gathers the body and,
 * at the end, marks itself done and queues a task that removes finished objects and then calls the
 * callback. A separate set remembers which services were reported offline, so each is logged once
 * until the reset.
 */
#include "Platform/Services/ServiceAsk.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/URLLoading.h"

#include "Runtime/Utilities/LogAssert.h"

#include <list>
#include <memory>
#include <set>

namespace
{
class ServiceAskConnection : public URLConnectionDelegate
{
public:
    void DidReceiveResponse(int64_t) override {}
    void DidReceiveData(const void* data, size_t length) override
    {
        // A body can arrive in several pieces, so each is appended to what came before.
        body.append(static_cast<const char*>(data), length);
    }
    // Any finished load passes on its status with an empty error text, so a 404 arrives here as
    // 404; a failed load gives status 0 and the error.
    void DidFinishLoading() override { Finish(connection->GetResponseHead().GetStatus(), ""); }
    void DidFail(const std::string& error) override { Finish(0, error); }
    // The connection is inside its own call: the answer and the clean-up run from the run loop.
    void Finish(int status, const std::string& error);

    std::unique_ptr<URLConnection> connection;
    std::string body;
    ServiceAnswer answer;
    bool done = false;
};

std::list<std::unique_ptr<ServiceAskConnection>>& ServiceAskList()
{
    static std::list<std::unique_ptr<ServiceAskConnection>> list;
    return list;
}

std::set<std::string>& OfflineServices()
{
    static std::set<std::string> said;
    return said;
}

void DropFinishedServiceAsks()
{
    ServiceAskList().remove_if([](const std::unique_ptr<ServiceAskConnection>& ask) { return ask->done; });
}

void ServiceAskConnection::Finish(int status, const std::string& error)
{
    // Only the first ending counts, so the callback can't be queued twice.
    if (done)
        return;
    done = true;
    // The task destroys this object before it calls the callback, so it must work on copies and
    // not on members.
    ServiceAnswer handler = answer;
    const std::string text = body;
    RunLoop::Main().PerformOnMainThread(
        [handler, status, text, error]
        {
            // This removes every finished ask, including those whose own tasks are still waiting;
            // these hold their own copies and still answer.
            DropFinishedServiceAsks();
            if (handler)
                handler(status, text, error);
        },
        false);
}
} // namespace

void AskService(const std::string& server, const std::string& path, const ServiceFields& fields,
                ServiceAnswer answer)
{
    if (server.empty())
    {
        RunLoop::Main().PerformOnMainThread(
            [answer]
            {
                if (answer)
                    answer(0, "", "not reachable");
            },
            false);
        return;
    }
    std::string body;
    for (const auto& field : fields)
    {
        // Fields a = 1 and b = 2 give "a=1&b=2"; encoding names and values keeps an "&" or "="
        // inside them from being read as a separator.
        if (!body.empty())
            body += "&";
        body += URLConnection::EncodeFormComponent(field.first) + "=" +
                URLConnection::EncodeFormComponent(field.second);
    }
    URLRequest request;
    request.url = server + path;
    request.post = true;
    request.body.assign(body.begin(), body.end());
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.timeout = 30.0;
    ServiceAskList().emplace_back(new ServiceAskConnection());
    ServiceAskConnection* ask = ServiceAskList().back().get();
    // Set before the connection receives the object as its delegate, so the callback is in place
    // for whatever the connection reports.
    ask->answer = answer;
    ask->connection.reset(new URLConnection(request, ask));
}

size_t GetServiceAsksInFlight()
{
    size_t count = 0;
    // A finished ask stays in the list until its task runs, so it is left out of the count.
    for (const auto& ask : ServiceAskList())
        count += ask->done ? 0 : 1;
    return count;
}

bool SayServiceOffline(const std::string& service, const std::string& reason)
{
    // The insertion fails for a service already in the set, so the result tells whether it had
    // been reported before.
    if (!OfflineServices().insert(service).second)
        return true;
    LogString(service + ": offline (" + reason + ")");
    return false;
}

void ResetServiceAsks()
{
    // Asks still loading are dropped and never answer, but tasks already queued keep their copies
    // and still call back.
    ServiceAskList().clear();
    OfflineServices().clear();
}
