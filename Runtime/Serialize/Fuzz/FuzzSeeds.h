#pragma once

// For the fuzz targets that make their seeds with the engine's own writers: seeds go into a corpus
// folder that holds nothing yet, so a run that already found inputs keeps them as they are.

#include <cstddef>
#include <cstdio>
#include <dirent.h>
#include <string>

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
