/*
 * Brings up the rating alert in two ways and records the answer. Launches, returns to the
 * foreground and logged events raise stored counts; once ShouldPromptForRating agrees, a
 * connection check starts, and its first response shows the alert. A script's request sets the
 * texts and shows the alert without that check, stopped only by a rating of this version. Both
 * ways end in AlertDismissed, which writes the user defaults and sets the result that scripts
 * poll. Launches and returns are noticed only once Shared has created the controller, because its
 * constructor adds the observers.
 */
#include "Classes/RatingPrompt.h"
#include "Classes/BuildConfiguration.h"
#include "Classes/PluginNatives.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Platform/Device/DeviceWebView.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/WallClock.h"

const char* const kRatingLaunchNotification = "kVantleApplicationDidFinishLaunching";
const char* const kRatingForegroundNotification = "kVantleApplicationWillEnterForeground";

namespace
{
const char kFirstUsedKey[] = "PlaudoFirstUsed";
const char kUseCountKey[] = "PlaudoUseCount";
const char kEventCountKey[] = "PlaudoEventCount";
const char kLastRemindedKey[] = "PlaudoLastReminded";
const char kLastVersionUsedKey[] = "PlaudoLastVersionUsed";
const char kDeclinedVersionKey[] = "PlaudoDeclinedVersion";
const char kRatedVersionKey[] = "PlaudoRatedVersionChecked";
// The button's place in the list PromptForRating builds: cancel 0, rate 1, remind 2. The two must
// change together.
const int kRemindButtonIndex = 2;

RatingPrompt* gRatingPrompt = nullptr;

double RatingNow()
{
    return GetWallClockSeconds();
}

bool ReadRatingString(const char* key, std::string& value)
{
    DeviceUserDefaults::Value v;
    if (!GetStandardUserDefaults().Get(key, v) || v.kind != DeviceUserDefaults::kString)
        return false;
    value = v.text;
    return true;
}

// Accepts both kinds of number, since the counts are stored as integers and the times as reals. On
// false the value is left alone, so callers set their default first.
bool ReadRatingNumber(const char* key, double& value)
{
    DeviceUserDefaults::Value v;
    if (!GetStandardUserDefaults().Get(key, v))
        return false;
    if (v.kind == DeviceUserDefaults::kReal)
        value = v.real;
    else if (v.kind == DeviceUserDefaults::kInteger)
        value = (double)v.integer;
    else
        return false;
    return true;
}

// A setting that must be an https address; false (logged) otherwise.
bool ReadRatingAddress(const char* setting, std::string& url)
{
    if (ReadBuildSetting(setting, url) && url.compare(0, 8, "https://") == 0 && url.size() > 8)
        return true;
    ErrorString(FormatString("The build has no https address in its %s setting", setting));
    return false;
}
} // namespace

RatingPrompt& RatingPrompt::Shared()
{
    if (gRatingPrompt == nullptr)
        gRatingPrompt = new RatingPrompt();
    return *gRatingPrompt;
}

void RatingPrompt::ResetShared()
{
    delete gRatingPrompt;
    gRatingPrompt = nullptr;
}

RatingPrompt::RatingPrompt()
{
    const DeviceFacts& facts = GetDeviceFacts();
    m_ApplicationName = facts.bundleName;
    m_ApplicationVersion = facts.bundleVersion;
    m_LaunchObserver = AddDeviceNotificationObserver(kRatingLaunchNotification,
                                                     [this](const void*) { ApplicationLaunched(); });
    m_ForegroundObserver = AddDeviceNotificationObserver(kRatingForegroundNotification, [this](const void*)
                                                         { ApplicationWillEnterForeground(); });
}

RatingPrompt::~RatingPrompt()
{
    // Both observers hold this object's address, so they must be gone before it is.
    RemoveDeviceNotificationObserver(m_LaunchObserver);
    RemoveDeviceNotificationObserver(m_ForegroundObserver);
}

