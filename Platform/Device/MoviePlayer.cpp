/*
 * Plays movie files by decoding on a thread of its own and presenting from a main run loop timer.
 * The constructor resolves the URL and starts the thread, which opens the file, posts the preload
 * notice and keeps a short queue of frames filled; Tick takes one frame per fire and passes it to
 * the presenter. Both sides meet in a shared state guarded by a mutex. ComposeMovieFrame
 * separately scales a frame into a pixel buffer.
 */
#include "Platform/Device/MoviePlayer.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/HexDigit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

const char* const kMoviePreloadDidFinishNotification = "MPMoviePlayerContentPreloadDidFinishNotification";
const char* const kMoviePlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const kMovieDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";

namespace
{
// Frames decoded ahead of the presentation.
const size_t kFramesAhead = 3;

// Compares whole parts between slashes: "a/../b" is caught, while "a..b/c" is not.
bool HasParentPart(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size())
    {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..")
            return true;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return false;
}

uint8_t ColorByte(float v)
{
    // Clamped before scaling, so values outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
    // 128.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return (uint8_t)std::lround(v * 255.0f);
}
} // namespace

bool ResolveMovieContentURL(const std::string& url, std::string& path, std::string& error)
{
    path.clear();
    if (url.empty())
    {
        error = "The movie has no content URL";
        return false;
    }
    // A path passed on as a C string would end at the NUL and name another file than the one given
    // here.
    if (url.find('\0') != std::string::npos)
    {
        error = "The movie's content URL holds a NUL character";
        return false;
    }
    const size_t colon = url.find(':');
    // The colon must come after at least one character and before the first slash.
    // "movies/a:b.ogv" is therefore a plain path, while "a:b.ogv" has the scheme "a" and is
    // refused below.
    const bool hasScheme =
        colon != std::string::npos && colon > 0 && url.find('/') > colon &&
        std::all_of(url.begin(), url.begin() + colon,
                    [](char c)
                    { return std::isalnum((unsigned char)c) || c == '+' || c == '-' || c == '.'; });
    if (!hasScheme)
    {
        if (url[0] == '/')
            path = url;
        else if (HasParentPart(url))
        {
            error = "A movie path in the bundle may not climb out of it";
            return false;
        }
        else
            path = AppendPathName(GetBundlePath(), url);
        return true;
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return (char)std::tolower(c); });
    if (scheme != "file" || url.compare(colon, 3, "://") != 0)
    {
        error = "Only movie files on the device can be played";
        return false;
    }
    const size_t hostStart = colon + 3;
    const size_t pathStart = url.find('/', hostStart);
    const std::string host =
        url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (pathStart == std::string::npos || (!host.empty() && host != "localhost"))
    {
        error = "A movie's file URL must name a file on this device";
        return false;
    }
    std::string decoded;
    for (size_t i = pathStart; i < url.size(); ++i)
    {
        char c = url[i];
        // A query or fragment ends the path. An escaped "%3F" is decoded further down and stays
        // part of the name.
        if (c == '?' || c == '#')
            break;
        if (c == '%')
        {
            // Both digits must lie within the URL. "%41" gives 4 * 16 + 1 = 65, the letter A;
            // "%00" is refused, so no NUL enters the path by way of an escape.
            int hi = i + 2 < url.size() ? HexDigitValue(url[i + 1]) : -1;
            int lo = i + 2 < url.size() ? HexDigitValue(url[i + 2]) : -1;
            if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
            {
                error = "The movie's file URL has a bad escape";
                return false;
            }
            decoded += (char)(hi * 16 + lo);
            i += 2;
        }
        else
            decoded += c;
    }
    // Assigned after the whole URL has been decoded, so a failure leaves the path empty.
    path = decoded;
    return true;
}

