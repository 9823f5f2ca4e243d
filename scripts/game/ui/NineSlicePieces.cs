using VantleEngine;

// The pieces of the nine-slice frames: child sprites named after their texture, on the UI layer, each drawn
// with its own copy of the frame's material holding its texture.
public static class NineSlicePieces
{
    // Edge thickness and texture regions of the fixed-scale frames.
    public const float FixedPixelsPerUnit = 200f;

    public static AnimatedSprite Create(Transform frame, Texture texture, Material material, bool mirrored)
    {
        var o = new GameObject(texture.name);
        var sprite = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
        Transform t = o.transform;
        t.parent = frame;
        t.localPosition = Vector3.zero;
        if (mirrored)
            t.localScale = new Vector3(-1f, 1f, 1f);
        int layer = LayerMask.NameToLayer(UIMaterialNames.UILayer);
        if (layer >= 0)
            o.layer = layer;
        Renderer r = o.renderer;
        if (r != null && material != null)
        {
            r.sharedMaterial = material;
            r.material.SetTexture(UIMaterialNames.MainTexture, texture);
        }
        return sprite;
    }

    public static void Resize(SpriteRoot piece, float w, float h)
    {
        if (piece != null)
            piece.SetSize(w, h);
    }

    public static void MoveTo(SpriteRoot piece, float x, float y)
    {
        if (piece == null)
            return;
        Transform t = piece.transform;
        t.localPosition = new Vector3(x, y, t.localPosition.z);
    }

    public static void MoveTo(SpriteRoot piece, float x, float y, float z)
    {
        if (piece != null)
            piece.transform.localPosition = new Vector3(x, y, z);
    }

    public static float LocalX(SpriteRoot piece)
    {
        return piece != null ? piece.transform.localPosition.x : 0f;
    }

    public static float LocalZ(SpriteRoot piece)
    {
        return piece != null ? piece.transform.localPosition.z : 0f;
    }

    public static void Hide(SpriteRoot piece, bool hidden)
    {
        if (piece != null)
            piece.Hide(hidden);
    }

    public static void Hide(System.Collections.Generic.List<AnimatedSprite> pieces, bool hidden)
    {
        if (pieces == null)
            return;
        foreach (AnimatedSprite piece in pieces)
            Hide(piece, hidden);
    }

    // The first missing texture's role, or null when all are there; the frame logs it and builds nothing.
    public static string Missing(string[] roles, Texture[] textures)
    {
        for (int i = 0; i < textures.Length; ++i)
            if (textures[i] == null)
                return roles[i];
        return null;
    }

    public static void DrawOutline(Vector3 centre, float w, float h)
    {
        Gizmos.color = Color.green;
        Gizmos.DrawWireCube(centre, new Vector3(w, h, 0f));
    }
}
