using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // Small car sources built by the content builder into a bundle of their own, in a folder of the test's.
    internal sealed class CarSources : System.IDisposable
    {
        public readonly string Root;
        private readonly List<string> assets = new List<string>();

        public CarSources(string name)
        {
            Root = Path.Combine(Path.GetTempPath(), "vantle-" + name + "-" + System.Diagnostics.Process.GetCurrentProcess().Id);
            if (Directory.Exists(Root))
                Directory.Delete(Root, true);
            Directory.CreateDirectory(Path.Combine(Root, "content/cars"));
            File.WriteAllText(Path.Combine(Root, "content/Empty.json"), "{\"objects\": []}");
            File.WriteAllText(Path.Combine(Root, "content/cars/curves.json"),
                "{\"objects\": [" +
                "{\"script\": \"TorqueCurveAsset\", \"name\": \"Torque\", \"Curve\": {\"m_Curve\": [" +
                "{\"time\": 1000, \"value\": 100, \"inSlope\": 0, \"outSlope\": 0}, {\"time\": 7000, \"value\": 100, \"inSlope\": 0, \"outSlope\": 0}]}}," +
                "{\"script\": \"TractionCurveAsset\", \"name\": \"Traction\", \"Curve\": {\"m_Curve\": [" +
                "{\"time\": 0, \"value\": 1, \"inSlope\": 0, \"outSlope\": 0}, {\"time\": 1, \"value\": 1, \"inSlope\": 0, \"outSlope\": 0}]}}," +
                "{\"script\": \"WheelspinCurveAsset\", \"name\": \"Wheelspin\", \"Curve\": {\"m_Curve\": [" +
                "{\"time\": 0, \"value\": 0, \"inSlope\": 0, \"outSlope\": 0}, {\"time\": 1, \"value\": 0.1, \"inSlope\": 0, \"outSlope\": 0}]}}]}");
        }

        public string BundlePath
        {
            get { return Path.Combine(Root, "Data/AssetBundles/CustomAssetBundle-cars"); }
        }

        // The 35 upgrades as "Type"/"Level" pairs; change picks one of them and replaces its text.
        public static string Upgrades(int count, int changed = -1, string replacement = null)
        {
            var parts = new List<string>();
            for (int i = 0; i < count; i++)
                parts.Add(i == changed ? replacement : "{\"Type\": " + (i / 5 % 7) + ", \"Level\": " + (i % 5) + "}");
            return "[" + string.Join(", ", parts.ToArray()) + "]";
        }

        // A definition with its fields; extra holds further "key": value pairs (or replaces the upgrades).
        public static string Car(string name, string key, string extra)
        {
            var sb = new StringBuilder();
            sb.Append("{\"script\": \"CarInfo\", \"name\": \"").Append(name).Append("\"");
            if (key != null)
                sb.Append(", \"Key\": \"").Append(key).Append("\"");
            sb.Append(", \"Engine\": {\"torqueSource\": \"cars/curves.json#Torque\"}");
            sb.Append(", \"Tires\": {\"tractionSource\": \"cars/curves.json#Traction\", \"wheelspinSource\": \"cars/curves.json#Wheelspin\"}");
            if (extra == null || !extra.Contains("\"Upgrades\""))
                sb.Append(", \"Upgrades\": ").Append(Upgrades(35));
            if (!string.IsNullOrEmpty(extra))
                sb.Append(", ").Append(extra);
            return sb.Append("}").ToString();
        }

        // A source file of definitions, each listed in the bundle under its name.
        public void AddFile(string file, params string[] objects)
        {
            File.WriteAllText(Path.Combine(Root, "content/cars", file), "{\"objects\": [" + string.Join(",\n", objects) + "]}");
            foreach (string obj in objects)
            {
                int start = obj.IndexOf("\"name\": \"") + 9;
                string name = obj.Substring(start, obj.IndexOf('"', start) - start);
                assets.Add("\"cars/" + name.ToLowerInvariant() + "\": \"cars/" + file + "#" + name + "\"");
            }
        }

        // Builds the bundle: empty when the build succeeded, else the builder's output.
        public string Build(bool unchecked_)
        {
            File.WriteAllText(Path.Combine(Root, "content/project.json"),
                "{\"levels\": [\"Empty.json\"], \"bundles\": {\"cars\": {\"assets\": {" + string.Join(", ", assets.ToArray()) + "}}}," +
                "\"managers\": {\"MonoManager\": {\"m_AssemblyNames\": [\"VantleEngine.dll\", \"VantleEditor.dll\", \"Kobrix.Localisation.Types.dll\"," +
                "\"Sonority.Core.dll\", \"Assembly-CSharp-firstpass.dll\", \"Assembly-CSharp.dll\"]}}}");
            return VantleHost.ContentProbe.BuildContentFolder(Path.Combine(Root, "content"), "project.json",
                                                                Path.Combine(Root, "Data"), ShippedCars.Data, unchecked_);
        }

        public void Dispose()
        {
            if (Directory.Exists(Root))
                Directory.Delete(Root, true);
        }
    }
}
