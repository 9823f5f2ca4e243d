#pragma once

#include "Platform/Device/MoviePlayer.h"
#include "Runtime/Math/Color.h"

#include <string>

// Full-screen movies while the engine is paused, optionally ended by a tap. Systems before 3.2 drive the
// player directly (MoviePlayerContext); later ones present a player view controller
// (MoviePlayerContext_OS_3_2). Frames show on the GL view's layer, over what the engine drew.

class CancelMovieView;

class MoviePlayerContext
{
public:
    MoviePlayerContext() {}
    virtual ~MoviePlayerContext(); // dealloc
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    // initAndPlay:backgroundColor:movieControlMode:scalingMode:cancelOnTouch:
    virtual void InitAndPlay(const std::string& url, const ColorRGBAf& color, int controlMode,
                             int scalingMode, bool cancelOnTouch);
    virtual void ActuallyStartTheMovie(const std::string& url);
    virtual void MoviePreloadDidFinish(DeviceMoviePlayer* player);
    virtual void MoviePlayBackDidFinish();
    virtual void Stop();
    virtual void Finish();
    static bool IsPlaying();

    DeviceMoviePlayer* GetMoviePlayer() const { return m_MoviePlayer; }
    CancelMovieView* GetCancelView() const { return m_CancelView; }
    // The delay before the movie starts on this path (0: at once).
    double GetStartDelay() const { return m_StartDelay; }

protected:
    void ObservePlayer(const char* name, void (MoviePlayerContext::*handler)());
    void StopObserving();
    void ShowFrames();
    void RemoveCancelView();

    DeviceMoviePlayer* m_MoviePlayer = nullptr;
    int m_MovieControlMode = 0;
    ColorRGBAf m_BackgroundColor;
    int m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    CancelMovieView* m_CancelView = nullptr;
    double m_StartDelay = 0;
    int m_Observers[2] = {0, 0};
    int m_PreloadObserver = 0;
    int m_PendingStart = 0;
};

// The player view controller's path (systems from 3.2 on).
class MoviePlayerContext_OS_3_2 : public MoviePlayerContext
{
public:
    ~MoviePlayerContext_OS_3_2() override;
    void InitAndPlay(const std::string& url, const ColorRGBAf& color, int controlMode, int scalingMode,
                     bool cancelOnTouch) override;
    void ActuallyStartTheMovie(const std::string& url) override;
    void MoviePreloadDidFinish(DeviceMoviePlayer*) override {}
    void MoviePlayBackDidFinish() override { Finish(); }
    void Stop() override { Finish(); }
    void Finish() override;
    bool HasController() const { return m_MovieController; }

private:
    bool m_MovieController = false; // the presented controller (its player is moviePlayer)
};

// A clear view over the screen that ends the movie on a tap from 0.5 s after its start.
class CancelMovieView
{
public:
    CancelMovieView(MoviePlayerContext* context, float startTime);
    ~CancelMovieView();
    CancelMovieView(const CancelMovieView&) = delete;
    CancelMovieView& operator=(const CancelMovieView&) = delete;
    void TouchesEnded();
    bool IsInSuperview() const { return m_InSuperview; }
    void RemoveFromSuperview();

private:
    MoviePlayerContext* m_MoviePlayerContext;
    float m_MovieStartTime;
    bool m_InSuperview = true;
};

// shouldAutorotateToInterfaceOrientation: of the presented controller.
bool MovieControllerShouldAutorotate(int interfaceOrientation);
// touchesBegan:withEvent: of the presented controller: the touches' enabled pinch recognizers are disabled.
void MovieControllerTouchesBegan(const DeviceTouchSet& touches);

// Plays a movie with the context the system version calls for (the one before is finished first).
void PlayFullScreenMovie(const std::string& url, const ColorRGBA32& color, int controlMode, int scalingMode,
                         bool cancelOnTouch);
MoviePlayerContext* GetCurrentMovieContext();
// The clock the contexts read (GetTimeSinceStartup; tests set their own) and a fresh module state.
void SetMovieClock(double (*clock)());
void ResetMovies();
