#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// The replacement fonts and font materials for a device language whose script the normal fonts lack.
public class FontSubstitution : MonoBehaviour
{
    // The engine names a material copy after its original with this suffix.
    internal const string CopyMarker = "(Instance)";
    internal static readonly string[] CarriedColours = { "_Color" };
    internal static readonly string[] CarriedFloats = { "_Cutoff" };
    internal static readonly string[] CarriedTextures = { "_MaskTex" };

    private static FontSubstitution instance;

    public List<TextAsset> sourceFonts = new List<TextAsset>();
    public List<Material> sourceMaterials = new List<Material>();
    public List<TextAsset> replacementFonts = new List<TextAsset>();
    public List<Material> replacementMaterials = new List<Material>();

    public static FontSubstitution Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public void Awake()
    {
        if (instance == null)
            instance = this;
    }

    public void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void Lookup(string name, ref Material material, out TextAsset font, out Material fontMaterial)
    {
        Lookup(LocalisationManager.GetDeviceLanguage(), name, ref material, out font, out fontMaterial);
    }

    internal void Lookup(LocalisationManager.ISO6391 language, string name, ref Material material, out TextAsset font,
                         out Material fontMaterial)
    {
        font = null;
        fontMaterial = null;
        if ((int)language != 6)
            return;
        string baseName = "";
        bool isCopy = false;
        if (material != null)
        {
            string[] pieces = material.name.Split(' ');
            baseName = pieces[0];
            foreach (string piece in pieces)
                if (piece == CopyMarker)
                    isCopy = true;
        }
        for (int i = 0; i < sourceFonts.Count && i < replacementFonts.Count; ++i)
            if (sourceFonts[i] != null && sourceFonts[i].name == name)
                font = replacementFonts[i];
        for (int j = 0; j < sourceMaterials.Count && j < replacementMaterials.Count; ++j)
        {
            if (sourceMaterials[j] == null || sourceMaterials[j].name != baseName)
                continue;
            Material replacement = replacementMaterials[j];
            if (replacement != null && isCopy)
                replacement = (Material)Instantiate(replacement);
            fontMaterial = replacement;
            if (replacement != null && material != null)
                Carry(material, replacement);
            return;
        }
    }

    private static void Carry(Material from, Material to)
    {
        foreach (string property in CarriedColours)
            if (from.HasProperty(property))
                to.SetColor(property, from.GetColor(property));
        foreach (string property in CarriedFloats)
            if (from.HasProperty(property))
                to.SetFloat(property, from.GetFloat(property));
        foreach (string property in CarriedTextures)
            if (from.HasProperty(property))
                to.SetTexture(property, from.GetTexture(property));
    }
}
#endif
