/*
 * Keeps a texture's pixels in one main-memory block and turns them into device textures. Pixels
 * arrive through Transfer, CreateImage, ReadPixels or the decoders, and UploadToDevice sends them
 * on. The block holds m_ImageCount images of m_CompleteImageSize bytes one after another, each
 * with its own mip chain. Power-of-two sizes are uploaded straight from that block, while other
 * sizes get a scaled and a padded temporary copy under two texture IDs. A texture marked as not
 * readable loses its pixels after a successful upload, so code that needs them has to run before
 * it. Textures finished on the loading thread wait in a mutex-guarded queue until
 * UploadQueuedTextures runs.
 */
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

IMPLEMENT_CLASS(Texture2D)
IMPLEMENT_OBJECT_SERIALIZE(Texture2D)

namespace
{
const char* const kTexture2DSource = "Runtime/Graphics/Texture2D";
// UploadQueuedTextures compares with a strict greater-than: a batch of exactly 524288 bytes is
// uploaded with the queue unlocked, one of 524289 with it locked.
const uint32_t kUnlockedUploadBytes = 524288;

// Textures waiting for their first upload. The pointers are raw and own nothing, so the texture
// destructor takes its own entry out; every access to the vector goes through the mutex.
struct UploadQueue
{
    Mutex mutex;
    std::vector<Texture2D*> textures;
};

// The function-local static is built on first use, and C++ makes that initialisation thread-safe,
// so the loading thread may be the first caller.
UploadQueue& GetUploadQueue()
{
    static UploadQueue queue;
    return queue;
}

void LogTextureError(const char* message, const Object* context)
{
    LogMessage(message, 0, kTexture2DSource, __LINE__, kLogModeError, context ? context->GetInstanceID() : 0);
}

// Picks the mip level whose size is nearest to the destination, counted in powers of two. A
// 256x256 source and a 64x128 destination differ by 2 and 1 steps, and the smaller step wins,
// giving level 1, so neither axis is reduced further than it needs. A destination larger than the
// source gives level 0. The result is not limited to the levels that exist; callers clamp it with
// CountDataMipLevels.
int ChooseMipLevelForSize(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    const int w =
        HighestBit(NextPowerOfTwo(uint32_t(srcWidth))) - HighestBit(NextPowerOfTwo(uint32_t(dstWidth)));
    const int h =
        HighestBit(NextPowerOfTwo(uint32_t(srcHeight))) - HighestBit(NextPowerOfTwo(uint32_t(dstHeight)));
    return std::max(0, std::min(w, h));
}

// Byte size of one image, with its whole mip chain when mipMap is set. CreateImage and
// IsStoredImageSizeValid both rely on it, so a created texture passes the check when it is read
// back.
uint32_t ImageSizeFor(int width, int height, int format, bool mipMap)
{
    return mipMap ? CalculateImageMipMapSize(width, height, format)
                  : CalculateImageSize(width, height, format, 1);
}

void* AllocateTextureMemory(size_t size)
{
    return VANTLE_MALLOC_ALIGNED(kMemTexture, size, 32);
}

// A red question mark on white, bottom row first.
const char* const kPlaceholderRows[8] = {"WWWRRWWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW",
                                         "WWWWRRWW", "WRRWWRRW", "WRRWWRRW", "WWRRRRWW"};

// Recreates the texture at the decoded size when it differs, then hands out its level 0.
class TextureDecodeTarget : public ImageDecodeTarget
{
public:
    TextureDecodeTarget(Texture2D& texture, int format) : m_Texture(texture), m_Format(format) {}
    bool GetDestination(int width, int height, int, ImageView& out) override
    {
        Texture2D& t = m_Texture;
        // Storage that already has the right size and format is reused, which keeps the pixel
        // block and the device textures. Otherwise the new image has a mip chain if the old one
        // had.
        if (t.GetDataWidth() != width || t.GetDataHeight() != height || t.GetTextureFormat() != m_Format ||
            !t.GetImageData())
        {
            if (!t.CreateImage(width, height, m_Format, t.HasMipMaps() ? Texture2D::kMipMapFlag : 0, 1))
                return false;
        }
        return t.GetImageView(out, 0, 0);
    }

private:
    Texture2D& m_Texture;
    int m_Format;
};
} // namespace

