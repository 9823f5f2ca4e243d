using System;
using System.Text;
using JsonTree;

namespace GameServices.Benchmarks
{
    // AssetDatabase.Load of a 5,000-entry document against one JsonReader pass over its tokens.
    internal static class AssetBenchmarks
    {
        public static void Run(int rounds)
        {
            var text = new StringBuilder("{\"version\":\"2\",\"appVersion\":\"1.0\",\"description\":\"benchmark\",\"signature\":\"0\"}\n[");
            for (int i = 0; i < 5000; i++)
            {
                if (i > 0)
                    text.Append(',');
                text.Append("{\"name\":\"asset_").Append(i).Append("\",\"type\":\"").Append(i % 17).Append("\",\"version\":\"").Append(i % 9 + 1)
                    .Append("\",\"sha1\":\"da39a3ee5e6b4b0d3255bfef95601890afd80709\"}");
            }
            string document = text.Append(']').ToString();
            var database = new AssetDatabase();
            if (!database.Load(document) || database.GetNames().Count != 5000)
                throw new InvalidOperationException("the benchmark's database does not load");
            double load = Program.BestSeconds(rounds, () => database.Load(document));
            double tokens = Program.BestSeconds(rounds, () =>
            {
                var reader = new JsonReader(document);
                while (reader.Read())
                {
                }
            });
            Console.WriteLine("{0,-44} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "AssetDatabase.Load (5,000) / JsonReader pass", load * 1e6,
                              tokens * 1e6, load / tokens);
        }
    }
}