// Walks the target pixels and picks the source pixel under each one, without blending. Mode 1 fits
// the whole frame inside, 2 fills the target and crops, 3 stretches each axis separately, and
// other values keep the frame's own size, centred.
void ComposeMovieFrame(const MovieFrame& frame, int width, int height, int scalingMode,
                       const MovieColor& background, std::vector<uint8_t>& out)
{
    out.resize(size_t(width) * size_t(height) * 4);
    const uint8_t bg[4] = {ColorByte(background.r), ColorByte(background.g), ColorByte(background.b),
                           ColorByte(background.a)};
    // A frame without a size, or with fewer bytes than its size needs, gives a plain background
    // instead of a read past its pixels.
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < size_t(frame.width) * frame.height * 4)
    {
        for (size_t i = 0; i < out.size(); i += 4)
            std::copy(bg, bg + 4, out.begin() + i);
        return;
    }
    // For a 320x240 frame in a 480x320 target, fx is 1.5 and fy about 1.333. Mode 1 gives a
    // picture about 426.7 wide with bars of 26.7 at the sides; mode 2 gives 480x360 with top at
    // -20, so 20 rows are cut off at each end.
    double sx = 1, sy = 1;
    const double fx = double(width) / frame.width, fy = double(height) / frame.height;
    if (scalingMode == 1)
        sx = sy = std::min(fx, fy);
    else if (scalingMode == 2)
        sx = sy = std::max(fx, fy);
    else if (scalingMode == 3)
    {
        sx = fx;
        sy = fy;
    }
    const double dw = frame.width * sx, dh = frame.height * sy;
    const double left = (width - dw) / 2, top = (height - dh) / 2;
    // Source column of each target column (-1: background).
    std::vector<int> columns(width);
    for (int x = 0; x < width; ++x)
    {
        // The half samples the pixel's centre. In mode 1 of that example, column 26 gives a
        // negative u and is background, and column 27 gives 0.625 and takes source column 0. The
        // sign is tested before the cast, which would turn -0.4 into 0.
        double u = (x + 0.5 - left) / sx;
        columns[x] = (u >= 0 && u < frame.width) ? (int)u : -1;
    }
    for (int y = 0; y < height; ++y)
    {
        double v = (y + 0.5 - top) / sy;
        int row = (v >= 0 && v < frame.height) ? (int)v : -1;
        // Rows are stored in reverse: y = 0, which samples the frame's first row when there are no
        // bars, lands in the last row of the output.
        uint32_t* dst = reinterpret_cast<uint32_t*>(out.data() + size_t(height - 1 - y) * width * 4);
        uint32_t bgWord;
        // Copying the bytes keeps their r, g, b, a order in memory whatever the machine's byte
        // order.
        std::memcpy(&bgWord, bg, 4);
        if (row < 0)
        {
            std::fill(dst, dst + width, bgWord);
            continue;
        }
        const uint32_t* src =
            reinterpret_cast<const uint32_t*>(frame.pixels.data() + size_t(row) * frame.width * 4);
        for (int x = 0; x < width; ++x)
            dst[x] = columns[x] >= 0 ? src[columns[x]] : bgWord;
    }
}

// Held jointly by the player, the decoding thread and pending notices, so it outlasts the player
// while a notice still refers to it. The mutex guards the frames, flags, rate and error.
struct DeviceMoviePlayer::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MovieFrame> frames;
    bool opened = false;
    bool openFailed = false;
    bool decodeDone = false;
    bool stop = false;
    double fps = 0;
    std::string error;
    std::thread thread;
    // Main thread only: the player the notices name (null once it is gone).
    DeviceMoviePlayer* owner = nullptr;
};

namespace
{
// The owner is read when the call runs on the main thread, so a player destroyed by then gets no
// notice. The pointer leads into the shared state, which "keep" holds alive. The name is captured
// as a bare pointer and must outlive the call, as the constants above do.
void PostMovieNotice(const std::shared_ptr<void>& keep, DeviceMoviePlayer* const* owner, const char* name)
{
    RunLoop::Main().PerformOnMainThread(
        [keep, owner, name]
        {
            if (*owner)
                PostDeviceNotification(name, *owner);
        },
        false);
}
} // namespace

DeviceMoviePlayer::DeviceMoviePlayer(const std::string& contentURL) : m_Shared(std::make_shared<Shared>())
{
    m_Shared->owner = this;
    std::string path, error;
    std::shared_ptr<Shared> shared = m_Shared;
    // Without a usable path no thread is started. Both notices are still posted, preload first,
    // and the player counts as finished, so Play and Stop do nothing.
    if (!ResolveMovieContentURL(contentURL, path, error))
    {
        shared->openFailed = true;
        shared->decodeDone = true;
        shared->error = error;
        PostMovieNotice(shared, &shared->owner, kMoviePreloadDidFinishNotification);
        PostMovieNotice(shared, &shared->owner, kMoviePlaybackDidFinishNotification);
        m_Finished = true;
        return;
    }
    shared->thread = std::thread(
        [shared, path]
        {
            TheoraDecoder decoder;
            std::string openError;
            const bool ok = decoder.Open(path, openError);
            {
                // The outcome is stored in one locked step before the preload notice, so whoever
                // receives it finds IsPreloaded true and the rate or error set.
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->opened = ok;
                shared->openFailed = !ok;
                shared->decodeDone = !ok;
                shared->error = ok ? std::string() : openError;
                shared->fps = ok ? decoder.GetFramesPerSecond() : 0;
            }
            PostMovieNotice(shared, &shared->owner, kMoviePreloadDidFinishNotification);
            if (!ok)
            {
                PostMovieNotice(shared, &shared->owner, kMoviePlaybackDidFinishNotification);
                return;
            }
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> lock(shared->mutex);
                    // Sleeps while three frames are waiting, which bounds the memory used. Tick
                    // wakes it after taking a frame, and stopping wakes it to leave the loop.
                    shared->wake.wait(lock,
                                      [&] { return shared->stop || shared->frames.size() < kFramesAhead; });
                    if (shared->stop)
                        break;
                }
                MovieFrame frame;
                // Decoding runs without the lock, so Tick is not held up by a slow frame. A stop
                // requested meanwhile is seen on the next round.
                const bool got = decoder.DecodeNextFrame(frame);
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (!got)
                {
                    // Frames still queued are presented first, because Tick looks at this flag
                    // when the queue is empty.
                    shared->decodeDone = true;
                    if (!decoder.GetError().empty())
                        shared->error = decoder.GetError();
                    break;
                }
                shared->frames.push_back(std::move(frame));
            }
        });
}

