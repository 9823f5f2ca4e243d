/*
 * Feeds scripted touch callbacks frame by frame and checks the touch table that scripts read, as
 * well as the mouse imitated from it. Each Frame call delivers its lines as the callbacks of one
 * frame, and an empty call lets a frame pass without any, which is when held-back endings appear
 * and finished touches leave. The table has sixteen slots, and a touch is reported under its
 * slot's number and not the device's finger number. The expected heights follow from a screen 960
 * pixels high with y counted from the bottom.
 */
#include "PlatformDependent/iPhonePlayer/Tests/InputTestSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/Input/InputManager.h"

using TouchTable = InputTest;

TEST_F(TouchTable, ATapInsideOneFrameIsBeganThenEndedWithZeroDelta)
{
    Frame("touch-began 0 100 200\ntouch-moved 0 110 190\ntouch-ended 0");
    std::vector<InputTouch> t = Visible();
    ASSERT_EQ(t.size(), 1u);
    // All three callbacks came in one frame, yet only the beginning is reported. The ending is
    // held back so that scripts see both.
    EXPECT_EQ(t[0].phase, kTouchBegan);
    EXPECT_EQ(t[0].fingerId, 0);
    // Points from the top left become pixels from the bottom left.
    EXPECT_FLOAT_EQ(t[0].position[0], 110);
    // 960 - 190 = 770. The finger went up from 200 to 190, so the vertical delta is +10.
    EXPECT_FLOAT_EQ(t[0].position[1], 770);
    EXPECT_FLOAT_EQ(t[0].deltaPosition[0], 10);
    EXPECT_FLOAT_EQ(t[0].deltaPosition[1], 10);

    Frame();
    t = Visible();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, kTouchEnded);
    EXPECT_FLOAT_EQ(t[0].deltaPosition[0], 0);
    EXPECT_FLOAT_EQ(t[0].deltaPosition[1], 0);

    Frame();
    EXPECT_TRUE(Visible().empty());
}

TEST_F(TouchTable, TwoCallbacksInOneFrameReportTheLaterPhaseWhereThePhasesSay)
{
    // The second callback decides the phase, except that a stationary one does not hide a move
    // from the same frame.
    const struct
    {
        const char* second;
        const char* third;
        int phase;
    } cases[] = {
        {"touch-moved 0 20 20", "touch-ended 0", kTouchEnded},
        {"touch-moved 0 20 20", "touch-cancelled 0", kTouchCanceled},
        {"touch-stationary 0", "touch-moved 0 20 20", kTouchMoved},
        {"touch-moved 0 20 20", "touch-stationary 0", kTouchMoved},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.second) + " / " + c.third);
        // Each case starts with fresh input, so no touch is carried over from the one before.
        StartInput();
        Frame("touch-began 0 10 10");
        Frame(std::string(c.second) + "\n" + c.third);
        std::vector<InputTouch> t = Visible();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].phase, c.phase);
        Frame("touch-cancelled 0");
        Frame();
    }
}

TEST_F(TouchTable, AFingerWithoutCallbackIsStationaryWithZeroDelta)
{
    Frame("touch-began 0 10 10");
    Frame("touch-moved 0 30 10");
    EXPECT_FLOAT_EQ(Visible()[0].deltaPosition[0], 20);
    Frame();
    std::vector<InputTouch> t = Visible();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, kTouchStationary);
    EXPECT_FLOAT_EQ(t[0].deltaPosition[0], 0);
    EXPECT_FLOAT_EQ(t[0].position[0], 30);
}

TEST_F(TouchTable, AStaleTouchIsCanceledAndLoggedAtTheNextCallback)
{
    ScopedLogCapture log;
    Frame("touch-began 0 10 10\ntouch-began 1 50 50");
    // The finger vanishes without an end callback, so the table can only go on showing it as
    // stationary.
    Frame("touch-lost 0");
    EXPECT_EQ(Visible()[0].phase, kTouchStationary);
    Frame("touch-moved 1 60 50");
    // The lost finger's slot is canceled in place (its stamp is older than this frame, so scripts see
    // only the finger that moved) and is free again at the next callback.
    EXPECT_EQ(GetTouchSlot(0).record.phase, kTouchCanceled);
    EXPECT_EQ(GetActiveTouchCount(), 1);
    std::vector<InputTouch> t = Visible();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].phase, kTouchMoved);
    EXPECT_EQ(log.CountContaining("Stale touch detected!"), 1u);
    // Another finger takes the freed slot, and the message is not logged a second time.
    Frame("touch-began 2 5 5");
    EXPECT_EQ(GetTouchSlot(0).record.phase, kTouchBegan);
    EXPECT_EQ(log.CountContaining("Stale touch detected!"), 1u);
}

