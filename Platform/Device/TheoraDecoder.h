#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads the first Theora stream of an Ogg file frame by frame into 8-bit RGBA (top row first) or BGRA.

struct MovieFrame
{
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    double time = 0; // presentation time in seconds from the start
};

class TheoraDecoder
{
public:
    TheoraDecoder();
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // Reads the headers. False with a reason when the file cannot be read or holds no usable Theora stream.
    bool Open(const std::string& path, std::string& error);
    // The next frame; false at the end of the stream or on damaged data (then GetError tells).
    bool DecodeNextFrame(MovieFrame& frame, bool bgra = false);
    // Only the next frame's planes (no conversion); false at the end.
    bool DecodeNextPlanes();
    // Converts the last decoded planes.
    void ConvertLastFrame(MovieFrame& frame, bool bgra) const;
    // Starts again from the first frame (for looping).
    bool Rewind();

    int GetWidth() const;
    int GetHeight() const;
    double GetFramesPerSecond() const;
    const std::string& GetError() const { return m_Error; }

private:
    struct State;
    bool ReadPage();
    bool NextPacket(void* packet);
    void Close();

    State* m_State;
    std::FILE* m_File = nullptr;
    std::string m_Path;
    std::string m_Error;
};

// BT.601 limited-range YCbCr to RGB for one pixel (used by the converter and its tests).
void YCbCrToRGB(int y, int cb, int cr, uint8_t& r, uint8_t& g, uint8_t& b);
