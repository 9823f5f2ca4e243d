using VantleEngine;

// Stretches the sprite of its object to the screen's full width once, at start.
public class ScreenWidthFitter : MonoBehaviour
{
    public void Start()
    {
        float w = UIScale.GetUnitsPerScreenWidth();
        var animated = (AnimatedSprite)base.GetComponent(typeof(AnimatedSprite));
        if (animated != null)
        {
            animated.width = w;
            UIUtils.ReapplySpriteSetup(animated);
        }
        var state = (StateSprite)base.GetComponent(typeof(StateSprite));
        if (state != null)
        {
            state.width = w;
            UIUtils.ReapplySpriteSize(state);
        }
    }
}
