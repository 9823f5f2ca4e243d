#pragma once

#include <map>
#include <string>
#include <vector>

// The analytics SDK's stand-in: sessions, events (plain or timed, with parameters), the end of a timed
// event, user facts and errors. Each is sent as a form post to the device file's analytics server
// ("<analyticsServer>/analytics/<kind>"), with the session's application key in the header
// "X-Analytics-Key", one at a time in order; without a server they are only kept. Nothing of them is
// logged. Main thread only.
struct AnalyticsRecord
{
    std::string kind; // session, event, end-timed-event, user-id, age, gender, error
    std::string name;
    bool timed = false;
    std::map<std::string, std::string> parameters;
};

void AnalyticsStartSession(const std::string& applicationKey);
void AnalyticsLogEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                       bool timed);
void AnalyticsEndTimedEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
void AnalyticsSetUserID(const std::string& userID);
void AnalyticsSetAge(int age);
void AnalyticsSetGender(const std::string& gender);
void AnalyticsLogError(const std::string& name, const std::string& message);
// Reports every uncaught exception of the process as the error "Uncaught Exception" / "Crashed".
void AnalyticsInstallUncaughtExceptionHandler();

// What the SDK was handed, oldest first (tests).
const std::vector<AnalyticsRecord>& GetAnalyticsRecords();
size_t GetAnalyticsUploadsInFlight();
void ResetAnalyticsKit();
