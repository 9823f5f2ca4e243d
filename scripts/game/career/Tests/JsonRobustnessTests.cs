using System;
using System.Text;
using NUnit.Framework;

namespace JsonTree.Tests
{
    // Damaged texts: every reader ends, and the only failures are the documented ones.
    [TestFixture, Property("Label", "json")]
    public class JsonRobustnessTests
    {
        private const string Alphabet = "{}[]:,\"'\\/*-+.0123456789eEtrufalsn \n\u00e9x";

        private static string Mutate(string text, Random random)
        {
            var sb = new StringBuilder(text);
            int edits = 1 + random.Next(4);
            for (int e = 0; e < edits && sb.Length > 0; e++)
            {
                int at = random.Next(sb.Length);
                switch (random.Next(4))
                {
                    case 0:
                        sb.Remove(at, 1);
                        break;
                    case 1:
                        sb.Insert(at, Alphabet[random.Next(Alphabet.Length)]);
                        break;
                    case 2:
                        sb[at] = Alphabet[random.Next(Alphabet.Length)];
                        break;
                    default:
                        sb.Length = at;
                        break;
                }
            }
            return sb.ToString();
        }

        [Test]
        public void DamagedTextsFailCleanly()
        {
            var house = new JsonDict();
            Household.Write(Household.BuildSample(), house);
            string[] seeds =
            {
                house.ToString(),
                JsonMapper.ToJson(new Car {Key = "k", Gears = new[] {1, 2}, Counts = new System.Collections.Generic.Dictionary<string, int> {{"a", 1}}}),
                "{\"a\":[1,2.5e3,-0.5,true,false,null,'s',/*c*/\"\\u00e9\\n\"],\"b\":{\"c\":{}}}",
            };
            var random = new Random(20130101);
            for (int i = 0; i < 3000; i++)
            {
                string text = Mutate(seeds[i % seeds.Length], random);

                var reader = new JsonReader(text);
                int reads = 0;
                while (reader.Read())
                {
                    Assert.LessOrEqual(++reads, text.Length, "reading does not end: {0}", text);
                }

                new JsonDict().Parse(text);
                new JsonList().Parse(text);
                try
                {
                    JsonMapper.ToObject(text);
                }
                catch (JsonException)
                {
                }
                try
                {
                    JsonMapper.ToObject<Car>(text);
                }
                catch (JsonException)
                {
                }
                catch (FormatException)
                {
                }
                catch (OverflowException)
                {
                }
            }
        }
    }
}
