using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;

namespace JsonTree.Tests
{
    public enum Shade
    {
        None,
        Light,
        Dark,
    }

    [TestFixture, Property("Label", "json")]
    public class JsonDictTests
    {
        private static JsonDict Parsed(string text)
        {
            var d = new JsonDict();
            Assert.IsTrue(d.Parse(text), "parse of " + text);
            return d;
        }

        [Test]
        public void MembersKeepFirstStoredOrder()
        {
            var d = new JsonDict();
            d.SetInt("b", 1);
            d.SetInt("a", 2);
            d.SetValue("b", "again");
            Assert.AreEqual("{\"b\":\"again\",\"a\":2}", d.ToString());

            var many = new JsonDict();
            for (int i = 20; i > 0; i--)
            {
                many.SetInt("k" + i, i);
            }
            many.SetInt("k20", 0);
            StringAssert.StartsWith("{\"k20\":0,\"k19\":19,", many.ToString());
            Assert.AreEqual(5, many.GetInt("k5"));
        }

        [Test]
        public void ValueTexts()
        {
            var d = new JsonDict();
            d.SetFloat("f1", 1f);
            d.SetFloat("f", 0.1f);
            d.SetFloat("tiny", 1.401298E-45f);
            d.SetFloat("huge", 3.4e38f);
            d.SetFloat("neg", -2.5e-6f);
            d.SetFloat("nan", float.NaN);
            d.SetInt("i", -42);
            d.SetBool("t", true);
            d.SetValue("n", null);
            d.SetValue("s", "q\"\u00e9");
            d.SetDateTime("when", new DateTime(2012, 3, 4, 5, 6, 7));
            d.SetEnum("shade", Shade.Dark);
            d.SetValue("list", new JsonList());
            Assert.AreEqual("{\"f1\":1.0,\"f\":0.1,\"tiny\":0.000000000000000000000000000000000000000000001401298," +
                            "\"huge\":340000000000000000000000000000000000000.0,\"neg\":-0.0000025,\"nan\":null," +
                            "\"i\":-42,\"t\":true,\"n\":null,\"s\":\"q\\\"\\u00E9\",\"when\":\"2012-03-04 05:06:07\"," +
                            "\"shade\":\"Dark\",\"list\":[]}", d.ToString());

            JsonDict back = Parsed(d.ToString());
            foreach (string key in new[] {"f1", "f", "tiny", "huge", "neg"})
            {
                float expected;
                Assert.IsTrue(d.GetFloat(key, out expected));
                float actual;
                Assert.IsTrue(back.GetFloat(key, out actual), key);
                Assert.AreEqual(expected, actual, key);
            }
            Assert.AreEqual(d.ToString(), back.ToString());
        }

        [Test]
        public void GettersReportMissesWithNeutralValues()
        {
            JsonDict d = Parsed("{\"i\":1,\"f\":1.0,\"s\":\"x\",\"n\":null,\"big\":3000000000,\"b\":true," +
                                "\"e\":\"dark\",\"c3\":[1.0,2.0,3.0],\"five\":5}");
            int i;
            float f;
            string s;
            bool b;
            Assert.IsTrue(d.GetInt("i", out i));
            Assert.AreEqual(1, i);
            Assert.IsFalse(d.GetFloat("i", out f));
            Assert.AreEqual(0f, f);
            Assert.IsTrue(d.GetFloat("f", out f));
            Assert.AreEqual(1f, f);
            Assert.IsFalse(d.GetInt("big", out i));
            Assert.AreEqual(0, i);
            Assert.IsTrue(d.GetString("n", out s));
            Assert.IsNull(s);
            Assert.IsFalse(d.GetString("five", out s));
            Assert.AreEqual("", s);
            Assert.IsFalse(d.GetString("absent", out s));
            Assert.AreEqual("", s);
            Assert.IsFalse(d.GetBool("s", out b));
            Assert.IsTrue(d.GetBool("b"));
            Shade shade;
            Assert.IsFalse(d.GetEnum("e", out shade));
            Assert.AreEqual(Shade.None, shade);
            Assert.IsNull(d.GetDict("absent"));
            Assert.IsNull(d.GetDict("n"));
            Assert.IsNull(d.GetIntList("absent"));
            Assert.IsNull(d.GetObject<Pair>("i", Pair.Read));
            Assert.AreEqual("x", d.GetValue("s"));
            Assert.IsNull(d.GetValue("absent"));
            int sort;
            Assert.IsTrue(d.TryGetValue("five", out sort));
            Assert.AreEqual(5, sort);
            Assert.IsFalse(d.TryGetValue("absent", out sort));
            Assert.AreEqual(0, sort);
            Assert.IsTrue(d.ContainsKey("n"));
        }

