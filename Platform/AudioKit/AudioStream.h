#pragma once

// A streamed sound: its decoder runs on the kit's stream thread and fills a ring of float frames that the
// mixer drains. Seeks and restarts are requests the stream thread carries out; frames decoded for an
// earlier request are dropped.

#include "Platform/AudioKit/AudioDecoder.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class AudioStream
{
public:
    AudioStream(std::unique_ptr<AudioDecoder> decoder, size_t ringFrames);

    // Mixer side (any thread).
    // Moves up to `frames` frames into out; answers the frames moved.
    int Take(float* out, int frames);
    // Frames in the ring; true in `ended` when the decoder has nothing more to give.
    int Available(bool* ended);
    // Starts again at a frame; a restart at 0 of a stream nothing was taken from keeps what is buffered.
    void Restart(uint64_t frame);
    void SetLooping(bool looping) { m_Looping.store(looping); }
    int GetChannels() const { return m_Channels; }
    size_t GetRingFrames() const { return m_Ring.size() / m_Channels; }

    // Stream thread: decodes one chunk when there is room; true when it did work.
    bool Fill();
    // Stops for good: waits for a fill in progress, then never decodes again.
    void Shut();

private:
    std::unique_ptr<AudioDecoder> m_Decoder;
    int m_Channels;
    std::vector<uint8_t> m_Scratch;
    std::vector<float> m_Chunk;

    std::mutex m_DecodeMutex; // held by a fill and by Shut
    bool m_Shut = false;

    std::mutex m_RingMutex;
    std::vector<float> m_Ring;
    size_t m_Read = 0, m_Count = 0; // in frames
    bool m_DecoderEnded = false;
    bool m_SeekPending = false;
    uint64_t m_SeekFrame = 0;
    uint64_t m_Epoch = 0;
    bool m_TakenSinceRestart = false;
    bool m_ErrorLogged = false;
    std::atomic<bool> m_Looping{false};
};

// The stream thread: fills every registered stream, and lets a manually mixing caller wait for frames.
class AudioStreamThread
{
public:
    void Start();
    void Stop();
    void Add(const std::shared_ptr<AudioStream>& stream);
    // Takes the stream out; it is shut before this returns.
    void Remove(AudioStream* stream);
    void Wake();
    // Waits (at most `seconds`) until the stream holds `frames` frames or has ended.
    bool WaitFor(AudioStream& stream, int frames, double seconds);

private:
    static void* Run(void* self);

    Thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_WakeUp, m_Filled;
    std::vector<std::shared_ptr<AudioStream>> m_Streams;
    bool m_Woken = false;
    bool m_Quit = false;
};
