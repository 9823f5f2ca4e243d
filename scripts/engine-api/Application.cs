namespace VantleEngine
{
    public sealed class Application
    {
        // The engine's log entries, handed to the script-side log handler.
        private static void CallLogCallback(string logString, string stackTrace, int type)
        {
        }
    }
}
