#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>
#include <string>

// The development build's road (Classes/Roads/README.md, Classes/Roads/DevelopmentBuild.txt): from a fresh
// sandbox, the sign-in screen's OPTIONS row, the options' DEVELOPER button, the developer menu's first, second
// and fourth pages, its PREVIEW entry (the presentation preview) and BACK, its RESTORE SAVE entry (the save
// restore screen). The checks read the kept run in build/roads/development-build.
namespace
{
// The styled buttons' face, the page dots' lit and unlit colours, the overlay's BACK face.
const Rgb kButton{74, 81, 99}, kDotLit{41, 195, 255}, kDotDim{255, 255, 255}, kBack{41, 150, 222},
    kWhite{255, 255, 255};

struct DevelopmentRun
{
    explicit DevelopmentRun(const KeptRoad& kept) : road(kept) {}
    const KeptRoad& road;
    FramePicture options, menu, page2, preview, again, page4, restore;
    bool read = false;
};

DevelopmentRun ReadTheRoad()
{
    DevelopmentRun run(Road("development-build"));
    const KeptRoad& road = run.road;
    run.read = road.Capture("dev-options", run.options) && road.Capture("dev-menu", run.menu) &&
               road.Capture("dev-menu-page2", run.page2) && road.Capture("dev-preview", run.preview) &&
               road.Capture("dev-menu-again", run.again) && road.Capture("dev-menu-page4", run.page4) &&
               road.Capture("dev-save-restore", run.restore);
    return run;
}

// The developer menu's page indicator: six dots at y 603, 24 pixels apart from x 420, the given one lit.
void ExpectPage(const FramePicture& frame, int lit, const std::string& what)
{
    for (int dot = 0; dot < 6; ++dot)
        ExpectSquare(frame, 420 + 24 * dot, 603, 1, dot == lit ? kDotLit : kDotDim,
                     what + ": dot " + std::to_string(dot), 12, 12);
    // The first entry's button face, at the page's top left.
    ExpectSquare(frame, 200, 185, 2, kButton, what + ": the first entry's face", 12, 12);
}

// A developer screen over the menu: the overlay's BACK, and neither the menu's entries nor its page dots.
void ExpectLeftTheMenu(const FramePicture& frame, const std::string& what)
{
    ExpectSquare(frame, 110, 59, 2, kBack, what + ": the overlay's BACK", 12, 12);
    EXPECT_FALSE(Near(frame.At(200, 185), kButton, 12, 12)) << what << ": the menu's first entry is gone";
    EXPECT_FALSE(Near(frame.At(420, 603), kDotLit, 12, 12) || Near(frame.At(444, 603), kDotLit, 12, 12))
        << what << ": the menu's page dots are gone";
}
} // namespace

TEST(DevelopmentRoad, TheOptionsDeveloperButtonOpensTheDeveloperMenuAndItsScreens)
{
    const DevelopmentRun r = ReadTheRoad();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(r.road));
    ASSERT_TRUE(r.read) << r.road.log;
    EXPECT_EQ(std::string::npos, r.road.log.find("no developer button")) << r.road.log;

    // The options: DEVELOPER right of the title, inside the panel below the header, a styled face with its white
    // label inside it (it stood right of the panel, beside BACK).
    ExpectSquare(r.options, 590, 95, 2, kButton, "the DEVELOPER button's face", 12, 12);
    ExpectSquare(r.options, 714, 95, 2, kButton, "the DEVELOPER button's face", 12, 12);
    EXPECT_GT(CountNear(r.options, 580, 110, 724, 136, kWhite, 40), 200) << "the DEVELOPER label";
    EXPECT_LT(CountNear(r.options, 770, 500, 960, 600, kButton, 12), 20) << "nothing of it right of the panel";

    // Its tap opens the developer menu; a swipe turns to the second page.
    ASSERT_NO_FATAL_FAILURE(ExpectPage(r.menu, 0, "the developer menu"));
    ASSERT_NO_FATAL_FAILURE(ExpectPage(r.page2, 1, "its second page"));
    ExpectLeftTheMenu(r.preview, "the presentation preview");
    ASSERT_NO_FATAL_FAILURE(ExpectPage(r.again, 0, "the developer menu after BACK"));
    ASSERT_NO_FATAL_FAILURE(ExpectPage(r.page4, 3, "its fourth page"));
    ExpectLeftTheMenu(r.restore, "the save restore screen");
}
