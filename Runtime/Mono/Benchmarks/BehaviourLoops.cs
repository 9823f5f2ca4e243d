using System.Collections;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    // Managed ends of the script-behaviour benchmarks.
    public class UpdateCounter : MonoBehaviour
    {
        public static int updates;

        void Update()
        {
            updates++;
        }
    }

    public class EndlessRoutines : MonoBehaviour
    {
        public static int steps;

        public IEnumerator Endless()
        {
            while (true)
            {
                steps++;
                yield return null;
            }
        }
    }
}
