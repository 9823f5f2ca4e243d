#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The guided prompts on the first road (Classes/Roads/README.md): the real player on the shipped bundle from a
// fresh sandbox, as ./run plays it (support/play.sh, the default phone at 960 x 640 pixels, a frame clock of
// 0.05 s): the server message is closed, the sign-in list is dragged to its play row, which opens the garage; the
// first step's pop-up is up there (capture prompts-popup), a tap on its button completes the step (capture
// prompts-done). The road's kept run (build/roads/first) holds both captures, its career save lists step 10516,
// and the simulator's request log holds event 30 once.
namespace
{
// The interface art: the pop-up's accent button, the window's face, the rows' dark face.
const Rgb kAccent{239, 81, 49}, kWindow{31, 37, 49}, kFace{16, 24, 33};

struct PromptsRun
{
    explicit PromptsRun(const KeptRoad& kept) : road(kept) {}
    const KeptRoad& road;
    FramePicture popup, done;
    bool read = false;
    std::string save;
};

// Pixels of a rectangle that pass the test.
template <typename Test> int CountPixels(const FramePicture& frame, int x0, int y0, int x1, int y1, Test test)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(frame.At(x, y)) ? 1 : 0;
    return n;
}

// Bright pixels (all channels above 200) in a rectangle.
int BrightPixels(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    return CountPixels(frame, x0, y0, x1, y1,
                       [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
}

// The blue of the energy bolt, the pop-up's first picture.
int BoltPixels(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    return CountPixels(frame, x0, y0, x1, y1,
                       [](const uint8_t* p) { return p[2] > 180 && p[2] > p[0] + 100; });
}

PromptsRun ReadTheRoad()
{
    PromptsRun run(Road("first"));
    run.read = run.road.Capture("prompts-popup", run.popup) && run.road.Capture("prompts-done", run.done);
    run.save = run.road.Saves();
    return run;
}

TEST(PromptsPlayer, TheFirstStepsPopupIsUpInTheGarageAndItsButtonCompletesTheStepOnce)
{
    const PromptsRun r = ReadTheRoad();
    ASSERT_TRUE(r.road.played) << r.road.Missing();
    ASSERT_EQ(0, r.road.status) << r.road.log;
    ASSERT_TRUE(r.read) << r.road.log;
    ASSERT_EQ(960, r.popup.width);
    ASSERT_EQ(640, r.popup.height);
    for (const char* fault : {"Exception", "NullReference", "no window prefab", "###"})
        EXPECT_EQ(std::string::npos, r.road.log.find(fault)) << fault << "\n" << r.road.log;
    EXPECT_EQ(1u, CountLines(r.road.log, "PopupManager: popup (priority 1)")) << r.road.log;

    // The pop-up's window: its frame's face beside the rows' column and in front of the rows between the text
    // and the button, its accent button, its white title.
    for (int x : {240, 480, 720})
        ExpectSquare(r.popup, x, 380, 8, kWindow, "the window's face", 10, 10);
    ExpectSquare(r.popup, 400, 476, 6, kAccent, "the pop-up's button", 24, 24);
    EXPECT_GT(BrightPixels(r.popup, 340, 150, 620, 200), 400) << "the title";
    EXPECT_GT(BoltPixels(r.popup, 196, 146, 244, 196), 150) << "the picture left of the title";
    // Done: the garage as it is without a pop-up, its entry rows where the window was.
    EXPECT_FALSE(Near(r.done.At(400, 476), kAccent, 40, 40)) << Describe(r.done.At(400, 476));
    EXPECT_LT(BrightPixels(r.done, 340, 150, 620, 200), 40) << "no title left";
    EXPECT_EQ(0, BoltPixels(r.done, 196, 146, 244, 196)) << "no picture left";
    ExpectSquare(r.done, 400, 190, 8, kFace, "the first entry's row", 6, 6);
    ExpectSquare(r.done, 400, 400, 8, kFace, "the second entry's row", 6, 6);

    // The career lists the step, and event 30 went out once (with event 50 for the completion).
    EXPECT_NE(std::string::npos, r.save.find("CompletedPromptIds = [10516]")) << r.save;
    EXPECT_EQ(1u, CountLines(r.road.requests, "[\"name\",\"FlowStep30\"]")) << r.road.requests;
    EXPECT_EQ(1u, CountLines(r.road.requests, "[\"name\",\"PromptResult\"]")) << r.road.requests;
}
} // namespace
