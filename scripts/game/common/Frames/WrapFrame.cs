using VantleEngine;

// A three-slice frame that wraps content of a given size: two caps either side of a stretched middle.
public class WrapFrame : MonoBehaviour
{
    public const float StartMiddleWidth = 0.8f;
    public const float StartMarginX = -0.08f;
    public const float StartMarginY = -0.04f;
    public const float Dimmed = 0.4f;

    public SpriteRoot leftCap;
    public SpriteRoot middle;
    public SpriteRoot rightCap;
    public float baseMiddleWidth = StartMiddleWidth;
    public float capWidth;
    public float baseHeight;
    public float marginX = StartMarginX;
    public float marginY = StartMarginY;

    public void Start()
    {
        middle.SetSize(StartMiddleWidth, middle.height);
        UIUtils.SetLocalX(leftCap.gameObject, -StartMiddleWidth / 2f);
        UIUtils.SetLocalX(rightCap.gameObject, StartMiddleWidth / 2f);
        baseMiddleWidth = StartMiddleWidth;
        capWidth = leftCap.width;
        baseHeight = middle.height;
        marginX = StartMarginX;
        marginY = StartMarginY;
    }

    public void Layout(float contentWidth, float contentHeight)
    {
        float d = baseMiddleWidth + 2f * capWidth;
        float e = baseHeight + 0.16f;
        marginX = -0.08f / d * contentWidth;
        marginY = -0.04f / e * contentHeight;
        float w = contentWidth - 2f * marginX;
        float h = contentHeight - 2f * marginY;
        float middleWidth = baseMiddleWidth / d * w;
        float cap = UIUtils.SnapToStep((w - middleWidth) / 2f);
        float partHeight = UIUtils.SnapToStep(baseHeight / e * h);
        middleWidth = UIUtils.SnapToStep(middleWidth);
        leftCap.SetSize(cap, partHeight);
        rightCap.SetSize(cap, partHeight);
        middle.SetSize(middleWidth, partHeight);
        float y = (h - partHeight) / 2f;
        Place(leftCap, -middleWidth / 2f, y);
        Place(middle, 0f, y);
        Place(rightCap, middleWidth / 2f, y);
    }

    private static void Place(SpriteRoot part, float x, float y)
    {
        Transform t = part.transform;
        t.localPosition = UIUtils.RoundVector3(x, y, t.localPosition.z);
    }

    public float GetWidth()
    {
        return middle.width + 2f * marginX + leftCap.width + rightCap.width;
    }

    public float GetHeight()
    {
        return middle.height + 0.16f + 2f * marginY;
    }

    public void SetShown(bool shown)
    {
        leftCap.gameObject.active = shown;
        middle.gameObject.active = shown;
        rightCap.gameObject.active = shown;
    }

    public void SetDimmed()
    {
        Tint(new Color(Dimmed, Dimmed, Dimmed, 1f));
    }

    public void SetNormal()
    {
        Tint(Color.white);
    }

    private void Tint(Color c)
    {
        leftCap.SetColor(c);
        middle.SetColor(c);
        rightCap.SetColor(c);
    }
}
