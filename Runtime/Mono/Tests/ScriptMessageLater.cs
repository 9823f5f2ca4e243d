using VantleEngine;

namespace ScriptMessageLater
{
    // A listener whose assembly loads only with a later reload.
    public class LateListener : MonoBehaviour
    {
        public int heard;

        public void OnLateHeard()
        {
            ++heard;
        }
    }
}
