using VantleEngine;

// The root behaviour of every menu screen and panel: its identity, per-frame step, back request and
// shown notification.
public abstract class UIComponent : MonoBehaviour
{
    public const string DefaultDisplayName = "UNNAMED";

    public GameObject spawnedObject;
    public string displayName;
    public bool firstTick;
    public int backdropMode;
    public float backdropValue;

    public UIComponent()
    {
        firstTick = true;
        displayName = DefaultDisplayName;
    }

    public virtual void Tick()
    {
        if (firstTick)
            firstTick = false;
    }

    public virtual void Update()
    {
        Tick();
    }

    public virtual void Init()
    {
    }

    public virtual void DrawGizmo()
    {
        Gizmos.color = Color.yellow;
        if (spawnedObject == null)
            return;
        Vector3 size = UICamera.Instance != null
                           ? new Vector3(UIScale.GetUnitsPerScreenWidth(), UIScale.GetUnitsPerScreenHeight(), 0f)
                           : new Vector3(4.8f, 3.2f, 0f);
        Gizmos.DrawWireCube(spawnedObject.transform.position, size);
    }

    public virtual void OnBack()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public virtual void DestroySpawned()
    {
        if (spawnedObject != null)
            Object.Destroy(spawnedObject);
        spawnedObject = null;
    }

    public virtual void OnShown(bool back)
    {
        displayName = GetID().ToString().ToUpperInvariant();
    }

    public abstract ScreenID GetID();

    public virtual void Release()
    {
    }

    // The object goes away: the component lets go of what it holds.
    public virtual void OnDestroy()
    {
        Release();
    }

    public string GetName()
    {
        return displayName;
    }
}
