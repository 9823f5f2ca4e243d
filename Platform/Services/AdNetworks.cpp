/*
 * Plays three advertising networks, mediation, interstitial and content units, against the server
 * named in the device facts. Fill requests go through AskAdFill, whose callback stores the answer
 * or shows the advertisement; a showing ends through a timer, an input-script command or a direct
 * call. Answers and timers arrive later, so mediation managers and content requests share an alive
 * flag that their destructors clear, while the interstitial network compares a generation number
 * that Reset raises. One shared state holds the content unit on show. Without a server, fills are
 * answered as no fill, and session and open requests do nothing.
 */
#include "Platform/Services/AdNetworks.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/ServiceAsk.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace
{
// Both lists outlive every manager and request, also those the shared bridges release at exit.
std::vector<MediationAdManager*>& MediationManagers()
{
    // Allocated and never freed: a plain static vector could be destroyed at exit before the last
    // manager takes itself out of it.
    static std::vector<MediationAdManager*>* managers = new std::vector<MediationAdManager*>();
    return *managers;
}

struct ContentUnitState
{
    bool open = false;
    // The one request on show, not owned; the request's destructor clears this pointer.
    ContentUnitRequest* shown = nullptr;
    // A share in that request's alive flag, readable even when the request itself is gone.
    std::shared_ptr<bool> shownAlive;
};

ContentUnitState& ContentUnits()
{
    static ContentUnitState* state = new ContentUnitState();
    return *state;
}

const std::string& AdServer()
{
    return GetDeviceFacts().adServer;
}

// A device without the networks' server is offline: said once, then every ask is answered at once without
// a request and without a line.
bool AdNetworksOffline()
{
    if (!AdServer().empty())
        return false;
    SayServiceOffline("Advertising networks", "the device names no adServer; no advertisement is filled");
    return true;
}

// A shown advertisement ends by itself after the device's "adDuration" seconds (0: when the input script
// ends it).
void EndAfterAdDuration(std::shared_ptr<bool> alive, std::function<void()> end)
{
    const double seconds = GetDeviceFacts().adDuration;
    // With no duration nothing is scheduled, and the advertisement stays up until something else
    // ends it.
    if (seconds <= 0)
        return;
    RunLoop::Main().PerformAfterDelay(seconds,
                                      [alive, end]
                                      {
                                          // Tested when the time is up, as the owner may be
                                          // destroyed while the timer runs. The captured shared
                                          // pointer keeps the flag itself readable.
                                          if (*alive)
                                              end();
                                      });
}

// Asks for a fill; the answer is no fill for anything but a readable fill answer (at once when offline).
void AskAdFill(const std::string& network, const ServiceFields& fields, std::shared_ptr<bool> alive,
               std::function<void(bool fill)> done)
{
    if (AdNetworksOffline())
    {
        // The offline answer also goes through the run loop and the alive test, so callers need no
        // separate path for it.
        RunLoop::Main().PerformOnMainThread(
            [alive, done]
            {
                if (*alive)
                    done(false);
            },
            false);
        return;
    }
    AskService(AdServer(), "/ads/" + network + "/fill", fields,
               [network, alive, done](int status, const std::string& body, const std::string& failure)
               {
                   if (!*alive)
                       return;
                   bool fill = false;
                   std::string error = failure;
                   // With a status other than 200 the body is not read, and the warning gives the
                   // failure text or, when that is empty, the status, such as "status 503". For a
                   // 200 with an unreadable body it gives the reader's message.
                   if (status != 200 || !ReadAdFillAnswer(body, fill, error))
                   {
                       WarningString("The " + network + " network's fill request failed: " +
                                     (error.empty() ? "status " + std::to_string(status) : error));
                       fill = false;
                   }
                   done(fill);
               });
}
} // namespace

// Accepts only an object with a boolean flag: {"fill": false} is a valid answer of no fill, while
// {"fill": 1} is refused. The flag is written only on success and the message only on failure.
bool ReadAdFillAnswer(const std::string& body, bool& fill, std::string& error)
{
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
    {
        error = "the fill answer is not a JSON object";
        return false;
    }
    auto found = answer.find("fill");
    if (found == answer.end() || !found->is_boolean())
    {
        error = "the fill answer has no fill flag";
        return false;
    }
    fill = found->get<bool>();
    return true;
}

