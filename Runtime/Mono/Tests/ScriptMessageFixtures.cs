using VantleEngine;

namespace ScriptMessageFixtures
{
    // Counts the messages of its name that reach it.
    public class Listener : MonoBehaviour
    {
        public int heard;

        public void OnFixtureHeard()
        {
            ++heard;
        }
    }
}
