using VantleEngine;

// A ribbon of seven pieces laid around a measured title, with a header line above it; laid out again only
// when the header or the title changes.
public class TitleBanner : MonoBehaviour
{
    public const float MiddleWidth = 0.8f;
    public const float EndWidth = 0.08f;
    public const float TailHeight = 0.32f;
    public const float CapHeight = 0.64f;
    public const float BaseY = 0.05f;

    public SpriteRoot leftEnd;
    public SpriteRoot leftTail;
    public SpriteRoot leftCap;
    public SpriteRoot middle;
    public SpriteRoot rightCap;
    public SpriteRoot rightTail;
    public SpriteRoot rightEnd;
    public SpriteText headerText;
    public SpriteText titleText;
    public string lastHeader;
    public string lastTitle;

    public void SetTitle(string header, string title)
    {
        if (lastHeader != null && lastTitle != null && header == lastHeader && title == lastTitle)
            return;
        Layout(header, title);
    }

    // The width of both tails together: a multiple of four hundredths, 0 for a title narrower than 0.9.
    public static float TailWidth(float titleWidth)
    {
        float m = UIUtils.Round2(MiddleWidth);
        float s = 4f * UIUtils.Round2((titleWidth - m - 0.1f) / 4f);
        return s < 0f ? 0f : s;
    }

    private void Layout(string header, string title)
    {
        lastHeader = header;
        lastTitle = title;
        if (headerText != null)
            headerText.SetText(header != null ? header.ToUpper() : "");
        if (titleText != null)
            titleText.SetText(title ?? "");
        float m = UIUtils.Round2(MiddleWidth);
        float s = TailWidth(titleText != null ? titleText.TotalWidth : 0f);
        const float y = BaseY;
        Size(leftEnd, EndWidth, TailHeight);
        Size(leftTail, s / 2f, TailHeight);
        Size(leftCap, EndWidth, CapHeight);
        Size(middle, m, CapHeight);
        Size(rightCap, EndWidth, CapHeight);
        Size(rightTail, s / 2f, TailHeight);
        Size(rightEnd, EndWidth, TailHeight);
        Place(headerText, 0f, y - 0.13f, -0.01f);
        Place(titleText, 0f, y - 0.44f, -0.01f);
        if (rightEnd != null)
            rightEnd.transform.localScale = new Vector3(-1f, 1f, 1f);
        Place(leftEnd, -m / 2f - s / 2f - 0.08f, y - 0.32f, 0f);
        Place(leftTail, -m / 2f - s / 4f - 0.08f, y - 0.32f, 0f);
        Place(leftCap, -m / 2f, y, 0f);
        Place(middle, 0f, y, 0f);
        Place(rightCap, m / 2f, y, 0f);
        Place(rightTail, m / 2f + s / 4f + 0.08f, y - 0.32f, 0f);
        Place(rightEnd, m / 2f + s / 2f + 0.16f, y - 0.32f, 0f);
    }

    private static void Size(SpriteRoot piece, float w, float h)
    {
        if (piece != null)
            piece.SetSize(w, h);
    }

    private static void Place(Component part, float x, float y, float z)
    {
        if (part != null)
            part.transform.localPosition = UIUtils.RoundVector3(x, y, z);
    }
}
