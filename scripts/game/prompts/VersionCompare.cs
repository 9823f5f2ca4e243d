using System.Collections.Generic;
using System.Globalization;

// Dotted version texts compared part by part from the left, the shorter one padded with zeros. Texts come
// from servers, so nothing here raises: a text is valid only when every part is an int32 (no letters, no empty
// part, nothing past the int32 range, no spaces).
public static class VersionCompare
{
    public static bool IsValid(string text)
    {
        return Parts(text) != null;
    }

    // 1 when a is later, -1 when b is later, 0 when equal; an invalid a is -1, else an invalid b is 1.
    public static int Compare(string a, string b)
    {
        List<int> x = Parts(a);
        if (x == null)
            return -1;
        List<int> y = Parts(b);
        if (y == null)
            return 1;
        while (x.Count < y.Count)
            x.Add(0);
        while (y.Count < x.Count)
            y.Add(0);
        for (int i = 0; i < x.Count; i++)
        {
            if (x[i] > y[i])
                return 1;
            if (x[i] < y[i])
                return -1;
        }
        return 0;
    }

    public static bool AreEqual(string a, string b)
    {
        return Compare(a, b) == 0;
    }

    public static bool IsGreater(string a, string b)
    {
        return Compare(a, b) > 0;
    }

    // The version text an object carries: a text itself, a career record's save version; none otherwise.
    public static string GetVersion(object holder)
    {
        string text = holder as string;
        if (text != null)
            return text;
        PlayerProfileData data = holder as PlayerProfileData;
        return data != null ? data.SaveVersion : null;
    }

    public static bool IsSameAs(string version, object holder)
    {
        return AreEqual(version, GetVersion(holder));
    }

    public static bool IsNewerThan(string version, object holder)
    {
        return IsGreater(version, GetVersion(holder));
    }

    private static List<int> Parts(string text)
    {
        if (string.IsNullOrEmpty(text))
            return null;
        var parts = new List<int>();
        foreach (string part in text.Split('.'))
        {
            int value;
            if (!int.TryParse(part, NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
                return null;
            parts.Add(value);
        }
        return parts;
    }
}
