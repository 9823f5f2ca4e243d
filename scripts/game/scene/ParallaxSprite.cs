#if VANTLE_ENGINE_API
using VantleEngine;

// One sprite of a parallax backdrop: a cell of the backdrop's atlas on this object's sprite, moved by the rig
// in proportion to its depth.
public class ParallaxSprite : MonoBehaviour
{
    // The material colour the backdrop's shader tints by.
    public const string ColourProperty = "_Color";

    public ParallaxCell Cell = ParallaxCell.Cell0;
    public float Depth;
    public float Size;
    public float AtlasWidth = 256f;
    public float AtlasHeight = 512f;
    public float MinDepth = -1f;
    public float MaxDepth = 1f;
    [SerializeField] private float baseY;

    public float BaseY
    {
        get { return baseY; }
        set { baseY = value; }
    }

    public void Awake()
    {
        Apply(Cell);
    }

    public void Start()
    {
        Apply(Cell);
    }

    // The cell's rectangle in atlas pixels (x, y of its lower left corner counted from the top, width,
    // height); zero for a value that names no cell.
    public static Rect CellRect(ParallaxCell cell, float w, float h)
    {
        switch (cell)
        {
            case ParallaxCell.Cell0: return new Rect(0f, h / 2f, w, h / 2f);
            case ParallaxCell.Cell1: return new Rect(0f, 3f * h / 4f, w / 2f, h / 4f);
            case ParallaxCell.Cell2: return new Rect(0f, h, w / 2f, h / 4f);
            case ParallaxCell.Cell3: return new Rect(w / 2f, 5f * h / 8f, w / 4f, h / 8f);
            case ParallaxCell.Cell4: return new Rect(w / 2f, 6f * h / 8f, w / 4f, h / 8f);
            case ParallaxCell.Cell5: return new Rect(w / 2f, 7f * h / 8f, w / 4f, h / 8f);
            case ParallaxCell.Cell6: return new Rect(w / 2f, h, w / 4f, h / 8f);
            case ParallaxCell.Cell7: return new Rect(3f * w / 4f, 5f * h / 8f, w / 4f, h / 8f);
            case ParallaxCell.Cell8: return new Rect(3f * w / 4f, 6f * h / 8f, w / 4f, h / 8f);
            case ParallaxCell.Cell9: return new Rect(3f * w / 4f, 7f * h / 8f, w / 4f, h / 8f);
            case ParallaxCell.Cell10: return new Rect(3f * w / 4f, h, w / 4f, h / 8f);
            default: return new Rect(0f, 0f, 0f, 0f);
        }
    }

    public void Apply(ParallaxCell cell)
    {
        Rect r = CellRect(cell, AtlasWidth, AtlasHeight);
        AnimatedSprite sprite = GetComponent<AnimatedSprite>();
        if (sprite == null)
        {
            Debug.LogError("ParallaxSprite: " + name + " has no sprite to show its cell on");
            return;
        }
        sprite.Setup(Size, Size, new Vector2(r.x, r.y), new Vector2(r.width, r.height));
        if (Depth < MinDepth)
            Depth = MinDepth;
        if (Depth > MaxDepth)
            Depth = MaxDepth;
        Renderer own = GetComponent<Renderer>();
        if (own != null && own.material != null)
            own.material.SetColor(ColourProperty, sprite.Color);
    }
}
#endif
