#pragma once

// For the fuzz targets that make their seeds with the engine's own writers: seeds go into a corpus
// folder that holds nothing yet, so a run that already found inputs keeps them as they are.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <dirent.h>
#include <initializer_list>
#include <string>
#include <vector>

inline bool IsEmptyCorpusFolder(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    int entries = 0;
    while (dirent* e = readdir(dir))
        entries += e->d_name[0] != '.';
    closedir(dir);
    return entries == 0;
}

inline void WriteSeedFile(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Seeds with the extreme numbers in every 32-bit field a writer gave: the written bytes (after the head
// bytes that pick the reader) with one word at a time, up to maxWords, replaced by INT_MIN, INT_MAX and
// -1, so that sizes, counts, indices and enumerations are read at their limits. The words lie every 4
// bytes (the engine's aligned little-endian fields), or for formats with unaligned or big-endian fields
// at every byte, with INT_MIN and INT_MAX in both byte orders.
inline void WriteExtremeWordSeeds(const std::string& pathPrefix, const void* head, size_t headSize,
                                  const void* data, size_t size, size_t maxWords = 64,
                                  bool everyByte = false)
{
    static const uint32_t kExtremes[] = {0x80000000u, 0x7fffffffu, 0xffffffffu, 0x00000080u, 0xffffff7fu};
    std::string bytes;
    if (headSize > 0)
        bytes.assign(static_cast<const char*>(head), headSize);
    if (size > 0)
        bytes.append(static_cast<const char*>(data), size);
    const size_t stride = everyByte ? 1 : 4;
    const size_t values = everyByte ? 5 : 3;
    for (size_t word = 0; word < maxWords && word * stride + 4 <= size; ++word)
        for (size_t v = 0; v < values; ++v)
        {
            std::string seed = bytes;
            std::memcpy(&seed[headSize + word * stride], &kExtremes[v], 4);
            WriteSeedFile(pathPrefix + "-w" + std::to_string(word) + "-" + std::to_string(kExtremes[v]),
                          seed.data(), seed.size());
        }
}

// For targets whose seeds are committed files: the extreme-number seeds of each named seed of the seeds
// folder (of every seed when none is named), written into the corpus folder while it is empty.
inline void WriteExtremeSeedsOf(const std::string& corpus, const std::string& seeds,
                                std::initializer_list<const char*> names, size_t headSize, size_t maxWords,
                                bool everyByte)
{
    if (!IsEmptyCorpusFolder(corpus))
        return;
    std::vector<std::string> files(names.begin(), names.end());
    if (files.empty())
        if (DIR* dir = opendir(seeds.c_str()))
        {
            while (dirent* e = readdir(dir))
                if (e->d_name[0] != '.')
                    files.push_back(e->d_name);
            closedir(dir);
        }
    for (const std::string& name : files)
    {
        std::string bytes;
        if (FILE* f = std::fopen((seeds + "/" + name).c_str(), "rb"))
        {
            char buffer[4096];
            size_t got;
            while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
                bytes.append(buffer, got);
            std::fclose(f);
        }
        if (bytes.size() > headSize)
            WriteExtremeWordSeeds(corpus + "/extreme-" + name, bytes.data(), headSize, bytes.data() + headSize,
                                  bytes.size() - headSize, maxWords, everyByte);
    }
}

// The same from a target's arguments: its first folder is the corpus, its second the committed seeds.
inline void WriteExtremeSeedsOfArguments(int argc, char** argv, std::initializer_list<const char*> names,
                                         size_t headSize, size_t maxWords, bool everyByte)
{
    std::string folders[2];
    int found = 0;
    for (int i = 1; i < argc && found < 2; i++)
        if (argv[i][0] != '-')
            folders[found++] = argv[i];
    if (found == 2)
        WriteExtremeSeedsOf(folders[0], folders[1], names, headSize, maxWords, everyByte);
}

// For text formats: each committed seed with one number at a time (up to maxNumbers of them, a number
// standing apart from names) replaced by the limits of the integer and floating kinds, written into the
// corpus folder while it is empty. The head bytes that pick the reader stay as they are.
inline void WriteExtremeNumberSeedsOf(int argc, char** argv, size_t headSize, size_t maxNumbers = 256)
{
    std::string folders[2];
    int found = 0;
    for (int i = 1; i < argc && found < 2; i++)
        if (argv[i][0] != '-')
            folders[found++] = argv[i];
    if (found < 2 || !IsEmptyCorpusFolder(folders[0]))
        return;
    static const char* const kLimits[] = {"-2147483648", "2147483647", "4294967296", "-9223372036854775809",
                                          "18446744073709551616", "1e309", "-4.9e-324"};
    DIR* dir = opendir(folders[1].c_str());
    if (dir == nullptr)
        return;
    while (dirent* e = readdir(dir))
    {
        if (e->d_name[0] == '.')
            continue;
        std::string text;
        if (FILE* f = std::fopen((folders[1] + "/" + e->d_name).c_str(), "rb"))
        {
            char buffer[4096];
            size_t got;
            while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
                text.append(buffer, got);
            std::fclose(f);
        }
        auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        auto isNamePart = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
        size_t numbers = 0;
        for (size_t at = headSize; at < text.size() && numbers < maxNumbers; ++at)
        {
            size_t start = at;
            if (text[at] == '-' && at + 1 < text.size() && isDigit(text[at + 1]))
                ++at;
            if (!isDigit(text[at]) || (start > headSize && isNamePart(text[start - 1])))
            {
                at = start;
                continue;
            }
            size_t end = at;
            while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
                ++end;
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
            {
                size_t exponent = end + 1;
                if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
                    ++exponent;
                while (exponent < text.size() && isDigit(text[exponent]))
                    ++exponent;
                end = exponent;
            }
            if (end < text.size() && isNamePart(text[end]))
            {
                at = end;
                continue;
            }
            for (size_t v = 0; v < sizeof(kLimits) / sizeof(kLimits[0]); ++v)
            {
                const std::string seed = text.substr(0, start) + kLimits[v] + text.substr(end);
                WriteSeedFile(folders[0] + "/limits-" + e->d_name + "-" + std::to_string(numbers) + "-" +
                                  std::to_string(v),
                              seed.data(), seed.size());
            }
            ++numbers;
            at = end - 1;
        }
    }
    closedir(dir);
}