// The padded ID is reserved for every texture, since the size is not known yet. Without a device
// it stays 0, which the destructor tests.
Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (IsGfxDevice())
        m_PaddedTexID = GetGfxDevice().CreateTextureID();
}

Texture2D::~Texture2D()
{
    {
        UploadQueue& queue = GetUploadQueue();
        queue.mutex.Lock();
        // A texture still waiting in the queue has to leave it here, or UploadQueuedTextures would
        // later follow a dangling pointer.
        queue.textures.erase(std::remove(queue.textures.begin(), queue.textures.end(), this),
                             queue.textures.end());
        queue.mutex.Unlock();
    }
    // The device textures go first, as deleting the padded one still needs the ID that is freed
    // below.
    DestroyImageAndDeviceTextures();
    if (m_PaddedTexID && IsGfxDevice())
        GetGfxDevice().FreeTextureID(m_PaddedTexID);
}

// Reading and writing share this one field list, so its order is part of the stored format. The
// pixels come last because checking them needs the size, format and counts read before. A
// reference remap does nothing for the pixels, which hold no object references.
template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kNotEditableMask);
    transfer.Transfer(m_Height, "m_Height", kNotEditableMask);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kNotEditableMask);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", kHideInEditorMask);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableMask);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kNotEditableMask);
    // Three bools come just before; aligning here starts the following integer on an aligned
    // position.
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kNotEditableMask);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kHideInEditorMask);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    if constexpr (TransferFunction::IsReading())
    {
        unsigned size = 0;
        transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
        // The old block must be released before AllocateImageData overwrites m_ImageData. This
        // works although the size fields already hold the new values, because the release uses
        // just the pointer, the IDs and the upload flags.
        DestroyImageAndDeviceTextures();
        if (size == 0)
        {
            transfer.TransferTypelessData(0, nullptr);
        }
        else if (!IsStoredImageSizeValid(size))
        {
            LogMessage(
                FormatString("Texture image data of %u bytes does not match a %d x %d image of format %d "
                             "(%u bytes, %d images); the texture keeps no image data",
                             size, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize, m_ImageCount),
                0, kTexture2DSource, __LINE__, kLogModeError, GetInstanceID());
            transfer.TransferTypelessData(size, nullptr);
            // A size of 0 goes with the missing pixels, so the upload queue counts no bytes for
            // this texture.
            m_CompleteImageSize = 0;
        }
        else if (AllocateImageData(size, m_TextureFormat))
            transfer.TransferTypelessData(size, m_ImageData);
        else
        {
            transfer.TransferTypelessData(size, nullptr);
            m_CompleteImageSize = 0;
        }
        // The dimensions come from the file and may be negative; without the clamp the unsigned
        // cast would turn -1 into 4294967295. The next line guards the divisions against a size of
        // 0.
        m_GLWidth = int(NextPowerOfTwo(uint32_t(std::max(m_Width, 0))));
        m_GLHeight = int(NextPowerOfTwo(uint32_t(std::max(m_Height, 0))));
        SetTexelSize(m_GLWidth ? 1.0f / m_GLWidth : 1.0f, m_GLHeight ? 1.0f / m_GLHeight : 1.0f);
        m_PowerOfTwo = ::IsPowerOfTwo(uint32_t(m_Width)) && ::IsPowerOfTwo(uint32_t(m_Height));
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
    }
    else
    {
        // A texture whose pixels were dropped after upload is written with size 0. The product is
        // formed in 64 bits before it is narrowed.
        unsigned size =
            m_ImageData ? unsigned(uint64_t(m_CompleteImageSize) * uint64_t(std::max(m_ImageCount, 0))) : 0u;
        transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
        transfer.TransferTypelessData(size, m_ImageData);
    }
}

// Cube maps transfer through these from their own file.
template void Texture2D::Transfer(StreamWriteTransfer&);
template void Texture2D::Transfer(StreamReadTransfer&);
template void Texture2D::Transfer(ReferenceRemapTransfer&);
template void Texture2D::Transfer(TypeTreeTransfer&);

