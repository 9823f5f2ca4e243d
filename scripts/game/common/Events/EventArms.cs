using System;
using System.Collections.Generic;

// Which keys each event carries, in the order they are added, and which argument feeds an argument key
// ("7a": key 7 takes argument a). Named sets are spelled out where they are used.
internal static class EventArms
{
    internal struct ArmKey
    {
        public AnalyticsParam Key;
        // 0 to 3 for a to d, -1 when the key takes no argument.
        public int Argument;
    }

    private static readonly Dictionary<string, string> sets = new Dictionary<string, string>
    {
        { "Base", "35 11 10 12" },
        { "Balances", "39 40 41 43" },
        { "Deltas", "37 38 42 44" },
        { "Profile", "60 66 61 62 63 64 67 68 69" },
        { "Race", "14 36 1 45 46 18 17 15 2 3 16 48 49 50 51 52 54 55 56 57 58" },
        { "Race48", "14 36 1 45 46 18 17 15 2 3 16 48 49 50 51 52 53 54 55 56 57 58" },
        { "Upgrades", "76 77 78 79 80 81 82" },
    };

    private static readonly string[] spelled =
    {
        /* 0 */ "Base 13 Balances Profile",
        /* 1 */ "Base 13 Balances Profile",
        /* 2 */ "Base Profile",
        /* 3 */ "35 7a 8b 9c 11 10 12 Profile",
        /* 4 */ "Base Deltas Balances Race Profile Upgrades 4",
        /* 5 */ "Base Deltas Balances 45 46 47 Profile 19b 20a 21c 22 23d 4",
        /* 6 */ "",
        /* 7 */ "",
        /* 8 */ "Base Deltas Balances Profile",
        /* 9 */ "Base Deltas Balances Profile 4 32a",
        /* 10 */ "Base 74a 75b 70 71 72 73 66 45 37 38 64 68 69 39 40 30 31 61",
        /* 11 */ "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base",
        /* 21 */ "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base",
        /* 31 */ "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base", "Base",
        /* 41 */ "Base", "Base", "Base", "Base", "Base", "Base", "Base",
        /* 48 */ "Base Deltas Balances Race48 Profile Upgrades 4 5",
        /* 49 */ "Base 13 Balances Profile 27a 28b 29",
        /* 50 */ "Base 13 Deltas Balances Profile 24a 25b 4b",
        /* 51 */ "Base 13 Deltas Balances Profile 4 26a",
        /* 52 */ "36 64 30 31 39 40 66 63 45",
    };

    private static readonly ArmKey[][] table = Build();

    public static int Count
    {
        get { return table.Length; }
    }

    // The keys of an event; none for an id outside the table.
    public static ArmKey[] Of(int id)
    {
        return id >= 0 && id < table.Length ? table[id] : new ArmKey[0];
    }

    private static ArmKey[][] Build()
    {
        var arms = new ArmKey[spelled.Length][];
        for (int id = 0; id < spelled.Length; ++id)
        {
            var keys = new List<ArmKey>();
            Expand(spelled[id], keys);
            arms[id] = keys.ToArray();
        }
        return arms;
    }

    private static void Expand(string text, List<ArmKey> keys)
    {
        foreach (string item in text.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries))
        {
            string set;
            if (sets.TryGetValue(item, out set))
            {
                Expand(set, keys);
                continue;
            }
            char last = item[item.Length - 1];
            bool argument = last >= 'a' && last <= 'd';
            int number = int.Parse(argument ? item.Substring(0, item.Length - 1) : item);
            keys.Add(new ArmKey { Key = (AnalyticsParam)number, Argument = argument ? last - 'a' : -1 });
        }
    }
}
