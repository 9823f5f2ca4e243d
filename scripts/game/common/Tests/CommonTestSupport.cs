using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using GameServices.Tests;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace GameCommon.Tests
{
    // The device, the simulator, the asset system on the game-common bundle's database and the bundle files
    // on the device, shared by a fixture.
    internal sealed class CommonWorld : IDisposable
    {
        public readonly AccountWorld Accounts;
        public GameObject Host;

        public CommonWorld()
        {
            Accounts = new AccountWorld();
            UseLanguages("en");
            // The bundle's own level holds a hub; the tests make their own.
            ShippedStart.DropLevelHub();
            EventHub.Instance = null;
        }

        // A fresh device with these preferred languages ("de-DE,en"), reachable, with empty caches; its loads
        // finish in the frame that waits on them, as on the roads, so that a bundle's arrival is the same frame
        // on any machine.
        public void UseLanguages(string languages)
        {
            string lines = "machine = iPhone4,1\nsandbox = " + Path.Combine(Accounts.Root, "Sandbox") + "\nkeychain = " +
                           Accounts.Keychain + "\ntrustedCertificates = " + Accounts.Simulator.Authority + "\nlanguages = " +
                           languages + "\nloads = frame\n";
            if (!VantleHost.AccountProbe.UseDevice(lines))
                throw new InvalidOperationException("bad device lines");
            ReachabilityMonitor.Refresh();
        }

        // The asset system with the bundle's database and every bundle of the bundle on the device.
        public AssetRequestManager StartAssets()
        {
            StopAssets();
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            Host = new GameObject("CommonWorld");
            string data = Application.dataPath;
            string folder = FileUtils.GetBaseDirectory("AssetBundles/Low");
            Directory.CreateDirectory(folder);
            foreach (string file in Directory.GetFiles(Path.Combine(data, "AssetBundles"), "CustomAssetBundle-*"))
                TestDevice.PlaceFile(file, folder + "/" + Path.GetFileName(file).Substring("CustomAssetBundle-".Length) + "-Low-1");
            AssetDatabaseClient client = Host.AddComponent<AssetDatabaseClient>();
            string key = AccountRequestBuilder.SigningKey;
            AccountRequestBuilder.SigningKey = "";
            try
            {
                using (var stream = File.OpenRead(Path.Combine(data, "Raw", AssetDatabaseClient.BuiltInFileName)))
                    client.LoadFromStream(stream);
            }
            finally
            {
                AccountRequestBuilder.SigningKey = key;
            }
            Assert.IsTrue(client.IsLoaded);
            return Host.AddComponent<AssetRequestManager>();
        }

        public void StopAssets()
        {
            if (Host != null)
                VantleEngine.Object.DestroyImmediate(Host);
            Host = null;
            AssetDatabaseClient.Instance = null;
            AssetRequestManager.Instance = null;
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
        }

        public static bool RunUntil(Func<bool> condition, double seconds = 10.0)
        {
            return AccountWorld.RunUntil(condition, seconds);
        }

        public static List<string> Errors()
        {
            var errors = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
                errors.Add(VantleHost.Probe.LogMessageAt(i));
            return errors;
        }

        public void Dispose()
        {
            StopAssets();
            Accounts.Dispose();
        }
    }
}
