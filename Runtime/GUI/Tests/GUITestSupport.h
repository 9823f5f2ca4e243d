/*
 * Supplies a font and a services object with known numbers, so that tests can work out layout
 * results by hand. TestFont answers glyph queries from public fields that a test edits before it
 * lays text out, and TestGUIServices resolves font IDs to such fonts and records mesh traffic. The
 * services object installs itself globally when built, so it has to outlive the layouts made
 * through it.
 */
#pragma once

#include "Runtime/GUI/GUIFont.h"
#include "Runtime/GUI/GUIServices.h"
#include <map>
#include <set>
#include <string>
#include <vector>

// A font described by the test: every glyph advances 10 unless listed, a space advances 5, lines are
// 20 apart at the font's own size 16. Glyph vertex rectangles are (1, -2, advance - 2, 14).
class TestFont : public GUIFont
{
public:
    explicit TestFont(int id, bool dynamic = false) : m_ID(id), m_Dynamic(dynamic) {}

    int GetInstanceID() const override { return m_ID; }
    bool IsDynamic() const override { return m_Dynamic; }
    int GetFontSize() const override { return 16; }
    float GetLineSpacing() const override { return lineSpacing; }
    void GetCharacterRenderInfo(uint16_t c, int, int, Rectf& vertices, Rectf& uvs,
                                bool& rotated) const override
    {
        float advance = Advance(c);
        vertices = Rectf(1.0f, -2.0f, advance - 2.0f, 14.0f);
        uvs = Rectf(0.25f, 0.5f, 0.125f, 0.0625f);
        rotated = rotatedGlyphs.count(c) != 0;
    }
    float GetCharacterAdvance(uint16_t c, int, int) const override
    {
        // A space takes its advance from spaceAdvance even when advances lists ' ', so gaps are
        // sized apart from glyphs.
        return c == ' ' ? spaceAdvance : Advance(c);
    }
    const GUIKerningPair* GetKerningPairs(size_t& count) const override
    {
        count = kerning.size();
        return kerning.empty() ? nullptr : kerning.data();
    }

    float Advance(uint16_t c) const
    {
        auto it = advances.find(c);
        return it != advances.end() ? it->second : 10.0f;
    }

    std::map<uint16_t, float> advances;
    std::set<uint16_t> rotatedGlyphs;
    std::vector<GUIKerningPair> kerning;
    float spaceAdvance = 5.0f;
    float lineSpacing = 20.0f;

private:
    int m_ID;
    bool m_Dynamic;
};

// Fonts by ID, a frame counter and meshes that count their creation and destruction.
class TestGUIServices : public GUIServices
{
public:
    TestGUIServices() { SetGUIServices(this); }
    // Clears the global pointer, so layouts must be flushed first: their destructors call
    // DestroyTextMesh through it.
    ~TestGUIServices() override { SetGUIServices(nullptr); }

    GUIFont* FindFont(int id) override
    {
        auto it = fonts.find(id);
        return it != fonts.end() ? it->second : nullptr;
    }
    int GetBuiltinResource(int, const char* name) override
    {
        auto it = builtins.find(name);
        // The layout cache takes 0 as not found and asks again at its next need.
        return it != builtins.end() ? it->second : 0;
    }
    int CreateTextMesh() override
    {
        ++liveMeshes;
        // Handles start at 1 because a layout takes mesh 0 to mean that it has none.
        return ++lastMesh;
    }
    void DestroyTextMesh(int) override { --liveMeshes; }
    void DrawTextMesh(int mesh, int pass) override { drawn.push_back({mesh, pass}); }
    int GetFrameCount() override { return frame; }

    std::map<int, GUIFont*> fonts;
    std::map<std::string, int> builtins;
    int frame = 0;
    int lastMesh = 0;
    int liveMeshes = 0;
    std::vector<std::pair<int, int>> drawn;
};
