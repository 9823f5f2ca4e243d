// Texture fuzz targets, picked at build time: VANTLE_IMAGE_FUZZER loads arbitrary bytes as an image into a
// texture; otherwise the first byte picks Texture2D, Cubemap or RenderTexture and the rest is read as that
// object's serialized data, which must then write, read back and write the same bytes.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/ImageFixtures.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
#ifndef VANTLE_IMAGE_FUZZER
const int kClasses[3] = {ClassID(Texture2D), ClassID(Cubemap), ClassID(RenderTexture)};

Object* Read(int classID, const uint8_t* data, size_t size)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    dynamic_array<UInt8> bytes;
    bytes.assign(data, data + size);
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, bytes.size(), kReadWriteFromSerializedFile);
    object->VirtualTransfer(reader);
    reader.End();
    return object;
}

std::vector<uint8_t> Write(Object& object)
{
    dynamic_array<UInt8> bytes;
    SerializeObjectToBuffer(object, bytes, kReadWriteFromSerializedFile);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

#endif

void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
#ifdef VANTLE_IMAGE_FUZZER
    uint8_t pixels[4 * 3 * 4];
    for (int i = 0; i < int(sizeof(pixels)); ++i)
        pixels[i] = uint8_t(i * 7);
    for (int format : {kFmtRGBA32, kFmtRGB24})
    {
        ImageView image(4, 3, 4 * GetBytesPerPixel(format), format, pixels);
        std::vector<uint8_t> png;
        if (EncodeImageToPNG(image, png))
            WriteSeedFile(folder + "/seed-png-" + std::to_string(format), png.data(), png.size());
    }
    // Each PNG colour type the reader converts: gray, gray with alpha, a palette with transparency, 16 bits
    // a channel, interlaced.
    const struct
    {
        const char* name;
        int colorType, bitDepth, bytesPerPixel;
        bool interlaced;
    } layouts[] = {{"gray", 0, 8, 1, false},          {"gray-alpha", 4, 8, 2, false},
                   {"palette", 3, 8, 1, false},       {"rgba-16", 6, 16, 8, false},
                   {"rgb-interlaced", 2, 8, 3, true}, {"gray-2", 0, 2, 1, false}};
    for (const auto& l : layouts)
    {
        PNGLayout layout;
        layout.width = 3;
        layout.height = 2;
        layout.colorType = l.colorType;
        layout.bitDepth = l.bitDepth;
        layout.interlaced = l.interlaced;
        if (l.colorType == 3)
        {
            layout.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
            layout.trns = {0, 128};
        }
        for (int row = 0; row < layout.height; ++row)
        {
            std::vector<uint8_t> bytes(size_t(l.bitDepth < 8 ? 1 : layout.width * l.bytesPerPixel));
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = uint8_t(l.colorType == 3 ? (i + size_t(row)) % 3 : i * 37 + size_t(row) * 11);
            layout.rows.push_back(bytes);
        }
        const std::vector<uint8_t> png = MakePNG(layout);
        WriteSeedFile(folder + "/seed-png-" + l.name, png.data(), png.size());
    }
    // A colour and a gray JPEG; the colour one also with its header's numbers (the frame's size among them)
    // at their limits.
    const uint8_t color[3] = {200, 120, 40};
    const std::vector<uint8_t> jpeg = MakeJPEG(8, 8, 3, color);
    WriteSeedFile(folder + "/seed-jpeg", jpeg.data(), jpeg.size());
    WriteExtremeWordSeeds(folder + "/seed-jpeg", nullptr, 0, jpeg.data(), jpeg.size(), 200, true);
    const std::vector<uint8_t> gray = MakeJPEG(5, 3, 1, color);
    WriteSeedFile(folder + "/seed-jpeg-gray", gray.data(), gray.size());
#else
    // Each class as written, then the images of every stored format (with and without mips, readable or
    // not), a cube map, and render textures of each kind; each of them also with its fields at their limits.
    auto write = [&](const std::string& name, int selector, Object& object)
    {
        std::vector<uint8_t> bytes = Write(object);
        const uint8_t head = uint8_t(selector);
        WriteExtremeWordSeeds(folder + "/seed-" + name, &head, 1, bytes.data(), bytes.size(), 24);
        bytes.insert(bytes.begin(), head);
        WriteSeedFile(folder + "/seed-" + name, bytes.data(), bytes.size());
    };
    for (int i = 0; i < 3; ++i)
    {
        Object* object = Object::Produce(kClasses[i], 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        write(Object::ClassIDToString(kClasses[i]), i, *object);
        DestroySingleObject(object);
    }
    const int formats[] = {kFmtA8,   kFmtARGB4444, kFmtRGB24,      kFmtRGBA32, kFmtARGB32, kFmtRGB565,
                           kFmtDXT1, kFmtDXT5,     kFmtPVRTC4RGBA, kFmtETC1,   kFmtBGRA32};
    for (int format : formats)
        for (int variant = 0; variant < 2; ++variant)
        {
            const bool cube = format == kFmtRGBA32 && variant == 1;
            Texture2D* texture = static_cast<Texture2D*>(Object::Produce(
                cube ? ClassID(Cubemap) : ClassID(Texture2D), 0, kMemBaseObject, kCreateObjectDefault));
            texture->Reset();
            if (!texture->CreateImage(8, 8, format, variant == 0 ? Texture2D::kMipMapFlag : 0, cube ? 6 : 1))
            {
                DestroySingleObject(texture);
                continue;
            }
            std::memset(texture->GetImageData(), 0x5A,
                        texture->GetCompleteImageSize() * texture->GetImageCount());
            texture->SetIsReadable(variant == 0);
            texture->SetFilterMode(variant == 0 ? 2 : 0);
            texture->SetWrapMode(variant);
            write("Texture2D-" + std::to_string(format) + "-" + std::to_string(variant), cube ? 1 : 0,
                  *texture);
            DestroySingleObject(texture);
        }
    // Six faces that are not squares of a power of two, read as a cube map.
    for (const int height : {4, 6})
    {
        Texture2D* faces = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, kCreateObjectDefault));
        faces->Reset();
        if (faces->CreateImage(height == 4 ? 8 : 6, height, kFmtRGBA32, 0, 6))
        {
            std::memset(faces->GetImageData(), 0x3C, faces->GetCompleteImageSize() * 6);
            write("Cubemap-faces-" + std::to_string(height), 1, *faces);
        }
        DestroySingleObject(faces);
    }
    // Render textures: a plain and a cube one, a depth and a shadow map target, one of a size not a power of
    // two (which repeats by default).
    for (int variant = 0; variant < 5; ++variant)
    {
        RenderTexture* target = static_cast<RenderTexture*>(
            Object::Produce(ClassID(RenderTexture), 0, kMemBaseObject, kCreateObjectDefault));
        target->Reset();
        target->SetWidth(variant == 0 ? 64 : variant == 4 ? 48 : 32);
        target->SetHeight(variant == 4 ? 20 : 32);
        target->SetDepthFormat(variant == 0 ? 0 : 2);
        target->SetColorFormat(variant == 2   ? kRTFormatDepth
                               : variant == 3 ? kRTFormatShadowMap
                               : variant == 0 ? 0
                                              : 2);
        target->SetCubemap(variant == 1);
        target->SetMipMap(variant >= 1);
        target->SetSRGB(variant == 1);
        write("RenderTexture-" + std::to_string(variant), 2, *target);
        DestroySingleObject(target);
    }
#endif
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(std::fopen("/dev/null", "w"));
    InitializeClassesWithoutEngine(&RegisterTextureClasses);
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
#ifdef VANTLE_IMAGE_FUZZER
    Texture2D* texture = CreateHiddenTexture<Texture2D>();
    LoadImageIntoTexture(*texture, data, size, false, false);
    // Whatever the bytes, the texture holds an image of the size it says.
    if (!texture->GetImageData() || texture->GetCompleteImageSize() !=
                                        CalculateImageSize(texture->GetDataWidth(), texture->GetDataHeight(),
                                                           texture->GetTextureFormat(), 1))
        abort();
    DestroySingleObject(texture);
#else
    if (size < 1)
        return 0;
    Object* object = Read(kClasses[data[0] % 3], data + 1, size - 1);
    object->CheckConsistency();
    object->FinishLoading(0);
    const std::vector<uint8_t> once = Write(*object);
    Object* again = Read(object->GetClassID(), once.data(), once.size());
    const std::vector<uint8_t> twice = Write(*again);
    if (once != twice)
        abort();
    DestroySingleObject(again);
    DestroySingleObject(object);
#endif
    return 0;
}
