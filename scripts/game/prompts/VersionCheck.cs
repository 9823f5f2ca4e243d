using System;

// Version texts are dot-separated whole numbers; a missing part counts as 0.
public static class VersionCheck
{
    // Above 0 when a is newer than b, below 0 when older, 0 when equal.
    public static int CompareVersions(string a, string b)
    {
        string[] x = (a ?? "").Split('.'), y = (b ?? "").Split('.');
        for (int i = 0; i < Math.Max(x.Length, y.Length); ++i)
        {
            int p = i < x.Length ? Number(x[i]) : 0, q = i < y.Length ? Number(y[i]) : 0;
            if (p != q)
                return p > q ? 1 : -1;
        }
        return 0;
    }

    private static int Number(string part)
    {
        int value;
        return int.TryParse(part, System.Globalization.NumberStyles.None, System.Globalization.CultureInfo.InvariantCulture, out value) ? value : 0;
    }
}
