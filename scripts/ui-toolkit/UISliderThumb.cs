using VantleEngine;

// The slider's draggable thumb: moves along its local x axis over the slider's travel and reports its value.
public class UISliderThumb : UIPushButton
{
    public UISlider slider;
    public Vector3 startPosition;
    public float travel;
    public Plane dragPlane;
    public Vector2 colliderScale;
    public float grabMargin;
    public float scratch;
    public Vector3 dragPoint;
    public Vector3 localScratch;
    public Vector3 lastDragPoint;

    public static new UISliderThumb Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UISliderThumb Create(string name, Vector3 position, Quaternion rotation)
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (UISliderThumb)go.AddComponent(typeof(UISliderThumb));
    }

    public override void Awake()
    {
        base.Awake();
        startPosition = transform.localPosition;
    }

    // 0 at the start, 1 at the far end; a track of no length reads 0.
    public float GetValue()
    {
        if (travel == 0f)
            return 0f;
        return (transform.localPosition.x - startPosition.x) / travel;
    }

    public void SetValue(float v)
    {
        transform.localPosition = startPosition + new Vector3(1f, 0f, 0f) * travel * v;
    }

    public void Refresh()
    {
        Start();
        ResetUVRect();
        WriteUVs();
    }

    public void SetStartPosition(Vector3 position) { startPosition = position; }
    public void SetTravel(float length) { travel = length; }
    public void SetColliderScale(Vector2 scale) { colliderScale = scale; }
    public void SetSlider(UISlider owner) { slider = owner; }
    public UISlider GetSlider() { return slider; }

    public override void RefreshCollider()
    {
        base.RefreshCollider();
        BoxCollider box = collider as BoxCollider;
        if (box == null || hidden)
            return;
        Vector3 size = box.size;
        box.size = new Vector3(size.x * colliderScale.x, size.y * colliderScale.y, 0.001f);
        grabMargin = box.size.x * 0.5f;
    }

    // The pointer's point on the plane through the thumb, in the parent's space.
    private Vector3 Project(POINTER_INFO pointer)
    {
        dragPlane = new Plane(transform.forward * -1f, transform.position);
        dragPlane.Raycast(pointer.ray, out scratch);
        Vector3 p = pointer.ray.origin + pointer.ray.direction * scratch;
        return transform.parent != null ? transform.parent.InverseTransformPoint(p) : p;
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        base.OnPointer(ref pointer);
        if (!InputEnabled)
            return;
        if (pointer.@event == PointerEvent.Press)
            lastDragPoint = Project(pointer);
        else if (pointer.@event == PointerEvent.Drag)
        {
            dragPoint = Project(pointer);
            scratch = dragPoint.x - lastDragPoint.x;
            lastDragPoint = dragPoint;
            localScratch = transform.localPosition;
            localScratch.x = Mathf.Clamp(localScratch.x + scratch, startPosition.x, startPosition.x + travel);
            transform.localPosition = localScratch;
            lastDragPoint.x = Mathf.Clamp(lastDragPoint.x, startPosition.x - grabMargin,
                                          startPosition.x + grabMargin + travel);
            if (slider != null)
                slider.OnKnobMoved(this, GetValue());
        }
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UISliderThumb other = s as UISliderThumb;
        if (other == null)
            return;
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            startPosition = other.startPosition;
            dragPlane = other.dragPlane;
            slider = other.slider;
        }
        if ((flags & CopyParts.CopyOptions) != 0)
        {
            travel = other.travel;
            colliderScale = other.colliderScale;
        }
    }
}