DeviceMoviePlayer::~DeviceMoviePlayer()
{
    // Cleared first, so that notices still pending no longer name this player.
    m_Shared->owner = nullptr;
    if (m_Timer)
        RunLoop::Main().RemoveTimer(m_Timer);
    {
        // Set under the lock, so the thread cannot miss the wake-up between testing its condition
        // and going to sleep; the join below would then never return.
        std::lock_guard<std::mutex> lock(m_Shared->mutex);
        m_Shared->stop = true;
    }
    m_Shared->wake.notify_all();
    // There is no thread to join when the URL was refused.
    if (m_Shared->thread.joinable())
        m_Shared->thread.join();
}

bool DeviceMoviePlayer::IsPreloaded() const
{
    std::lock_guard<std::mutex> lock(m_Shared->mutex);
    return m_Shared->opened || m_Shared->openFailed;
}

std::string DeviceMoviePlayer::GetError() const
{
    std::lock_guard<std::mutex> lock(m_Shared->mutex);
    return m_Shared->error;
}

double DeviceMoviePlayer::GetFramesPerSecond() const
{
    std::lock_guard<std::mutex> lock(m_Shared->mutex);
    return m_Shared->fps;
}

void DeviceMoviePlayer::Play()
{
    if (m_Finished)
        return;
    m_Playing = true;
    // Ticks at 60 Hz until the movie's own rate is known. After a pause the same timer is resumed.
    if (!m_Timer)
        m_Timer = RunLoop::Main().AddTimer(0.0, 1.0 / 60.0, [this] { Tick(); });
    RunLoop::Main().SetTimerPaused(m_Timer, false);
}

void DeviceMoviePlayer::Pause()
{
    m_Playing = false;
    if (m_Timer)
        RunLoop::Main().SetTimerPaused(m_Timer, true);
}

void DeviceMoviePlayer::Stop()
{
    if (m_Finished)
        return;
    FinishPlayback();
}

// Ends playback for good and posts the finish notice. The thread is told to stop but is not waited
// for here; the destructor joins it.
void DeviceMoviePlayer::FinishPlayback()
{
    m_Finished = true;
    m_Playing = false;
    if (m_Timer)
        RunLoop::Main().RemoveTimer(m_Timer);
    // Zero keeps the destructor from removing the timer a second time.
    m_Timer = 0;
    {
        std::lock_guard<std::mutex> lock(m_Shared->mutex);
        m_Shared->stop = true;
    }
    m_Shared->wake.notify_all();
    PostMovieNotice(m_Shared, &m_Shared->owner, kMoviePlaybackDidFinishNotification);
}

void DeviceMoviePlayer::Tick()
{
    // The frame is moved out under the lock and presented after it is released, so the presenter
    // does not block the decoder.
    MovieFrame frame;
    bool haveFrame = false, done = false;
    double fps = 0;
    {
        std::lock_guard<std::mutex> lock(m_Shared->mutex);
        fps = m_Shared->fps;
        if (m_Shared->openFailed)
        {
            // The finish notice is already on its way.
            m_Finished = true;
            m_Playing = false;
        }
        else if (!m_Shared->frames.empty())
        {
            frame = std::move(m_Shared->frames.front());
            m_Shared->frames.pop_front();
            haveFrame = true;
        }
        else
            done = m_Shared->decodeDone;
    }
    // Reached when opening failed. The timer is removed here rather than through FinishPlayback,
    // which would post a second finish notice.
    if (m_Finished && !haveFrame)
    {
        RunLoop::Main().RemoveTimer(m_Timer);
        m_Timer = 0;
        return;
    }
    // The rate is 0 until the file is open, and the starting pace stays until then.
    if (fps > 0)
        RunLoop::Main().SetTimerInterval(m_Timer, 1.0 / fps);
    // With no frame ready and decoding not done, the decoder is merely behind: this tick presents
    // nothing and the next one tries again.
    if (haveFrame)
    {
        m_Shared->wake.notify_all();
        ++m_PresentedFrames;
        if (m_Presenter)
            m_Presenter(frame);
    }
    else if (done)
        FinishPlayback();
}
