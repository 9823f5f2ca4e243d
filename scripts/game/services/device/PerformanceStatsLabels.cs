#if VANTLE_ENGINE_API
using System.Globalization;
using VantleEngine;

// Memory use in megabytes and the last frame's CPU and GPU times in three labels of the scene; a time
// above 33 ms turns its label red.
public partial class PerformanceStats : MonoBehaviour
{
    public const string MemoryPrefix = "MEM ";
    public const string CpuPrefix = "CPU ";
    public const string GpuPrefix = "GPU ";
    public const string MemoryFormat = "0.#";
    public const string MemorySuffix = " MB";
    public const string TimeFormat = "0.0";
    public const string TimeSuffix = " ms";
    public const string ColourProperty = "_Color";
    public const float SlowFrameMilliseconds = 33.0f;

    public SpriteText MemoryLabel;
    public SpriteText CpuLabel;
    public SpriteText GpuLabel;

    public static string MemoryText(int bytes)
    {
        float megabytes = (float)((double)bytes / 1048576);
        return MemoryPrefix + megabytes.ToString(MemoryFormat, CultureInfo.InvariantCulture) + MemorySuffix;
    }

    public static string TimeText(string prefix, float milliseconds)
    {
        return prefix + milliseconds.ToString(TimeFormat, CultureInfo.InvariantCulture) + TimeSuffix;
    }

    // Red above 33 ms; white otherwise, and for a value that is not a number.
    public static Color TimeColour(float milliseconds)
    {
        return milliseconds > SlowFrameMilliseconds ? Color.red : Color.white;
    }

    private static void Colour(SpriteText label, float milliseconds)
    {
        Renderer renderer = label.GetComponent<Renderer>();
        if (renderer != null)
            renderer.material.SetColor(ColourProperty, TimeColour(milliseconds));
    }

    public void Update()
    {
        if (MemoryLabel != null)
            MemoryLabel.Text = MemoryText(get_memory_usage());
        float cpu = Profiler_CPUTime();
        if (CpuLabel != null)
        {
            CpuLabel.Text = TimeText(CpuPrefix, cpu);
            Colour(CpuLabel, cpu);
        }
        float gpu = Profiler_GPUTime();
        if (GpuLabel != null && gpu > 1.0f)
        {
            GpuLabel.Text = TimeText(GpuPrefix, gpu);
            Colour(GpuLabel, gpu);
        }
    }
}
#endif
