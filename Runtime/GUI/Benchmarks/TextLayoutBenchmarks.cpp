/*
 * Measures text layout in two situations: building layouts that are not cached yet, and finding
 * cached ones again frame after frame. Both use a fixture that offers a table-driven font under ID
 * 1, so glyph data costs almost nothing to fetch. The layout cache is static and outlives a
 * benchmark function, so each one flushes it at the end to leave nothing for the next run.
 */
#include "Runtime/GUI/Tests/GUITestSupport.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include <benchmark/benchmark.h>
#include <string>

namespace
{
// A paragraph of words with spaces, a tab and line feeds.
std::string SampleText(size_t length, int seed)
{
    static const char* const words[] = {"race", "car", "nitro", "gear", "shift", "drag", "strip", "launch"};
    std::string text;
    for (int i = seed; text.size() < length; ++i)
    {
        // 7 and 8 have no common factor, so eight steps in a row visit all eight words: 0, 7, 6, 5
        // and so on. The seed shifts the starting word.
        text += words[(i * 7) % 8];
        text += (i % 11 == 10) ? '\n' : (i % 13 == 12) ? '\t' : ' ';
    }
    // The loop overshoots by up to a word, so the text is cut to the exact length.
    text.resize(length);
    return text;
}

// A font with flat glyph tables, so that the figures are the layout's own.
class TableFont : public GUIFont
{
public:
    TableFont()
    {
        // Advances run from 6 to 12: 'a' is 97, and 97 % 7 = 6 makes 12. The space is set apart
        // afterwards.
        for (int c = 0; c < 128; ++c)
            m_Advance[c] = 6.0f + (float)(c % 7);
        m_Advance[(int)' '] = 4.0f;
    }
    int GetInstanceID() const override { return 1; }
    int GetFontSize() const override { return 16; }
    float GetLineSpacing() const override { return 19.0f; }
    void GetCharacterRenderInfo(uint16_t c, int, int, Rectf& vertices, Rectf& uvs,
                                bool& rotated) const override
    {
        float advance = Advance(c);
        vertices = Rectf(0.5f, -1.0f, advance - 1.0f, 14.0f);
        // Glyphs sit in a 16 x 16 grid of cells: 'a' is in column 1, row 6, at (0.0625, 0.375).
        uvs = Rectf((float)(c % 16) / 16.0f, (float)(c / 16 % 16) / 16.0f, 0.0625f, 0.0625f);
        rotated = false;
    }
    float GetCharacterAdvance(uint16_t c, int, int) const override { return Advance(c); }
    const GUIKerningPair* GetKerningPairs(size_t& count) const override
    {
        count = sizeof(m_Kerning) / sizeof(m_Kerning[0]);
        return m_Kerning;
    }

private:
    float Advance(uint16_t c) const { return c < 128 ? m_Advance[c] : 10.0f; }
    float m_Advance[128];
    const GUIKerningPair m_Kerning[3] = {{'a', 'r', -1.0f}, {'r', 'a', -0.5f}, {'t', 'a', -1.0f}};
};

struct BenchmarkFont
{
    // The services hold a plain pointer to the font, so the fixture must outlive its use by the
    // generator.
    BenchmarkFont() { services.fonts[font.GetInstanceID()] = &font; }
    TestGUIServices services;
    TableFont font;
};

// Layout of texts never seen before: the glyphs per second of the generator itself.
void BM_TextLayoutGenerate(benchmark::State& state)
{
    BenchmarkFont fixture;
    const size_t length = (size_t)state.range(0);
    const float wrap = (float)state.range(1);
    std::string text = SampleText(length, 0);
    UTF16String source = MakeUTF16String(text.c_str());
    int64_t glyphs = 0;
    int frame = 0;
    for (auto _ : state)
    {
        // A different tab size each time makes a new cache key for the same text.
        TextMeshGenerator2& layout =
            TextMeshGenerator2::Get(source, 1, 0, wrap, 16.0f + (float)(frame % 64), 0, 0);
        benchmark::DoNotOptimize(layout.GetBounds());
        glyphs += (int64_t)length;
        // Tab sizes repeat after 64 frames, so the cache is emptied just before 16 comes round
        // again; otherwise later frames would be hits. The flush is kept out of the timing.
        if (++frame % 64 == 0)
        {
            state.PauseTiming();
            TextMeshGenerator2::Flush();
            state.ResumeTiming();
        }
    }
    TextMeshGenerator2::Flush();
    state.counters["glyphs/s"] = benchmark::Counter((double)glyphs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextLayoutGenerate)->Args({32, 0})->Args({256, 0})->Args({256, 200})->Args({4096, 300});

// A steady GUI: every frame looks up each of many live layouts (hits only) and collects.
void BM_TextLayoutCacheLookup(benchmark::State& state)
{
    BenchmarkFont fixture;
    const int live = (int)state.range(0);
    std::vector<UTF16String> texts;
    texts.reserve((size_t)live);
    // Separators and words repeat every 8 * 11 * 13 = 1144 seeds, so the number appended after the
    // 24 characters is what keeps 4096 texts distinct.
    for (int i = 0; i < live; ++i)
        texts.push_back(MakeUTF16String((SampleText(24, i) + std::to_string(i)).c_str()));
    for (const UTF16String& text : texts)
        TextMeshGenerator2::Get(text, 1, 0, 0, 16, 0, 0);
    int64_t lookups = 0;
    for (auto _ : state)
    {
        // The frame advances before the lookups, so the layouts count as used in the current frame
        // when GarbageCollect runs.
        ++fixture.services.frame;
        for (const UTF16String& text : texts)
            benchmark::DoNotOptimize(&TextMeshGenerator2::Get(text, 1, 9, 0, 16, 0, 0));
        TextMeshGenerator2::GarbageCollect();
        lookups += live;
    }
    // The lookups pass 9 where the warm-up passed 0. The size must still equal the number of
    // texts, which shows that no extra layouts were made and none were collected.
    if (TextMeshGenerator2::GetCacheSize() != (size_t)live)
        state.SkipWithError("layouts were rebuilt");
    TextMeshGenerator2::Flush();
    state.counters["lookups/s"] = benchmark::Counter((double)lookups, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextLayoutCacheLookup)->Arg(16)->Arg(256)->Arg(4096);
} // namespace

BENCHMARK_MAIN();
