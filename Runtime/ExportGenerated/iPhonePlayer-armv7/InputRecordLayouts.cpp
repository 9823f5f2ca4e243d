#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <vector>

namespace
{
bool CheckLayout(MonoImage* image, const char* className, size_t size, const std::vector<size_t>& offsets)
{
    MonoClass* klass = mono_class_from_name(image, "VantleEngine", className);
    if (!klass)
        return true; // nothing can read it

    std::vector<size_t> found;
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            found.push_back(mono_field_get_offset(field) - sizeof(MonoObject));
    uint32_t alignment = 0;
    const int managedSize = mono_class_value_size(klass, &alignment);
    if (managedSize == (int)size && found == offsets)
        return true;
    std::string text;
    for (size_t offset : found)
        text += FormatString(" %d", (int)offset);
    LogMessage(FormatString("The managed %s record (%d bytes, fields at%s) is not the engine's (%d bytes)",
                            className, managedSize, text.c_str(), (int)size),
               0, "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts", 0, kLogModeError);
    return false;
}
} // namespace

bool VerifyInputRecordLayouts(MonoImage* image)
{
    if (!image)
        return false;
    const bool touch = CheckLayout(image, "Touch", sizeof(InputTouch),
                                   {offsetof(InputTouch, fingerId), offsetof(InputTouch, position),
                                    offsetof(InputTouch, deltaPosition), offsetof(InputTouch, deltaTime),
                                    offsetof(InputTouch, tapCount), offsetof(InputTouch, phase)});
    const bool keyboard = CheckLayout(
        image, "TouchScreenKeyboard_InternalConstructorHelperArguments", sizeof(KeyboardConstructorArguments),
        {offsetof(KeyboardConstructorArguments, text),
         offsetof(KeyboardConstructorArguments, textPlaceholder),
         offsetof(KeyboardConstructorArguments, keyboardType),
         offsetof(KeyboardConstructorArguments, autocorrection),
         offsetof(KeyboardConstructorArguments, multiline), offsetof(KeyboardConstructorArguments, secure),
         offsetof(KeyboardConstructorArguments, alert)});
    return touch && keyboard;
}