// Compares the description with the number of bytes stored, before anything is allocated. The
// block must hold one image, or six square power-of-two images, and m_CompleteImageSize must equal
// the computed size. Six images of 12288 bytes, for instance, need exactly 73728 bytes.
bool Texture2D::IsStoredImageSizeValid(uint64_t dataSize) const
{
    // The unsigned cast rejects negative widths with the same comparison, as they become huge
    // values.
    if (uint32_t(m_Width) > kMaxTextureSize || m_Height < 0 || m_Height > kMaxTextureSize ||
        !IsValidTextureFormat(m_TextureFormat))
        return false;
    if (m_ImageCount == 6)
    {
        if (m_Width != m_Height || !::IsPowerOfTwo(uint32_t(m_Width)))
            return false;
    }
    else if (m_ImageCount != 1)
        return false;
    if (m_CompleteImageSize != ImageSizeFor(m_Width, m_Height, m_TextureFormat, m_MipMap))
        return false;
    return dataSize == uint64_t(m_CompleteImageSize) * uint64_t(m_ImageCount);
}

void Texture2D::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // In these two modes a texture without pixels is left alone quietly; UploadToDevice would log
    // an error for it.
    if ((mode == 0 || mode == 4) && !m_ImageData)
        return;
    // The upload queue may have dealt with this texture already. If it is not readable its pixels
    // are gone by now, and a second upload would log an error.
    if ((mode & 2) && m_Uploaded)
        return;
    UploadToDevice(false);
}

// Runs no device call itself; it hands the texture to UploadQueuedTextures. The pause comes after
// the unlock, so the queue is free for other threads during it.
void Texture2D::FinishLoadingOnLoadThread(int)
{
    UploadQueue& queue = GetUploadQueue();
    queue.mutex.Lock();
    queue.textures.push_back(this);
    queue.mutex.Unlock();
    Thread::Sleep(0.001);
}

void Texture2D::UploadQueuedTextures()
{
    UploadQueue& queue = GetUploadQueue();
    queue.mutex.Lock();
    std::vector<Texture2D*> textures;
    // Swapping empties the shared queue in one step, so textures added after the unlock wait for
    // the next call and the loop walks a private list.
    textures.swap(queue.textures);
    uint64_t bytes = 0;
    for (Texture2D* t : textures)
        bytes += t->m_CompleteImageSize;
    // Small batches let the loading thread go on; large ones hold it back until they are on the device.
    const bool holdLock = bytes > kUnlockedUploadBytes;
    if (!holdLock)
        queue.mutex.Unlock();
    // Textures that were read without usable pixels are skipped here, as UploadToDevice would
    // report them as errors.
    for (Texture2D* t : textures)
        if (t->m_ImageData)
            t->UploadToDevice(false);
    if (holdLock)
        queue.mutex.Unlock();
}

size_t Texture2D::GetQueuedTextureCount()
{
    UploadQueue& queue = GetUploadQueue();
    queue.mutex.Lock();
    const size_t n = queue.textures.size();
    queue.mutex.Unlock();
    return n;
}

void Texture2D::CheckConsistency()
{
    Super::CheckConsistency();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.ResetToDefaults();
}

// Until a padded copy exists this answers the main ID. Power-of-two textures are uploaded once,
// and that one device texture serves both purposes.
TextureID Texture2D::GetPaddedTextureID() const
{
    return m_PaddedUploaded ? m_PaddedTexID : m_TexID;
}

bool Texture2D::ExtractImage(ImageView& dst, int imageIndex) const
{
    return ExtractImageInternal(dst, true, imageIndex);
}

// Allocates GetBytesPerPixel bytes beyond the image data. The extra bytes are not counted in
// m_CompleteImageSize. CreateImage reserves the same surplus. The previous block must have been
// released by the caller.
bool Texture2D::AllocateImageData(uint32_t size, int format)
{
    const size_t bytes = size_t(size) + size_t(GetBytesPerPixel(format));
    m_ImageData = static_cast<uint8_t*>(AllocateTextureMemory(bytes));
    return m_ImageData != nullptr;
}

// Releases pixels and device textures but keeps both texture IDs for the next upload. Repeated
// calls do no harm, because the pointer and the flags are cleared each time, even without a
// device.
void Texture2D::DestroyImageAndDeviceTextures()
{
    if (m_ImageData)
        VANTLE_FREE(kMemTexture, m_ImageData);
    m_ImageData = nullptr;
    if (m_Uploaded && IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TexID);
    m_Uploaded = false;
    if (m_PaddedUploaded && IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_PaddedTexID);
    m_PaddedUploaded = false;
}

