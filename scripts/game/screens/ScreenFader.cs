using VantleEngine;

namespace GameScreens
{
    // The race's full-screen fader; until it is built only its instance and hiding.
    public class ScreenFader : MonoBehaviour
    {
        public static ScreenFader instance;

        public void Hide()
        {
            gameObject.SetActiveRecursively(false);
        }
    }
}
