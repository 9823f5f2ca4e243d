using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace JsonTree.Tests
{
    // Whatever the writers write, the reader takes back: doubles at the edge of the range and
    // nesting at the reader's limit, on the document, tree and mapper roads.
    [TestFixture, Property("Label", "json")]
    public class JsonReadBackTests
    {
        // value, its text in an array, the value read back
        private static readonly object[][] Doubles =
        {
            new object[] {double.MaxValue, "1.7976931348623157E+308", double.MaxValue},
            new object[] {-double.MaxValue, "-1.7976931348623157E+308", -double.MaxValue},
            new object[] {1.7976931348623e308, "1.7976931348623E+308", 1.7976931348623e308},
            new object[] {1.2345678901234567e308, "1.23456789012346E+308", 1.23456789012346e308},
            new object[] {(0.1 + 0.2) * 1e-50, "3E-51", 3e-51},
            new object[] {1e300, "1E+300", 1e300},
        };

        private static double ReadBack(object item)
        {
            return item is float ? (float)item : (double)item;
        }

        [Test]
        public void DoublesReadBackOnEveryRoad()
        {
            foreach (object[] c in Doubles)
            {
                double value = (double)c[0];
                string text = "[" + c[1] + "]";
                double expected = (double)c[2];

                var list = new JsonList();
                list.AddValue(value);
                Assert.AreEqual(text, list.ToString(), "document {0:R}", value);
                var parsed = new JsonList();
                Assert.IsTrue(parsed.Parse(list.ToString()), "document {0:R}", value);
                Assert.AreEqual(expected, ReadBack(parsed.GetItem(0)), "document {0:R}", value);

                var tree = new JsonData();
                tree.Append(value);
                Assert.AreEqual(text, tree.ToJsonText(), "tree {0:R}", value);
                JsonData treeBack = JsonMapper.ToObject(tree.ToJsonText());
                JsonData element = treeBack[0];
                double treeValue = element.GetKind() == JsonType.Float ? (float)element : (double)element;
                Assert.AreEqual(expected, treeValue, "tree {0:R}", value);

                string mapped = JsonMapper.ToJson(new[] {value});
                Assert.AreEqual(text, mapped, "mapper {0:R}", value);
                Assert.AreEqual(expected, JsonMapper.ToObject<double[]>(mapped)[0], "mapper {0:R}", value);
            }
        }

        private static JsonList DeepList(int depth)
        {
            var outer = new JsonList();
            JsonList inner = outer;
            for (int i = 1; i < depth; i++)
            {
                var next = new JsonList();
                inner.AddList(next);
                inner = next;
            }
            inner.AddInt(1);
            return outer;
        }

        private static JsonData DeepTree(int depth)
        {
            var value = new JsonData(1);
            for (int i = 0; i < depth; i++)
            {
                var container = new JsonData();
                if (i % 2 == 0)
                {
                    container.Append(value);
                }
                else
                {
                    container["k"] = value;
                }
                value = container;
            }
            return value;
        }

        private static object DeepObject(int depth)
        {
            object value = 1;
            for (int i = 0; i < depth; i++)
            {
                value = i % 2 == 0
                    ? (object)new List<object> {value}
                    : new Dictionary<string, object> {{"k", value}};
            }
            return value;
        }

        private static int CountStarts(string text)
        {
            var reader = new JsonReader(text);
            int starts = 0;
            while (reader.Read())
            {
                if (reader.Token == JsonToken.ArrayStart || reader.Token == JsonToken.ObjectStart)
                {
                    starts++;
                }
            }
            Assert.IsTrue(reader.DocumentEnded || reader.InputEnded);
            return starts;
        }

        [Test]
        public void NestingAtTheReadersLimitIsWrittenAndReadBack()
        {
            int limit = JsonReader.MaxDepth;

            string doc = DeepList(limit).ToString();
            Assert.IsTrue(new JsonList().Parse(doc));
            Assert.AreEqual(limit, CountStarts(doc));

            string tree = DeepTree(limit).ToJsonText();
            Assert.AreEqual(limit, CountStarts(tree));
            Assert.AreEqual(tree, JsonMapper.ToObject(tree).ToJsonText());

            string mapped = JsonMapper.ToJson(DeepObject(limit));
            Assert.AreEqual(limit, CountStarts(mapped));
            Assert.AreEqual(mapped, JsonMapper.ToObject(mapped).ToJsonText());
        }

        [Test]
        public void NestingPastTheReadersLimitIsRefusedAndNothingIsWritten()
        {
            int deep = JsonReader.MaxDepth + 1;

            // Document road: to text and into a caller's sink.
            JsonList list = DeepList(deep);
            Assert.Throws<JsonException>(() => list.ToString());
            var sw = new StringWriter();
            sw.Write("x=");
            Assert.Throws<JsonException>(() => list.WriteTo(sw));
            Assert.AreEqual("x=", sw.ToString());
            var stream = new MemoryStream();
            var streamWriter = new StreamWriter(stream);
            Assert.Throws<JsonException>(() => list.WriteTo(streamWriter));
            streamWriter.Flush();
            Assert.AreEqual(0, stream.Length);
            var loop = new JsonDict();
            loop.SetValue("self", loop);
            Assert.Throws<JsonException>(() => loop.ToString());

            // Tree road: its own text, and into a writer that goes on afterwards.
            JsonData tree = DeepTree(deep);
            Assert.Throws<JsonException>(() => tree.ToJsonText());
            var sb = new StringBuilder();
            var writer = new JsonWriter(sb);
            writer.WriteArrayStart();
            writer.Write(1);
            Assert.Throws<JsonException>(() => tree.WriteJsonTo(writer));
            Assert.AreEqual("[1", sb.ToString());
            writer.Write(2);
            writer.WriteArrayEnd();
            Assert.AreEqual("[1,2]", sb.ToString());

            // Mapper road: to text, into a writer, and a tree inside a mapped value.
            object value = DeepObject(deep);
            Assert.Throws<JsonException>(() => JsonMapper.ToJson(value));
            var mapped = new JsonWriter();
            mapped.WriteObjectStart();
            mapped.WriteMemberName("a");
            Assert.Throws<JsonException>(() => JsonMapper.ToJson(value, mapped));
            var treeInside = new List<object> {DeepTree(JsonReader.MaxDepth)};
            Assert.Throws<JsonException>(() => JsonMapper.ToJson(treeInside, mapped));
            Assert.AreEqual("{\"a\":", mapped.ToString());
            mapped.Write(true);
            mapped.WriteObjectEnd();
            Assert.AreEqual("{\"a\":true}", mapped.ToString());
            Assert.AreEqual("[1]", JsonMapper.ToJson(new List<object> {1}));

            // The writer itself, validation on or off.
            foreach (bool check in new[] {true, false})
            {
                var w = new JsonWriter {CheckStructure = check};
                for (int i = 0; i < JsonReader.MaxDepth; i++)
                {
                    w.WriteArrayStart();
                }
                Assert.Throws<JsonException>(() => w.WriteObjectStart());
                Assert.Throws<JsonException>(() => w.WriteArrayStart());
                Assert.AreEqual(new string('[', JsonReader.MaxDepth), w.ToString());
            }
        }
    }
}