// Checks the arguments before it changes anything, so a refused call leaves the old image intact.
// A total that is too large, or a negative image count, is refused without a log entry. The new
// pixels are not cleared here.
bool Texture2D::CreateImage(int width, int height, int format, int flags, int imageCount)
{
    if (uint32_t(width) > kMaxTextureSize || height < 0 || height > kMaxTextureSize)
    {
        LogTextureError("Texture has out of range widht / height", this);
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        LogTextureError("TextureFormat is invalid!", this);
        return false;
    }
    const bool mipMap = (flags & kMipMapFlag) != 0;
    const uint64_t imageSize = ImageSizeFor(width, height, format, mipMap);
    // The product needs 64 bits: six images of 10000x10000 at four bytes a pixel make 2400000000
    // bytes, above the limit of 2147483647, while five make 2000000000 and pass.
    const uint64_t total = imageSize * uint64_t(std::max(imageCount, 0));
    if (imageCount < 0 || total > 0x7FFFFFFFu)
        return false;
    const bool keepOld = (flags & kKeepOldDataFlag) != 0;
    // The new block is allocated while the old one still exists, so for a moment both take up
    // memory.
    uint8_t* data =
        static_cast<uint8_t*>(AllocateTextureMemory(size_t(total) + size_t(GetBytesPerPixel(format))));
    SetImageFields(width, height, format, uint32_t(imageSize), data, mipMap, imageCount, keepOld);
    return true;
}

// Takes ownership of data and sets every field that describes it in one place, including the
// values derived from the size.
void Texture2D::SetImageFields(int width, int height, int format, uint32_t imageSize, uint8_t* data,
                               bool mipMap, int imageCount, bool keepOld)
{
    if (!keepOld)
        DestroyImageAndDeviceTextures();
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_ImageData = data;
    m_MipMap = mipMap;
    m_ImageCount = imageCount;
    m_PowerOfTwo = ::IsPowerOfTwo(uint32_t(width)) && ::IsPowerOfTwo(uint32_t(height));
    // The device size is the data size rounded up to powers of two: 100x60 becomes 128x64, with a
    // texel size of 1/128 by 1/64.
    m_GLWidth = int(NextPowerOfTwo(uint32_t(width)));
    m_GLHeight = int(NextPowerOfTwo(uint32_t(height)));
    SetTexelSize(m_GLWidth ? 1.0f / m_GLWidth : 1.0f, m_GLHeight ? 1.0f / m_GLHeight : 1.0f);
}

// Gives a writable view straight into the texture's block, without a copy. The view is valid until
// the pixels are released, which CreateImage does without kKeepOldDataFlag, and UploadToDevice
// does for textures that are not readable. Compressed formats are refused because they have no
// addressable pixel rows. The mip level is not checked, so callers must stay below
// CountDataMipLevels.
bool Texture2D::GetImageView(ImageView& out, int imageIndex, int mipLevel) const
{
    if (!m_ImageData || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount)
        return false;
    // Each side stops at 1: level 2 of an 8x2 image is 2x1, although 2 >> 2 is 0.
    const int w = std::max(m_Width >> mipLevel, 1), h = std::max(m_Height >> mipLevel, 1);
    uint8_t* pixels = m_ImageData + size_t(imageIndex) * m_CompleteImageSize +
                      CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, mipLevel);
    out = ImageView(w, h, w * GetBytesPerPixel(m_TextureFormat), m_TextureFormat, pixels);
    return !out.IsEmpty();
}

int Texture2D::CountDataMipLevels() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
}

// Counts levels for the rounded-up device size, which can have one more than the data: 100x100
// data has 7 levels, its 128x128 device texture 8.
int Texture2D::CountDeviceMipLevels() const
{
    return m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) : 1;
}

