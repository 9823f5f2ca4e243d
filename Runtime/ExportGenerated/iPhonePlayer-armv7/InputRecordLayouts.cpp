/*
 * Compares the managed touch and keyboard construction records with the native structs that mirror
 * them, by total size and by the offset of each field, and gives one result for both.
 */
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <vector>

bool VerifyInputRecordLayouts(MonoImage* image)
{
    // With no image there is nothing to compare, and this counts as a failure.
    if (!image)
        return false;
    // Both results are stored before they are combined. Writing the two calls in one && expression
    // would skip the keyboard check, and its log lines, whenever Touch differs.
    const bool touch = VerifyManagedRecordLayout(
        image, "Touch", sizeof(InputTouch),
        {offsetof(InputTouch, fingerId), offsetof(InputTouch, position), offsetof(InputTouch, deltaPosition),
         offsetof(InputTouch, deltaTime), offsetof(InputTouch, tapCount), offsetof(InputTouch, phase)});
    const bool keyboard = VerifyManagedRecordLayout(
        image, "TouchScreenKeyboard_InternalConstructorHelperArguments", sizeof(KeyboardConstructorArguments),
        {offsetof(KeyboardConstructorArguments, text),
         offsetof(KeyboardConstructorArguments, textPlaceholder),
         offsetof(KeyboardConstructorArguments, keyboardType),
         offsetof(KeyboardConstructorArguments, autocorrection),
         offsetof(KeyboardConstructorArguments, multiline), offsetof(KeyboardConstructorArguments, secure),
         offsetof(KeyboardConstructorArguments, alert)});
    return touch && keyboard;
}
