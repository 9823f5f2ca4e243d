using VantleEngine;

// Which four control points of a uniform Catmull-Rom curve surround a parameter, and where between the middle
// two it lies.
public static class CatmullRomIndex
{
    // n points; false when there are none. Closed curves wrap, open ones clamp to their ends; a parameter that
    // is not a number (or, closed, is infinite) counts as 0.
    public static bool Locate(int n, bool closed, float t, out int i0, out int i1, out int i2, out int i3,
                              out float localT)
    {
        i0 = i1 = i2 = i3 = 0;
        localT = 0f;
        if (n <= 0)
            return false;
        if (float.IsNaN(t) || (closed && float.IsInfinity(t)))
            t = 0f;
        int i;
        if (closed)
        {
            if (t < 0f)
                t = t % n + n;
            t %= n;
            i = (int)Mathf.Floor(t);
            localT = t - i;
            if (i >= n)
                i = 0;
            i0 = (i + n - 1) % n;
            i1 = i;
            i2 = (i + 1) % n;
            i3 = (i + 2) % n;
            return true;
        }
        t = Mathf.Clamp(t, 0f, n - 1);
        i = (int)Mathf.Floor(t);
        localT = t - i;
        i0 = Clamp(i - 1, n);
        i1 = Clamp(i, n);
        i2 = Clamp(i + 1, n);
        i3 = Clamp(i + 2, n);
        return true;
    }

    private static int Clamp(int i, int n)
    {
        return i < 0 ? 0 : (i > n - 1 ? n - 1 : i);
    }
}
