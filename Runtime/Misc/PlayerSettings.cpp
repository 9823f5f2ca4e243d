#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(PlayerSettings)
IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)

namespace
{
int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}
} // namespace

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    renderingPath = Clamp(renderingPath, 0, 2);
    activeColorSpace = Clamp(activeColorSpace, 0, 1);
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        LogMessage("orientation out of range", 0, "Runtime/Misc/ProjectSettings", __LINE__, kLogModeError);
        return false;
    }
}

int PlayerSettings::GetDesiredColorSpace() const
{
    const GraphicsHooks& gfx = GetPlayerHooks().graphics;
    const bool srgb = gfx.hasSRGBReadWrite && gfx.hasSRGBReadWrite();
    return srgb ? activeColorSpace : 0;
}

PlayerSettings& GetPlayerSettings()
{
    return *static_cast<PlayerSettings*>(GetManagerFromContext(ManagerContext::kPlayerSettings));
}

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
}

void RegisterPlayerSettingsRenamings()
{
    RegisterFieldRenaming("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRenaming("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}
