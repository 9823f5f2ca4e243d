#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// Turns one frame's touches into at most one motion: a finger held in the left quarter of the screen picks
// the gesture set (upper or lower half), the other fingers' movement the motion.
public static class TouchToMotion
{
    public enum Motions
    {
        UpperLeft = 1,
        UpperRight = 2,
        TwoFingerUp = 3,
        TwoFingerDown = 4,
        UpperUp = 5,
        UpperDown = 6,
        LowerLeft = 7,
        LowerRight = 8,
        LowerDown = 9,
        LowerUp = 10,
    }

    public static List<Motions> Detect(Touch[] touches)
    {
        return Detect(touches, Screen.width, Screen.height);
    }

    internal static List<Motions> Detect(Touch[] touches, float width, float height)
    {
        var found = new List<Motions>();
        var others = new List<Touch>(touches);
        bool upper = false;
        int mode = -1;
        for (int i = 0; i < touches.Length; ++i)
        {
            Vector2 position = touches[i].position;
            if (position.x / width < 0.25f)
            {
                mode = i;
                upper = position.y / height >= 0.5f;
                break;
            }
        }
        if (mode < 0)
            return found;
        others.RemoveAt(mode);
        Motions motion;
        if (upper ? Upper(others, out motion) : Lower(others, out motion))
            found.Add(motion);
        return found;
    }

    private static bool Upper(List<Touch> others, out Motions motion)
    {
        motion = 0;
        if (others.Count == 1)
        {
            Vector2 d = others[0].deltaPosition;
            if (Mathf.Abs(d.y) >= Mathf.Abs(d.x))
            {
                if (d.y == 0f)
                    return false;
                motion = d.y > 0f ? Motions.UpperUp : Motions.UpperDown;
                return true;
            }
            motion = d.x < 0f ? Motions.UpperLeft : Motions.UpperRight;
            return true;
        }
        if (others.Count == 2)
        {
            float v = others[0].deltaPosition.y;
            float second = others[1].deltaPosition.y;
            if (Mathf.Abs(second) > Mathf.Abs(v))
                v = second;
            if (v == 0f)
                return false;
            motion = v > 0f ? Motions.TwoFingerUp : Motions.TwoFingerDown;
            return true;
        }
        return false;
    }

    private static bool Lower(List<Touch> others, out Motions motion)
    {
        motion = 0;
        if (others.Count != 1)
            return false;
        Vector2 d = others[0].deltaPosition;
        if (d.x == 0f && d.y == 0f)
            return false;
        if (Mathf.Abs(d.y) >= Mathf.Abs(d.x))
            motion = d.y < 0f ? Motions.LowerDown : Motions.LowerUp;
        else
            motion = d.x < 0f ? Motions.LowerLeft : Motions.LowerRight;
        return true;
    }
}
#endif
