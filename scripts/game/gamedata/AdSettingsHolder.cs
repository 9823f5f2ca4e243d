// Holds the advertising settings of the loaded game data for the advertisement facade.
public class AdSettingsHolder
{
    private static AdSettingsHolder instance;

    public AdSettings Settings;

    public static AdSettingsHolder Instance
    {
        get { return instance ?? (instance = new AdSettingsHolder()); }
    }

    public void SetSettings(AdSettings settings)
    {
        Settings = settings;
        AdSettings.Instance = settings;
    }
}
