using System;
using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using JsonTree;

// The game data's import (mapping, shape check, distribution) for the engine host's fuzz target. The input
// is a payload; the entry signs it with a test key that it gives the target's build configuration, so it
// passes the digest. A refused payload must leave the last accepted data in place.
public static class StoredGameDataFuzzEntry
{
    private const string TestKey = "fuzz-game-data-key";
    private static GameDataStore store;

    private static void Prepare()
    {
        if (store != null)
            return;
        string program = System.Diagnostics.Process.GetCurrentProcess().MainModule.FileName;
        string configuration = Path.Combine(Path.GetDirectoryName(program), "BuildConfiguration.txt");
        // Written only when it differs: another process of the target may be reading it.
        string setting = GameDataStore.KeySetting + " = " + TestKey + "\n";
        if (!File.Exists(configuration) || File.ReadAllText(configuration) != setting)
            File.WriteAllText(configuration, setting);
        store = GameDataStore.GetInstance();
        RaceEventRegistry.Instance.Init();
    }

    public static void Read(byte[] data)
    {
        Prepare();
        string payload = Encoding.UTF8.GetString(data);
        string digest;
        using (var hmac = new HMACSHA256(Encoding.UTF8.GetBytes(TestKey)))
        {
            var sb = new StringBuilder();
            foreach (byte b in hmac.ComputeHash(Encoding.UTF8.GetBytes(payload)))
                sb.Append(b.ToString("x2"));
            digest = sb.ToString();
        }
        string text = JsonMapper.ToJson(new List<string> { "{\"Digest\":\"" + digest + "\"}", payload });
        GameDataRoot before = store.Data;
        if (store.ImportText(text, "fuzz"))
        {
            if (!ReferenceEquals(RaceEventRegistry.Instance.Tiers, store.Data.EventTiers) ||
                !ReferenceEquals(GearChangeWindows.GetCurrent(), store.Data.GearChangeWindows))
                throw new InvalidOperationException("an accepted payload did not reach every owner");
        }
        else if (!ReferenceEquals(before, store.Data))
            throw new InvalidOperationException("a refused payload changed the data");
    }
}
