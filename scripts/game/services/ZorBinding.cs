// The publisher's binding; until it is built only its build-setting read is here, answering no setting.
public static partial class ZorBinding
{
    public static string GetBuildSetting(string name)
    {
        return null;
    }
}