// The methods below call the delegate without testing it, so it must not be null and must stay
// valid while the manager is in use.
MediationAdManager::MediationAdManager(MediationAdDelegate* delegate)
    : m_Delegate(delegate), m_Alive(std::make_shared<bool>(true))
{
    MediationManagers().push_back(this);
}

// Clearing the flag makes pending answers and timers do nothing. They hold a plain pointer to the
// manager and would otherwise use it after its end.
MediationAdManager::~MediationAdManager()
{
    *m_Alive = false;
    auto& managers = MediationManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

ServiceFields MediationAdManager::FillFields()
{
    std::string sizes;
    // Puts a comma before each size but the first: "a" and "b" become "a,b". No sizes give an
    // empty string.
    for (const std::string& size : m_Delegate->MediationAdSizes())
        sizes += (sizes.empty() ? "" : ",") + size;
    return {{"publisher", m_Delegate->MediationPublisherId()},
            {"zone", m_Delegate->MediationZone()},
            {"sizes", sizes},
            {"anchor", std::to_string(m_Delegate->MediationAnchor())},
            {"session_life", std::to_string(m_Delegate->MediationDefaultSessionLife())}};
}

// Asks for a fill and only remembers the answer; showing it is left to Refresh. A later no fill
// replaces an earlier fill.
void MediationAdManager::Precache()
{
    AskAdFill("mediation", FillFields(), m_Alive,
              [this](bool fill)
              {
                  m_Precached = fill;
                  if (fill)
                      m_Delegate->MediationDidPrecache();
                  else
                      m_Delegate->MediationFailedToLoad();
              });
}

void MediationAdManager::Present()
{
    // A fill is good for one showing and is used up here. Both flags change before the delegate is
    // told, so a Click or Dismiss made from its callbacks finds the advertisement on show.
    m_Precached = false;
    m_Showing = true;
    m_Delegate->MediationDidLoad(true);
    m_Delegate->MediationPresentFullScreen();
    EndAfterAdDuration(m_Alive, [this] { Dismiss(); });
}

// Shows a precached fill, or asks the server for one and shows it on arrival. Does nothing while
// paused or while an advertisement is on show.
void MediationAdManager::Refresh()
{
    if (m_Paused || m_Showing)
        return;
    if (m_Precached)
    {
        // The task needs its own copy: reading m_Alive through the manager would touch the very
        // object whose existence is in question.
        std::shared_ptr<bool> alive = m_Alive;
        RunLoop::Main().PerformOnMainThread(
            [this, alive]
            {
                if (*alive)
                    Present();
            },
            false);
        return;
    }
    AskAdFill("mediation", FillFields(), m_Alive,
              [this](bool fill)
              {
                  if (fill)
                      Present();
                  else
                      m_Delegate->MediationFailedToLoad();
              });
}

void MediationAdManager::Dismiss()
{
    // The timer and the input script can both end a showing. The first to come clears the flag, so
    // the delegate hears of it once.
    if (!m_Showing)
        return;
    m_Showing = false;
    m_Delegate->MediationDismissFullScreen();
}

void MediationAdManager::Click()
{
    if (m_Showing)
        m_Delegate->MediationClicked();
}

InterstitialNetwork& InterstitialNetwork::Shared()
{
    static InterstitialNetwork network;
    return network;
}

void InterstitialNetwork::StartSession()
{
    if (AdNetworksOffline())
        return;
    // Reset raises the generation, so an answer to a request sent before it no longer matches and
    // is dropped.
    const int generation = m_Generation;
    AskService(AdServer(), "/ads/interstitial/session", {{"app_id", m_AppId}, {"signature", m_Signature}},
               [this, generation](int status, const std::string&, const std::string& error)
               {
                   if (generation != m_Generation)
                       return;
                   m_Session = status == 200;
                   if (!m_Session)
                       WarningString("The interstitial network's session was refused: " +
                                     (error.empty() ? "status " + std::to_string(status) : error));
               });
}

void InterstitialNetwork::CacheInterstitial()
{
    const int generation = m_Generation;
    // AskAdFill wants a flag, but nothing clears this one; the generation test below decides
    // whether the answer still counts.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    AskAdFill("interstitial", {{"app_id", m_AppId}}, alive,
              [this, generation](bool fill)
              {
                  if (generation != m_Generation)
                      return;
                  // A no fill also drops an advertisement cached earlier. The delegate is told
                  // only of the failure; a success just makes ShowInterstitial possible.
                  m_Cached = fill;
                  if (!fill && m_Delegate)
                      m_Delegate->InterstitialDidFailToLoad();
              });
}

