#pragma once

#include "Platform/Device/URLLoading.h"

#include <memory>
#include <string>

// The rating prompt: asks the player, as an alert, to rate this version in the store; remembers per
// version whether the player rated or declined (user defaults, synchronised after every write), counts
// uses and events for its automatic mode, and opens the ratings page. The ratings page and the page of
// the connection check are https addresses of the build settings "RatingsPageURL" and
// "RatingConnectionCheckURL".
class RatingPrompt : private URLConnectionDelegate
{
public:
    static RatingPrompt& Shared();
    // Forgets the shared controller (tests).
    static void ResetShared();

    // 0 pending or nothing yet, 1 the player chose to rate, -1 declined, reminded, no connection, rated.
    int GetLastResult() const { return m_LastResult; }
    void SetAppStoreID(unsigned id) { m_AppStoreID = id; }
    // Null leaves a text as it was.
    void SetTexts(const char* title, const char* message, const char* rateLabel, const char* cancelLabel);
    // The forced prompt: shown at once unless this version was rated.
    void PromptIfShould();
    bool CheckForForcePrompt();
    void PromptForRating();
    bool ShouldPromptForRating() const;
    void PromptIfNetworkAvailable();
    void OpenRatingsPageInAppStore();
    void ApplicationLaunched();
    void ApplicationWillEnterForeground();
    void LogEvent(bool deferPrompt);

    float daysUntilPrompt = 10.0f;
    unsigned usesUntilPrompt = 10;
    unsigned eventsUntilPrompt = 10;
    float remindPeriod = 1.0f;
    bool disabled = false;
    std::string remindButtonLabel; // empty: no remind button

private:
    RatingPrompt();
    ~RatingPrompt() override;
    void DidReceiveResponse(int64_t expectedLength) override;
    void DidReceiveData(const void*, size_t) override {}
    void DidFinishLoading() override {}
    void DidFail(const std::string& error) override;
    void AlertDismissed(int buttonIndex);
    bool IsVersionRated() const;
    bool IsVersionDeclined() const;
    void IncrementCount(const char* key);

    unsigned m_AppStoreID = 0;
    std::string m_ApplicationName;
    std::string m_ApplicationVersion;
    bool m_HasTitle = false, m_HasMessage = false;
    std::string m_MessageTitle, m_Message;
    std::string m_CancelButtonLabel = "Not Now";
    std::string m_RateButtonLabel = "Rate It";
    int m_LastResult = 0;
    std::unique_ptr<URLConnection> m_Check;
    int m_LaunchObserver = 0, m_ForegroundObserver = 0;
};

extern const char* const kRatingLaunchNotification;
extern const char* const kRatingForegroundNotification;
