using System;
using System.Collections;
using System.Globalization;
using System.Text;
using JsonTree;

namespace GameServices.Benchmarks
{
    // The plug-ins' codec on a 100 KB document next to the game's reader and writer on the same text and
    // values: decode (every token read) and encode, best of the rounds.
    internal static class MiniJsonBenchmark
    {
        public static void Run(int rounds, Func<int, Action, double> bestSeconds)
        {
            string text = MakeDocument(100 * 1024);
            object tree = MiniJSON.Decode(text);
            double decode = bestSeconds(rounds, () => MiniJSON.Decode(text));
            double read = bestSeconds(rounds, () => ReadAll(text));
            double encode = bestSeconds(rounds, () => MiniJSON.Encode(tree));
            double write = bestSeconds(rounds, () => WriteAll(tree));
            Console.WriteLine("{0,-44} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "MiniJSON.Decode (100 KB) / JsonReader", decode * 1e6,
                              read * 1e6, decode / read);
            Console.WriteLine("{0,-44} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "MiniJSON.Encode (100 KB) / JsonWriter", encode * 1e6,
                              write * 1e6, encode / write);
        }

        private static string MakeDocument(int size)
        {
            var text = new StringBuilder("[");
            for (int i = 0; text.Length < size; i++)
            {
                if (i > 0)
                    text.Append(',');
                text.AppendFormat(CultureInfo.InvariantCulture,
                                  "{{\"id\": {0}, \"name\": \"car {0}\", \"speed\": {1}, \"tags\": [\"a\", \"b\\n\"], \"ok\": true, \"none\": null}}",
                                  i, i * 1.25);
            }
            return text.Append(']').ToString();
        }

        private static void ReadAll(string text)
        {
            var reader = new JsonReader(text);
            while (reader.Read())
            {
            }
        }

        private static string WriteAll(object tree)
        {
            var writer = new JsonWriter();
            Write(writer, tree);
            return writer.ToString();
        }

        private static void Write(JsonWriter writer, object value)
        {
            if (value is Hashtable)
            {
                writer.WriteObjectStart();
                foreach (DictionaryEntry entry in (Hashtable)value)
                {
                    writer.WriteMemberName((string)entry.Key);
                    Write(writer, entry.Value);
                }
                writer.WriteObjectEnd();
            }
            else if (value is ArrayList)
            {
                writer.WriteArrayStart();
                foreach (object item in (ArrayList)value)
                    Write(writer, item);
                writer.WriteArrayEnd();
            }
            else if (value is string)
                writer.Write((string)value);
            else if (value is double)
                writer.Write((double)value);
            else if (value is bool)
                writer.Write((bool)value);
            else
                writer.Write((string)null);
        }
    }
}
