#if VANTLE_ENGINE_API
using VantleEngine;

// Keeps three copies of a scenery piece in a row along z and moves them on as the tracked object travels, so
// that a short piece looks endless.
public class SceneryTiler : MonoBehaviour
{
    public GameObject Piece;
    public GameObject[] Tiles = new GameObject[3];
    public GameObject Tracked;
    public float TileLength;
    public float Threshold = 10f;
    public Vector3 LastPosition;
    public Vector3 StartPosition = Vector3.zero;

    public void Start()
    {
        if (Piece == null)
        {
            Debug.LogError("SceneryTiler: " + name + " has no piece to tile");
            return;
        }
        if (Tracked != null)
            LastPosition = Tracked.transform.position;
        if (Tiles == null || Tiles.Length != 3)
            Tiles = new GameObject[3];
        if (Tiles[0] != null)
            Destroy(Tiles[0]);
        if (Tiles[2] != null)
            Destroy(Tiles[2]);
        Piece.transform.position = StartPosition;
        Tiles[1] = Piece;
        Vector3 step = new Vector3(0f, 0f, TileLength);
        Tiles[0] = Clone(Piece.transform.position - step);
        Tiles[2] = Clone(Piece.transform.position + step);
    }

    private GameObject Clone(Vector3 position)
    {
        var tile = (GameObject)Instantiate(Piece);
        tile.transform.parent = Piece.transform.parent;
        tile.transform.position = position;
        tile.transform.rotation = Piece.transform.rotation;
        return tile;
    }

    public void Update()
    {
        if (Tracked == null || Tiles == null || Tiles.Length != 3 || Tiles[0] == null || Tiles[1] == null || Tiles[2] == null)
            return;
        Vector3 tracked = Tracked.transform.position;
        float d = Vector3.Distance(LastPosition, tracked);
        if (d <= Threshold)
            return;
        float e = (d - Threshold) / 2f;
        Transform t0 = Tiles[0].transform, t1 = Tiles[1].transform, t2 = Tiles[2].transform;
        t0.position = t2.position + new Vector3(0f, 0f, TileLength + e);
        Vector3 p = t1.position;
        t1.position = t2.position + new Vector3(0f, 0f, e);
        t2.position = t0.position + new Vector3(0f, 0f, e);
        t0.position = p;
        LastPosition = tracked;
    }
}
#endif