void RatingPrompt::SetTexts(const char* title, const char* message, const char* rateLabel,
                            const char* cancelLabel)
{
    if (title != nullptr)
    {
        // The flag is kept apart from the text so that an empty title given by a script stays
        // empty and does not fall back to the default.
        m_MessageTitle = title;
        m_HasTitle = true;
    }
    if (message != nullptr)
    {
        m_Message = message;
        m_HasMessage = true;
    }
    if (rateLabel != nullptr)
        m_RateButtonLabel = rateLabel;
    if (cancelLabel != nullptr)
        m_CancelButtonLabel = cancelLabel;
}

bool RatingPrompt::IsVersionRated() const
{
    std::string version;
    return ReadRatingString(kRatedVersionKey, version) && version == m_ApplicationVersion;
}

bool RatingPrompt::IsVersionDeclined() const
{
    std::string version;
    return ReadRatingString(kDeclinedVersionKey, version) && version == m_ApplicationVersion;
}

// Only a rating of this version stops the forced prompt; a version the player declined is asked
// about again. The result is -1 when stopped and 0 when the prompt may go on.
bool RatingPrompt::CheckForForcePrompt()
{
    m_LastResult = 0;
    if (IsVersionRated())
    {
        m_LastResult = -1;
        return false;
    }
    return true;
}

void RatingPrompt::PromptIfShould()
{
    if (CheckForForcePrompt())
        PromptForRating();
}

void RatingPrompt::PromptForRating()
{
    m_LastResult = 0;
    const std::string title = m_HasTitle ? m_MessageTitle : "Rate " + m_ApplicationName;
    const std::string message = m_HasMessage ? m_Message : std::string("Want some free Creds? Rate our app!");
    // The order fixes the indices AlertDismissed receives. The remind button comes last, so
    // leaving it out does not move the other two.
    std::vector<std::string> buttons = {m_CancelButtonLabel, m_RateButtonLabel};
    if (!remindButtonLabel.empty())
        buttons.push_back(remindButtonLabel);
    // The answer goes through Shared and not through this object, so it still finds a live
    // controller if ResetShared ran while the alert was up.
    ShowDeviceAlert(title, message, buttons, [](int index) { RatingPrompt::Shared().AlertDismissed(index); });
}

// Only records the answer; opening the ratings page is a separate call. Any index other than
// cancel and remind counts as rated.
void RatingPrompt::AlertDismissed(int buttonIndex)
{
    DeviceUserDefaults& defaults = GetStandardUserDefaults();
    if (buttonIndex == 0)
    {
        defaults.SetString(kDeclinedVersionKey, m_ApplicationVersion);
        m_LastResult = -1;
    }
    else if (buttonIndex == kRemindButtonIndex)
    {
        defaults.SetReal(kLastRemindedKey, RatingNow());
        m_LastResult = -1;
    }
    else
    {
        m_LastResult = 1;
        defaults.SetString(kRatedVersionKey, m_ApplicationVersion);
    }
    defaults.Synchronize();
}

bool RatingPrompt::ShouldPromptForRating() const
{
    if (IsVersionRated() || IsVersionDeclined())
        return false;
    double firstUsed = 0;
    // Without a stored first use there is nothing to measure from, so no prompt.
    // ApplicationLaunched writes it.
    if (!ReadRatingNumber(kFirstUsedKey, firstUsed))
        return false;
    const double now = RatingNow();
    // With the default of 10 days this waits 10 * 86400 = 864000 seconds from the first use of
    // this version.
    if (now - firstUsed < daysUntilPrompt * 86400.0)
        return false;
    double uses = 0, events = 0;
    ReadRatingNumber(kUseCountKey, uses);
    ReadRatingNumber(kEventCountKey, events);
    // Reaching either threshold is enough: with the defaults, 3 uses and 10 events go on, 9 uses
    // and 9 events do not.
    if (uses < usesUntilPrompt && events < eventsUntilPrompt)
        return false;
    double reminded = 0;
    // No reminder was asked for, so no further wait applies. Otherwise remindPeriod days must have
    // passed, 86400 seconds by default.
    if (!ReadRatingNumber(kLastRemindedKey, reminded))
        return true;
    return now - reminded >= remindPeriod * 86400.0;
}

