#if VANTLE_ENGINE_API
using System.Runtime.InteropServices;
using VantleEngine;

// Memory use and the last frame's times in labels: the profiler's natives it reads them from.
public partial class PerformanceStats : MonoBehaviour
{
    // Negative: not available.
    [DllImport("__Internal")]
    internal static extern float Profiler_CPUTime();
    [DllImport("__Internal")]
    internal static extern float Profiler_GPUTime();
    [DllImport("__Internal")]
    internal static extern int get_memory_usage();
}
#endif