// Copies one image into dst, starting from the mip level closest to its size, and decompresses it
// first if needed. With scale the image is stretched over dst; without it the pixels keep their
// size and PadImageEdges gets the extent of the source.
bool Texture2D::ExtractImageInternal(ImageView& dst, bool scale, int imageIndex) const
{
    if (!m_ImageData)
    {
        LogTextureError("Texture is not accessible.", this);
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int level = std::min(ChooseMipLevelForSize(m_Width, m_Height, dst.GetWidth(), dst.GetHeight()),
                               CountDataMipLevels() - 1);
    const int w = std::max(m_Width >> level, 1), h = std::max(m_Height >> level, 1);
    uint8_t* pixels = m_ImageData + size_t(imageIndex) * m_CompleteImageSize +
                      CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, level);
    ImageReference decompressed;
    ImageView source;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        // The decoder writes whole 4x4 blocks, so the buffer is rounded up: a width of 50 needs
        // 52. The view made from it keeps the true width but the wider row stride, which leaves
        // the surplus columns out.
        const int rw = (w + 3) & ~3, rh = (h + 3) & ~3;
        decompressed = ImageReference(rw, rh, kFmtRGBA32);
        if (decompressed.IsEmpty() || !DecompressNativeTextureFormat(m_TextureFormat, w, h, pixels, rw, rh,
                                                                     decompressed.GetImageData()))
            return false;
        source = ImageView(w, h, rw * 4, kFmtRGBA32, decompressed.GetImageData());
    }
    else
        source = ImageView(w, h, w * GetBytesPerPixel(m_TextureFormat), m_TextureFormat, pixels);
    if (scale)
        ImageView::BlitImage(dst, source, 2);
    else
    {
        ImageView::BlitImage(dst, source, 0);
        PadImageEdges(dst, w, h);
    }
    return true;
}

// Copies compressed blocks without decoding them and fills the rest of the destination with zeros.
// The source level follows from the destination size. A 100x100 DXT1 image going to 128x128 has 25
// blocks in each of 25 rows: 200 bytes are copied and 56 cleared per row, and block rows 25 to 31
// are cleared whole.
bool Texture2D::CopyCompressedPadded(uint8_t* dst, int dstWidth, int dstHeight, int imageIndex,
                                     int level) const
{
    if (!m_ImageData)
    {
        LogTextureError("Texture data can not be accessed", this);
        return false;
    }
    int blockW = 4, blockH = 4, blockBytes;
    switch (m_TextureFormat)
    {
    case kFmtDXT1:
    case kFmtETC1:
    case kFmtATCRGB:
        blockBytes = 8;
        break;
    case kFmtDXT3:
    case kFmtDXT5:
    case kFmtATCRGBA:
        blockBytes = 16;
        break;
    default:
        if (m_TextureFormat >= 13 && m_TextureFormat <= 20)
        {
            GetTiledBlockSize(m_TextureFormat, blockW, blockH);
            blockBytes = 32;
            break;
        }
        // PVRTC blocks are not laid out in rows; the padded copy stays empty.
        return false;
    }
    const int srcLevel =
        std::min(ChooseMipLevelForSize(m_Width, m_Height, dstWidth, dstHeight), CountDataMipLevels() - 1);
    const int sw = std::max(m_Width >> srcLevel, 1), sh = std::max(m_Height >> srcLevel, 1);
    const uint8_t* src = m_ImageData + size_t(imageIndex) * m_CompleteImageSize +
                         CalculateMipMapOffset(m_Width, m_Height, m_TextureFormat, srcLevel);
    // Rounds up to whole blocks, so that a 3x3 mip level still takes one 4x4 block.
    const int srcBlocksX = (sw + blockW - 1) / blockW, srcBlocksY = (sh + blockH - 1) / blockH;
    const int dstBlocksX = (dstWidth + blockW - 1) / blockW, dstBlocksY = (dstHeight + blockH - 1) / blockH;
    const size_t srcRow = size_t(srcBlocksX) * blockBytes, dstRow = size_t(dstBlocksX) * blockBytes;
    const size_t copy = std::min(srcRow, dstRow);
    (void)level;
    for (int y = 0; y < dstBlocksY; ++y)
    {
        uint8_t* out = dst + size_t(y) * dstRow;
        if (y < srcBlocksY)
        {
            std::memcpy(out, src + size_t(y) * srcRow, copy);
            std::memset(out + copy, 0, dstRow - copy);
        }
        else
            std::memset(out, 0, dstRow);
    }
    return true;
}

