#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"
#include "Classes/Tests/ScriptedRaceChecks.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

// The first road (Classes/Roads/README.md): the scripted race in the real player on the shipped bundle with a
// fresh sandbox, as ./run plays it (support/play.sh against the service simulator, the default phone of
// Classes/Device.txt at 960 x 640 pixels, a frame clock of 0.05 s) with the device file's own input script,
// Classes/ScriptedRace.txt, played once by ctest's road.first into build/roads/first: from the splash through
// the sign-in list and the garage to the first event and its presentation, the race (throttle held at the
// line, shift-up where the shift lights call, lifted after the line), the result screen's commit and back to
// the garage. It leaves race-lineup (the line-up's wide shot), race-finish (just past the line) and
// race-result (the counted result screen). The career the game saves holds the race.
namespace
{
constexpr int kWidth = 960, kHeight = 640;

struct RoadRun
{
    explicit RoadRun(const KeptRoad& kept) : road(kept) {}
    const KeptRoad& road;
    FramePicture lineUp, finish, result;
    bool read = false;
    std::string save;
};

// The first road's kept run (Classes/Roads/README.md), read for its captures and its save.
RoadRun ReadTheRoad()
{
    RoadRun run(Road("first"));
    run.read = run.road.Capture("race-lineup", run.lineUp) && run.road.Capture("race-finish", run.finish) &&
               run.road.Capture("race-result", run.result);
    run.save = run.road.Saves("anon");
    return run;
}

struct Vec3
{
    double x, y, z;
};

// The level object's Transform and, when asked, its camera shot's field of view.
struct LevelObject
{
    Vec3 position{0, 0, 0};
    double rotation[4] = {0, 0, 0, 1}; // x, y, z, w
    double fieldOfView = 0;
};

LevelObject FindLevelObject(const nlohmann::json& level, const std::string& name)
{
    LevelObject found;
    for (const nlohmann::json& object : level["objects"])
    {
        if (object.value("name", std::string()) != name)
            continue;
        for (const nlohmann::json& component : object["components"])
        {
            if (component.value("class", std::string()) == "Transform")
            {
                if (component.contains("m_LocalPosition"))
                {
                    const nlohmann::json& p = component["m_LocalPosition"];
                    found.position = {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
                }
                if (component.contains("m_LocalRotation"))
                    for (int i = 0; i < 4; ++i)
                        found.rotation[i] = component["m_LocalRotation"][i].get<double>();
            }
            if (component.value("script", std::string()) == "ConstantFieldOfView")
                found.fieldOfView = component.value("FieldOfView", 0.0);
        }
    }
    return found;
}

// Rotates v by the conjugate of the unit quaternion q (world into the camera's frame).
Vec3 RotateInverse(const double q[4], Vec3 v)
{
    const double x = -q[0], y = -q[1], z = -q[2], w = q[3];
    // t = 2 (q.xyz x v); v' = v + w t + q.xyz x t
    const double tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

// Where a world point falls in the frame of a camera at the shot's pose (vertical field of view, y down).
void Project(const LevelObject& camera, Vec3 point, int& x, int& y)
{
    const Vec3 c = RotateInverse(camera.rotation, {point.x - camera.position.x, point.y - camera.position.y,
                                                   point.z - camera.position.z});
    const double focal = (kHeight / 2.0) / std::tan(camera.fieldOfView * M_PI / 360.0);
    x = int(std::lround(kWidth / 2.0 + focal * c.x / c.z));
    y = int(std::lround(kHeight / 2.0 - focal * c.y / c.z));
}

// Both cars stand where their start markers project, each in its paint.
void ExpectTheLineUp(const RoadRun& r)
{
    ASSERT_TRUE(r.read) << r.road.log;
    ASSERT_EQ(kWidth, r.lineUp.width);
    ASSERT_EQ(kHeight, r.lineUp.height);
    ASSERT_EQ(kWidth, r.finish.width);
    ASSERT_EQ(kWidth, r.result.width);
    nlohmann::json level = nlohmann::json::parse(
        std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Content/levels/Race.json"), nullptr, false);
    ASSERT_FALSE(level.is_discarded());
    // The capture is taken in the line-up's first shot, the wide one over both lanes.
    const LevelObject camera = FindLevelObject(level, "Line-Up Wide");
    ASSERT_GT(camera.fieldOfView, 0);
    // The paints: the player's starter in its garage paint (the first of the car's art, the career's paint 0),
    // the opponent in the opponent's texture of the race's library.
    nlohmann::json models = nlohmann::json::parse(
        std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Content/art/models.json"), nullptr, false);
    ASSERT_FALSE(models.is_discarded());
    const nlohmann::json& firstPaint = models["cars"]["starter"]["paint"];
    ASSERT_EQ(3u, firstPaint.size());
    uint8_t playerPaint[3];
    for (int i = 0; i < 3; ++i)
        playerPaint[i] = uint8_t(std::lround(firstPaint[i].get<double>() * 255));
    FramePicture opponentPaint;
    ASSERT_TRUE(
        ReadFramePNG(std::string(VANTLE_SOURCE_DIR) + "/Content/race/OpponentPaint.png", opponentPaint));
    const struct
    {
        const char* marker;
        const uint8_t* paint;
    } cars[] = {{"Player Start", playerPaint}, {"Opponent Start", opponentPaint.At(4, 4)}};
    for (const auto& car : cars)
    {
        int x = 0, y = 0;
        Project(camera, FindLevelObject(level, car.marker).position, x, y);
        ASSERT_TRUE(x > 40 && x < kWidth - 40 && y > 100 && y < kHeight)
            << car.marker << " at " << x << "," << y;
        // The car's body rises above its mark on the line: a band over the mark (clear of the line's red lane
        // marks) holds the car's paint.
        int painted = 0, pixels = 0;
        for (int py = y - 80; py <= y - 25; ++py)
            for (int px = x - 20; px <= x + 20; ++px, ++pixels)
                painted += ShowsPaint(r.lineUp.At(px, py), car.paint) ? 1 : 0;
        EXPECT_GT(painted, pixels / 5)
            << car.marker << " projects to " << x << "," << y << "; there "
            << Describe(r.lineUp.At(x, y - 45)) << " against the paint " << Describe(car.paint);
    }
}

} // namespace

// The road's one run, read for its stages, its line-up capture and its save.
TEST(RacePlayablePlayer, TheScriptedRaceIsPlayedFromAFreshSandboxIntoTheCareer)
{
    const RoadRun r = ReadTheRoad();
    ASSERT_TRUE(r.road.played) << r.road.Missing();
    ASSERT_EQ(0, r.road.status) << r.road.log;
    {
        SCOPED_TRACE("the stages");
        ExpectTheScriptedStages(r.road.log);
    }
    {
        SCOPED_TRACE("the line-up");
        ExpectTheLineUp(r);
    }
    {
        SCOPED_TRACE("the career save");
        ExpectTheRaceInTheCareer(r.save);
    }
}
