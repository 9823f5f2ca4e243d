/*
 * Fills one shared set of tables once, by running sums; GetYUVConversionTables does not build
 * them, so until BuildYUVConversionTables has run every entry reads zero.
 */
#include "Runtime/GfxDevice/YUVConversion.h"

namespace
{
YUVConversionTables gTables;
bool gTablesBuilt = false;
} // namespace

void BuildYUVConversionTables()
{
    if (gTablesBuilt)
        return;
    // Values for sample 0: chroma is -128 times its step plus 128 for rounding (409 gives -52224),
    // luma is -16 x 298 without it.
    int32_t vr = -52224, vg = -26496, ug = -12672, ub = -65920, y = -4768;
    for (int i = 0; i < 256; ++i)
    {
        // Arithmetic shifts: the negative sums round towards minus infinity.
        gTables.chromaVToRed[i] = vr >> 8;
        gTables.chromaVToGreen[i] = vg >> 8;
        gTables.chromaUToGreen[i] = ug >> 8;
        gTables.chromaUToBlue[i] = ub >> 8;
        gTables.luma[i] = y >> 8;
        vr += 409;
        vg += 208;
        ug += 100;
        ub += 516;
        y += 298;
    }
    for (int i = -384; i < 640; ++i)
        gTables.clampStorage[i + 384] = uint8_t(i <= 0 ? 0 : (i >= 256 ? 255 : i));
    gTablesBuilt = true;
}

const YUVConversionTables& GetYUVConversionTables()
{
    return gTables;
}
