#pragma once

#include "Platform/Services/GameKit.h"

#include <cstdint>
#include <string>
#include <vector>

// The game services' own leaderboard and achievement screens: a navigation bar with the screen's title and
// its Done button over a list that a drag scrolls. Drawn into pixels with the system's font (FreeType over
// the DejaVu faces); laid out in points of the turned screen (480 x 320), drawn at the pixels' scale.
class GKGameCenterView
{
public:
    GKGameCenterView(const GKViewContent& content, const std::string& language);
    ~GKGameCenterView();
    GKGameCenterView(const GKGameCenterView&) = delete;
    GKGameCenterView& operator=(const GKGameCenterView&) = delete;

    enum TouchResult
    {
        kTouchNothing,
        kTouchRepaint,
        kTouchDone,
    };
    // A touch in points (phase as DeviceTouchPhase: 0 began, 1 moved, 3 ended, 4 cancelled).
    TouchResult Touch(int phase, float x, float y);

    // RGBA, 8 bits each, bottom row first, width x height pixels for a screen of pointWidth points across.
    void Paint(int width, int height, float pointWidth, std::vector<uint8_t>& pixels);

    // Layout in points, for the shell and the tests.
    static const float kScreenWidth;
    static const float kScreenHeight;
    static const float kBarHeight;
    struct Box
    {
        float x, y, width, height;
        bool Contains(float px, float py) const
        {
            return px >= x && px < x + width && py >= y && py < y + height;
        }
    };
    static Box DoneButton();
    const std::string& Title() const { return m_Title; }
    const std::string& DoneLabel() const { return m_Done; }
    float ContentHeight() const;
    float Scroll() const { return m_Scroll; }

private:
    struct Line;
    void Layout();

    GKViewContent m_Content;
    bool m_German = false;
    std::string m_Title;
    std::string m_Done;
    std::vector<Line> m_Lines;
    float m_Scroll = 0;
    bool m_Tracking = false;
    bool m_Dragging = false;
    float m_StartX = 0, m_StartY = 0, m_LastY = 0;
};
