namespace VantleEngine
{
    // The device's facts as scripts read them (a shell until the system-info binding is in: no model yet).
    public sealed class SystemInfo
    {
        public static string deviceModel
        {
            get { return ""; }
        }
    }
}
