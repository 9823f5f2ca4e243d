using JsonTree;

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

        public static string Entry(string name, int type, int version)
        {
            return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\",\"version\":\"" + version + "\"}";
        }
    }
}
