using VantleEngine;

// The base of the game's own widgets: one state (0 normal, 1 pressed, 2 disabled, 3 hidden, 4 selected),
// the per-frame step and a rectangle in the UI camera's space to hit-test touches against.
public abstract class UIWidget : MonoBehaviour
{
    public const int Normal = 0;
    public const int Pressed = 1;
    public const int Disabled = 2;
    public const int Hidden = 3;
    public const int Chosen = 4;

    public int state;

    public abstract void ApplyState(int value);

    public abstract void UpdateWidget();

    public virtual void Update()
    {
        UpdateWidget();
    }

    public virtual void OnStart()
    {
    }

    public virtual void OnDestroy()
    {
    }

    public virtual void OnDisable()
    {
    }

    public abstract void OnEnable();

    public virtual Bounds GetBounds()
    {
        Vector2 p = GetCameraSpacePosition();
        Vector2 s = GetSize();
        return new Bounds(new Vector3(p.x, p.y, 0f), new Vector3(s.x, s.y, 1f));
    }

    public abstract Vector2 GetSize();

    public virtual Vector2 GetCameraSpacePosition()
    {
        Vector3 p = UICamera.Instance.WorldToCameraSpace(transform.position);
        return new Vector2(p.x, p.y);
    }

    public int GetState()
    {
        return state;
    }

    public void SetState(int value)
    {
        state = value;
        ApplyState(value);
    }

    public bool HitTest(float x, float y)
    {
        Vector3 point = UICamera.Instance.ScreenToCameraSpace(new Vector3(x, y, 0f));
        return GetBounds().Contains(point);
    }
}

// A placeholder in a layout that builds a widget from a prefab in its own place.
public abstract class PrefabWidgetHolder : MonoBehaviour
{
    public GameObject placeholder;

    public abstract UIWidget GetWidget();

    public virtual void Build()
    {
        UIUtils.RoundObjectLocalPosition(gameObject);
        if (placeholder != null)
            placeholder.active = false;
    }
}
