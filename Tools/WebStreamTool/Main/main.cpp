// vantle-webstream: writes a web-stream container of the given files.
//   vantle-webstream [--raw] [--version N] [--required N] OUTPUT FILE...
// Each file goes into the directory under its own file name, in the order given.
#include "Tools/WebStreamTool/WebStreamWriter.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
// Returns the exit code, so main can print the usage and leave in one statement; 2 sets a bad
// command line apart from the 1 of a file error.
int Usage()
{
    std::fprintf(stderr, "usage: vantle-webstream [--raw] [--version N] [--required N] OUTPUT FILE...\n");
    return 2;
}

bool ReadFile(const std::string& path, std::string& data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    data = text.str();
    return true;
}

// "out/data.bin" gives "data.bin". Inputs from different directories may share a name; each still
// gets its own directory entry.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

int main(int argc, char** argv)
{
    WebStreamWriteOptions options;
    int i = 1;
    // Options end at the first argument without "--", which leaves i at OUTPUT. An option that
    // takes a value consumes the next argument, and one that stands last without its value falls
    // through to the usage.
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i++)
    {
        if (std::strcmp(argv[i], "--raw") == 0)
            options.compressed = false;
        else if (std::strcmp(argv[i], "--version") == 0 && i + 1 < argc)
            options.formatVersion = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--required") == 0 && i + 1 < argc)
            options.requiredEntries = std::strtoll(argv[++i], nullptr, 10);
        else
            return Usage();
    }
    if (argc - i < 2)
        return Usage();
    const std::string output = argv[i++];
    std::vector<WebStreamFile> files;
    for (; i < argc; i++)
    {
        WebStreamFile file;
        file.name = BaseName(argv[i]);
        if (!ReadFile(argv[i], file.data))
        {
            std::fprintf(stderr, "vantle-webstream: cannot read %s\n", argv[i]);
            return 1;
        }
        files.push_back(std::move(file));
    }
    // The container is complete in memory before the output is opened, so an unreadable input
    // leaves an existing output file untouched.
    const std::string container = WriteWebStream(files, options);
    std::ofstream out(output, std::ios::binary);
    out.write(container.data(), std::streamsize(container.size()));
    // A failed open also shows here, since writing to a failed stream does nothing and keeps its
    // error state.
    if (!out)
    {
        std::fprintf(stderr, "vantle-webstream: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
