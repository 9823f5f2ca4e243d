#include "Runtime/GfxDevice/BatchGeometry.h"
#include "Runtime/Shaders/VBO.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr int kSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};

struct Words
{
    uint32_t state = 12345;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // Mostly ordinary floats, some denormals and NaN patterns.
    uint32_t Word()
    {
        const uint32_t r = Next();
        if ((r & 15) == 0)
            return 0x7fc00000u | (Next() & 0x3fffff); // NaN with a payload
        if ((r & 15) == 1)
            return Next() & 0x007fffffu; // denormal
        float f = float(int(Next() % 2001) - 1000) / 37.0f;
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return bits;
    }
};

float F(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The expected transformed word, summed in the routine's order.
float Expected(const float* m, const float* in, int row, bool point)
{
    float r = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2];
    if (point)
        r += m[12 + row];
    return r;
}

void ExpectWord(uint32_t got, float expected, bool transformed, const char* what)
{
    uint32_t bits;
    std::memcpy(&bits, &expected, 4);
    if (transformed && std::isnan(expected))
        EXPECT_TRUE(std::isnan(F(got))) << what; // NaN payloads are the processor's choice
    else
        EXPECT_EQ(got, bits) << what;
}
} // namespace

// Every channel set, separate arrays and one interleaved stream, runs of 1, 2 and 7 vertices from vertex 1:
// each output word is the formula's (copied words and tangent w bit for bit) and the bytes after the run
// stay untouched.
TEST(BatchVertices, EveryChannelSetIsTransformedWordForWordAndNothingPastTheRunIsWritten)
{
    Words words;
    float m[16];
    for (float& x : m)
        x = F(words.Word());
    m[3] = m[7] = m[11] = 0.0f;
    m[15] = 1.0f;
    Matrix4x4f matrix(m);
    const int total = 9;
    for (unsigned mask = 1; mask < (1u << kShaderChannelCount); ++mask)
        for (bool interleaved : {false, true})
            for (int count : {1, 2, 7})
            {
                // Inputs: separate exact-size arrays, or one stream of all six channels.
                std::vector<std::vector<uint32_t>> separate(kShaderChannelCount);
                std::vector<uint32_t> stream(size_t(total) * 15);
                VertexBufferData data;
                int offset = 0;
                for (int c = 0; c < kShaderChannelCount; ++c)
                {
                    const int n = kSizes[c] / 4;
                    separate[size_t(c)].resize(size_t(total * n));
                    for (int v = 0; v < total; ++v)
                        for (int k = 0; k < n; ++k)
                        {
                            const uint32_t w = words.Word();
                            separate[size_t(c)][size_t(v * n + k)] = w;
                            stream[size_t(v * 15 + offset + k)] = w;
                        }
                    if (mask & (1u << c))
                        data.channels[c] =
                            interleaved ? (void*)(stream.data() + offset) : separate[size_t(c)].data();
                    offset += n;
                }
                if (interleaved)
                    data.stride = 60;
                size_t outStride = 0;
                for (int c = 0; c < kShaderChannelCount; ++c)
                    if (mask & (1u << c))
                        outStride += size_t(kSizes[c]);
                std::vector<uint8_t> out(outStride * size_t(count) + 32, 0xCD);
                ASSERT_EQ(TransformVerticesForBatch(out.data(), matrix, data, 1, count), count);

                for (int v = 0; v < count; ++v)
                {
                    const uint8_t* o = out.data() + outStride * size_t(v);
                    for (int c = 0; c < kShaderChannelCount; ++c)
                    {
                        if (!(mask & (1u << c)))
                            continue;
                        const int n = kSizes[c] / 4;
                        const uint32_t* in = separate[size_t(c)].data() + (v + 1) * n;
                        float inF[4];
                        std::memcpy(inF, in, size_t(n) * 4);
                        uint32_t got[4];
                        std::memcpy(got, o, size_t(n) * 4);
                        const bool transform = c == kShaderChannelVertex || c == kShaderChannelNormal ||
                                               c == kShaderChannelTangent;
                        for (int k = 0; k < n; ++k)
                        {
                            if (transform && k < 3)
                                ExpectWord(got[k], Expected(m, inF, k, c == kShaderChannelVertex), true,
                                           "transformed");
                            else
                                ExpectWord(got[k], inF[k], false, "copied");
                        }
                        o += kSizes[c];
                    }
                }
                for (size_t b = outStride * size_t(count); b < out.size(); ++b)
                    ASSERT_EQ(out[b], 0xCD) << "mask " << mask << " count " << count << " byte " << b;
                if (::testing::Test::HasFailure())
                    FAIL() << "mask " << mask << (interleaved ? " interleaved" : " separate") << " count "
                           << count;
            }
}
