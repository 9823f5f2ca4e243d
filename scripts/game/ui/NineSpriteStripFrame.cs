using VantleEngine;

// A nine-sprite frame with a strip along the top, between the top corners, and a repeating bar below it whose
// pattern repeats every 8 screen pixels. Hiding leaves the top edge and the bar alone.
public class NineSpriteStripFrame : NineSpriteFrame
{
    public const float BarPatternPixels = 8f;
    public const float StripPixelsPerUnit = 200f;

    public AnimatedSprite strip;
    public SpriteRoot bar;

    public override void Layout(int unused)
    {
        base.Layout(unused);
        float sw = width - 2f * topLeft.width;
        strip.SetSize(sw, topLeft.height);
        strip.SetPixelDimensions((int)(sw * StripPixelsPerUnit), (int)strip.pixelDimensions.y);
        Transform st = strip.transform;
        st.localPosition = new Vector3(topLeft.width, 0f, st.localPosition.z);
        Transform bt = bar.transform;
        Vector3 bp = bt.localPosition;
        float bw = width - 2f * bp.x;
        bar.SetSize(bw, bar.height);
        Renderer r = bar.renderer;
        if (r != null && r.sharedMaterial != null)
            r.sharedMaterial.SetFloat(UIMaterialNames.RepeatFactor,
                                      bw * UIScale.GetPixelsPerUnit() / BarPatternPixels);
        bt.localPosition = new Vector3(bp.x, -topLeft.height, bp.z);
    }

    public override void SetHidden(bool hidden)
    {
        Enable(topLeft, !hidden);
        Enable(strip, !hidden);
        Enable(topRight, !hidden);
        Enable(leftEdge, !hidden);
        Enable(centre, !hidden);
        Enable(rightEdge, !hidden);
        Enable(bottomLeft, !hidden);
        Enable(bottomEdge, !hidden);
        Enable(bottomRight, !hidden);
    }
}
