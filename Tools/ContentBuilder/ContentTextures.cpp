/*
 * Fills 2D textures and cube maps from the fields of their content entries, and turns bare image
 * files into such entries. An imported image only yields an entry that names the file; the pixels
 * are read later, when the class step runs on that entry. The 2D step picks one source for the
 * pixels, and the cube map step decodes its strip with the same helper before cutting it into
 * faces. Failures are returned as false with a message in error.
 */
#include "Tools/ContentBuilder/ContentTextures.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Tools/ContentBuilder/ContentArt.h"
#include "Tools/ContentBuilder/ContentArtMesh.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentFontKind.h"

namespace
{
// Drops the directories and the last extension: "textures/a.png" gives "a", and "a.b.png" gives
// "a.b".
std::string TextureBaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool ImportImageFile(const std::string& path, const std::string&, ContentJson& entries, std::string&)
{
    entries = ContentJson::array();
    entries.push_back({{"class", "Texture2D"}, {"name", TextureBaseName(path)}, {"file", path}});
    return true;
}

// Decodes the entry's "file" into texture (with a mip chain when "mipmaps" is true).
bool DecodeEntryImage(Texture2D& texture, const ContentJson& entry, const ContentStepContext& context,
                      std::string& error)
{
    // An entry without a file is no error: the texture stays as it is, and "mipmaps" is not looked
    // at.
    auto file = entry.find("file");
    if (file == entry.end())
        return true;
    if (!file->is_string())
    {
        error = "\"file\" must be an image file name (text)";
        return false;
    }
    bool mipMaps = false;
    auto mips = entry.find("mipmaps");
    if (mips != entry.end())
    {
        if (!mips->is_boolean())
        {
            error = "\"mipmaps\" must be true or false";
            return false;
        }
        mipMaps = mips->get<bool>();
    }
    const std::string path = file->get<std::string>();
    std::string bytes;
    if (!context.ReadSourceFile(path, bytes))
    {
        error = "cannot read the file '" + path + "'";
        return false;
    }
    // The decode call takes no mip map choice, so a 1 x 1 image carrying the mip map flag is made
    // first. It has to come before decoding, as it would otherwise replace the decoded pixels.
    if (mipMaps)
        texture.CreateImage(1, 1, kFmtARGB32, Texture2D::kMipMapFlag, 1);
    if (!DecodeImageIntoTexture(texture, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
    {
        error = "'" + path + "' is neither a PNG nor a JPEG image";
        return false;
    }
    texture.RebuildMipMaps();
    return true;
}

bool ApplyTexture2DFile(Object& object, const ContentJson& entry, const ContentStepContext& context,
                        std::string& error)
{
    // "atlas": a shape source drawn into an atlas (or one frame of it).
    if (entry.find("atlas") != entry.end())
    {
        if (entry.find("file") != entry.end() || entry.find("spriteFont") != entry.end())
        {
            error = "a texture takes one of \"file\", \"spriteFont\" and \"atlas\"";
            return false;
        }
        return ApplyArtAtlasTexture(static_cast<Texture2D&>(object), entry, context, error);
    }
    // This test must follow the atlas branch, which returns: only an entry without "atlas" gets
    // here, so any "frame" is one with nothing to select from.
    if (entry.find("frame") != entry.end())
    {
        error = "\"frame\" names a frame of an \"atlas\", and the texture has none";
        return false;
    }
    // "spriteFont": the atlas of the sprite font that a text asset's "spriteFont" entry defines.
    auto spriteFont = entry.find("spriteFont");
    if (spriteFont != entry.end())
    {
        if (entry.find("file") != entry.end())
        {
            error = "a texture takes \"file\" or \"spriteFont\", not both";
            return false;
        }
        // The null argument is the output not wanted here; only the atlas texture is filled. The
        // definition is baked from the entry itself, so the texture does not depend on the text
        // asset having been built before.
        if (!BakeSpriteFontDefinition(*spriteFont, context, nullptr, &static_cast<Texture2D&>(object), error))
        {
            error = "\"spriteFont\": " + error;
            return false;
        }
        return true;
    }
    auto art = entry.find("artTexture");
    if (art != entry.end())
    {
        if (entry.find("file") != entry.end())
        {
            error = "a texture takes \"file\" or \"artTexture\", not both";
            return false;
        }
        return ApplyArtTexture(static_cast<Texture2D&>(object), *art, error);
    }
    return DecodeEntryImage(static_cast<Texture2D&>(object), entry, context, error);
}

bool ApplyCubemapFile(Object& object, const ContentJson& entry, const ContentStepContext& context,
                      std::string& error)
{
    if (entry.find("file") == entry.end())
        return true;
    // The strip is a temporary texture that this function owns. From here on failures clear ok
    // instead of returning, so that the one exit at the end destroys it.
    Texture2D* strip = CreateHiddenTexture<Texture2D>();
    bool ok = DecodeEntryImage(*strip, entry, context, error);
    const int size = strip->GetDataHeight();
    // The height sets the face size: a 1536 x 256 strip passes, since 6 * 256 = 1536 and 256 is a
    // power of two. After a failed decode the size is not judged, which keeps the decoder's
    // message.
    if (ok && (strip->GetDataWidth() != 6 * size || !IsPowerOfTwo(uint32_t(size))))
    {
        error = "a cube map's image must be six square power-of-two faces side by side, not " +
                std::to_string(strip->GetDataWidth()) + " x " + std::to_string(size);
        ok = false;
    }
    Cubemap& cube = static_cast<Cubemap&>(object);
    // The faces take over the strip's pixel format and its mip map choice, so "mipmaps" works for
    // a cube map although only the strip was decoded with it.
    if (ok && !cube.CreateImage(size, size, strip->GetTextureFormat(),
                                strip->HasMipMaps() ? Texture2D::kMipMapFlag : 0, 6))
    {
        error = "the cube map's faces could not be made";
        ok = false;
    }
    if (ok)
    {
        ImageView whole;
        strip->GetImageView(whole, 0, 0);
        for (int face = 0; face < 6; ++face)
        {
            // Each face is a square cut out of the strip; with 256-pixel faces, face 2 starts at x
            // = 512. Only mip level 0 is copied, and the smaller levels are rebuilt once all six
            // faces are in place.
            ImageView source, target;
            ImageView::ClipRect(source, whole, face * size, 0, size, size);
            cube.GetImageView(target, face, 0);
            ImageView::BlitImage(target, source, 0);
        }
        cube.RebuildMipMaps();
    }
    DestroySingleObject(strip);
    return ok;
}
} // namespace

void RegisterContentTextureKinds()
{
    RegisterContentFileImporter({".png", &ImportImageFile});
    RegisterContentFileImporter({".jpg", &ImportImageFile});
    RegisterContentFileImporter({".jpeg", &ImportImageFile});
    // The names listed are the entry fields that the step reads itself, so a new field read by a
    // step belongs in its list too.
    RegisterContentClassStep({"Texture2D", {"file", "mipmaps", "spriteFont", "artTexture", "atlas", "frame"},
                              &ApplyTexture2DFile});
    RegisterContentClassStep({"Cubemap", {"file", "mipmaps"}, &ApplyCubemapFile});
}
