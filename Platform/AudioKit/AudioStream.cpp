/*
 * Keeps decoded frames of streamed sounds ready ahead of their use. One thread goes over the
 * registered streams and calls Fill, which decodes a chunk without holding the ring's lock and
 * then copies it in; Take copies frames out. A restart that takes effect empties the ring and
 * leaves a seek for the next Fill, and the raised epoch tells a decode under way that its frames
 * are stale. Where a stream needs both its locks, m_DecodeMutex is taken before m_RingMutex.
 */
#include "Platform/AudioKit/AudioStream.h"
#include "Platform/AudioKit/AudioCallbackDecoder.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
const int kAudioStreamChunkFrames = 4096;
}

// The channel count is read through m_Decoder, as the parameter has been moved from; this relies
// on the header declaring m_Decoder before m_Channels.
AudioStream::AudioStream(std::unique_ptr<AudioDecoder> decoder, size_t ringFrames)
    : m_Decoder(std::move(decoder)), m_Channels(m_Decoder->GetChannels())
{
    m_Ring.assign(std::max<size_t>(ringFrames, kAudioStreamChunkFrames) * m_Channels, 0.0f);
}

int AudioStream::Take(float* out, int frames)
{
    std::lock_guard<std::mutex> lock(m_RingMutex);
    const size_t ringFrames = m_Ring.size() / m_Channels;
    int n = (int)std::min<size_t>(frames, m_Count);
    for (int done = 0; done < n;)
    {
        const int run = (int)std::min<size_t>(n - done, ringFrames - m_Read);
        std::memcpy(out + (size_t)done * m_Channels, &m_Ring[m_Read * m_Channels],
                    sizeof(float) * run * m_Channels);
        m_Read = (m_Read + run) % ringFrames;
        done += run;
    }
    m_Count -= n;
    if (n > 0)
        m_TakenSinceRestart = true;
    return n;
}

int AudioStream::Available(bool* ended)
{
    std::lock_guard<std::mutex> lock(m_RingMutex);
    if (ended)
        *ended = m_DecoderEnded && !m_SeekPending;
    return (int)m_Count;
}

void AudioStream::Restart(uint64_t frame)
{
    std::lock_guard<std::mutex> lock(m_RingMutex);
    if (frame == 0 && !m_TakenSinceRestart && !m_SeekPending && m_Epoch > 0)
        return;
    m_SeekPending = true;
    m_SeekFrame = frame;
    ++m_Epoch;
    m_Count = 0;
    m_Read = 0;
    m_DecoderEnded = false;
    m_TakenSinceRestart = false;
}

bool AudioStream::Fill()
{
    std::lock_guard<std::mutex> decodeLock(m_DecodeMutex);
    if (m_Shut)
        return false;
    uint64_t epoch;
    int room;
    bool seek = false;
    uint64_t seekFrame = 0;
    {
        std::lock_guard<std::mutex> lock(m_RingMutex);
        if (m_Epoch == 0) // the first fill starts at the beginning
        {
            m_Epoch = 1;
            m_SeekPending = false;
        }
        if (m_SeekPending)
        {
            m_SeekPending = false;
            m_DecoderEnded = false;
            seek = true;
            seekFrame = m_SeekFrame;
        }
        epoch = m_Epoch;
        if (m_DecoderEnded)
            return false;
        // Only a fill adds frames and m_DecodeMutex admits one at a time, so this room can grow
        // but not shrink before the copy below.
        room = (int)(m_Ring.size() / m_Channels - m_Count);
    }
    // The set-position callback of a user stream runs here, outside the ring's lock.
    if (seek)
        m_Decoder->Seek(seekFrame);
    // Waits until a chunk is worthwhile: a ring of 8192 frames or more needs 4096 free, one of
    // 6000 needs 3000.
    if (room < std::min(kAudioStreamChunkFrames, (int)(m_Ring.size() / m_Channels) / 2))
        return false;
    const int want = std::min(room, kAudioStreamChunkFrames);
    m_Chunk.resize((size_t)want * m_Channels);
    int n = AudioDecodeFloats(*m_Decoder, m_Scratch, m_Chunk.data(), want);
    bool ended = false;
    if (n < 0)
    {
        if (!m_ErrorLogged)
            ErrorString("Audio: a stream's data is damaged; the stream ends here");
        m_ErrorLogged = true;
        n = 0;
        ended = true;
    }
    else if (n == 0)
    {
        // A loop seek adds no frames but counts as work, so the thread comes back without sleeping
        // and decodes from the start. A length of 0 ends the stream instead of seeking for ever.
        if (m_Looping.load() && m_Decoder->GetLengthFrames() > 0)
            m_Decoder->Seek(0);
        else
            ended = true;
    }
    std::lock_guard<std::mutex> lock(m_RingMutex);
    if (epoch != m_Epoch)
        return true; // a restart came meanwhile: these frames belong to the old position
    const size_t ringFrames = m_Ring.size() / m_Channels;
    size_t write = (m_Read + m_Count) % ringFrames;
    for (int done = 0; done < n;)
    {
        const int run = (int)std::min<size_t>(n - done, ringFrames - write);
        std::memcpy(&m_Ring[write * m_Channels], &m_Chunk[(size_t)done * m_Channels],
                    sizeof(float) * run * m_Channels);
        write = (write + run) % ringFrames;
        done += run;
    }
    m_Count += n;
    m_DecoderEnded = ended;
    return true;
}

