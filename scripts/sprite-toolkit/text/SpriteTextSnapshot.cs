using VantleEngine;

// The settings a text was last built with while editing; the text rebuilds when they differ.
public class SpriteTextSnapshot
{
    public string text;
    public TextAsset fontAsset;
    public Camera renderCamera;
    public float depthOffset;
    public float characterHeight;
    public float spacingFactor;
    public float lineSpacingFactor;
    public SpriteText.AnchorPoint anchor;
    public SpriteText.LineAlignment alignment;
    public int tabWidth;
    public Color color;
    public float wrapWidth;
    public bool matchScreenPixels;
    public bool holdEditorRebuild;

    public virtual bool DidChange(SpriteText t)
    {
        if (text != t.text || fontAsset != t.fontAsset)
            return true;
        if (depthOffset != t.depthOffset || characterHeight != t.characterHeight ||
            spacingFactor != t.spacingFactor || lineSpacingFactor != t.lineSpacingFactor)
            return true;
        if (anchor != t.anchor || alignment != t.alignment || tabWidth != t.tabWidth)
            return true;
        if (color.r != t.color.r || color.g != t.color.g || color.b != t.color.b || color.a != t.color.a)
            return true;
        if (wrapWidth != t.wrapWidth)
            return true;
        if (matchScreenPixels != t.matchScreenPixels || renderCamera != t.renderCamera)
        {
            t.CalcPixelSize(t.renderCamera);
            return true;
        }
        if (holdEditorRebuild != t.holdEditorRebuild)
        {
            t.Hide(t.holdEditorRebuild);
            return true;
        }
        return false;
    }

    public virtual bool Validate(SpriteText t) { return true; }

    public virtual void Capture(SpriteText t)
    {
        text = t.text;
        fontAsset = t.fontAsset;
        renderCamera = t.renderCamera;
        depthOffset = t.depthOffset;
        characterHeight = t.characterHeight;
        spacingFactor = t.spacingFactor;
        lineSpacingFactor = t.lineSpacingFactor;
        anchor = t.anchor;
        alignment = t.alignment;
        tabWidth = t.tabWidth;
        color = t.color;
        wrapWidth = t.wrapWidth;
        matchScreenPixels = t.matchScreenPixels;
        holdEditorRebuild = t.holdEditorRebuild;
    }
}
