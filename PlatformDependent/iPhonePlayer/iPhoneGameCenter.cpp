/*
 * Bridges GameKit to the managed GameCenterPlatform class: script requests come in through the
 * service table that InstallGameCenterServices fills, and answers go back as calls to script
 * methods. GameKit completions either queue a callback under a mutex or post a block to the main
 * thread, where managed records, arrays and textures are built. Data is mostly pushed straight to
 * the script, while the closing trigger usually waits in a queue that a player hook drains one
 * entry per call. The context with the user image handle, the achievement cache and the queue are
 * globals that live until ResetGameCenter drops them.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneGameCenter.h"
#include "Classes/ShellViews.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/GameKitView.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GameCenterServices.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/Utilities/LogAssert.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace
{
const char* const kNamespace = "VantleEngine.SocialPlatforms.GameCenter";
// Marks a queued callback whose script method takes no parameter. It lies outside the 0 and 1 used
// as results here, so delivery can tell "no argument" from "argument 0".
const int kNoArgument = -1000;

// One script call waiting for GameCenterDeliverQueuedCallback. The optional after step runs once
// the script method has returned.
struct QueuedCallback
{
    // Only the pointer is stored, so the text has to outlive the delivery; string literals do.
    const char* name;
    int argument;
    std::function<void()> after;
};

// Guards gQueue alone. Completions push to the queue without first moving to the main thread,
// whereas the cache is changed only in main-thread blocks.
std::recursive_mutex gQueueMutex;
std::deque<QueuedCallback> gQueue;
// The achievement cache (main thread); absent until the first load.
std::unique_ptr<std::map<std::string, std::shared_ptr<GKAchievement>>> gCache;
// Copied into an achievement when GameCenterReportProgress creates it, so a change does not reach
// achievements that are already cached.
bool gShowDefaultBanner = false;
// Created on first use by GetGameCenterContext; other code should go through that function, since
// this pointer is null before the first call and after a reset.
std::unique_ptr<GameCenterContext> gContext;

// Completions use this before they touch managed objects or the cache. The captured values are
// moved along with the block, so blocks must capture by value whatever the calling frame would
// otherwise take with it.
void OnMain(std::function<void()> block)
{
    RunLoop::Main().PerformOnMainThread(std::move(block), false);
}

// Returns null after logging when the class is not in a loaded assembly, so callers test the
// result but need not log again.
MonoClass* Class(const char* name)
{
    MonoClass* klass = FindClassInLoadedAssemblies(kNamespace, name);
    if (!klass)
        ErrorString(FormatString("Game services: the class %s.%s is missing", kNamespace, name));
    return klass;
}

void CallPlatform(const char* method, void** arguments)
{
    if (MonoClass* klass = Class("GameCenterPlatform"))
        InvokeStaticScriptMethodByName(klass, method, arguments);
}

// The runtime's invoke convention wants a pointer to the data for a value type, hence the address
// of the local. It stays valid because the call finishes before this frame ends.
void CallPlatformInt(const char* method, int value)
{
    void* arguments[] = {&value};
    CallPlatform(method, arguments);
}

// An array is a reference type, so the object pointer itself goes into the argument list, not its
// address as in CallPlatformInt.
void CallPlatformArray(const char* method, MonoArray* array)
{
    void* arguments[] = {array};
    CallPlatform(method, arguments);
}

// Mixes both conventions: the object goes in as it is and the index by address. The object may be
// null, which the script receives as a null reference.
void CallPlatformObjectIndex(const char* method, void* object, int index)
{
    void* arguments[] = {object, &index};
    CallPlatform(method, arguments);
}

// A managed record (a value type) boxed while it is filled.
struct Record
{
    // klass is declared before boxed and therefore initialised first, which the second initialiser
    // depends on. With a missing class both stay null and the setters do nothing.
    explicit Record(const char* name)
        : klass(Class(name)), boxed(klass ? mono_object_new(mono_domain_get(), klass) : nullptr)
    {
    }
    MonoClassField* Field(const char* name) const
    {
        // A missing class was already logged by Class, so only a missing field of an existing
        // class is reported here.
        MonoClassField* field = klass ? mono_class_get_field_from_name(klass, name) : nullptr;
        if (klass && !field)
            ErrorString(FormatString("Game services: the record field %s is missing", name));
        return field;
    }
    // For reference fields the runtime takes the object pointer itself; null clears the field.
    void Ref(const char* name, void* value)
    {
        if (MonoClassField* f = Field(name))
            mono_field_set_value(boxed, f, value);
    }
    // The runtime copies as many bytes as the managed field is wide, so T has to match the field's
    // type exactly. That is why callers spell it out, such as int64_t for a score's value and
    // int32_t for its rank.
    template <class T> void Value(const char* name, T value)
    {
        if (MonoClassField* f = Field(name))
            mono_field_set_value(boxed, f, &value);
    }
    MonoClass* klass;
    MonoObject* boxed;
};

// Lets the script see null rather than an empty string for a text GameKit did not supply.
MonoString* StringOrNull(const std::string& text)
{
    return text.empty() ? nullptr : StringToManagedString(text);
}

// Builds a managed array of value-type records by filling one boxed record per element and copying
// its contents into the slot. A count of 0 gives an empty array without calling fill; a missing
// class gives null. The fill function runs before this returns, so it may capture by reference.
MonoArray* MakeRecordArray(const char* name, int count, const std::function<void(Record&, int)>& fill)
{
    MonoClass* klass = Class(name);
    if (!klass)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, count);
    // The elements are the records themselves, not references to boxes, so the step between slots
    // is the record's size and is asked of the array's class.
    const int size = mono_array_element_size(mono_object_get_class((MonoObject*)array));
    for (int i = 0; i < count; ++i)
    {
        // A fresh record for each element keeps a field that fill leaves alone at zero instead of
        // carrying over the previous element's value.
        Record record(name);
        fill(record, i);
        // The records hold string references, so a plain memory copy would hide them from the
        // garbage collector; this copy runs the write barrier for them.
        mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, size, i),
                                    mono_object_unbox(record.boxed), 1, klass);
    }
    return array;
}

// Shared by the score array and the separate local player score, so both reach the script in the
// same form. The date is narrowed to the 32 bits of the managed field.
void ConvertGKScore(const GKScore& score, Record& record)
{
    record.Ref("category", StringOrNull(score.category));
    record.Value<int64_t>("value", score.value);
    record.Value<int32_t>("date", (int32_t)score.date);
    record.Ref("formattedValue", StringOrNull(score.formattedValue));
    record.Ref("playerID", StringOrNull(score.playerID));
    record.Value<int32_t>("rank", score.rank);
}

// The only place that stores a user image. The handle is a strong one, so the managed texture
// stays alive while native code alone refers to it; the previous handle is freed first, and 0
// means no image.
void SetUserImage(MonoObject* texture)
{
    GameCenterContext& c = GetGameCenterContext();
    if (c.userImage)
        mono_gchandle_free(c.userImage);
    c.userImage = texture ? mono_gchandle_new(texture, false) : 0;
}

std::string Describe(const GKErrorRef& error)
{
    return error ? error->localizedDescription : std::string();
}

// Only queues, and so can be called straight from a GameKit completion. The friends trigger
// carries a success value of 1, the users trigger carries no argument.
void TriggerCallback(bool friends)
{
    if (friends)
        GameCenterQueueCallback("TriggerFriendsCallbackWrapper", 1);
    else
        GameCenterQueueCallback("TriggerUsersCallbackWrapper");
}

// Main thread: the records of a player list, then (after the last photo, or at once) its trigger. The
// completion counter is this request's own.
void ProcessUsers(const std::vector<GKPlayer>& players, bool friends)
{
    const int count = (int)players.size();
    // The script learns the count before the records arrive one by one under their index.
    CallPlatformInt(friends ? "ClearFriends" : "ClearUsers", count);
    // Player photos are requested from system 5.0 on. Below that each record gets a blank texture
    // at once and no completion is awaited.
    const bool photos = DeviceSystemVersionAtLeast("5.0");
    // Shared by the photo completions and changed only in main-thread blocks, so it needs no lock.
    // With 3 players the block that raises it to 3 queues the trigger, whichever photo that
    // belongs to.
    auto completed = std::make_shared<int>(0);
    for (int i = 0; i < count; ++i)
    {
        const GKPlayer& player = players[i];
        Record record("GcUserProfileData");
        record.Ref("userName", player.hasAlias ? StringToManagedString(player.alias) : nullptr);
        record.Ref("userID", StringOrNull(player.playerID));
        record.Value<int32_t>("isFriend", player.isFriend ? 1 : 0);
        record.Ref("image", photos ? nullptr : GameCenterBlankTexture());
        // The script method takes the record by value, so it is given a pointer to the data inside
        // the box rather than the box.
        void* arguments[] = {mono_object_unbox(record.boxed), &i};
        CallPlatform(friends ? "SetFriends" : "SetUser", arguments);
        if (photos)
            player.LoadPhotoForSize(0,
                                    [completed, count, friends, i](GKImageRef image, GKErrorRef error)
                                    {
                                        OnMain(
                                            [=]
                                            {
                                                // A failed photo still sets a blank texture and
                                                // still counts below; otherwise one missing photo
                                                // would hold back the trigger for the whole list.
                                                CallPlatformObjectIndex(
                                                    friends ? "SetFriendImage" : "SetUserImage",
                                                    GameCenterImageOrBlank(image, error), i);
                                                if (++*completed == count)
                                                    TriggerCallback(friends);
                                            });
                                    });
    }
    // In these cases no photo completion will come to queue the trigger. With photos and at least
    // one player, queueing it here as well would fire it twice.
    if (count == 0 || !photos)
        TriggerCallback(friends);
}

// Each way out ends in one trigger: an empty list skips the GameKit request, a failed or empty
// answer skips the records, and a good answer leaves the trigger to ProcessUsers.
void LoadUsers(const std::vector<std::string>& playerIDs, bool friends)
{
    if (playerIDs.empty())
    {
        TriggerCallback(friends);
        return;
    }
    GKLoadPlayersForIdentifiers(playerIDs,
                                [friends](std::vector<GKPlayer> players, GKErrorRef error)
                                {
                                    if (players.empty() || error)
                                    {
                                        PrintConsole("Error while loading user list\n");
                                        TriggerCallback(friends);
                                        return;
                                    }
                                    // The players are copied into the block because the
                                    // completion's own list is gone by the time the block runs.
                                    OnMain([players, friends] { ProcessUsers(players, friends); });
                                });
}

// Replaces the cache instead of merging into it. The entries share their objects with the loaded
// list, and if an identifier occurs twice the later one wins.
void BuildCache(const std::vector<std::shared_ptr<GKAchievement>>& achievements, bool log)
{
    gCache.reset(new std::map<std::string, std::shared_ptr<GKAchievement>>());
    for (const auto& a : achievements)
    {
        if (log)
            PrintConsole("Adding to cache %s - %f\n", a->identifier.c_str(), a->percentComplete);
        (*gCache)[a->identifier] = a;
    }
}

// Leaderboard handles are retained leaderboards.
typedef std::shared_ptr<GKLeaderboard> LeaderboardRef;

// Serves two kinds of caller. Without a request the score array goes straight to a static script
// callback; with one, the results are set on the request's managed owner and a queued callback
// reports the outcome. The request is a raw pointer and has to stay valid until
// EndGcLeaderboardLoad is called for it.
void LoadScoresWithHandler(const LeaderboardRef& leaderboard, GcLeaderboardRequest* request)
{
    // The captured shared pointer keeps the leaderboard alive during the load, even if the script
    // releases its handle meanwhile.
    leaderboard->LoadScoresWithCompletionHandler(
        [leaderboard, request](std::vector<GKScore> scores, GKErrorRef error)
        {
            OnMain(
                [leaderboard, request, scores, error]
                {
                    // On an error the count is forced to 0, so whatever scores came along are
                    // ignored.
                    const int count = error ? 0 : (int)scores.size();
                    if (error)
                        PrintConsole("Failed to load scores %s\n", Describe(error).c_str());
                    // Built on failure too, because the path without a request answers an error
                    // with an empty array.
                    MonoArray* array =
                        MakeRecordArray("GcScoreData", count,
                                        [&](Record& record, int i)
                                        {
                                            const GKScore& s = scores[i];
                                            PrintConsole("Nr %d: %s - %s - %lld\n", i, s.playerID.c_str(),
                                                         s.formattedValue.c_str(), (long long)s.date);
                                            ConvertGKScore(s, record);
                                        });
                    if (!request)
                    {
                        CallPlatformArray("ScoreLoaderCallbackWrapper", array);
                        return;
                    }
                    // Handed to the queue as the after step, so the load ends only once the script
                    // has been told its result. Ending it here would come before the callback.
                    auto ended = [request] { EndGcLeaderboardLoad(request); };
                    if (error)
                    {
                        GameCenterQueueCallback("LeaderboardCallbackWrapper", 0, ended);
                        return;
                    }
                    // The owner may be gone by now. The results are then dropped, but the callback
                    // below is still queued and the load still ends.
                    if (MonoObject* owner = GetGcLeaderboardOwner(request))
                    {
                        CallScriptMethodByName(owner, "SetScores", (MonoObject*)array, nullptr);
                        if (leaderboard->localPlayerScore)
                        {
                            Record local("GcScoreData");
                            ConvertGKScore(*leaderboard->localPlayerScore, local);
                            CallScriptMethodByName(owner, "SetLocalScore", local.boxed, nullptr);
                        }
                        else
                            PrintConsole("No local player score found\n");
                        uint32_t maxRange = leaderboard->maxRange;
                        // This helper is given objects as arguments, so the unsigned number is
                        // boxed first, unlike the raw address used in CallPlatformInt.
                        CallScriptMethodByName(
                            owner, "SetMaxRange",
                            mono_value_box(mono_domain_get(), mono_get_uint32_class(), &maxRange), nullptr);
                        CallScriptMethodByName(owner, "SetTitle",
                                               (MonoObject*)StringToManagedString(leaderboard->title),
                                               nullptr);
                    }
                    GameCenterQueueCallback("LeaderboardCallbackWrapper", 1, ended);
                });
        });
}

// Copies the strings out, so the result no longer depends on the managed array once a request runs
// in the background.
std::vector<std::string> StringArrayToVector(MonoArray* array)
{
    std::vector<std::string> out;
    for (int i = 0; i < GetManagedArrayLengthOrZero(array); ++i)
        out.push_back(ManagedStringToString(mono_array_get(array, MonoString*, i)));
    return out;
}

// The presented screen over the GL view: its pixels are what the layer shows, and it takes the touches, until
// it is done.
void PaintPresentedView(GKGameCenterView* view)
{
    EAGLView* glView = FindGLView();
    if (!view || !glView)
        return;
    GlesDrawable& layer = glView->GetLayer();
    // A layer without a size has nothing to paint into.
    if (layer.GetPixelWidth() <= 0 || layer.GetPixelHeight() <= 0)
        return;
    // A scale that is not positive counts as 1, which also avoids a division by zero below. For
    // example, 640 pixels at scale 2 give the view a width of 320 points.
    const float scale = glView->GetContentScaleFactor() > 0 ? glView->GetContentScaleFactor() : 1.0f;
    std::vector<uint8_t> pixels;
    view->Paint(layer.GetPixelWidth(), layer.GetPixelHeight(), layer.GetPixelWidth() / scale, pixels);
    layer.ShowOverlay(pixels);
}

// The presenter registered with GameKit: a view starts the overlay, null ends it. Ending removes
// the touch handler and hides the painted pixels, so touches and picture return to the game
// together.
void PresentGameCenterView(GKGameCenterView* view)
{
    if (!view)
    {
        SetDeviceTouchOverlayHandler(nullptr);
        if (EAGLView* glView = FindGLView())
            glView->GetLayer().HideOverlay();
        return;
    }
    SetDeviceTouchOverlayHandler(
        [](const DeviceTouchSet& changed, const DeviceTouchSet&)
        {
            // The view is looked up at each touch instead of being captured, so a screen that has
            // finished in the meantime is not used through an old pointer.
            GKGameCenterView* shown = GKGetPresentedView();
            if (!shown)
                return;
            for (const DeviceTouch* t : changed)
            {
                const GKGameCenterView::TouchResult result = shown->Touch(t->phase, t->x, t->y);
                if (result == GKGameCenterView::kTouchRepaint)
                    PaintPresentedView(shown);
                else if (result == GKGameCenterView::kTouchDone)
                {
                    // Not from inside the handler that finishing removes.
                    OnMain([] { GKFinishPresentedView(); });
                    // The screen is finished, so the remaining touches of this set are not passed
                    // to it.
                    return;
                }
            }
        });
    PaintPresentedView(view);
}

// Owns itself: it must be created with new, and it deletes itself when GameKit reports the screen
// finished. Nothing may use the pointer after that.
class LeaderboardWrapper : public GKViewControllerDelegate
{
public:
    void ShowLeaderboardUI() { GKPresentViewController(0, this); }
    void ViewControllerDidFinish() override { delete this; }
};

// Same lifetime as LeaderboardWrapper: created with new and deleted by its own finish call.
class AchievementWrapper : public GKViewControllerDelegate
{
public:
    void ShowAchievementsUI() { GKPresentViewController(1, this); }
    void ViewControllerDidFinish() override { delete this; }
};
} // namespace

// Availability is worked out once per context and needs both the player class and system 4.1 or
// later. The warning therefore prints once, and again only if a reset makes a new context.
GameCenterContext& GetGameCenterContext()
{
    if (!gContext)
    {
        gContext.reset(new GameCenterContext);
        gContext->available = GKLocalPlayerClassExists() && DeviceSystemVersionAtLeast("4.1");
        if (!gContext->available)
            PrintConsole("Warning, GameCenter is not supported on this device\n");
    }
    return *gContext;
}

bool GameCenterIsAuthenticated()
{
    // Availability is tested first so that the local player is not touched on a device without the
    // service. The other player queries follow the same order.
    return GetGameCenterContext().available && GKLocalPlayer::LocalPlayer().IsAuthenticated();
}

bool GameCenterIsUnderage()
{
    return GetGameCenterContext().available && GKLocalPlayer::LocalPlayer().IsUnderage();
}

std::string GameCenterGetUserName()
{
    if (!GetGameCenterContext().available || !GKLocalPlayer::LocalPlayer().HasAlias())
        return std::string();
    return GKLocalPlayer::LocalPlayer().GetAlias();
}

std::string GameCenterGetUserID()
{
    return GetGameCenterContext().available ? GKLocalPlayer::LocalPlayer().GetPlayerID() : std::string();
}

// Returns the stored photo only while the player is authenticated. Otherwise it makes a blank
// texture and stores it in place of the old image, so later authenticated calls return that
// texture until another image is set.
MonoObject* GameCenterGetUserImage()
{
    GameCenterContext& c = GetGameCenterContext();
    if (GameCenterIsAuthenticated() && c.userImage)
        if (MonoObject* image = mono_gchandle_get_target(c.userImage))
            return image;
    MonoObject* blank = GameCenterBlankTexture();
    SetUserImage(blank);
    return blank;
}

// Creates the native object and takes it through reset and load completion, which an object made
// from code does not get from a file. It has no pixels yet; callers add the image and then the
// managed wrapper.
Texture2D* CreateTexture2DFromCode(int awakeMode)
{
    Texture2D* texture = Object::Produce<Texture2D>();
    if (!texture)
    {
        ErrorString("Game services: the texture class is not registered");
        return nullptr;
    }
    texture->Reset();
    texture->FinishLoading(awakeMode);
    return texture;
}

// Makes a new 76 by 76 texture at each call, so no two users share one. Returns null if the
// texture class is missing.
MonoObject* GameCenterBlankTexture()
{
    Texture2D* texture = CreateTexture2DFromCode(4);
    if (!texture)
        return nullptr;
    texture->CreateImage(76, 76, kFmtARGB32, 0, 1);
    return GetOrCreateManagedWrapper(texture);
}

// Decodes the image's PNG bytes into a new texture. Without an image, or if the pixel storage
// cannot be created, the script still gets a texture object, just with no picture loaded.
MonoObject* GameCenterImageToTexture(const GKImageRef& image)
{
    Texture2D* texture = CreateTexture2DFromCode(4);
    if (!texture)
        return nullptr;
    if (image && texture->CreateImage(image->width, image->height, kFmtARGB32, 0, 1))
        LoadImageIntoTexture(*texture, image->png.data(), image->png.size(), false, false);
    return GetOrCreateManagedWrapper(texture);
}

MonoObject* GameCenterImageOrBlank(const GKImageRef& image, const GKErrorRef& error)
{
    if (error)
    {
        PrintConsole("Failed to download image: %s\n", error->localizedDescription.c_str());
        if (error->domain == GKErrorDomain && error->code == 3)
            PrintConsole("The user probably does not have a profile photo set up\n");
    }
    // The image decides, not the error: one that arrives together with an error is still used.
    if (!image)
    {
        if (error)
            PrintConsole("Using cached image\n");
        return GameCenterBlankTexture();
    }
    return GameCenterImageToTexture(image);
}

// Callable from any thread. Entries are delivered in the order they were pushed, which callers
// rely on when one callback has to precede another.
void GameCenterQueueCallback(const char* name, int argument, std::function<void()> after)
{
    std::lock_guard<std::recursive_mutex> lock(gQueueMutex);
    gQueue.push_back({name, argument, std::move(after)});
}

size_t GetGameCenterQueuedCallbackCount()
{
    std::lock_guard<std::recursive_mutex> lock(gQueueMutex);
    return gQueue.size();
}

// Delivers at most one entry per call, so a long queue is spread over several calls of the player
// hook.
void GameCenterDeliverQueuedCallback()
{
    // The entry is moved out under the lock and run after it is released. The script may then
    // queue further callbacks, and other threads are not blocked while script code runs; new
    // entries wait for a later call.
    QueuedCallback event;
    {
        std::lock_guard<std::recursive_mutex> lock(gQueueMutex);
        if (gQueue.empty())
            return;
        event = std::move(gQueue.front());
        gQueue.pop_front();
    }
    if (event.argument == kNoArgument)
        CallPlatform(event.name, nullptr);
    else
        CallPlatformInt(event.name, event.argument);
    if (event.after)
        event.after();
}

// Signs the local player in. If the service is unavailable or the player is already signed in, the
// script is called at once with 0 or 1; otherwise the answer comes later through the queue.
void GameCenterAuthenticate()
{
    GameCenterContext& c = GetGameCenterContext();
    if (c.available && !GKLocalPlayer::LocalPlayer().IsAuthenticated())
    {
        GKLocalPlayer::LocalPlayer().AuthenticateWithCompletionHandler(
            [](GKErrorRef error)
            {
                // The player's state decides, not the error: an error with an authenticated player
                // still counts as success.
                if (!GKLocalPlayer::LocalPlayer().IsAuthenticated())
                {
                    PrintConsole("Failed to authenticate local user %s\n", Describe(error).c_str());
                    GameCenterQueueCallback("AuthenticateCallbackWrapper", 0);
                    return;
                }
                if (DeviceSystemVersionAtLeast("5.0"))
                {
                    PrintConsole("User authenticated (>iOS5)\n");
                    GKLocalPlayer::LocalPlayer().LoadPhotoForSize(
                        0,
                        [](GKImageRef photo, GKErrorRef photoError)
                        {
                            OnMain(
                                [photo, photoError]
                                {
                                    // The image is stored before success is queued, so the script
                                    // finds it when its callback runs. A failed photo stores a
                                    // blank and does not turn the sign-in into a failure.
                                    SetUserImage(GameCenterImageOrBlank(photo, photoError));
                                    GameCenterQueueCallback("AuthenticateCallbackWrapper", 1);
                                });
                        });
                    return;
                }
                PrintConsole("User authenticated\n");
                OnMain(
                    []
                    {
                        SetUserImage(GameCenterBlankTexture());
                        GameCenterQueueCallback("AuthenticateCallbackWrapper", 1);
                    });
            });
        return;
    }
    CallPlatformInt("AuthenticateCallbackWrapper", c.available ? 1 : 0);
}

void GameCenterLoadFriends()
{
    if (!GameCenterIsAuthenticated())
    {
        PrintConsole("Must authenticate first\n");
        // The script side may have no such callback: then nothing follows.
        MonoClass* klass = FindClassInLoadedAssemblies(kNamespace, "GameCenterPlatform");
        if (klass && FindClassMethodByName(klass, "FriendsCallbackWrapper", true))
            CallPlatformInt("FriendsCallbackWrapper", 0);
        return;
    }
    // The error is not looked at; an empty friend list makes LoadUsers queue the trigger alone.
    GKLocalPlayer::LocalPlayer().LoadFriendsWithCompletionHandler(
        [](std::vector<std::string> friends, GKErrorRef) { LoadUsers(friends, true); });
}

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    LoadUsers(playerIDs, false);
}

// The result arrives through the queue as 1 for success and 0 for an error.
void GameCenterReportScore(int64_t score, const std::string& category)
{
    GKScore report;
    report.category = category;
    report.value = score;
    report.ReportScoreWithCompletionHandler(
        [](GKErrorRef error) { GameCenterQueueCallback("ScoreCallbackWrapper", error ? 0 : 1); });
}

// Reports progress only if it exceeds what the cache holds. The first report has to load the cache
// and then calls this function again from the main thread. Each outcome shown here is answered
// with one queued progress callback.
void GameCenterReportProgress(const std::string& identifier, double percent)
{
    if (!gCache)
    {
        GKAchievement::LoadAchievementsWithCompletionHandler(
            [identifier, percent](std::vector<std::shared_ptr<GKAchievement>> achievements, GKErrorRef error)
            {
                OnMain(
                    [identifier, percent, achievements, error]
                    {
                        if (error)
                        {
                            PrintConsole("Failed to populate achievement cache\n");
                            // The report fails rather than vanishing.
                            GameCenterQueueCallback("ProgressCallbackWrapper", 0);
                            return;
                        }
                        BuildCache(achievements, true);
                        // The cache exists now, even if it is empty, so this second call takes the
                        // path below and does not load again.
                        GameCenterReportProgress(identifier, percent);
                    });
            });
        return;
    }
    PrintConsole("Looking for %s, cache count is %d\n", identifier.c_str(), (int)gCache->size());
    std::shared_ptr<GKAchievement> achievement;
    auto it = gCache->find(identifier);
    if (it != gCache->end())
    {
        achievement = it->second;
        // Finished achievements and values that do not raise the progress are turned down with 0:
        // at a cached 50, a report of 50 stops here while 75 goes on. The negated comparison also
        // stops a percentage that is not a number.
        if (achievement->percentComplete >= 100.0 || !(percent > achievement->percentComplete))
        {
            PrintConsole("Already reported %s\n", identifier.c_str());
            GameCenterQueueCallback("ProgressCallbackWrapper", 0);
            return;
        }
        achievement->percentComplete = percent;
    }
    else
    {
        // An identifier absent from the loaded list gets a new entry, so later reports are
        // compared with this one.
        achievement = std::make_shared<GKAchievement>();
        achievement->identifier = identifier;
        achievement->percentComplete = percent;
        // The banner setting is applied only from system 5.0 on.
        if (DeviceSystemVersionAtLeast("5.0"))
            achievement->showsCompletionBanner = gShowDefaultBanner;
        (*gCache)[identifier] = achievement;
    }
    PrintConsole("Reporting achievement %s, with %f\n", identifier.c_str(), percent);
    achievement->ReportAchievementWithCompletionHandler(
        [](GKErrorRef error) { GameCenterQueueCallback("ProgressCallbackWrapper", error ? 0 : 1); });
}

void GameCenterResetAllAchievements()
{
    GKAchievement::ResetAchievementsWithCompletionHandler(
        [](GKErrorRef error) { GameCenterQueueCallback("TriggerResetAchievementCallback", error ? 0 : 1); });
}

// Hands the script an array of all loaded achievements and renews the cache that
// GameCenterReportProgress compares against. On an error the script gets an empty array and the
// old cache stays.
void GameCenterLoadAchievements()
{
    GKAchievement::LoadAchievementsWithCompletionHandler(
        [](std::vector<std::shared_ptr<GKAchievement>> achievements, GKErrorRef error)
        {
            OnMain(
                [achievements, error]
                {
                    if (error)
                    {
                        PrintConsole("Failed to load achievements %s\n", Describe(error).c_str());
                        CallPlatformArray("AchievementCallbackWrapper",
                                          MakeRecordArray("GcAchievementData", 0, [](Record&, int) {}));
                        return;
                    }
                    PrintConsole("Achievements loaded %d\n", (int)achievements.size());
                    BuildCache(achievements, false);
                    MonoArray* array = MakeRecordArray(
                        "GcAchievementData", (int)achievements.size(),
                        [&](Record& record, int i)
                        {
                            const GKAchievement& a = *achievements[i];
                            PrintConsole("Nr %d: %s - %d - %lld\n", i, a.identifier.c_str(),
                                         a.IsCompleted() ? 1 : 0, (long long)a.lastReportedDate);
                            record.Ref("identifier", StringToManagedString(a.identifier));
                            record.Value<double>("percentCompleted", a.percentComplete);
                            record.Value<int32_t>("completed", a.IsCompleted() ? 1 : 0);
                            record.Value<int32_t>("hidden", a.hidden ? 1 : 0);
                            record.Value<int32_t>("lastReportedDate", (int32_t)a.lastReportedDate);
                        });
                    CallPlatformArray("AchievementCallbackWrapper", array);
                });
        });
}

// Sends the texts of the descriptions at once and their images as they arrive, and queues the
// trigger after the last image. The records carry a null image until then.
void GameCenterLoadAchievementDescriptions()
{
    GKAchievementDescription::LoadAchievementDescriptionsWithCompletionHandler(
        [](std::vector<GKAchievementDescription> descriptions, GKErrorRef error)
        {
            OnMain(
                [descriptions, error]
                {
                    if (error)
                    {
                        PrintConsole("Failed to load achievement descriptions %s\n", Describe(error).c_str());
                        // Both calls go through the queue, so the clearing reaches the script
                        // before the trigger.
                        GameCenterQueueCallback("ClearAchievementDescriptions", 0);
                        GameCenterQueueCallback("TriggerAchievementDescriptionCallback");
                        return;
                    }
                    const int count = (int)descriptions.size();
                    CallPlatformInt("ClearAchievementDescriptions", count);
                    // The loop below does not run for an empty list, so no image completion would
                    // queue the trigger.
                    if (count == 0)
                    {
                        PrintConsole(
                            "Achievement description loading was successful but none were returned\n");
                        GameCenterQueueCallback("TriggerAchievementDescriptionCallback");
                    }
                    auto completed = std::make_shared<int>(0);
                    for (int i = 0; i < count; ++i)
                    {
                        const GKAchievementDescription& d = descriptions[i];
                        Record record("GcAchievementDescriptionData");
                        record.Ref("identifier", StringToManagedString(d.identifier));
                        record.Ref("title", StringToManagedString(d.title));
                        record.Ref("image", nullptr);
                        record.Ref("achievedDescription", StringToManagedString(d.achievedDescription));
                        record.Ref("unachievedDescription", StringToManagedString(d.unachievedDescription));
                        record.Value<int32_t>("hidden", d.hidden ? 1 : 0);
                        record.Value<int32_t>("points", d.maximumPoints);
                        void* arguments[] = {mono_object_unbox(record.boxed), &i};
                        CallPlatform("SetAchievementDescription", arguments);
                        d.LoadImageWithCompletionHandler(
                            [completed, count, i](GKImageRef image, GKErrorRef imageError)
                            {
                                OnMain(
                                    [=]
                                    {
                                        if (imageError)
                                            PrintConsole("Failed to load achievement image nr %d\n", i);
                                        else if (image)
                                            CallPlatformObjectIndex("SetAchievementDescriptionImage",
                                                                    GameCenterImageToTexture(image), i);
                                        // Failed and absent images count too, or the trigger would
                                        // never come. With 2 descriptions and one failed image,
                                        // the second completion still brings the counter to 2.
                                        if (++*completed == count)
                                            GameCenterQueueCallback("TriggerAchievementDescriptionCallback");
                                    });
                            });
                    }
                });
        });
}

void GameCenterShowLeaderboardUI()
{
    (new LeaderboardWrapper)->ShowLeaderboardUI();
}

void GameCenterShowAchievementsUI()
{
    (new AchievementWrapper)->ShowAchievementsUI();
}

void GameCenterSetShowDefaultAchievementBanner(bool show)
{
    gShowDefaultBanner = show;
}

// Asks for a single score starting at rank 1. The null request sends the answer to the static
// score loader callback instead of a leaderboard object.
void GameCenterLoadLocalPlayerScore(const std::string& category)
{
    LeaderboardRef leaderboard = std::make_shared<GKLeaderboard>();
    leaderboard->category = category;
    leaderboard->timeScope = 2;
    leaderboard->rangeLocation = 1;
    leaderboard->rangeLength = 1;
    LoadScoresWithHandler(leaderboard, nullptr);
}

// Connects everything: the service table for script calls, the presenter for GameKit screens, the
// hook that drains the callback queue and the input commands. Without the hook, queued callbacks
// would pile up undelivered.
void InstallGameCenterServices()
{
    GameCenterServices& s = GetGameCenterServices();
    s.authenticate = &GameCenterAuthenticate;
    s.isAuthenticated = &GameCenterIsAuthenticated;
    s.isUnderage = &GameCenterIsUnderage;
    s.getUserName = &GameCenterGetUserName;
    s.getUserID = &GameCenterGetUserID;
    s.getUserImage = &GameCenterGetUserImage;
    s.loadFriends = &GameCenterLoadFriends;
    s.loadUsers = [](MonoArray* ids) { GameCenterLoadUsers(StringArrayToVector(ids)); };
    s.reportScore = &GameCenterReportScore;
    s.reportProgress = &GameCenterReportProgress;
    s.resetAllAchievements = &GameCenterResetAllAchievements;
    s.loadAchievements = &GameCenterLoadAchievements;
    s.loadAchievementDescriptions = &GameCenterLoadAchievementDescriptions;
    SetGKViewPresenter(&PresentGameCenterView);
    s.showLeaderboardUI = &GameCenterShowLeaderboardUI;
    s.showAchievementsUI = &GameCenterShowAchievementsUI;
    s.setShowDefaultAchievementBanner = &GameCenterSetShowDefaultAchievementBanner;
    s.loadLocalPlayerScore = &GameCenterLoadLocalPlayerScore;
    // The script holds a leaderboard as an untyped pointer to a shared pointer on the heap, which
    // must go back through releaseLeaderboard exactly once.
    s.createLeaderboard = []() -> void* { return new LeaderboardRef(std::make_shared<GKLeaderboard>()); };
    s.createLeaderboardForPlayers = [](MonoArray* ids) -> void*
    { return new LeaderboardRef(std::make_shared<GKLeaderboard>(StringArrayToVector(ids))); };
    // Deletes the script's reference only. A load still running holds its own, so the leaderboard
    // itself lasts until that load is done.
    s.releaseLeaderboard = [](void* leaderboard) { delete static_cast<LeaderboardRef*>(leaderboard); };
    // Writes the query into the existing leaderboard before starting the load. The range is a
    // start and a length: first rank 11 with count 10 asks for ranks 11 to 20.
    s.loadScores = [](GcLeaderboardRequest* request, const std::string& category, int firstRank, int count,
                      int playerScope, int timeScope)
    {
        LeaderboardRef* leaderboard = static_cast<LeaderboardRef*>(request->leaderboard);
        if (!leaderboard)
            return;
        (*leaderboard)->category = category;
        (*leaderboard)->timeScope = timeScope;
        (*leaderboard)->playerScope = playerScope;
        (*leaderboard)->rangeLocation = firstRank;
        (*leaderboard)->rangeLength = count;
        LoadScoresWithHandler(*leaderboard, request);
    };
    GetPlayerHooks().shell.processGameServicesCallbacks = &GameCenterDeliverQueuedCallback;
    RegisterGameKitInputCommands();
}

void ResetGameCenter()
{
    // Comes first so that callbacks queued by requests finishing during the wait are cleared with
    // the rest.
    WaitForGameKit();
    {
        std::lock_guard<std::recursive_mutex> lock(gQueueMutex);
        gQueue.clear();
    }
    gCache.reset();
    gShowDefaultBanner = false;
    // The context holds only the handle's number, so the handle is freed while that number can
    // still be read.
    if (gContext && gContext->userImage)
        mono_gchandle_free(gContext->userImage);
    gContext.reset();
    ResetGameKit();
}
