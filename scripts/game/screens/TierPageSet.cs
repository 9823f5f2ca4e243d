using VantleEngine;

// The five full-screen tier pages of the race-event list, side by side under one root that survives level
// loads, with a lock overlay on each page and an edge piece before the first and after the last. Built once
// when the menu scene starts, destroyed when it leaves for a race.
public static class TierPageSet
{
    public const int PageCount = 5;
    public const string RootName = "Tier Pages";
    // Pages are numbered 1 to 5 in their names.
    public const string PagePrefabPattern = "ui/eventlist/tierpage{0}";
    public const string LockOverlayPrefab = "ui/eventlist/lockoverlay";
    public static readonly string[] EdgePrefabs = { "ui/eventlist/edge_left", "ui/eventlist/edge_right" };
    public const string LockTitleKeyPattern = "EVENTS_LOCKED_TITLE_{0}";
    public const string LockTextKeyPattern = "EVENTS_LOCKED_TEXT_{0}";

    private static AnimatedSprite[] s_Pages;
    private static AnimatedSprite[] s_EdgePieces;
    private static LockOverlayItem[] s_LockOverlays;
    private static GameObject s_Root;
    // A spread build's progress: the pages made so far, and the overlay prefab until the build ends.
    private static int s_Made;
    private static GameObject s_LockPrefab;

    public static AnimatedSprite[] Pages
    {
        get { return s_Pages; }
    }

    public static AnimatedSprite[] EdgePieces
    {
        get { return s_EdgePieces; }
    }

    public static LockOverlayItem[] LockOverlays
    {
        get { return s_LockOverlays; }
    }

    public static GameObject GetRoot()
    {
        return s_Root;
    }

    public static void SetRoot(GameObject root)
    {
        s_Root = root;
    }

    public static Transform GetPageTransform(int index)
    {
        return s_Pages[index].transform;
    }

    public static Vector3 GetPageOffset(int index)
    {
        return new Vector3(-index * UIScale.GetUnitsPerScreenWidth(), 0f, 0f);
    }

    private static GameObject Make(GameObject prefab)
    {
        return prefab != null ? Object.Instantiate(prefab) as GameObject : null;
    }

    private static T Part<T>(GameObject o) where T : Component
    {
        return o != null ? o.GetComponent(typeof(T)) as T : null;
    }

    // Builds everything, or what a spread build has left.
    public static void Build()
    {
        while (!BuildStep())
        {
        }
    }

    // One piece of the build: the root, then a page with its lock overlay, then the edge pieces; true once all
    // is built (at once when it was). The menu start spreads the build over the frames after it this way.
    public static bool BuildStep()
    {
        if (s_Root == null)
        {
            s_Root = new GameObject(RootName);
            s_LockPrefab = Resources.Load(LockOverlayPrefab) as GameObject;
            s_Pages = new AnimatedSprite[PageCount];
            s_LockOverlays = new LockOverlayItem[PageCount];
            s_EdgePieces = null;
            s_Made = 0;
            return false;
        }
        if (s_Made < PageCount)
        {
            MakePage(s_Made++);
            return false;
        }
        if (s_EdgePieces == null)
        {
            MakeEdgePieces();
            s_LockPrefab = null;
            Object.DontDestroyOnLoad(s_Root);
        }
        return true;
    }

    private static void MakePage(int i)
    {
        float w = UIScale.GetUnitsPerScreenWidth();
        float h = UIScale.GetUnitsPerScreenHeight();
        var pagePrefab = Resources.Load(string.Format(PagePrefabPattern, i + 1)) as GameObject;
        AnimatedSprite page = Part<AnimatedSprite>(Make(pagePrefab));
        s_Pages[i] = page;
        page.transform.parent = s_Root.transform;
        page.gameObject.SetActiveRecursively(false);
        page.SetSize(w, h);
        Vector3 offset = GetPageOffset(i);
        page.transform.localPosition = new Vector3(-offset.x, offset.y, offset.z + 1f);
        GameObject overlay = Make(s_LockPrefab);
        if (overlay == null)
            return;
        overlay.transform.parent = page.transform;
        overlay.transform.localPosition = Vector3.zero;
        s_LockOverlays[i] = Part<LockOverlayItem>(overlay);
        overlay.SetActiveRecursively(false);
    }

    private static void MakeEdgePieces()
    {
        float w = UIScale.GetUnitsPerScreenWidth();
        float h = UIScale.GetUnitsPerScreenHeight();
        var pieces = new AnimatedSprite[EdgePrefabs.Length];
        for (int j = 0; j < EdgePrefabs.Length; j++)
            pieces[j] = Part<AnimatedSprite>(Make(Resources.Load(EdgePrefabs[j]) as GameObject));
        for (int j = 0; j < EdgePrefabs.Length; j++)
        {
            AnimatedSprite piece = pieces[j];
            piece.SetSize(w * 0.25f, h);
            piece.transform.parent = s_Root.transform;
            piece.transform.localPosition = new Vector3(j == 0 ? 0f : PageCount * w, -h / 4f, 0.5f);
            piece.gameObject.SetActiveRecursively(false);
        }
        s_EdgePieces = pieces;
    }

    private static void DestroySprites(AnimatedSprite[] sprites)
    {
        for (int i = 0; i < sprites.Length; i++)
        {
            AnimatedSprite s = sprites[i];
            if (s != null)
            {
                Renderer r = s.GetComponent(typeof(Renderer)) as Renderer;
                if (r != null)
                    Object.Destroy(r.material);
                Object.Destroy(s.gameObject);
            }
            sprites[i] = null;
        }
    }

    // The lock-overlay array keeps pointing at the destroyed overlays; the next build replaces it.
    public static void Destroy()
    {
        if (s_Root == null)
            return;
        if (s_Pages != null)
            DestroySprites(s_Pages);
        s_Pages = null;
        if (s_EdgePieces != null)
            DestroySprites(s_EdgePieces);
        s_EdgePieces = null;
        Object.Destroy(s_Root);
        s_Root = null;
        s_LockPrefab = null;
    }

    // Shows the overlay of every tier the player cannot enter yet, placed for a map of the given width.
    public static void LayoutLockOverlays(float mapWidth)
    {
        for (int i = 0; i < PageCount; i++)
        {
            LockOverlayItem overlay = s_LockOverlays[i];
            int highest = CarTierTable.GetHighestAvailableTier();
            if (highest < i)
            {
                overlay.gameObject.SetActiveRecursively(true);
                overlay.SetTexts(LocalisationManager.GetString(string.Format(LockTitleKeyPattern, i + 1)),
                                 LocalisationManager.GetString(string.Format(LockTextKeyPattern, i + 1)));
                float w = UIScale.GetUnitsPerScreenWidth();
                // The vertical offset follows the screen's width.
                overlay.transform.localPosition = new Vector3((w - mapWidth) * 0.5f, -w * 0.33f, -0.1f);
            }
            else
                overlay.gameObject.SetActiveRecursively(false);
        }
    }
}
