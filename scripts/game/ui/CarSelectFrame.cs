using VantleEngine;

// The car select item's frame; until built, it keeps its width.
public class CarSelectFrame : MonoBehaviour
{
    public float width;

    public void SetWidth(float value)
    {
        width = value;
    }
}
