#pragma once

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class AudioSource;

// The audio asset: encoded or raw audio data with its format settings, turned into a kit sound through the
// audio manager; hands out paused channels to sources and copies samples in and out as floats. A clip made
// by a script fetches its samples through the script's callbacks.
class AudioClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AudioClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AudioClip)

public:
    enum
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromResource = 2
    };

    AudioClip(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void FinishLoadingOnLoadThread(int mode) override;
    void Reset() override;

    bool LoadSound();
    void ReleaseSound();
    void Reload();
    FMOD::Channel CreateChannel(AudioSource* source = nullptr);
    bool ReadyToPlay() const { return true; }

    unsigned GetMode() const;
    bool IsStream() const { return (GetMode() & kAudioModeCreateStream) != 0; }
    void FillCreateInfo(FMOD_CREATESOUNDEXINFO& info) const;
    float GetLength() const;
    unsigned GetSampleCount() const;
    int GetChannelCount() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool Is3D() const { return m_3D; }
    FMOD::Sound* GetSound() const { return m_Sound; }
    size_t GetStreamPoolSize() const { return m_StreamPool.size(); }
    int GetLoadState() const { return m_LoadState; }

    // Frames of floats (channels interleaved) out of and into the clip from a frame offset; the region wraps
    // to the clip's start past its end.
    bool GetData(float* data, unsigned frames, int offset);
    bool SetData(const float* data, unsigned frames, int offset);

    // A clip fed by a script's callbacks: float PCM of the given length.
    bool InitUserClip(const std::string& name, int samples, int channels, int frequency, bool threeD,
                      bool stream);
    bool IsScriptClip() const { return m_IsScriptClip; }
    size_t GetRuntimeMemorySize() const;

    // Stored settings (the content builder and tests fill them).
    void SetAudioData(std::vector<UInt8> data, int type, int format, bool threeD, int stream);
    const std::vector<UInt8>& GetAudioData() const { return m_AudioData; }
    int GetType() const { return m_Type; }
    int GetFormat() const { return m_Format; }
    int GetStreamMode() const { return m_Stream; }
    // Where a clip streamed from a resource file beside its data reads (path empty otherwise).
    void SetStreamedResource(const StreamedResourceInfo& resource);
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    UInt32 GetResourceOffset() const { return m_ResourceOffset; }
    UInt32 GetResourceSize() const { return m_ResourceSize; }

    // The script host's binding of a script clip's managed callbacks.
    void* scriptDomain = nullptr;
    void* scriptReadMethod = nullptr;
    void* scriptSetPositionMethod = nullptr;

    static int PCMReadCallback(FMOD::Sound* sound, void* data, unsigned byteLength);
    static int PCMSetPositionCallback(FMOD::Sound* sound, int subsound, unsigned position, unsigned unit);

protected:
    ~AudioClip() override;

private:
    FMOD::Sound* CreateSound();
    FMOD::Channel PlayFromStreamPool();
    bool HasValidFormat(const char* operation) const;
    bool SampleRegion(unsigned frames, int offset, unsigned& start, unsigned& length) const;

    int m_Format = 0;
    int m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_Stream = kDecompressOnLoad;
    std::vector<UInt8> m_AudioData;
    std::string m_ResourcePath;
    UInt32 m_ResourceOffset = 0;
    UInt32 m_ResourceSize = 0;

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    int m_SoundFormat = 0;
    bool m_IsScriptClip = false;
    int m_ScriptSampleCount = 0;
    bool m_ScriptStream = true;
    FMOD::Sound* m_Sound = nullptr;
    int m_LoadState = 3;
    bool m_ReportedBadFormat = false;
    std::vector<std::pair<FMOD::Sound*, FMOD::Channel>> m_StreamPool;
};

template <class TransferFunction> void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.TransferWithTypeString(m_Format, "m_Format", "SInt32", 0x10);
        transfer.TransferWithTypeString(m_Type, "m_Type", "SInt32", 0x10);
        transfer.Transfer(m_3D, "m_3D", 0x10);
        transfer.Transfer(m_UseHardware, "m_UseHardware", 0x10);
        transfer.Align();
        transfer.Transfer(m_Stream, "m_Stream", 0x10);
        // A streamed clip's data lies in the resource file beside the data when the file offers one.
        if (m_Stream == kStreamFromResource && transfer.HasResourceImage(kStreamingResourceImage))
        {
            if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
            {
                UInt32 size = 0, offset = 0;
                transfer.Transfer(size, "ri_size");
                transfer.Transfer(offset, "ri_offset");
                transfer.EnableResourceImage(kStreamingResourceImage);
                m_AudioData.clear();
                SetStreamedResource(transfer.GetStreamedResourceInfo(offset, size));
                return;
            }
            transfer.EnableResourceImage(kStreamingResourceImage);
        }
        else if constexpr (TransferFunction::IsReading())
            SetStreamedResource(StreamedResourceInfo());
        transfer.Transfer(m_AudioData, "m_AudioData");
    }
}

void RegisterClass_AudioClip();
