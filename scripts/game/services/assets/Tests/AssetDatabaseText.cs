using System.IO;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // Asset database documents signed as the content builder and the asset server sign them.
    internal static class AssetDatabaseText
    {
        public static JsonList Entries(params string[] entries)
        {
            var list = new JsonList();
            foreach (string text in entries)
            {
                var entry = new JsonDict();
                if (!entry.Parse(text))
                    throw new System.ArgumentException("not a JSON object: " + text);
                list.AddDict(entry);
            }
            return list;
        }

        public static string Document(int version, string applicationVersion, string signature, JsonList entries)
        {
            var header = new JsonDict();
            header.SetValue(AssetDatabase.VersionKey, version.ToString());
            header.SetValue(AssetDatabase.ApplicationVersionKey, applicationVersion);
            header.SetValue(AssetDatabase.DescriptionKey, "test database");
            header.SetValue(AssetDatabase.SignatureKey, signature ?? AccountRequestBuilder.Sign(entries.ToString()));
            return header + "\n" + entries;
        }

        public static string Signed(int version, string applicationVersion, params string[] entries)
        {
            return Document(version, applicationVersion, null, Entries(entries));
        }

        // The services test bundle's Data folder.
        public static string TestBundleData
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(AssetDatabaseText).Assembly.Location), "..", "test-bundles",
                                                     "services-assets", "Data"));
            }
        }

        // The services test bundle's database in a client on the host, with the named bundle files
        // ("content_a-Low-1") on the device.
        public static AssetDatabaseClient LocalBundles(GameObject host, params string[] files)
        {
            string folder = FileUtils.GetBaseDirectory("AssetBundles/Low");
            Directory.CreateDirectory(folder);
            foreach (string file in files)
            {
                TestDevice.PlaceFile(Path.Combine(TestBundleData, "AssetBundles", "CustomAssetBundle-" + file.Substring(0, file.IndexOf('-'))),
                                     folder + "/" + file);
                placed.Add(folder + "/" + file);
            }
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            string key = AccountRequestBuilder.SigningKey;
            AccountRequestBuilder.SigningKey = "";
            try
            {
                using (var stream = File.OpenRead(Path.Combine(TestBundleData, "Raw", AssetDatabaseClient.BuiltInFileName)))
                    client.LoadFromStream(stream);
            }
            finally
            {
                AccountRequestBuilder.SigningKey = key;
            }
            Assert.IsFalse(client.IsInvalid);
            Assert.IsTrue(client.IsLoaded);
            return client;
        }

        private static readonly System.Collections.Generic.List<string> placed = new System.Collections.Generic.List<string>();

        // Takes the bundle files LocalBundles placed off the device again, so no later fixture finds them.
        public static void RemoveLocalBundles()
        {
            foreach (string file in placed)
                File.Delete(file);
            placed.Clear();
        }

        public static string Entry(string name, int type, int version)
        {
            return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\",\"version\":\"" + version + "\"}";
        }
    }
}
