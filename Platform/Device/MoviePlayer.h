#pragma once

#include "Platform/Device/DeviceGestures.h"
#include "Platform/Device/TheoraDecoder.h"

#include <functional>
#include <memory>
#include <string>

// The media player's stand-in: an Ogg Theora file named by a file URL or a path in the bundle, decoded
// on a thread of its own and handed to the presenter frame by frame at the movie's rate on the main run
// loop. Notices on the notification centre (object: the player):
//   "MPMoviePlayerContentPreloadDidFinishNotification" once the file is open (or failed: GetError),
//   "MPMoviePlayerPlaybackDidFinishNotification" after the last frame, on stop, or when the file fails,
//   "MPMoviePlayerDidExitFullscreenNotification" when a presented controller is dismissed.

extern const char* const kMoviePreloadDidFinishNotification;
extern const char* const kMoviePlaybackDidFinishNotification;
extern const char* const kMovieDidExitFullscreenNotification;

struct MovieColor
{
    float r = 0, g = 0, b = 0, a = 1;
};

// Scaling modes: 0 none, 1 aspect fit, 2 aspect fill, 3 fill.
// Puts a frame (top row first) into a target of the given size (bottom row first, as GL reads it), the
// background colour around it.
void ComposeMovieFrame(const MovieFrame& frame, int width, int height, int scalingMode,
                       const MovieColor& background, std::vector<uint8_t>& out);

// Turns a content URL into a file path: "file://" URLs (empty or "localhost" host, percent escapes) and
// paths relative to the bundle (no ".." parts). False, with the reason, for anything else.
bool ResolveMovieContentURL(const std::string& url, std::string& path, std::string& error);

class DeviceMoviePlayer
{
public:
    typedef std::function<void(const MovieFrame&)> FramePresenter;

    explicit DeviceMoviePlayer(const std::string& contentURL); // initWithContentURL:
    ~DeviceMoviePlayer();
    DeviceMoviePlayer(const DeviceMoviePlayer&) = delete;
    DeviceMoviePlayer& operator=(const DeviceMoviePlayer&) = delete;

    void SetBackgroundColor(const MovieColor& color) { m_Background = color; }
    const MovieColor& GetBackgroundColor() const { return m_Background; }
    void SetMovieControlMode(int mode) { m_ControlMode = mode; }
    int GetMovieControlMode() const { return m_ControlMode; }
    void SetControlStyle(int style) { m_ControlStyle = style; }
    int GetControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int mode) { m_ScalingMode = mode; }
    int GetScalingMode() const { return m_ScalingMode; }
    // Where the frames go (main thread).
    void SetPresenter(FramePresenter presenter) { m_Presenter = std::move(presenter); }

    void Play();
    void Pause();
    // Ends the playback; the finish notice follows on the run loop.
    void Stop();

    bool IsPlaying() const { return m_Playing; }
    bool IsPreloaded() const;
    // The preload or playback error ("" when none).
    std::string GetError() const;
    int GetPresentedFrameCount() const { return m_PresentedFrames; }
    double GetFramesPerSecond() const;
    // The player's view: a pinch on it switches between aspect fill (apart) and aspect fit (together).
    DeviceTouchView& GetView() { return m_View; }
    DevicePinchGestureRecognizer& GetPinchGestureRecognizer() { return m_Pinch; }

private:
    struct Shared;
    void Tick();
    void FinishPlayback();

    std::shared_ptr<Shared> m_Shared;
    FramePresenter m_Presenter;
    MovieColor m_Background;
    int m_ControlMode = 0;
    int m_ControlStyle = 0;
    int m_ScalingMode = 1;
    int m_Timer = 0;
    bool m_Playing = false;
    bool m_Finished = false;
    int m_PresentedFrames = 0;
    DevicePinchGestureRecognizer m_Pinch{[this](float scale) { m_ScalingMode = scale > 1 ? 2 : 1; }};
    DeviceTouchView m_View{{&m_Pinch}, nullptr};
};
