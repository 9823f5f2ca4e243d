using VantleEngine;

// A material fader that also drives a second material value, rising only in the second half of the fade, and
// holds a third at 0.5. The three property names come from the scene.
public class MaterialStagedFader : MaterialFader
{
    public string colourPropertyName;
    public string stagePropertyName;
    public string fixedPropertyName;

    public static float StageValue(float fadeValue)
    {
        return Mathf.Clamp01((fadeValue - 0.5f) * 2f);
    }

    public override void WriteAlpha(float alpha)
    {
        Material m = FadeMaterial();
        if (m == null)
            return;
        if (!string.IsNullOrEmpty(colourPropertyName))
            m.SetColor(colourPropertyName, new Color(colour.r, colour.g, colour.b, alpha));
        if (!string.IsNullOrEmpty(stagePropertyName))
            m.SetFloat(stagePropertyName, StageValue(alpha));
        if (!string.IsNullOrEmpty(fixedPropertyName))
            m.SetFloat(fixedPropertyName, 0.5f);
    }
}
