using System.Runtime.CompilerServices;

namespace VantleHost
{
    // The engine host's content calls (Runtime/Mono/Host/ContentProbes.cpp).
    internal static class ContentProbe
    {
        // Builds Content/tests/<project> into the data folder over the assemblies of <scripts>/Managed:
        // empty when the build succeeded, else what the builder said.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string BuildTestContent(string project, string dataFolder, string scriptsFolder);
    }
}