void InterstitialNetwork::ShowInterstitial()
{
    if (!m_Cached || m_Showing)
        return;
    // Asked before any state changes, so a refusal keeps the cached advertisement for a later
    // call.
    if (m_Delegate && !m_Delegate->InterstitialShouldDisplay())
        return;
    // The cached advertisement is used up by this showing; the next one needs another
    // CacheInterstitial.
    m_Cached = false;
    m_Showing = true;
    const int generation = m_Generation;
    EndAfterAdDuration(std::make_shared<bool>(true),
                       [this, generation]
                       {
                           if (generation == m_Generation)
                               Dismiss();
                       });
}

void InterstitialNetwork::Dismiss()
{
    if (!m_Showing)
        return;
    m_Showing = false;
    if (m_Delegate)
        m_Delegate->InterstitialDidDismiss();
}

// Ends the showing as Dismiss does, but with another delegate call. Both test and clear the same
// flag, so one showing is reported as dismissed or as closed, not as both.
void InterstitialNetwork::Close()
{
    if (!m_Showing)
        return;
    m_Showing = false;
    if (m_Delegate)
        m_Delegate->InterstitialDidClose();
}

void InterstitialNetwork::Click()
{
    if (m_Showing && m_Delegate)
        m_Delegate->InterstitialDidClick();
}

void InterstitialNetwork::Reset()
{
    // The assignment below puts the generation back to its initial value too, so the raised number
    // is kept aside and restored. From 3 it becomes 4, and an answer that carries 3 is ignored; if
    // the count started over, an old answer could match again.
    const int generation = m_Generation + 1;
    *this = InterstitialNetwork();
    m_Generation = generation;
}

void OpenContentUnits(const std::string& token, const std::string& secret)
{
    if (AdNetworksOffline())
        return;
    AskService(AdServer(), "/ads/content/open", {{"token", token}, {"secret", secret}},
               [](int status, const std::string&, const std::string& error)
               {
                   // Follows the latest answer: a refused request also closes units that an
                   // earlier one opened.
                   ContentUnits().open = status == 200;
                   if (status != 200)
                       WarningString("The content-unit network refused the open request: " +
                                     (error.empty() ? "status " + std::to_string(status) : error));
               });
}

bool AreContentUnitsOpen()
{
    return ContentUnits().open;
}

ContentUnitRequest::ContentUnitRequest(const std::string& token, const std::string& secret,
                                       const std::string& placement, ContentUnitDelegate* delegate)
    : m_Token(token), m_Secret(secret), m_Placement(placement), m_Delegate(delegate),
      m_Alive(std::make_shared<bool>(true))
{
}

ContentUnitRequest::~ContentUnitRequest()
{
    *m_Alive = false;
    // Gives up the shown place only if this request holds it, so destroying an idle request leaves
    // another one's showing alone.
    if (ContentUnits().shown == this)
        ContentUnits().shown = nullptr;
}

void ContentUnitRequest::Preload()
{
    AskAdFill("content", {{"token", m_Token}, {"secret", m_Secret}, {"placement", m_Placement}}, m_Alive,
              [this](bool fill)
              {
                  // Stored before the delegate is told, so a Send made from ContentReceived finds
                  // the content.
                  m_Received = fill;
                  if (!m_Delegate)
                      return;
                  if (fill)
                      m_Delegate->ContentReceived();
                  else
                      m_Delegate->ContentFailed("no content for the placement");
              });
}

