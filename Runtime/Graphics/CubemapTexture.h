#pragma once

#include "Runtime/Graphics/Texture2D.h"

// Six square power-of-two faces as images 0..5 of the 2D texture storage.
class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D)
    DECLARE_OBJECT_SERIALIZE(Cubemap)

    Cubemap(MemLabelId label, ObjectCreationMode mode);

    int GetDimension() const override { return kTexDimCUBE; }
    void UploadToDevice(bool forceCreate) override;
    // The image count is always 6.
    bool CreateImage(int width, int height, int format, int flags, int imageCount = 6) override;

protected:
    ~Cubemap() override {}
};

void RegisterClass_Cubemap();
