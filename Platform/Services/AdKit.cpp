/*
 * Simulates banner and interstitial advertisements whose events come from input-script commands.
 * Each object enters the list for its kind when constructed and leaves it when destroyed; a
 * command checks its argument, walks that list and calls the matching method on the objects in it.
 * Those methods keep the loaded and action flags and tell the delegate, if one is set. An action
 * needs a loaded advertisement, and finishing needs an action under way. The device's system
 * version decides which classes and size identifiers exist.
 */
#include "Platform/Services/AdKit.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

const char* const ADBannerContentSizeIdentifier320x50 = "ADBannerContentSizeIdentifier320x50";
const char* const ADBannerContentSizeIdentifier480x32 = "ADBannerContentSizeIdentifier480x32";

namespace
{
const char* const kPortrait = "ADBannerContentSizeIdentifierPortrait";
const char* const kLandscape = "ADBannerContentSizeIdentifierLandscape";

// Holds the live banners without owning them. The list is built on first use, so it does not
// depend on the order of static initialisation.
std::vector<ADBannerView*>& Banners()
{
    static std::vector<ADBannerView*> banners;
    return banners;
}

std::vector<ADInterstitialAd*>& Interstitials()
{
    static std::vector<ADInterstitialAd*> ads;
    return ads;
}

bool IsPad()
{
    return GetDeviceFacts().interfaceIdiom == 1;
}

// "<code> [<description>[|<reason>]]": the texts stay in the strings given.
bool ParseAdError(const std::string& argument, AdError& error, std::string& description, std::string& reason,
                  bool& hasDescription, bool& hasReason)
{
    // strtol reports an out-of-range number through errno and does not clear it on success, so an
    // older error must be wiped first.
    errno = 0;
    char* end = nullptr;
    long code = std::strtol(argument.c_str(), &end, 10);
    // Refuses an argument without a number, a number outside the 32-bit range, and other text
    // directly after the digits: "3x" fails, while "3" and "3 text" pass.
    if (end == argument.c_str() || errno != 0 || code < -0x7fffffffL - 1 || code > 0x7fffffffL ||
        (*end != 0 && *end != ' ' && *end != '\t'))
        return false;
    std::string rest = end;
    rest.erase(0, rest.find_first_not_of(" \t") == std::string::npos ? rest.size()
                                                                     : rest.find_first_not_of(" \t"));
    hasDescription = !rest.empty();
    hasReason = false;
    // Only the first bar separates: "3 No fill|a|b" gives code 3, description "No fill" and reason
    // "a|b". Without a bar the description takes the whole rest.
    size_t bar = rest.find('|');
    description = rest.substr(0, bar);
    if (bar != std::string::npos)
    {
        reason = rest.substr(bar + 1);
        hasReason = true;
    }
    error.code = (int)code;
    // These point into the caller's strings, so the error is usable only while both strings live
    // unchanged. An absent text becomes null, but "3 |late" gives a description that is present
    // and empty.
    error.localizedDescription = hasDescription ? description.c_str() : nullptr;
    error.localizedFailureReason = hasReason ? reason.c_str() : nullptr;
    return true;
}

// An empty argument counts as "0"; anything else but "0" or "1" is refused and leaves the output
// unset.
bool ParseLeaving(const std::string& argument, bool& leaving)
{
    if (argument == "0" || argument.empty())
        leaving = false;
    else if (argument == "1")
        leaving = true;
    else
        return false;
    return true;
}

template <class T, class F> void ForEachLive(std::vector<T*>& list, F f)
{
    // A delegate may release an advertisement while it is told: walk a copy, skip the released.
    std::vector<T*> copy = list;
    // The search compares addresses only, so a released item is not read. Items created during the
    // walk are not in the copy.
    for (T* item : copy)
        if (std::find(list.begin(), list.end(), item) != list.end())
            f(item);
}
} // namespace

const char* GetADBannerContentSizeIdentifierPortrait()
{
    return DeviceSystemVersionAtLeast("4.2") ? kPortrait : nullptr;
}

const char* GetADBannerContentSizeIdentifierLandscape()
{
    return DeviceSystemVersionAtLeast("4.2") ? kLandscape : nullptr;
}

