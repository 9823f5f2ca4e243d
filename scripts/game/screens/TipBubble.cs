using VantleEngine;

namespace GameScreens
{
    // The presentation's tip bubble: a picture and a message frame faded together by the tip steps.
    public class TipBubble : MonoBehaviour
    {
        public SpriteRoot picture;
        public CardMessageFrame frame;

        public void SetPictureAlpha(float alpha)
        {
            if (picture != null)
                picture.SetColor(new Color(1f, 1f, 1f, alpha));
        }

        public void SetFrameAlpha(float frameAlpha, float backgroundAlpha)
        {
            if (frame == null)
                return;
            frame.SetAlpha(frameAlpha);
            frame.SetBackgroundAlpha(backgroundAlpha);
        }
    }
}