        [Test]
        public void MistypedContainersAndDatesRaise()
        {
            JsonDict d = Parsed("{\"i\":1,\"mixed\":[1,\"x\"],\"badDate\":\"yesterday\",\"nullDate\":null,\"dates\":[1]}");
            Assert.Throws<InvalidCastException>(() => d.GetDict("i"));
            Assert.Throws<InvalidCastException>(() => d.GetList("i"));
            Assert.Throws<InvalidCastException>(() => d.GetIntList("i"));
            Assert.Throws<InvalidCastException>(() => d.GetIntList("mixed"));
            Assert.Throws<InvalidCastException>(() => d.GetStringArray("mixed"));
            Assert.Throws<InvalidCastException>(() => d.GetDateTimeList("dates"));
            Assert.Throws<FormatException>(() => d.GetDateTime("badDate"));
            Assert.Throws<ArgumentNullException>(() => d.GetDateTime("nullDate"));
            DateTime none;
            Assert.IsFalse(d.GetDateTime("i", out none));
            Assert.AreEqual(default(DateTime), none);
        }

        [Test]
        public void ListsAndRecordsRoundTrip()
        {
            var d = new JsonDict();
            d.SetIntList("ints", new List<int> {1, -2});
            d.SetFloatArray("floats", new[] {0.5f, 2f});
            d.SetBoolList("bools", new List<bool> {true});
            d.SetStringArray("strings", new[] {"a", null});
            d.SetEnumList("shades", new List<Shade> {Shade.Light, Shade.Dark});
            d.SetDateTimeList("dates", new List<DateTime> {new DateTime(2000, 1, 2, 3, 4, 5)});
            d.SetObject("one", new Pair {Name = "p", Value = 3}, Pair.Write);
            d.SetObjectArray("many", new[] {new Pair {Name = "x"}, new Pair {Name = "y", Value = 1}}, Pair.Write);
            d.SetIntList("none", null);

            JsonDict back = Parsed(d.ToString());
            Assert.AreEqual(new[] {1, -2}, back.GetIntList("ints").ToArray());
            Assert.AreEqual(new[] {0.5f, 2f}, back.GetFloatArray("floats"));
            Assert.AreEqual(new[] {true}, back.GetBoolArray("bools"));
            Assert.AreEqual(new[] {"a", null}, back.GetStringList("strings").ToArray());
            Assert.AreEqual(new[] {Shade.Light, Shade.Dark}, back.GetEnumList<Shade>("shades").ToArray());
            Assert.AreEqual(new DateTime(2000, 1, 2, 3, 4, 5), back.GetDateTimeList("dates")[0]);
            Pair one = back.GetObject<Pair>("one", Pair.Read);
            Assert.AreEqual("p", one.Name);
            Assert.AreEqual(3, one.Value);
            Pair[] many = back.GetObjectArray<Pair>("many", Pair.Read);
            Assert.AreEqual(2, many.Length);
            Assert.AreEqual("y", many[1].Name);
            Assert.IsNull(back.GetIntList("none"));
            Assert.AreEqual(d.ToString(), back.ToString());
        }