bool ADBannerView::ClassExists()
{
    return DeviceSystemVersionAtLeast("4.0");
}

ADBannerView* ADBannerView::Create()
{
    if (!ClassExists())
        return nullptr;
    return new ADBannerView();
}

ADBannerView::ADBannerView()
{
    // Before 4.2 the portrait identifier is null, so a banner starts with the fixed 320 by 50 one.
    // Either way the frame has a size before the banner is listed.
    const char* portrait = GetADBannerContentSizeIdentifierPortrait();
    SetCurrentContentSizeIdentifier(portrait ? portrait : ADBannerContentSizeIdentifier320x50);
    Banners().push_back(this);
}

ADBannerView::~ADBannerView()
{
    Banners().erase(std::remove(Banners().begin(), Banners().end(), this), Banners().end());
}

// The portrait identifier gives 768 by 66 on a pad and 320 by 50 elsewhere; before 4.2 it is
// unknown and gives 0 by 0. The two fixed-size identifiers give the same size on every device.
AdSize ADBannerView::SizeFromBannerContentSizeIdentifier(const char* identifier)
{
    if (!identifier)
        return AdSize();
    const bool v42 = DeviceSystemVersionAtLeast("4.2");
    if (v42 && std::strcmp(identifier, kPortrait) == 0)
        return IsPad() ? AdSize{768, 66} : AdSize{320, 50};
    if (v42 && std::strcmp(identifier, kLandscape) == 0)
        return IsPad() ? AdSize{1024, 66} : AdSize{480, 32};
    if (std::strcmp(identifier, ADBannerContentSizeIdentifier320x50) == 0)
        return AdSize{320, 50};
    if (std::strcmp(identifier, ADBannerContentSizeIdentifier480x32) == 0)
        return AdSize{480, 32};
    return AdSize();
}

void ADBannerView::SetCurrentContentSizeIdentifier(const char* identifier)
{
    AdSize size = SizeFromBannerContentSizeIdentifier(identifier);
    // Known sizes have a positive width, so zero marks an unknown or null identifier. Returning
    // here keeps the old identifier and frame, and keeps null away from the strcmp below.
    if (size.width <= 0)
    {
        ErrorString(FormatString("ADBannerView: unknown content size identifier '%s'",
                                 identifier ? identifier : "(null)"));
        return;
    }
    // The identifier is one of the constants above.
    const char* const known[] = {kPortrait, kLandscape, ADBannerContentSizeIdentifier320x50,
                                 ADBannerContentSizeIdentifier480x32};
    // Stores the constant's own pointer and not the caller's, whose string may not live as long as
    // the banner.
    for (const char* k : known)
        if (std::strcmp(k, identifier) == 0)
            m_Identifier = k;
    // Only the size changes; a position set through SetFrame stays.
    m_Frame.width = size.width;
    m_Frame.height = size.height;
}

void ADBannerView::DeliverLoad()
{
    // Set before the delegate is told, so a delegate that asks IsBannerLoaded sees the new state.
    m_Loaded = true;
    if (m_Delegate)
        m_Delegate->BannerViewDidLoadAd(this);
}

void ADBannerView::DeliverFailure(const AdError& error)
{
    // A failure also ends an earlier load, so BeginAction does nothing until the next one. An
    // action already under way is left to FinishAction.
    m_Loaded = false;
    if (m_Delegate)
        m_Delegate->BannerViewDidFailToReceiveAd(this, error);
}

void ADBannerView::BeginAction(bool willLeaveApplication)
{
    if (!m_Loaded || m_ActionInProgress)
        return;
    // The delegate may refuse the action; without a delegate it begins.
    bool begin = m_Delegate ? m_Delegate->BannerViewActionShouldBegin(this, willLeaveApplication) : true;
    // An action that leaves the application comes back as finished when the application returns.
    m_ActionInProgress = begin;
}

void ADBannerView::FinishAction()
{
    if (!m_ActionInProgress)
        return;
    // Cleared before the delegate is told, so a FinishAction made from its callback stops at the
    // test above and is not reported twice.
    m_ActionInProgress = false;
    if (m_Delegate)
        m_Delegate->BannerViewActionDidFinish(this);
}

