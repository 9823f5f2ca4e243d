using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }

    internal static class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDevice(string lines);
    }

    internal static class ContentProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string BuildContentFolder(string contentFolder, string project, string dataFolder,
                                                       string scriptsFolder, bool uncheckedData);
    }
}

namespace GameData.Tests
{
    // The shipped data the engine host runs on: its car bundle and asset database.
    internal static class ShippedCars
    {
        // The bundle's Data folder beside the test assemblies' folder.
        public static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(ShippedCars).Assembly.Location), "..", "bundle", "Data"));
            }
        }

        public static string BundlePath
        {
            get { return Path.Combine(Data, "AssetBundles/CustomAssetBundle-" + CarDatabase.BundleName); }
        }

        // A client holding the shipped asset database (as loaded; its signature is the services' tests').
        public static AssetDatabaseClient Client(GameObject host)
        {
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            return client;
        }

        // A client whose database lists the given car keys (type 1) and nothing else.
        public static AssetDatabaseClient ClientListing(GameObject host, params string[] keys)
        {
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            var entries = new JsonList();
            foreach (string key in keys)
            {
                var entry = new JsonDict();
                entry.SetValue(AssetDatabase.NameKey, key);
                entry.SetValue(AssetDatabase.TypeKey, "1");
                entries.AddDict(entry);
            }
            var header = new JsonDict();
            header.SetValue(AssetDatabase.VersionKey, "1");
            Assert.IsTrue(client.Database.Load(header + "\n" + entries));
            return client;
        }

        public static List<string> Log()
        {
            var lines = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                lines.Add(VantleHost.Probe.LogMessageAt(i));
            return lines;
        }

        public static bool Logged(string part)
        {
            return Log().Exists(l => l != null && l.Contains(part));
        }
    }

    // The shipped car bundle opened from its file, and a database that imported it.
    internal sealed class OpenedCars : System.IDisposable
    {
        public readonly GameObject Host;
        public readonly CarDatabase Database;
        private readonly WWW www;
        public readonly AssetBundle Bundle;

        public OpenedCars(string bundlePath, params string[] listedKeys)
        {
            Host = new GameObject("CarDataTests");
            if (listedKeys.Length == 0)
                ShippedCars.Client(Host);
            else
                ShippedCars.ClientListing(Host, listedKeys);
            CarDatabase.Instance = null;
            Database = Host.AddComponent<CarDatabase>();
            www = new WWW("file://" + bundlePath);
            Bundle = www.assetBundle;
            Assert.IsNotNull(Bundle, www.error);
            Database.Import(Bundle.LoadAll(typeof(ScriptableObject)));
        }

        public void Dispose()
        {
            Bundle.Unload(true);
            www.Dispose();
            CarDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            Object.DestroyImmediate(Host);
        }
    }
}
