#pragma once

#include "Runtime/Graphics/Texture2D.h"

// A volume texture made from code: its slices are the images of the 2D texture storage.
class Texture3D : public Texture2D
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture2D)

    Texture3D(MemLabelId label, ObjectCreationMode mode);
    // Not in the class registry: made here, registered under an instance ID, reset and hidden.
    static Texture3D* CreateHidden();

    int GetDimension() const override { return kTexDim3D; }
    void UploadToDevice(bool forceCreate) override;
    // imageCount is the depth; all three sizes must be powers of two.
    bool CreateImage(int width, int height, int format, int flags, int depth) override;
    int CountDeviceMipLevels() const;

protected:
    ~Texture3D() override {}
};
