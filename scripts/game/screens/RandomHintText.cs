using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// One of the numbered hint texts at random. The series holds every key of the pattern, counting from 0, up
// to the first number the localisation tables have no text for, so new texts lengthen it.
public class RandomHintText
{
    public const string KeyPattern = "HINT_{0}";
    public const string NoKeysWarning = "RandomHintText: the localisation tables hold no hint texts";
    public const string FallbackText = "Vantle";

    private static RandomHintText s_Instance;

    public List<string> keys = new List<string>();

    public RandomHintText()
    {
        Load();
    }

    public static RandomHintText GetInstance()
    {
        return s_Instance ?? (s_Instance = new RandomHintText());
    }

    // Forgets the instance, so the next use collects the keys again (after the table changed).
    internal static void Reset()
    {
        s_Instance = null;
    }

    public void Load()
    {
        keys.Clear();
        for (int n = 0;; n++)
        {
            string key = string.Format(CultureInfo.InvariantCulture, KeyPattern, n);
            if (!LocalisationManager.HasString(key))
                break;
            keys.Add(key);
        }
        if (keys.Count == 0)
            Debug.LogWarning(NoKeysWarning);
    }

    // Uniform over all keys but the last (the upper bound is excluded), unless there is only one.
    public string Pick()
    {
        if (keys.Count == 0)
            return FallbackText;
        int i = Random.Range(0, keys.Count - 1);
        return LocalisationManager.GetString(keys[i]);
    }
}
