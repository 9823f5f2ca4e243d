#pragma once

// The kept run of a road (Classes/Roads/README.md): ctest's play step road.<name> (vantle_road) plays it once
// through support/road.sh into VANTLE_ROADS_DIR/<name>, and every check of the road reads that folder: the
// player's log, its status, the captures, the save dumps and the simulator's request log. Needs
// VANTLE_ROADS_DIR (vantle_test ROAD).

#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/LogLines.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

struct KeptRoad
{
    std::string name;
    std::filesystem::path folder;
    bool played = false; // the play step left its status
    int status = -1;     // the player's exit status
    std::string log;     // the player's output
    std::string requests; // the simulator's requests.jsonl; empty for an offline road
    std::map<std::string, std::string> saves; // account -> what vantle-save-dump printed of its save

    // The dumps of the saves, but the one named except, one after another.
    std::string Saves(const std::string& except = "") const
    {
        std::string out;
        for (const auto& [account, dump] : saves)
            if (account != except)
                out += dump;
        return out;
    }

    // Reads the script's capture NAME (without ".png").
    bool Capture(const std::string& capture, FramePicture& picture) const
    {
        return ReadFramePNG(folder / "captures" / (capture + ".png"), picture);
    }

    // The sandbox and keychain the road left, for a run that starts from them.
    std::filesystem::path Bundle() const { return folder / "bundle"; }

    // What to say when the run is missing.
    std::string Missing() const
    {
        return "road '" + name + "' has no kept run in " + folder.string() + " (ctest plays it: road." + name + ")";
    }
};

inline std::string ReadKeptFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The road's kept run, read once.
inline const KeptRoad& Road(const std::string& name)
{
    namespace fs = std::filesystem;
    static std::map<std::string, KeptRoad> roads;
    auto found = roads.find(name);
    if (found != roads.end())
        return found->second;
    KeptRoad& road = roads[name];
    road.name = name;
    road.folder = fs::path(VANTLE_ROADS_DIR) / name;
    const std::string status = ReadKeptFile(road.folder / "status");
    road.played = !status.empty();
    road.status = road.played ? std::stoi(status) : -1;
    road.log = ReadKeptFile(road.folder / "log.txt");
    road.requests = ReadKeptFile(road.folder / "service-simulator" / "requests.jsonl");
    std::error_code code;
    for (const fs::directory_entry& entry : fs::directory_iterator(road.folder / "saves", code))
        road.saves[entry.path().stem().string()] = ReadKeptFile(entry.path());
    return road;
}

// The road was played to its end: the player exited cleanly and logged no fault, and no hold of its script ran out.
inline void ExpectPlayedCleanly(const KeptRoad& road)
{
    ASSERT_TRUE(road.played) << road.Missing();
    ASSERT_EQ(0, road.status) << road.log;
    for (const char* fault :
         {"Exception", "NullReference", "no screen prefab", "bad input script line", "hold-log: no log line held"})
        EXPECT_EQ(std::string::npos, road.log.find(fault)) << fault << "\n" << road.log;
}