ADInterstitialAd* ADInterstitialAd::Create()
{
    if (!DeviceSystemVersionAtLeast("4.3"))
        return nullptr;
    return new ADInterstitialAd();
}

ADInterstitialAd::ADInterstitialAd()
{
    Interstitials().push_back(this);
}

ADInterstitialAd::~ADInterstitialAd()
{
    Interstitials().erase(std::remove(Interstitials().begin(), Interstitials().end(), this),
                          Interstitials().end());
}

void ADInterstitialAd::DeliverLoad()
{
    m_Loaded = true;
    if (m_Delegate)
        m_Delegate->InterstitialAdDidLoad(this);
}

void ADInterstitialAd::DeliverUnload()
{
    // Unlike a failure, an unload is reported only for a loaded advertisement, so repeating the
    // command tells the delegate once.
    if (!m_Loaded)
        return;
    m_Loaded = false;
    if (m_Delegate)
        m_Delegate->InterstitialAdDidUnload(this);
}

void ADInterstitialAd::DeliverFailure(const AdError& error)
{
    m_Loaded = false;
    if (m_Delegate)
        m_Delegate->InterstitialAdDidFail(this, error);
}

void ADInterstitialAd::BeginAction(bool willLeaveApplication)
{
    if (!m_Loaded || m_ActionInProgress)
        return;
    // A refusal leaves the flag false, so a later command asks the delegate again.
    m_ActionInProgress =
        m_Delegate ? m_Delegate->InterstitialAdActionShouldBegin(this, willLeaveApplication) : true;
}

void ADInterstitialAd::FinishAction()
{
    if (!m_ActionInProgress)
        return;
    m_ActionInProgress = false;
    if (m_Delegate)
        m_Delegate->InterstitialAdActionDidFinish(this);
}

namespace
{
// A command without an argument.
template <class F> InputScriptCommand NoArgument(F f)
{
    // Any argument makes the command return false without running f.
    return [f](const std::string& argument)
    {
        if (!argument.empty())
            return false;
        f();
        return true;
    };
}

// The commands both kinds of advertisement answer: "<prefix>-load", "-action-finish", "-fail", "-action".
template <class Ad> void RegisterAdCommands(const std::string& prefix, std::vector<Ad*>& (*ads)())
{
    // The commands capture the function that returns the list and call it on every run, so they
    // reach the advertisements live at that moment.
    RegisterInputScriptCommand(prefix + "-load",
                               NoArgument([ads] { ForEachLive(ads(), [](Ad* a) { a->DeliverLoad(); }); }));
    RegisterInputScriptCommand(prefix + "-action-finish",
                               NoArgument([ads] { ForEachLive(ads(), [](Ad* a) { a->FinishAction(); }); }));
    RegisterInputScriptCommand(
        prefix + "-fail",
        [ads](const std::string& argument)
        {
            AdError error;
            // The error holds pointers into these two strings, so they must live until the walk is
            // over. A delegate that wants to keep a text has to copy it.
            std::string description, reason;
            bool hasDescription, hasReason;
            if (!ParseAdError(argument, error, description, reason, hasDescription, hasReason))
                return false;
            ForEachLive(ads(), [&](Ad* a) { a->DeliverFailure(error); });
            return true;
        });
    RegisterInputScriptCommand(prefix + "-action",
                               [ads](const std::string& argument)
                               {
                                   bool leaving;
                                   if (!ParseLeaving(argument, leaving))
                                       return false;
                                   ForEachLive(ads(), [&](Ad* a) { a->BeginAction(leaving); });
                                   return true;
                               });
}
} // namespace

void RegisterAdKitInputCommands()
{
    RegisterAdCommands("ad", &Banners);
    RegisterAdCommands("interstitial", &Interstitials);
    // Registered apart from the shared commands because banners have no unload.
    RegisterInputScriptCommand(
        "interstitial-unload",
        NoArgument([] { ForEachLive(Interstitials(), [](ADInterstitialAd* a) { a->DeliverUnload(); }); }));
}