void RatingPrompt::PromptIfNetworkAvailable()
{
    m_LastResult = 0;
    std::string url;
    if (!ReadRatingAddress("RatingConnectionCheckURL", url))
    {
        m_LastResult = -1;
        return;
    }
    URLRequest request;
    request.url = url;
    request.timeout = 10.0;
    m_Check.reset(new URLConnection(request, this));
}

// Any response proves the connection, so the rest of the load is cancelled and the alert follows.
void RatingPrompt::DidReceiveResponse(int64_t)
{
    m_Check->Cancel();
    // The connection is inside its own call: it goes on the run loop.
    URLConnection* check = m_Check.release();
    RunLoop::Main().PerformOnMainThread([check] { delete check; }, false);
    PromptForRating();
}

void RatingPrompt::DidFail(const std::string& error)
{
    WarningString("The rating prompt's connection check failed: " + error);
    // The failure is reported from within the connection too, so its deletion is deferred in the
    // same way.
    URLConnection* check = m_Check.release();
    RunLoop::Main().PerformOnMainThread([check] { delete check; }, false);
    m_LastResult = -1;
}

void RatingPrompt::OpenRatingsPageInAppStore()
{
    std::string url;
    if (ReadRatingAddress("RatingsPageURL", url) && !DeviceOpenURL(url))
        WarningString("The ratings page could not be opened");
}

void RatingPrompt::IncrementCount(const char* key)
{
    double count = 0;
    // A missing count stays 0, so the first call stores 1.
    ReadRatingNumber(key, count);
    GetStandardUserDefaults().SetInteger(key, (long long)count + 1);
    GetStandardUserDefaults().Synchronize();
}

void RatingPrompt::ApplicationLaunched()
{
    DeviceUserDefaults& defaults = GetStandardUserDefaults();
    std::string lastVersion;
    // A new version starts its trial again: first use is now, both counts are 0 and the reminder
    // is forgotten. The rated and declined entries can stay, because they name a version and no
    // longer match.
    if (!ReadRatingString(kLastVersionUsedKey, lastVersion) || lastVersion != m_ApplicationVersion)
    {
        defaults.SetString(kLastVersionUsedKey, m_ApplicationVersion);
        defaults.SetReal(kFirstUsedKey, RatingNow());
        defaults.SetInteger(kUseCountKey, 0);
        defaults.SetInteger(kEventCountKey, 0);
        defaults.Remove(kLastRemindedKey);
        defaults.Synchronize();
    }
    // Counted after the reset, so the first launch of a version leaves the use count at 1 and not
    // 0.
    IncrementCount(kUseCountKey);
    if (!disabled && ShouldPromptForRating())
        PromptIfNetworkAvailable();
}

void RatingPrompt::ApplicationWillEnterForeground()
{
    IncrementCount(kUseCountKey);
    if (!disabled && ShouldPromptForRating())
        PromptIfNetworkAvailable();
}

// With deferPrompt the event is still counted, but the prompt is left to a later launch, return or
// event.
void RatingPrompt::LogEvent(bool deferPrompt)
{
    IncrementCount(kEventCountKey);
    if (!deferPrompt && !disabled && ShouldPromptForRating())
        PromptIfNetworkAvailable();
}

PLUGIN_NATIVE void _nativeSetAppID(int storeID)
{
    RatingPrompt::Shared().SetAppStoreID((unsigned)storeID);
}

PLUGIN_NATIVE void _nativePromptIfShould(const char* title, const char* message, const char* acceptLabel,
                                         const char* declineLabel)
{
    RatingPrompt& prompt = RatingPrompt::Shared();
    // The texts must be set first, because PromptForRating builds the alert from them. A null
    // argument keeps the text of an earlier call.
    prompt.SetTexts(title, message, acceptLabel, declineLabel);
    prompt.PromptIfShould();
}

PLUGIN_NATIVE int _nativePromptResult()
{
    return RatingPrompt::Shared().GetLastResult();
}

PLUGIN_NATIVE void _nativeTriggerRateAppPage()
{
    RatingPrompt::Shared().OpenRatingsPageInAppStore();
}
