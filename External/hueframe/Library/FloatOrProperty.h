#pragma once

#include "Runtime/Math/Vector4.h"

class PropertySheet;

// A float that is either literal or taken from a shader property at draw time.
struct FloatOrProperty
{
    float val = 0.0f;
    int prop = -1; // property ID; -1 = the literal value

    FloatOrProperty() = default;
    explicit FloatOrProperty(float value, int property = -1) : val(value), prop(property) {}

    bool IsProperty() const { return prop != -1; }
    // The value, or the property found in the sheet, the global sheet or the built-ins (0 when none has it).
    float Resolve(const PropertySheet* sheet) const;
};

// Four floats that come either per component or, when prop is not -1, whole from a vector property.
struct VectorOrProperty
{
    FloatOrProperty comps[4];
    int prop = -1;

    VectorOrProperty() = default;
    VectorOrProperty(float x, float y, float z, float w)
    {
        comps[0].val = x;
        comps[1].val = y;
        comps[2].val = z;
        comps[3].val = w;
    }

    bool IsProperty() const { return prop != -1; }
    Vector4f Resolve(const PropertySheet* sheet) const;
};
