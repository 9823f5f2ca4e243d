using VantleEngine;

// A bar of three sprites side by side, a left cap, a middle piece and a right cap, tinted with one colour.
// The caps overlap the middle piece by 0.01 on each side.
public class TriSpriteBar : MonoBehaviour
{
    public const string ColourProperty = "_Color";
    public const float CapOverlap = 0.01f;

    public SpriteRoot leftCap;
    public SpriteRoot middle;
    public SpriteRoot rightCap;
    public float middleWidth;
    public Color colour = Color.white;
    public Vector3 savedPosition;

    public TriSpriteBar()
    {
        middleWidth = 0.04f;
    }

    public void Start()
    {
        Layout();
    }

    public void Layout()
    {
        PlaceLeftCap();
        PlaceRightCap();
        ApplyColour();
    }

    public void PlaceLeftCap()
    {
        Vector3 p = middle.transform.position;
        p.x -= middleWidth / 2f + leftCap.width / 2f - CapOverlap;
        leftCap.transform.position = p;
    }

    public void PlaceRightCap()
    {
        Vector3 p = middle.transform.position;
        p.x += middleWidth / 2f + rightCap.width / 2f - CapOverlap;
        rightCap.transform.position = p;
    }

    public void ApplyColour()
    {
        foreach (SpriteRoot piece in new[] { leftCap, middle, rightCap })
            piece.GetComponent<Renderer>().material.SetColor(ColourProperty, colour);
    }

    // An editing aid: no game code calls it.
    public void ApplyMiddleWidth()
    {
        Debug.Log(middleWidth);
        middle.SetSize(middleWidth, middle.height);
    }

    public Vector3 GetLeftCapOffset()
    {
        return leftCap.transform.localPosition + transform.localPosition;
    }

    public Vector3 GetRightCapOffset()
    {
        return rightCap.transform.localPosition + transform.localPosition;
    }

    public void SavePosition()
    {
        savedPosition = transform.localPosition;
    }

    public void RestorePosition()
    {
        transform.localPosition = savedPosition;
    }
}
