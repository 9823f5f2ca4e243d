using System.Collections.Generic;

// Lenient text-to-number parsing and dictionary look-ups.
public static class TextUtil
{
    public static int ParseDigits(string text)
    {
        return ParseDigits(text, 0);
    }

    // The decimal value of a text of digits only; the fallback for anything else, and on overflow.
    public static int ParseDigits(string text, int fallback)
    {
        if (string.IsNullOrEmpty(text))
            return fallback;
        int value = 0;
        foreach (char c in text)
        {
            if (c < '0' || c > '9')
                return fallback;
            int digit = c - '0';
            if (value > (int.MaxValue - digit) / 10)
                return fallback;
            value = value * 10 + digit;
        }
        return value;
    }

    public static string GetText(Dictionary<string, string> values, string key, bool emptyWhenMissing)
    {
        string text;
        if (values != null && key != null && values.TryGetValue(key, out text) && text != null)
            return text;
        return emptyWhenMissing ? "" : null;
    }

    public static int GetInt(Dictionary<string, string> values, string key, int fallback)
    {
        return ParseDigits(GetText(values, key, true), fallback);
    }
}
