#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// A layered backdrop that slides in parallax: each sprite moves along the rig's direction by its depth.
public class ParallaxRig : MonoBehaviour
{
    public List<ParallaxLayer> Layers;
    public Vector2 Direction;
    public Vector2 From = new Vector2(0f, 0f);
    public Vector2 To = new Vector2(1f, 0f);
    public float Scale = 1f;

    public void Awake()
    {
        Layers = new List<ParallaxLayer>(GetComponentsInChildren<ParallaxLayer>(true));
        foreach (ParallaxLayer layer in Layers)
            layer.SaveAlpha();
    }

    public void Start()
    {
        ComputeDirection();
        foreach (ParallaxLayer layer in Layers)
            layer.ApplyTint();
        PlaceSprites();
    }

    public void ComputeDirection()
    {
        Vector2 d = From - To;
        if (d.magnitude < 0.01f)
        {
            d = new Vector2(1f, 0f);
            Debug.LogError("ParallaxRig: " + name + " scrolls from where it scrolls to; it slides along (1, 0)");
        }
        Direction = d.normalized * UIScale.GetUnitsPerScreenWidth() * Scale;
        Debug.DrawLine(new Vector3(From.x, From.y, 0f), new Vector3(To.x, To.y, 0f), Color.white);
    }

    private IEnumerable<ParallaxSprite> AllSprites()
    {
        foreach (ParallaxLayer layer in Layers)
        {
            if (layer.Sprites == null)
                layer.FindSprites();
            foreach (ParallaxSprite sprite in layer.Sprites)
                yield return sprite;
        }
    }

    public void PlaceSprites()
    {
        foreach (ParallaxSprite sprite in AllSprites())
        {
            Vector2 p = Direction * sprite.Depth;
            sprite.transform.localPosition = new Vector3(p.x, p.y, 0f);
            sprite.BaseY = p.y;
        }
    }

    public void MoveSprites(bool bothAxes)
    {
        foreach (ParallaxSprite sprite in AllSprites())
        {
            Vector2 p = Direction * sprite.Depth;
            sprite.transform.localPosition = new Vector3(p.x, bothAxes ? p.y : sprite.BaseY, 0f);
        }
    }

    public void SetTo(float x, float y)
    {
        To = new Vector2(x, y);
        PlaceSprites();
        foreach (ParallaxLayer layer in Layers)
            layer.RestoreAlpha();
        foreach (ParallaxLayer layer in Layers)
            layer.ApplyTint();
    }

    public void ScrollX(float x)
    {
        To.x = x;
        MoveSprites(false);
        ComputeDirection();
    }

    public void ScrollXY(float x, float y)
    {
        To = new Vector2(x, y);
        MoveSprites(true);
        ComputeDirection();
    }

    public void FadeAll(float x)
    {
        foreach (ParallaxLayer layer in Layers)
            layer.FadeBy(x);
    }

    public void Hide()
    {
        gameObject.SetActiveRecursively(false);
    }

    public void Show()
    {
        gameObject.SetActiveRecursively(true);
    }
}
#endif
