using VantleEngine;

// The bar across the top of the HUD: the player's and the opponent's markers grow from the start end to
// the finish end with the distance each car has covered.
public class RaceProgressBar : MonoBehaviour
{
    public const float CapInset = 0.52f;
    public const float MarkerInset = 0.32f;

    public SpriteRoot leftCap;
    public SpriteRoot startPiece;
    public SpriteRoot body;
    public SpriteRoot rightCap;
    public SpriteRoot endPiece;
    public Material frameMaterial;
    public SpriteRoot playerTail;
    public SpriteRoot playerFill;
    public SpriteRoot playerHead;
    public SpriteRoot opponentTail;
    public SpriteRoot opponentFill;
    public SpriteRoot opponentHead;
    public float raceLength;
    public float playerDistance;
    public float opponentDistance;
    public float capInset;
    public float markerInset;
    public float barLength;
    public float startX;

    // The share of the race covered; a race of no length counts as not started.
    public static float Fraction(float distance, float length)
    {
        if (!(length > 0f))
            return 0f;
        return Mathf.Clamp(distance / length, 0f, 1f);
    }

    public void Setup()
    {
        float width = UICamera.Instance != null ? UIScale.GetUnitsPerScreenWidth() : 1f;
        capInset = CapInset;
        markerInset = MarkerInset;
        barLength = width - 2f * CapInset - 2f * MarkerInset;
        if (body != null)
        {
            body.SetSize(barLength, body.height);
            body.SetUVs(new Rect(0f, 0f, barLength * 200f / 8f, 1f));
        }
        Vector3 left = new Vector3(-0.5f * width + CapInset, 0f, 0f);
        Vector3 right = new Vector3(0.5f * width - CapInset, 0f, 0f);
        SetLocal(leftCap, left);
        SetLocal(startPiece, left);
        SetLocal(rightCap, right);
        SetLocal(endPiece, right);
        startX = startPiece != null ? startPiece.transform.localPosition.x : left.x;
        GameObject[] ends = { Owner(leftCap), Owner(startPiece), Owner(rightCap), Owner(endPiece) };
        ChildMeshMerger.Combine(ends, frameMaterial, ChildMeshMerger.UILayerName, transform);
        leftCap = startPiece = rightCap = endPiece = null;
        SetMarkersVisible(false);
        UpdateMarkers();
    }

    private static GameObject Owner(SpriteRoot piece)
    {
        return piece != null ? piece.gameObject : null;
    }

    private static void SetLocal(SpriteRoot piece, Vector3 position)
    {
        if (piece != null)
            piece.transform.localPosition = position;
    }

    public void SetMarkersVisible(bool visible)
    {
        SetRenderer(opponentTail, visible);
        SetRenderer(opponentFill, visible);
        SetRenderer(opponentHead, visible);
    }

    private static void SetRenderer(SpriteRoot piece, bool on)
    {
        if (piece == null)
            return;
        Renderer drawer = piece.GetComponent(typeof(Renderer)) as Renderer;
        if (drawer != null)
            drawer.enabled = on;
    }

    public void Update()
    {
        UpdateMarkers();
    }

    public void UpdateMarkers()
    {
        float player = Fraction(playerDistance, raceLength);
        float opponent = Fraction(opponentDistance, raceLength);
        float x = startX + markerInset - 0.09f;
        float length = barLength + 0.06f;
        PlaceMarker(playerTail, playerFill, playerHead, x, length, -0.09f, player);
        PlaceMarker(opponentTail, opponentFill, opponentHead, x, length, 0.006f, opponent);
    }

    public static float FillLength(float length, float fraction)
    {
        return Mathf.Clamp(length * fraction, 0f, length);
    }

    private static void PlaceMarker(SpriteRoot tail, SpriteRoot fill, SpriteRoot head, float x, float length, float y,
                                    float fraction)
    {
        float filled = FillLength(length, fraction);
        SetLocal(tail, new Vector3(x, y, -0.1f));
        if (fill != null)
        {
            fill.transform.localPosition = new Vector3(x + 0.06f, y, -0.1f);
            if (fill.width != filled || fill.height != 0.14f)
                fill.SetSize(filled, 0.14f);
        }
        SetLocal(head, new Vector3(x + filled + 0.06f, y, -0.1f));
    }
}
