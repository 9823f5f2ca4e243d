/*
 * Runs one full-screen movie at a time: PlayFullScreenMovie replaces the context, InitAndPlay
 * pauses the player through the shell, and Finish unpauses it and notes the end time. The older
 * path plays once a preload notification arrives, while the 3.2 path presents the movie's view and
 * plays at once. Both compose frames to the layer's size and show them as an overlay on the GL
 * view. The playing flag, the clock and the last end time are shared by both paths and outlive
 * each context.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "Classes/ShellViews.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/RunLoop.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <memory>

namespace
{
bool gMoviePlaying = false;
double gLastMovieEndTime = 0;
double (*gClock)() = &iPhoneGetTimeSinceStartup;
std::unique_ptr<MoviePlayerContext> gCurrent;

// Does nothing while the shell has no pause function. The contexts pass 2 when a movie begins and
// 0 when it ends.
void SetPlayerPauseThroughShell(int state)
{
    if (GetShellEngine().setPlayerPause)
        GetShellEngine().setPlayerPause(state);
}

MovieColor ToMovieColor(const ColorRGBAf& c)
{
    MovieColor m;
    m.r = c.r;
    m.g = c.g;
    m.b = c.b;
    m.a = c.a;
    return m;
}

GlesDrawable* MovieLayer()
{
    EAGLView* view = FindGLView();
    return view ? &view->GetLayer() : nullptr;
}

void HideMovieLayer()
{
    if (GlesDrawable* layer = MovieLayer())
        layer->HideOverlay();
}
} // namespace

MoviePlayerContext::~MoviePlayerContext()
{
    // The timer's callback captures this context, so it must not outlive it.
    if (m_PendingStart)
        RunLoop::Main().RemoveTimer(m_PendingStart);
    // Derived parts are already gone in this destructor, so only the base Finish can run here.
    if (m_MoviePlayer)
        MoviePlayerContext::Finish();
    RemoveCancelView();
}

bool MoviePlayerContext::IsPlaying()
{
    return gMoviePlaying;
}

void MoviePlayerContext::InitAndPlay(const std::string& url, const ColorRGBAf& color, int controlMode,
                                     int scalingMode, bool cancelOnTouch)
{
    // Set before any delay, so IsPlaying answers true and the player is paused while the start is
    // still pending.
    gMoviePlaying = true;
    SetPlayerPauseThroughShell(2);
    m_MoviePlayer = nullptr;
    m_BackgroundColor = color;
    m_MovieControlMode = controlMode;
    m_ScalingMode = scalingMode;
    m_CancelOnTouch = cancelOnTouch;
    const double elapsed = gClock() - gLastMovieEndTime;
    // A movie asked for within 0.75 s of the last end starts 0.85 s after that end. With 0.25 s
    // elapsed the delay is 0.75 - 0.25 + 0.1 = 0.6 s.
    if (elapsed < 0.75)
    {
        m_StartDelay = 0.75 - elapsed + 0.1;
        m_PendingStart = RunLoop::Main().AddTimer(m_StartDelay, 0.0,
                                                  [this, url]
                                                  {
                                                      // The timer has fired, so its id is dropped and the
                                                      // destructor won't try to remove it.
                                                      m_PendingStart = 0;
                                                      ActuallyStartTheMovie(url);
                                                  });
    }
    else
    {
        m_StartDelay = 0;
        ActuallyStartTheMovie(url);
    }
}

void MoviePlayerContext::ObservePlayer(const char* name, void (MoviePlayerContext::*handler)())
{
    // Slot 0 fills first, then slot 1. A third observer would overwrite the id in slot 1, which
    // could then no longer be removed, so two is the limit until StopObserving.
    int& slot = m_Observers[m_Observers[0] ? 1 : 0];
    slot = AddDeviceNotificationObserver(name,
                                         [this, handler](const void* object)
                                         {
                                             // Notifications from other players are ignored. The
                                             // call through the member pointer is virtual, so the
                                             // 3.2 overrides run.
                                             if (m_MoviePlayer && object == m_MoviePlayer)
                                                 (this->*handler)();
                                         });
}

void MoviePlayerContext::StopObserving()
{
    for (int& id : m_Observers)
    {
        if (id)
            RemoveDeviceNotificationObserver(id);
        id = 0;
    }
    if (m_PreloadObserver)
        RemoveDeviceNotificationObserver(m_PreloadObserver);
    m_PreloadObserver = 0;
}

void MoviePlayerContext::ActuallyStartTheMovie(const std::string& url)
{
    m_PreloadObserver =
        AddDeviceNotificationObserver(kMoviePreloadDidFinishNotification, [this](const void* object)
                                      { MoviePreloadDidFinish((DeviceMoviePlayer*)object); });
    m_MoviePlayer = new DeviceMoviePlayer(url);
    m_MoviePlayer->SetBackgroundColor(ToMovieColor(m_BackgroundColor));
    m_MoviePlayer->SetMovieControlMode(m_MovieControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);
    ObservePlayer(kMoviePlaybackDidFinishNotification, &MoviePlayerContext::MoviePlayBackDidFinish);
}

void MoviePlayerContext::ShowFrames()
{
    DeviceMoviePlayer* player = m_MoviePlayer;
    player->SetPresenter(
        [player](const MovieFrame& frame)
        {
            // The layer is looked up for each frame, so a frame that arrives with no GL view or a
            // zero-sized layer is skipped.
            GlesDrawable* layer = MovieLayer();
            if (!layer || layer->GetPixelWidth() <= 0 || layer->GetPixelHeight() <= 0)
                return;
            std::vector<uint8_t> pixels;
            ComposeMovieFrame(frame, layer->GetPixelWidth(), layer->GetPixelHeight(),
                              player->GetScalingMode(), player->GetBackgroundColor(), pixels);
            layer->ShowOverlay(pixels);
        });
}

void MoviePlayerContext::MoviePreloadDidFinish(DeviceMoviePlayer* player)
{
    if (!m_MoviePlayer || player != m_MoviePlayer)
        return;
    const std::string error = m_MoviePlayer->GetError();
    // A failed load must still go through Finish, or the engine would stay paused.
    if (!error.empty())
    {
        ErrorString(error);
        Finish();
        return;
    }
    // The presenter is set before Play, so the first frame already has somewhere to go.
    ShowFrames();
    m_MoviePlayer->Play();
    if (m_CancelOnTouch)
        m_CancelView = new CancelMovieView(this, (float)gClock());
}

void MoviePlayerContext::MoviePlayBackDidFinish()
{
    Finish();
}

void MoviePlayerContext::Stop()
{
    // Unlike the 3.2 override, this only stops the player; the clean-up is left to
    // MoviePlayBackDidFinish.
    if (m_MoviePlayer)
        m_MoviePlayer->Stop();
}

void MoviePlayerContext::RemoveCancelView()
{
    delete m_CancelView;
    m_CancelView = nullptr;
}

void MoviePlayerContext::Finish()
{
    // Observers go first, so a finish notification raised by stopping the player can't enter
    // Finish again.
    StopObserving();
    if (m_MoviePlayer)
        m_MoviePlayer->Stop();
    delete m_MoviePlayer;
    // A null player tells the destructor that the movie is already finished.
    m_MoviePlayer = nullptr;
    // The cancel view goes with the movie, so touches reach the game again.
    RemoveCancelView();
    HideMovieLayer();
    if (GetShellState().window)
        GetShellState().window->keyAndVisible = true;
    SetPlayerPauseThroughShell(0);
    gLastMovieEndTime = gClock();
    gMoviePlaying = false;
}

MoviePlayerContext_OS_3_2::~MoviePlayerContext_OS_3_2()
{
    // Called here, while the object is still of this class, so this class's Finish runs. It nulls
    // m_MoviePlayer, which makes the base destructor skip its own Finish.
    if (m_MovieController)
        Finish();
}

void MoviePlayerContext_OS_3_2::InitAndPlay(const std::string& url, const ColorRGBAf& color, int controlMode,
                                            int scalingMode, bool cancelOnTouch)
{
    gMoviePlaying = true;
    SetPlayerPauseThroughShell(2);
    m_MovieController = false;
    m_MoviePlayer = nullptr;
    m_CancelView = nullptr;
    m_BackgroundColor = color;
    m_MovieControlMode = controlMode;
    m_ScalingMode = scalingMode;
    m_CancelOnTouch = cancelOnTouch;
    // The waiting time after the previous movie applies only to the older path.
    m_StartDelay = 0;
    ActuallyStartTheMovie(url);
}

void MoviePlayerContext_OS_3_2::ActuallyStartTheMovie(const std::string& url)
{
    m_MoviePlayer = new DeviceMoviePlayer(url);
    m_MovieController = true;
    m_MoviePlayer->SetBackgroundColor(ToMovieColor(m_BackgroundColor));
    m_MoviePlayer->SetControlStyle(1);
    m_MoviePlayer->SetControlStyle(m_MovieControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);
    // The end of playback and leaving full screen both lead to Finish, and together they use up
    // the two observer slots.
    ObservePlayer(kMoviePlaybackDidFinishNotification, &MoviePlayerContext::MoviePlayBackDidFinish);
    ObservePlayer(kMovieDidExitFullscreenNotification, &MoviePlayerContext::MoviePlayBackDidFinish);
    // Presenting the controller plays its movie; its view covers the GL view.
    m_MoviePlayer->GetView().handler = [](const DeviceTouchSet& changed, const DeviceTouchSet&)
    {
        for (const DeviceTouch* t : changed)
            if (t->phase == kDeviceTouchBegan)
            {
                // One call is enough, since it is given the whole set and walks every touch
                // itself.
                MovieControllerTouchesBegan(changed);
                return;
            }
    };
    SetDevicePresentedTouchView(&m_MoviePlayer->GetView());
    ShowFrames();
    m_MoviePlayer->Play();
    if (m_CancelOnTouch)
        m_CancelView = new CancelMovieView(this, (float)gClock());
    SetMovieForcesRotation(true);
}

void MoviePlayerContext_OS_3_2::Finish()
{
    RemoveCancelView();
    if (m_MoviePlayer)
    {
        // The presented view belongs to the player, so the device has to let go of it before the
        // player is deleted.
        SetDevicePresentedTouchView(nullptr);
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        StopObserving();
    }
    delete m_MoviePlayer;
    m_MoviePlayer = nullptr;
    m_MovieController = false;
    HideMovieLayer();
    SetPlayerPauseThroughShell(0);
    gLastMovieEndTime = gClock();
    gMoviePlaying = false;
}

CancelMovieView::CancelMovieView(MoviePlayerContext* context, float startTime)
    : m_MoviePlayerContext(context), m_MovieStartTime(startTime)
{
    // The handler captures this view, so it must be taken off before the view is destroyed.
    SetDeviceTouchOverlayHandler(
        [this](const DeviceTouchSet& changed, const DeviceTouchSet&)
        {
            for (const DeviceTouch* t : changed)
                if (t->phase == kDeviceTouchEnded)
                {
                    TouchesEnded();
                    return;
                }
        });
}

CancelMovieView::~CancelMovieView()
{
    RemoveFromSuperview();
}

void CancelMovieView::RemoveFromSuperview()
{
    // After a tap the destructor calls this a second time; the flag keeps that call from clearing
    // a handler set in the meantime.
    if (m_InSuperview)
        SetDeviceTouchOverlayHandler(nullptr);
    m_InSuperview = false;
}

void CancelMovieView::TouchesEnded()
{
    // For a movie started at 10.0, a touch ending at 10.4 is ignored and one ending at 10.5 stops
    // it.
    if (gClock() - m_MovieStartTime < 0.5)
        return;
    RemoveFromSuperview();
    // Must stay the last step: on the 3.2 path Stop runs Finish, which deletes this view.
    m_MoviePlayerContext->Stop();
}

bool MovieControllerShouldAutorotate(int interfaceOrientation)
{
    int engineOrientation = 1, maskBit = 1;
    MapInterfaceOrientation(interfaceOrientation, engineOrientation, maskBit);
    const ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // A requested value of 5 accepts what the allowed mask permits; other values must equal the
    // mapped orientation exactly.
    if (screen.GetRequestedOrientation() == 5)
        return screen.IsOrientationAllowed(maskBit);
    return engineOrientation == screen.GetRequestedOrientation();
}

void MovieControllerTouchesBegan(const DeviceTouchSet& touches)
{
    for (const DeviceTouch* t : touches)
        for (DeviceGestureRecognizer* r : t->gestureRecognizers)
            if (r->IsEnabled() && std::strcmp(r->GetClassName(), "UIPinchGestureRecognizer") == 0)
                r->SetEnabled(false);
}

void PlayFullScreenMovie(const std::string& url, const ColorRGBA32& color, int controlMode, int scalingMode,
                         bool cancelOnTouch)
{
    // Destroying the old context first puts its unpausing and end time before the new InitAndPlay.
    // The other way round, it would unpause the engine under the new movie.
    gCurrent.reset();
    if (DeviceSystemVersionAtLeast("3.2"))
        gCurrent.reset(new MoviePlayerContext_OS_3_2());
    else
        gCurrent.reset(new MoviePlayerContext());
    gCurrent->InitAndPlay(url, ConvertColor32ToColor(color), controlMode, scalingMode, cancelOnTouch);
}

MoviePlayerContext* GetCurrentMovieContext()
{
    // A finished context stays here until the next movie or a reset, so non-null doesn't mean
    // playing; IsPlaying tells that.
    return gCurrent.get();
}

void SetMovieClock(double (*clock)())
{
    // Null brings back the default clock.
    gClock = clock ? clock : &iPhoneGetTimeSinceStartup;
}

void ResetMovies()
{
    // The context goes first because its Finish reads the clock and writes the end time, which the
    // lines below then reset.
    gCurrent.reset();
    gMoviePlaying = false;
    gLastMovieEndTime = 0;
    gClock = &iPhoneGetTimeSinceStartup;
}