        [Test]
        public void RecordListsSkipOrKeepNonObjects()
        {
            JsonDict d = Parsed("{\"l\":[{\"name\":\"a\"},5,{\"name\":\"b\",\"value\":2}]}");
            List<Pair> list = d.GetObjectList<Pair>("l", Pair.Read);
            Assert.AreEqual(2, list.Count);
            Assert.AreEqual("b", list[1].Name);
            Pair[] array = d.GetObjectArray<Pair>("l", () => new Pair {Name = "made"}, Pair.Read);
            Assert.AreEqual(3, array.Length);
            Assert.AreEqual("made", array[1].Name);
            Assert.AreEqual(2, array[2].Value);
        }

        [Test]
        public void EnumNamesAreExact()
        {
            var d = new JsonDict();
            d.SetEnum("a", Shade.Light);
            d.SetValue("b", "light");
            d.SetEnum("c", 5);
            Assert.AreEqual(Shade.Light, d.GetEnum<Shade>("a"));
            Assert.AreEqual(Shade.None, d.GetEnum<Shade>("b"));
            Assert.IsFalse(d.ContainsKey("c"));
        }

#if VANTLE_ENGINE_API
        [Test]
        public void ColoursAreListsOfFourFloats()
        {
            var d = new JsonDict();
            d.SetColor("c", new VantleEngine.Color {r = 1, g = 0.5f, b = 0.25f, a = 1});
            Assert.AreEqual("{\"c\":[1.0,0.5,0.25,1.0]}", d.ToString());
            JsonDict back = Parsed(d.ToString());
            VantleEngine.Color c = back.GetColor("c");
            Assert.AreEqual(0.25f, c.b);

            JsonDict odd = Parsed("{\"three\":[1.0,1.0,1.0],\"mixed\":[1.0,1,1.0,1.0]}");
            VantleEngine.Color miss;
            Assert.IsFalse(odd.GetColor("three", out miss));
            Assert.AreEqual(0f, miss.r + miss.g + miss.b + miss.a);
            Assert.IsTrue(odd.GetColor("mixed", out miss));
            Assert.AreEqual(0f, miss.g);
            Assert.AreEqual(1f, miss.a);

            var list = new JsonList();
            list.AddColor(c);
            Assert.AreEqual(0.5f, list.GetColor(0).g);
        }
#endif

        [Test]
        public void QuotedKeysComeBack()
        {
            var d = new JsonDict();
            d.SetInt("say \"hi\"\n", 1);
            JsonDict back = Parsed(d.ToString());
            Assert.AreEqual(1, back.GetInt("say \"hi\"\n"));
        }

        [TestCase("")]
        [TestCase("[1]")]
        [TestCase("{\"a\":1")]
        [TestCase("{\"a\":tru}")]
        [TestCase("{\"a\":[1,{\"b\":}]}")]
        public void ParseFailures(string text)
        {
            var d = new JsonDict();
            d.SetInt("kept", 1);
            Assert.IsFalse(d.Parse(text));
            Assert.AreEqual(1, d.GetInt("kept"));
        }

        [Test]
        public void ParseKeepsWhatWasReadBeforeAFailure()
        {
            var d = new JsonDict();
            Assert.IsFalse(d.Parse("{\"a\":1,\"b\":[2,3],\"c\":"));
            Assert.AreEqual("{\"a\":1,\"b\":[2,3]}", d.ToString());
            Assert.IsTrue(d.Parse("{\"a\":9} trailing text"));
            Assert.AreEqual(9, d.GetInt("a"));
        }

        [Test]
        public void DeepNestingIsRefusedWithoutOverflow()
        {
            var sb = new System.Text.StringBuilder();
            for (int i = 0; i < 100000; i++)
            {
                sb.Append("{\"a\":[");
            }
            Assert.IsFalse(new JsonDict().Parse(sb.ToString()));
            Assert.IsFalse(new JsonList().Parse("[" + sb));
        }