void ContentUnitRequest::Send()
{
    ContentUnitState& state = ContentUnits();
    // There is one place for a shown unit, and this request takes it from whichever held it
    // before.
    state.shown = this;
    state.shownAlive = m_Alive;
    std::shared_ptr<bool> alive = m_Alive;
    // Without received content the unit on show is dismissed from the run loop with the no-content
    // reason. With content it stays up for the advertisement duration, or until it is dismissed
    // when that is 0.
    if (!m_Received)
        RunLoop::Main().PerformOnMainThread(
            [alive]
            {
                if (*alive)
                    DismissShownContentUnit(true);
            },
            false);
    else
        EndAfterAdDuration(alive,
                           [this]
                           {
                               // Another request may have taken the place while the timer ran, and
                               // that one must not be ended here.
                               if (ContentUnits().shown == this)
                                   DismissShownContentUnit(false);
                           });
    // Received content serves one Send; the next needs another Preload.
    m_Received = false;
}

void DismissShownContentUnit(bool noContent)
{
    ContentUnitState& state = ContentUnits();
    ContentUnitRequest* request = state.shown;
    // The flag is tested before the request is dereferenced.
    if (request == nullptr || !state.shownAlive || !*state.shownAlive)
        return;
    // The place is freed before the delegate is told. A Send made from its callback can then take
    // it without being wiped afterwards, and a nested dismissal finds nothing to do.
    state.shown = nullptr;
    if (request->m_Delegate)
        request->m_Delegate->ContentDismissed(noContent ? kContentDismissNoContent
                                                        : kContentDismissNativeClose);
}

bool IsContentUnitShown()
{
    return ContentUnits().shown != nullptr;
}

void RegisterAdNetworkInputCommands()
{
    RegisterInputScriptCommand("adnet-dismiss",
                               [](const std::string& argument)
                               {
                                   // The argument is checked at once, so a wrong one is refused
                                   // through the return value; the dismissal itself is posted to
                                   // the main run loop.
                                   if (argument != "mediation" && argument != "interstitial" &&
                                       argument != "content" && argument != "content no-content")
                                       return false;
                                   RunLoop::Main().PerformOnMainThread(
                                       [argument]
                                       {
                                           // "content no-content" reaches the last branch, where
                                           // it differs from plain "content" and so passes true
                                           // for no content.
                                           if (argument == "mediation")
                                           {
                                               for (MediationAdManager* manager : MediationManagers())
                                                   manager->Dismiss();
                                           }
                                           else if (argument == "interstitial")
                                               InterstitialNetwork::Shared().Dismiss();
                                           else
                                               DismissShownContentUnit(argument != "content");
                                       },
                                       false);
                                   return true;
                               });
    RegisterInputScriptCommand("adnet-click",
                               [](const std::string& argument)
                               {
                                   // Clicks exist for mediation and interstitials only; content
                                   // units have no click call.
                                   if (argument != "mediation" && argument != "interstitial")
                                       return false;
                                   RunLoop::Main().PerformOnMainThread(
                                       [argument]
                                       {
                                           if (argument == "mediation")
                                           {
                                               for (MediationAdManager* manager : MediationManagers())
                                                   manager->Click();
                                           }
                                           else
                                               InterstitialNetwork::Shared().Click();
                                       },
                                       false);
                                   return true;
                               });
    RegisterInputScriptCommand("adnet-close",
                               [](const std::string& argument)
                               {
                                   // Only the interstitial network tells closing from dismissing,
                                   // so no other name is accepted.
                                   if (argument != "interstitial")
                                       return false;
                                   RunLoop::Main().PerformOnMainThread(
                                       [] { InterstitialNetwork::Shared().Close(); }, false);
                                   return true;
                               });
}

void ResetAdNetworks()
{
    // Clears the interstitial network and the content units, including the one on show, without
    // calling a delegate. Mediation managers and their flags are left as they are.
    InterstitialNetwork::Shared().Reset();
    ContentUnits() = ContentUnitState();
}
