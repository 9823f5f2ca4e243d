using VantleEngine;

// The framed message box with its unrolling tab; until it is built, setting it up only keeps the picture and
// the owner and leaves the frame idle.
public class CardMessageFrame : MonoBehaviour
{
    public Texture2D background;
    public MonoBehaviour owner;

    public void Setup(Texture2D texture, MonoBehaviour owner)
    {
        background = texture;
        this.owner = owner;
    }
}