        [Test]
        public void ListByPosition()
        {
            var l = new JsonList();
            Assert.IsTrue(l.Parse("[1,2.5,\"s\",true,null,{\"k\":1},[0],\"2001-02-03 04:05:06\",\"Dark\"]"));
            Assert.AreEqual(9, l.Count);
            Assert.AreEqual(1, l.GetInt(0));
            Assert.AreEqual(0, l.GetInt(1));
            Assert.AreEqual(2.5f, l.GetFloat(1));
            Assert.AreEqual("s", l.GetString(2));
            Assert.AreEqual("", l.GetString(3));
            Assert.IsTrue(l.GetBool(3));
            Assert.IsNull(l.GetItem(4));
            Assert.AreEqual(1, l.GetDict(5).GetInt("k"));
            Assert.IsNull(l.GetDict(6));
            Assert.AreEqual(1, l.GetList(6).Count);
            Assert.AreEqual(new DateTime(2001, 2, 3, 4, 5, 6), l.GetDateTime(7));
            Assert.Throws<InvalidCastException>(() => l.GetDateTime(0));
            Assert.AreEqual(Shade.Dark, l.GetEnum<Shade>(8));
            Assert.Throws<ArgumentOutOfRangeException>(() => l.GetInt(9));
            l.SetAt(0, "first");
            l.AddEnum(Shade.Light);
            l.AddDateTime(new DateTime(1999, 12, 31, 23, 59, 59));
            StringAssert.StartsWith("[\"first\",", l.ToString());
            StringAssert.EndsWith(",\"Dark\",\"Light\",\"1999-12-31 23:59:59\"]", l.ToString());
            l.Clear();
            Assert.AreEqual("[]", l.ToString());
        }

        [Test]
        public void WriteToSinks()
        {
            var d = new JsonDict();
            d.SetInt("a", 1);
            var sw = new StringWriter();
            sw.Write("x=");
            d.WriteTo(sw);
            Assert.AreEqual("x={\"a\":1}", sw.ToString());
            var stream = new MemoryStream();
            var writer = new StreamWriter(stream);
            d.WriteTo(writer);
            writer.Flush();
            Assert.AreEqual(7, stream.Length);
        }

        [Test]
        public void SampleHouseholdRoundTrips()
        {
            string dir = Path.Combine(Path.GetTempPath(), "jsontree-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(dir);
            try
            {
                string[] paths = Household.RoundTrip(dir);
                string first = File.ReadAllText(paths[0]);
                Assert.AreEqual(first, File.ReadAllText(paths[1]));
                Assert.AreEqual(first, File.ReadAllText(paths[2]));
                StringAssert.Contains("\"nickname\":null", first);
                StringAssert.Contains("\"weight\":31.5", first);
                StringAssert.Contains("No\\u00E9", first);

                var house = new Household();
                Household.Read(Parsed(first), ref house);
                Household sample = Household.BuildSample();
                Assert.AreEqual(sample.Name, house.Name);
                Assert.AreEqual(sample.MovedIn, house.MovedIn);
                Assert.AreEqual(PetType.Cat, house.Pets[1].Type);
                Assert.AreEqual(4.25f, house.Pets[1].Weight);
                Assert.IsNull(house.Members[1].Nickname);
                Assert.AreEqual(HairColor.Red, house.Members[0].Hair);
                Assert.IsTrue(house.Insured);
            }
            finally
            {
                Directory.Delete(dir, true);
            }
        }

        public class Pair
        {
            public string Name;
            public int Value;

            public static void Write(Pair p, JsonDict d)
            {
                d.SetValue("name", p.Name);
                d.SetInt("value", p.Value);
            }

            public static void Read(JsonDict d, ref Pair p)
            {
                p.Name = d.GetString("name");
                p.Value = d.GetInt("value");
            }
        }
    }
}