TEST_F(TouchTable, TheSeventeenthFingerWaitsForAFreeSlot)
{
    std::string lines;
    // Finger f starts at x = 10 * f, so a position tells which finger sits in a slot. Slot 15 must
    // show 150.
    for (int f = 0; f < 17; ++f)
        lines += "touch-began " + std::to_string(f) + " " + std::to_string(10 * f) + " 100\n";
    Frame(lines);
    std::vector<InputTouch> t = Visible();
    ASSERT_EQ(t.size(), 16u);
    EXPECT_FLOAT_EQ(t[15].position[0], 150);
    EXPECT_EQ(GetActiveTouchCount(), 16);

    // The ignored finger moves; once finger 3 has lifted and been reported, it takes slot 3.
    Frame("touch-ended 3");
    // Slot 3 is still occupied by the ended touch in this frame, so the waiting finger's move
    // finds no room yet.
    Frame("touch-moved 16 170 100");
    EXPECT_EQ(GetActiveTouchCount(), 16);
    Frame("touch-moved 16 180 100");
    t = Visible();
    ASSERT_EQ(t.size(), 16u);
    // The id is that of the slot, while x = 180 shows that it is finger 16 that now occupies it.
    EXPECT_EQ(t[3].fingerId, 3);
    EXPECT_FLOAT_EQ(t[3].position[0], 180);
}

TEST_F(TouchTable, TwoFingersHoldTheFirstTwoMouseButtonsUntilBothLift)
{
    Frame("touch-began 0 10 10\ntouch-began 1 30 30");
    // Codes 323 and 324 are the first two mouse buttons. Two fingers hold both and leave 325
    // alone.
    EXPECT_TRUE(m_Input->GetKey(323));
    EXPECT_TRUE(m_Input->GetKey(324));
    EXPECT_FALSE(m_Input->GetKey(325));
    Frame("touch-ended 0\ntouch-ended 1");
    EXPECT_FALSE(m_Input->GetKey(323));
    EXPECT_FALSE(m_Input->GetKey(324));
    // Down, drag and up events for the GUI: a press of each button, then their releases.
    EXPECT_GT(GetGUIEventManager().GetQueuedEventCount(), 3u);
}

TEST_F(TouchTable, TheMouseIsTheMeanOfTheTouchesAndMovesFromTheLastMeanAfterAPause)
{
    Frame("touch-began 0 100 100\ntouch-began 1 300 100");
    // (100 + 300) / 2 = 200 across, and 960 - 100 = 860 up.
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition()[0], 200);
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition()[1], 860);
    Frame("touch-ended 0\ntouch-ended 1");
    Frame();
    Frame();
    // Nothing on the screen: the mouse stays where it was.
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition()[0], 200);
    EXPECT_FLOAT_EQ(m_Input->GetMouseDelta()[0], 0);
    Frame("touch-began 2 250 60");
    EXPECT_FLOAT_EQ(m_Input->GetMousePosition()[0], 250);
    // The delta is taken from the mean kept since the earlier touches: 250 - 200 = 50 across, and
    // 900 - 860 = 40 up.
    EXPECT_FLOAT_EQ(m_Input->GetMouseDelta()[0], 50);
    EXPECT_FLOAT_EQ(m_Input->GetMouseDelta()[1], 40);
}

TEST_F(TouchTable, ANewFingerReusesTheIdOfOneThatLifted)
{
    Frame("touch-began 0 10 10\ntouch-began 1 20 20");
    Frame("touch-ended 0");
    // Lets the frame with the ended touch pass, after which slot 0 is free.
    Frame();
    Frame("touch-began 5 40 40");
    std::vector<InputTouch> t = Visible();
    ASSERT_EQ(t.size(), 2u);
    // The device calls this finger 5, but it is reported as 0, the id of the slot it fills. Its x
    // of 40 tells it apart from the finger that lifted.
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_FLOAT_EQ(t[0].position[0], 40);
    EXPECT_EQ(t[0].phase, kTouchBegan);
}

TEST_F(TouchTable, ShutdownForgetsEveryTouch)
{
    Frame("touch-began 0 10 10");
    ShutdownInput();
    EXPECT_EQ(GetTouchCount(), 0);
    EXPECT_EQ(GetActiveTouchCount(), 0);
    InputTouch t;
    // With the table empty, even index 0 is refused.
    EXPECT_FALSE(GetTouch(0, t));
}
