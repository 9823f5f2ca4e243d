#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Ogg Theora files made by libtheora's encoder for the movie and camera tests.
struct TheoraTestColor
{
    uint8_t r, g, b;
};

// One solid-coloured frame per entry, at the frame rate; false when the encoder fails.
bool WriteTheoraMovie(const std::string& path, int width, int height, int framesPerSecond,
                      const std::vector<TheoraTestColor>& frames);

// Frames of a moving gradient with fine detail (as a filmed scene gives the decoder work).
bool WriteTheoraPatternMovie(const std::string& path, int width, int height, int framesPerSecond, int frameCount);

// A fresh folder of its own under the system's temporary folder, removed by the destructor.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};