void AudioStream::Shut()
{
    // Taking this lock waits for a running fill; a later one sees m_Shut and decodes nothing.
    std::lock_guard<std::mutex> decodeLock(m_DecodeMutex);
    m_Shut = true;
    std::lock_guard<std::mutex> lock(m_RingMutex);
    m_DecoderEnded = true;
    m_SeekPending = false;
}

void AudioStreamThread::Start()
{
    if (m_Thread.IsRunning())
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Cleared before the thread runs, or a start after a stop would exit at once.
        m_Quit = false;
    }
    m_Thread.SetName("AudioKit Stream");
    m_Thread.Run(&AudioStreamThread::Run, this);
}

void AudioStreamThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_WakeUp.notify_all();
    // The thread has ended before the streams are shut, so holding m_Mutex across Shut does not
    // block it.
    m_Thread.WaitForExit();
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto& stream : m_Streams)
        stream->Shut();
    m_Streams.clear();
}

void AudioStreamThread::Add(const std::shared_ptr<AudioStream>& stream)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Streams.push_back(stream);
    }
    Wake();
}

void AudioStreamThread::Remove(AudioStream* stream)
{
    std::shared_ptr<AudioStream> held;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = std::find_if(m_Streams.begin(), m_Streams.end(),
                               [&](const auto& s) { return s.get() == stream; });
        if (it != m_Streams.end())
        {
            held = *it;
            m_Streams.erase(it);
        }
    }
    // The thread may still have the stream in its copied list, where Shut makes Fill do nothing.
    // m_Mutex is free here because Shut can wait for a decode, and held keeps a listed stream
    // alive until it returns.
    stream->Shut();
}

void AudioStreamThread::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The flag keeps a wake that comes while the thread is filling, when the notification
        // alone would be lost.
        m_Woken = true;
    }
    m_WakeUp.notify_all();
}

bool AudioStreamThread::WaitFor(AudioStream& stream, int frames, double seconds)
{
    // At most half the ring: the thread fills in chunks, so a ring that is nearly full may not fill up.
    frames = std::min<int>(frames, (int)stream.GetRingFrames() / 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        bool ended = false;
        // m_Mutex is held from this test until the wait, and Run notifies under it, so a fill
        // finishing in between is not missed.
        if (stream.Available(&ended) >= frames || ended)
            return true;
        m_Woken = true;
        m_WakeUp.notify_all();
        if (m_Filled.wait_until(lock, deadline) == std::cv_status::timeout)
        {
            bool endedNow = false;
            return stream.Available(&endedNow) >= frames || endedNow;
        }
    }
}

void* AudioStreamThread::Run(void* self)
{
    AudioStreamThread& t = *static_cast<AudioStreamThread*>(self);
    std::vector<std::shared_ptr<AudioStream>> streams;
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(t.m_Mutex);
            if (t.m_Quit)
                return nullptr;
            // Works from a copy so that m_Mutex is free during decoding.
            streams = t.m_Streams;
        }
        bool worked = false;
        for (auto& stream : streams)
            worked |= stream->Fill();
        // Drops the copies, so that a removed stream is not kept alive through the wait.
        streams.clear();
        std::unique_lock<std::mutex> lock(t.m_Mutex);
        t.m_Filled.notify_all();
        // Take wakes nobody, so the 5 ms limit is what lets the thread notice the room it freed.
        if (!worked && !t.m_Quit && !t.m_Woken)
            t.m_WakeUp.wait_for(lock, std::chrono::milliseconds(5));
        t.m_Woken = false;
    }
}