// Fills one mip level of a temporary upload copy. Padded compressed data is copied block by block;
// everything else goes through ExtractImageInternal as pixels.
void Texture2D::FillUploadMip(UploadImage& buffer, int imageIndex, int level, bool padded, bool scale)
{
    const int w = std::max(buffer.width >> level, 1), h = std::max(buffer.height >> level, 1);
    uint8_t* dst = buffer.pixels + size_t(imageIndex) * buffer.imageSize +
                   CalculateMipMapOffset(buffer.width, buffer.height, buffer.format, level);
    if (padded && IsCompressedTextureFormat(buffer.format))
    {
        CopyCompressedPadded(dst, w, h, imageIndex, level);
        return;
    }
    ImageView view(w, h, w * GetBytesPerPixel(buffer.format), buffer.format, dst);
    ExtractImageInternal(view, scale, imageIndex);
}

// Sends the pixels to the device, creating the texture on the first upload or when forceCreate is
// set and updating it otherwise. A size of zero or a missing device ends the call quietly and
// keeps the pixels, even for textures that are not readable.
void Texture2D::UploadToDevice(bool forceCreate)
{
    if (!m_ImageData)
    {
        LogTextureError("No Texture memory available to upload", this);
        return;
    }
    if (m_Width == 0 || m_Height == 0 || !IsGfxDevice())
        return;
    if (m_TextureDimension == kTexDim1D)
        m_TextureDimension = kTexDim2D;

    UploadImage main, paddedImage;
    const bool pot = m_PowerOfTwo;
    if (pot)
    {
        // This borrows m_ImageData instead of copying it, which is why main.pixels is freed just
        // for sizes that are not powers of two.
        main = UploadImage{m_ImageData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize};
        SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
    }
    else
    {
        // Resampling needs plain pixels, so the scaled copy of a compressed texture becomes
        // RGBA32, while the padded copy keeps the original format.
        const int scaledFormat =
            IsCompressedTextureFormat(m_TextureFormat) ? int(kFmtRGBA32) : m_TextureFormat;
        auto allocate = [this](int format, const char*)
        {
            UploadImage image{nullptr, m_GLWidth, m_GLHeight, format,
                              ImageSizeFor(m_GLWidth, m_GLHeight, format, m_MipMap)};
            const size_t bytes = size_t(image.imageSize) * size_t(m_ImageCount) + 4;
            image.pixels = static_cast<uint8_t*>(VANTLE_MALLOC_NULL(kMemTexture, bytes));
            // The copies start as zeros, so a level that FillUploadMip cannot fill is uploaded
            // blank instead of with random memory.
            if (image.pixels)
                std::memset(image.pixels, 0, bytes);
            return image;
        };
        main = allocate(scaledFormat, "tex.scaled");
        paddedImage = allocate(m_TextureFormat, "tex.padded");
        // Either allocation may fail alone, so the one that succeeded has to be freed before
        // giving up.
        if (!main.pixels || !paddedImage.pixels)
        {
            if (main.pixels)
                VANTLE_FREE(kMemTexture, main.pixels);
            if (paddedImage.pixels)
                VANTLE_FREE(kMemTexture, paddedImage.pixels);
            LogTextureError("No Texture memory available to upload", this);
            return;
        }
        const int levels = CountDeviceMipLevels();
        for (int image = 0; image < m_ImageCount; ++image)
            for (int level = 0; level < levels; ++level)
            {
                FillUploadMip(main, image, level, false, true);
                FillUploadMip(paddedImage, image, level, true, false);
            }
    }

    GfxDevice& device = GetGfxDevice();
    const int mipCount = CountDeviceMipLevels();
    const bool create = forceCreate || !m_Uploaded;
    device.UploadTexture2D(m_TexID, GetDimension(), main.pixels, int(main.imageSize), main.width, main.height,
                           main.format, mipCount, create ? 1u : 0u, GetMasterTextureLimit());
    m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), m_MipMap, GetActiveTextureColorSpace());
    m_Uploaded = true;
    if (!pot)
    {
        const bool create2 = forceCreate || !m_PaddedUploaded;
        // The flag must be set before the next call: while it is false GetPaddedTextureID answers
        // m_TexID, and the padded copy would overwrite the scaled one. It is read for create2
        // first, because that has to see the old state.
        m_PaddedUploaded = true;
        device.UploadTexture2D(GetPaddedTextureID(), GetDimension(), paddedImage.pixels,
                               int(paddedImage.imageSize), paddedImage.width, paddedImage.height,
                               paddedImage.format, mipCount, create2 ? 1u : 0u, GetMasterTextureLimit());
        m_TextureSettings.ApplyToDevice(m_PaddedTexID, GetDimension(), m_MipMap,
                                        GetActiveTextureColorSpace());
        VANTLE_FREE(kMemTexture, main.pixels);
        VANTLE_FREE(kMemTexture, paddedImage.pixels);
    }
    // From here on the device holds the only copy. GetImageView, ReadPixels and EncodeToPNG fail
    // afterwards, and ReloadToDevice has to read the file again.
    if (!m_IsReadable)
    {
        VANTLE_FREE(kMemTexture, m_ImageData);
        m_ImageData = nullptr;
        m_CompleteImageSize = 0;
    }
}

