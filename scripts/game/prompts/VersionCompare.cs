using System.Collections.Generic;
using System.Globalization;

// Dotted version texts compared part by part from the left, the shorter one padded with zeros.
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
