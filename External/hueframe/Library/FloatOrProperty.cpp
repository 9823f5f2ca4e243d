/*
 * Turns literal-or-property values into plain floats and vectors using a property sheet; a
 * vector's own property replaces all four components, which otherwise resolve one by one.
 */
#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/PropertySheet.h"

float FloatOrProperty::Resolve(const PropertySheet* sheet) const
{
    if (prop == -1)
        return val;
    return *LookupFloat(sheet, FastPropertyName(prop));
}

Vector4f VectorOrProperty::Resolve(const PropertySheet* sheet) const
{
    if (prop != -1)
        return *LookupVector(sheet, FastPropertyName(prop));
    return Vector4f(comps[0].Resolve(sheet), comps[1].Resolve(sheet), comps[2].Resolve(sheet),
                    comps[3].Resolve(sheet));
}
