#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// The customise road (Classes/Roads/Customise.txt): after the first race, the paint shop's blue paint and STAR
// livery bought with gold, a plate typed and bought, then a Friend race. The showroom, the garage and the
// race's line-up and fly-by show the starter in the blue it was given, where the first road's race showed it
// red; the save keeps the paint, the livery and the plate, and the player started again on it shows the car so.
namespace
{
// The starter's fourth paint (Content/art/models.json): the career's paint 3.
const uint8_t kBlue[3] = {31, 82, 191};
const uint8_t kRed[3] = {184, 26, 20};

int CountPaint(const FramePicture& frame, int x0, int y0, int x1, int y1, const uint8_t* paint)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += ShowsPaint(frame.At(x, y), paint) ? 1 : 0;
    return n;
}

struct CarBox
{
    const char* capture;
    const char* what;
    int x0, y0, x1, y1;
};

// Where the player's car stands in each capture (pixels of the 960 x 640 capture).
const CarBox kCars[] = {
    {"cu-paint", "the showroom car once the swatch is tapped", 360, 200, 590, 290},
    {"cu-garage", "the garage's car beside the menu", 220, 330, 340, 520},
    {"cu-lineup", "the player's car on the left mark in the line-up", 195, 290, 350, 395},
    {"cu-flyby", "the player's car in the fly-by from ahead", 530, 260, 720, 390},
};
} // namespace

TEST(CustomiseRoad, ThePaintChosenInThePaintShopIsTheCarsInTheShowroomTheGarageAndTheRace)
{
    const KeptRoad& road = Road("customise");
    ExpectPlayedCleanly(road);
    for (const CarBox& car : kCars)
    {
        SCOPED_TRACE(car.capture);
        FramePicture frame;
        ASSERT_TRUE(road.Capture(car.capture, frame)) << road.log;
        ASSERT_EQ(960, frame.width);
        const int area = (car.x1 - car.x0) * (car.y1 - car.y0);
        const int blue = CountPaint(frame, car.x0, car.y0, car.x1, car.y1, kBlue);
        EXPECT_GT(blue, area / 4) << car.what << ": " << Describe(frame.At((car.x0 + car.x1) / 2, (car.y0 + car.y1) / 2));
        EXPECT_LT(CountPaint(frame, car.x0, car.y0, car.x1, car.y1, kRed), area / 50) << car.what << ": still red";
    }
}

// Started again on that save, the sign-in screen's showroom shows the car as it was left, not in its first red.
TEST(CustomiseRoad, TheRestartedPlayerShowsTheCarInItsSavedPaint)
{
    const KeptRoad& road = Road("customise-restart");
    ExpectPlayedCleanly(road);
    FramePicture frame;
    ASSERT_TRUE(road.Capture("cu-restart", frame)) << road.log;
    ASSERT_EQ(960, frame.width);
    // The car's flank left of the sign-in list (pixels of the 960 x 640 capture).
    const int x0 = 170, y0 = 300, x1 = 330, y1 = 480, area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(CountPaint(frame, x0, y0, x1, y1, kBlue), area / 4) << Describe(frame.At(250, 390));
    EXPECT_LT(CountPaint(frame, x0, y0, x1, y1, kRed), area / 50) << "still red";
    EXPECT_EQ(std::string::npos, road.log.find("ShowroomCarDisplay:")) << road.log;
}

TEST(CustomiseRoad, TheSaveKeepsThePaintTheLiveryBoughtAndThePlate)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    const std::string save = road.Saves("anon");
    EXPECT_NE(std::string::npos, save.find("\"paintIndex\":3,\"decalName\":\"starter_livery_star\"")) << save;
    EXPECT_NE(std::string::npos, save.find("\"tags\":[\"starter_livery_star\"]")) << save;
    EXPECT_NE(std::string::npos, save.find("\"name\":\"KV 2030\"")) << save;
    // Five gold for the livery and five for the plate.
    EXPECT_NE(std::string::npos, save.find("SecondarySpent = 10")) << save;
}