void Texture2D::ApplySettings()
{
    m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), HasMipMaps(), GetActiveTextureColorSpace());
    if (m_PaddedUploaded)
        m_TextureSettings.ApplyToDevice(m_PaddedTexID, GetDimension(), HasMipMaps(),
                                        GetActiveTextureColorSpace());
    NotifyMipBiasChanged();
}

// Restores the device textures from the pixels in memory or, for textures that dropped them, from
// disk. Textures marked as unreloadable are left untouched.
void Texture2D::ReloadToDevice()
{
    if (m_NoReload)
        return;
    if (m_ImageData || m_IsReadable)
    {
        if (IsGfxDevice())
        {
            if (m_Uploaded)
                GetGfxDevice().DeleteTexture(m_TexID);
            if (m_PaddedUploaded)
                GetGfxDevice().DeleteTexture(m_PaddedTexID);
        }
        // With the flags cleared, later code no longer treats the deleted device textures as
        // present, even if the upload below returns early.
        m_Uploaded = m_PaddedUploaded = false;
        UploadToDevice(true);
        return;
    }
    // Reading the object again replaces m_TextureSettings with the stored values, so settings
    // changed at run time are kept aside and put back.
    const GLTextureSettings saved = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReloadFromDisk(this);
    m_TextureSettings = saved;
    ApplySettings();
}

// Works on main memory alone; the device sees the result after the next upload.
void Texture2D::RebuildMipMaps()
{
    if (!m_ImageData || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        LogTextureError("Rebuilding mipmaps of compressed textures is not supported", this);
        return;
    }
    const int levels = CountDataMipLevels();
    // Each level is made from the one above it, so the order must run from large to small. With
    // four levels the index goes from 0 to 2 and writes levels 1 to 3.
    for (int image = 0; image < m_ImageCount; ++image)
        for (int level = 0; level + 1 < levels; ++level)
        {
            ImageView larger, smaller;
            if (GetImageView(larger, image, level) && GetImageView(smaller, image, level + 1))
                ImageView::BlitImage(smaller, larger, 2);
        }
}

void Texture2D::RebuildMipMapsAndUpload()
{
    RebuildMipMaps();
    UploadToDevice(false);
}

void Texture2D::UploadChangedImage()
{
    UploadToDevice(false);
}

