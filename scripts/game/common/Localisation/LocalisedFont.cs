#if VANTLE_ENGINE_API
using VantleEngine;

// Swaps its sprite text's font and font material for the replacements the font substitution registers.
public class LocalisedFont : MonoBehaviour
{
    public bool substitute = true;

    public void Start()
    {
        if (!substitute)
            return;
        var text = GetComponent(typeof(SpriteText)) as SpriteText;
        var renderer = GetComponent(typeof(Renderer)) as Renderer;
        if (text == null || FontSubstitution.Instance == null)
            return;
        Material material = renderer != null ? renderer.material : null;
        TextAsset font;
        Material fontMaterial;
        FontSubstitution.Instance.Lookup(text.fontAsset != null ? text.fontAsset.name : null, ref material, out font,
                                         out fontMaterial);
        if (font != null)
            text.SetFont(font, fontMaterial);
    }
}
#endif
