#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// A set of parallax sprites sharing one tint, faded together.
public class ParallaxLayer : MonoBehaviour
{
    public List<ParallaxSprite> Sprites;
    public Color Tint = Color.white;
    public float BaseAlpha;

    public void Start()
    {
        FindSprites();
    }

    // The parallax sprites among its children; the rig asks before the layer has started.
    public void FindSprites()
    {
        Sprites = new List<ParallaxSprite>(GetComponentsInChildren<ParallaxSprite>(true));
    }

    public void SaveAlpha()
    {
        BaseAlpha = Tint.a;
    }

    public void RestoreAlpha()
    {
        Tint.a = BaseAlpha;
    }

    public void FadeBy(float x)
    {
        Tint.a = BaseAlpha - x;
    }

    public void ApplyTint()
    {
        if (Sprites == null)
            FindSprites();
        foreach (ParallaxSprite sprite in Sprites)
        {
            Renderer renderer = sprite.GetComponent<Renderer>();
            if (renderer != null && renderer.material != null)
                renderer.material.SetColor(ParallaxSprite.ColourProperty, Tint);
        }
    }
}
#endif
