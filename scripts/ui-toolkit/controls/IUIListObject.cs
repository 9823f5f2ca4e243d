using VantleEngine;

// What the scroll list needs of an item: its extent, clipping, visibility, selection and text.
public interface IUIListObject : IUIObject
{
    bool IsContainer();
    void FindOuterEdges();
    Vector2 TopLeftEdge { get; }
    Vector2 BottomRightEdge { get; }
    void Hide(bool hide);
    bool Managed { get; }
    Rect3D ClipRect { get; set; }
    bool Clipped { get; set; }
    void ClearClipping();
    void UpdateCollider();
    UIScrollList List { get; set; }
    int Index { get; set; }
    string Text { get; set; }
    SpriteText TextObject { get; }
    bool Selected { get; set; }
    void Delete();
    Camera RenderCamera { get; set; }
}

public enum ScrollOrientation
{
    Horizontal = 0,
    Vertical = 1,
}

public enum ItemDirection
{
    TopLeftFirst = 0,
    BottomRightFirst = 1,
}

public enum ItemAlignment
{
    TopOrLeft = 0,
    Center = 1,
    BottomOrRight = 2,
}

[System.Serializable]
public class ScrollListPrefabItem
{
    public GameObject item;
    public string text;
}

// The scroll list's arithmetic, apart from its items and the engine.
public static class ScrollMath
{
    public const float StopSpeed = 0.0001f;
    public const float SpringTime = 0.166f;

    // The first item whose far edge has passed the entry boundary, searched from the estimate;
    // -1 when none has. passed(i) tells whether item i's far edge is past the entry boundary.
    public static int FirstVisible(int count, float scrollPosition, System.Func<int, bool> passed)
    {
        if (count == 0)
            return -1;
        int i = (int)((count - 1) * Mathf.Clamp01(scrollPosition));
        if (!passed(i))
        {
            for (int k = i + 1; k < count; ++k)
                if (passed(k))
                    return k;
            return -1;
        }
        int j = i - 1;
        while (j >= 0 && passed(j))
            --j;
        return j + 1;
    }

    // One frame of inertia: decay, the rubber band past either end, the stop test.
    public static void InertiaStep(ref float position, ref float delta, float decel, float frameDelta,
                                   float allowance)
    {
        delta -= delta * decel;
        if (position < 0f)
        {
            position -= position * (frameDelta / SpringTime);
            delta *= Mathf.Clamp01(1f + position / allowance);
        }
        else if (position > 1f)
        {
            position -= (position - 1f) * (frameDelta / SpringTime);
            delta *= Mathf.Clamp01(1f - (position - 1f) / allowance);
        }
        if (Mathf.Abs(delta) < StopSpeed)
        {
            delta = 0f;
            if (position > -StopSpeed && position < StopSpeed)
                position = Mathf.Clamp01(position);
        }
    }

    // A drag step shrunk past either end; it reaches 0 at an overshoot of the allowance.
    public static float RubberBand(float position, float delta, float allowance)
    {
        float t = position + delta;
        if (t > 1f)
            return delta * Mathf.Clamp01(1f - (t - 1f) / allowance);
        if (t < 0f)
            return delta * Mathf.Clamp01(1f + t / allowance);
        return delta;
    }

    // Where inertia from the speed would stop, and how long a snap there takes.
    public static float PredictStop(float position, float delta, float decel, float fixedStep, float minDuration,
                                    out float duration)
    {
        if (Mathf.Approximately(delta, 0f))
        {
            duration = minDuration;
            return position;
        }
        float v = Mathf.Abs(delta);
        float frames = (Mathf.Log10(StopSpeed) - Mathf.Log10(v)) / Mathf.Log10((v - v * decel) / v);
        duration = Mathf.Max(fixedStep * frames, minDuration);
        return position + delta / decel;
    }

    // The scroll position after a content change that keeps the offset; 0 when the content fits.
    public static float KeepOffset(float oldPlay, float position, float newPlay)
    {
        if (newPlay <= 0f)
            return 0f;
        return Mathf.Clamp01(oldPlay * position / newPlay);
    }
}
