using VantleEngine;

namespace VantleHost.Benchmarks
{
    // A script filter that leaves the block as it is, and a bare method of the same shape.
    public class AudioBenchFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
        }
    }

    public static class AudioBenchLoops
    {
        public static void Empty(float[] data, int channels)
        {
        }
    }
}