// Reads a screen or render-texture rectangle into level 0 of one image. It changes main memory and
// does not upload, so the caller has to do that to make the result visible.
void Texture2D::ReadPixels(int imageIndex, int x, int y, int width, int height, int destX, int destY,
                           bool flipped, bool rebuildMipMaps)
{
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        LogTextureError(FormatString("ReadPixels called on undefined image %d (valid values are 0 - %d",
                                     imageIndex, m_ImageCount - 1)
                            .c_str(),
                        this);
        return;
    }
    if (m_TextureFormat != kFmtARGB32 && m_TextureFormat != kFmtRGB24)
    {
        LogTextureError("Unsupported image format - the texture needs to be ARGB32 or RGB24", this);
        return;
    }
    ImageView view;
    if (!GetImageView(view, imageIndex, 0))
    {
        LogTextureError("Unable to retrieve image reference", this);
        return;
    }
    // Without an active render texture the rectangle is relative to the window, so its origin is
    // added. The sum is made in double and clamped, as it can leave the int range.
    if (IsGfxDevice() && !GetGfxDevice().GetActiveRenderTexture())
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            x = int(std::clamp(double(x) + manager->GetWindowRect().x, double(INT32_MIN), double(INT32_MAX)));
            y = int(std::clamp(double(y) + manager->GetWindowRect().y, double(INT32_MIN), double(INT32_MAX)));
        }
    // Clipped in 64 bits: script rectangles and destinations may be anywhere in the int range.
    int64_t sx = x, sy = y, w = width, h = height, dx = destX, dy = destY;
    if (sx < 0)
    {
        w += sx;
        sx = 0;
    }
    if (sy < 0)
    {
        h += sy;
        sy = 0;
    }
    // The destination is clipped to the image as well, so nothing is written outside it.
    if (dx < 0)
    {
        w += dx;
        // The source moves along with the clipped destination, so the remaining pixels still
        // match: x = 0, destX = -2 and width = 10 become x = 2, destX = 0 and width = 8.
        sx -= dx;
        dx = 0;
    }
    if (dy < 0)
    {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    if (dx + w > m_Width)
        w = m_Width - dx;
    if (dy + h > m_Height)
        h = m_Height - dy;
    // Clipping can make the width or height negative when the rectangles do not overlap, which
    // ends the call here.
    if (w <= 0 || h <= 0 || sx > INT32_MAX || sy > INT32_MAX)
        return;
    x = int(sx);
    y = int(sy);
    width = int(w);
    height = int(h);
    destX = int(dx);
    destY = int(dy);
    if (width <= 0 || height <= 0 || !IsGfxDevice())
        return;
    GetGfxDevice().ReadbackImage(view, x, y, width, height, destX, destY);
    if (flipped)
    {
        // Turns over just the rectangle that was read and leaves the rest of the image as it was.
        // This must come before the mip levels are rebuilt from level 0.
        ImageView rect;
        ImageView::ClipRect(rect, view, destX, destY, width, height);
        ImageView::FlipVertical(rect);
    }
    if (rebuildMipMaps && m_MipMap)
        RebuildMipMaps();
}

// Encodes level 0 of the first image. The pixels must still be in main memory, so a texture that
// dropped them after its upload fails here.
bool Texture2D::EncodeToPNG(std::vector<uint8_t>& bytes)
{
    if (m_TextureFormat != kFmtARGB32 && m_TextureFormat != kFmtRGB24)
    {
        LogTextureError("Unsupported image format - the texture needs to be ARGB32 or RGB24", this);
        return false;
    }
    ImageView view;
    if (!GetImageView(view, 0, 0))
    {
        LogTextureError("Unable to retrieve image reference", this);
        return false;
    }
    if (!EncodeImageToPNG(view, bytes))
    {
        LogTextureError("Failed to encode to PNG", this);
        return false;
    }
    return true;
}

// Tries JPEG first, then PNG. A decoder that fails after asking for its destination may already
// have recreated the texture, so the old image is not certain to survive a false result.
bool DecodeImageIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t length)
{
    TextureDecodeTarget jpeg(texture, kFmtRGB24);
    if (DecodeJPEG(bytes, length, jpeg))
        return true;
    TextureDecodeTarget png(texture, kFmtARGB32);
    return DecodePNG(bytes, length, png);
}

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* bytes, size_t length, bool, bool makeNonReadable)
{
    // Neither OpenGL ES device compresses at load time, so images keep their decoded format.
    const bool decoded = DecodeImageIntoTexture(texture, bytes, length);
    if (!decoded)
    {
        if (texture.CreateImage(8, 8, kFmtRGB24, 0, 1))
        {
            ImageView view;
            if (texture.GetImageView(view, 0, 0))
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                    {
                        // RGB24 takes three bytes a pixel. The first byte is 255 for both colours,
                        // so red is 255, 0, 0 and white 255, 255, 255.
                        uint8_t* p = view.GetRowPtr(y) + x * 3;
                        const bool red = kPlaceholderRows[y][x] == 'R';
                        p[0] = 255;
                        p[1] = p[2] = red ? 0 : 255;
                    }
        }
        LogMessage("LoadImage: the bytes are neither a PNG nor a JPEG image", 0, kTexture2DSource, __LINE__,
                   kLogModeError, texture.GetInstanceID());
    }
    if (texture.GetTextureFormat() >= kFmtDXT1 && texture.GetTextureFormat() <= kFmtDXT5)
        return false;
    if (makeNonReadable)
    {
        // This has to be set before the upload, which is the step that frees the pixels. The
        // texture is also marked unreloadable, because its image came from memory and
        // ReloadToDevice would otherwise turn to the disk for it.
        texture.SetIsReadable(false);
        texture.SetIsUnreloadable(true);
    }
    texture.RebuildMipMapsAndUpload();
    return true; // also for the placeholder
}
