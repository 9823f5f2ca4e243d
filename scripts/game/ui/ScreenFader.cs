using VantleEngine;

namespace GameUI
{
    // The full-screen fade cover the navigator shows per screen; until it is built, Show and Hide switch its
    // renderer.
    public class ScreenFader : MonoBehaviour
    {
        public void Show()
        {
            enabled = false;
            if (renderer != null)
                renderer.enabled = true;
        }

        public void Hide()
        {
            enabled = false;
            if (renderer != null)
                renderer.enabled = false;
        }
    }
}
