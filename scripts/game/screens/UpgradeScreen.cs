// The upgrade screen (screen 14); until it is built only the upgrade it opens on and whether a delivery
// opened it; showing an upgrade remembers it as the one to open on.
public class UpgradeScreen : MenuScreen
{
    public override ScreenID GetID()
    {
        return (ScreenID)14;
    }

    public static int RequestedUpgrade;
    // The upgrade type the screen selects when it is set up.
    public static int lastUpgradeType;
    public static bool OpenedFromDelivery;

    public void ShowUpgrade(int upgradeType)
    {
        RequestedUpgrade = upgradeType;
    }
}
