using System.Collections.Generic;

// The challenge opponent's name: a random first name followed directly by a random last name.
public static class ChallengeNameGenerator
{
    public const string FallbackName = "Rival";

    public static string GetName()
    {
        GameDataStore store = GameDataStore.Instance;
        GameDataRoot data = store != null ? store.Data : null;
        List<AIDriverName> first = data != null ? data.FirstNames : null;
        List<AIDriverName> last = data != null ? data.LastNames : null;
        if (first == null || first.Count == 0 || last == null || last.Count == 0)
            return FallbackName;
        int i = VantleEngine.Random.Range(0, first.Count);
        int j = VantleEngine.Random.Range(0, last.Count);
        return first[i].Text + last[j].Text;
    }
}
