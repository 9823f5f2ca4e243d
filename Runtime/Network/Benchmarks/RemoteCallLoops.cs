using VantleEngine;

namespace VantleHost.Benchmarks
{
    // The managed end of the remote-call benchmark: one call of three arguments.
    public class RemoteCallTarget : MonoBehaviour
    {
        public static int calls;

        [RPC]
        void Take(int count, float ratio, string text)
        {
            calls += count + text.Length + (int)ratio;
        }
    }
}
