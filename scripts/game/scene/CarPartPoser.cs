using System.Collections.Generic;
using VantleEngine;

// The shown car's movable parts: puts them back in their saved pose, and dresses the car through its
// appearance (textures, shader detail, the optional part hidden).
public class CarPartPoser : MonoBehaviour
{
    public List<Transform> Parts = new List<Transform>();
    public List<Quaternion> SavedRotations = new List<Quaternion>();
    public CarAppearance Appearance;
    public Texture TextureA;
    public Texture MaterialTexture;
    public int ShaderDetail;
    public bool HideOptionalPart;

    public void Awake()
    {
        if (SavedRotations.Count == 0)
            SavePose();
    }

    public void SavePose()
    {
        SavedRotations.Clear();
        foreach (Transform part in Parts)
            SavedRotations.Add(part != null ? part.localRotation : Quaternion.identity);
    }

    // Parts that are gone are skipped.
    public void ResetPose()
    {
        int count = Mathf.Min(Parts.Count, SavedRotations.Count);
        for (int i = 0; i < count; i++)
            if (Parts[i] != null)
                Parts[i].localRotation = SavedRotations[i];
    }

    public void Setup()
    {
        if (Appearance == null)
            return;
        if (TextureA != null)
            Appearance.SetTextureA(TextureA);
        if (MaterialTexture != null)
            Appearance.SetMaterialTexture(MaterialTexture);
        Appearance.SetShaderLOD(ShaderDetail);
        if (HideOptionalPart)
            Appearance.HidePart();
    }
}
