using System;
using System.Collections;
using System.Collections.Generic;
using System.Collections.Specialized;
using NUnit.Framework;

namespace JsonTree.Tests
{
    [TestFixture, Property("Label", "json")]
    public class JsonDataTests
    {
        private static void Consume(object value) {}

        [Test]
        public void FirstObjectOrArrayUseDecidesTheKind()
        {
            var v = new JsonData();
            Assert.Throws<KeyNotFoundException>(() => Consume(v["missing"]));
            Assert.AreEqual(JsonType.Object, v.GetKind());

            var n = new JsonData();
            Assert.Throws<InvalidOperationException>(() => Consume(n.Count));
            Assert.AreEqual(JsonType.None, n.GetKind());
            Assert.AreEqual(0, n.Append(5));
            Assert.AreEqual(JsonType.Array, n.GetKind());
            Assert.AreEqual(1, n.Count);

            Assert.Throws<InvalidOperationException>(() => n["a"] = 1);
            Assert.Throws<InvalidOperationException>(() => v.Append(1));
            Assert.Throws<InvalidOperationException>(() => Consume(new JsonData()[0]));
        }

        [Test]
        public void ConstructionAndExtraction()
        {
            var cases = new object[] {true, 1.5, 1.5f, 7, 7L, "s"};
            var kinds = new[] {JsonType.Boolean, JsonType.Double, JsonType.Float, JsonType.Int, JsonType.Long, JsonType.String};
            for (int i = 0; i < cases.Length; i++)
            {
                Assert.AreEqual(kinds[i], new JsonData(cases[i]).GetKind(), "boxed {0}", cases[i]);
            }
            Assert.Throws<ArgumentException>(() => new JsonData((object)1.5m));
            Assert.Throws<ArgumentException>(() => new JsonData((object)null));

            var f = new JsonData(1.5f);
            Assert.AreEqual(JsonType.Float, f.GetKind());
            Assert.AreEqual(1.5f, (float)f);
            Assert.Throws<InvalidCastException>(() => Consume((double)f));
            Assert.Throws<InvalidCastException>(() => Consume((long)new JsonData(3)));
            Assert.Throws<InvalidCastException>(() => Consume((double)new JsonData(3)));
            Assert.AreEqual("s", (string)(JsonData)"s");
            Assert.AreEqual(3000000000L, (long)(JsonData)3000000000L);
            Assert.Throws<InvalidOperationException>(() => new JsonData(3L).ReadInt());
            Assert.AreEqual(3, new JsonData(3).ReadInt());
        }

        [Test]
        public void KindChangesPrepareStorage()
        {
            var v = new JsonData(5);
            v.SetKind(JsonType.Int);
            Assert.AreEqual(5, (int)v);
            v.SetKind(JsonType.String);
            Assert.IsNull((string)v);
            v.StoreLong(9);
            Assert.IsTrue(v.IsLong);
            v.SetKind(JsonType.Array);
            Assert.AreEqual(0, v.Count);
            v.SetKind(JsonType.Object);
            v["k"] = true;
            Assert.AreEqual("{\"k\":true}", v.ToJsonText());
            v.StoreBoolean(false);
            Assert.AreEqual("false", v.ToJsonText());
        }

        [Test]
        public void MembersKeepInsertionOrder()
        {
            var v = new JsonData();
            v["b"] = 1;
            v["a"] = 2;
            v["b"] = 3;
            Assert.AreEqual("{\"b\":3,\"a\":2}", v.ToJsonText());
            Assert.AreEqual(new[] {"b", "a"}, new List<string>(v.Keys).ToArray());

            v[1] = "second";
            Assert.AreEqual("{\"b\":3,\"a\":\"second\"}", v.ToJsonText());

            ((IOrderedDictionary)v).Insert(0, "z", 0);
            Assert.AreEqual("{\"z\":0,\"b\":3,\"a\":\"second\"}", v.ToJsonText());
            v.RemoveAt(1);
            Assert.IsTrue(v.RemoveMember("z"));
            Assert.AreEqual("{\"a\":\"second\"}", v.ToJsonText());

            var keys = new List<string>();
            IDictionaryEnumerator e = v.GetMemberEnumerator();
            while (e.MoveNext())
            {
                keys.Add((string)e.Key);
            }
            Assert.AreEqual(new[] {"a"}, keys.ToArray());

            var dict = (IDictionary)v;
            Assert.Throws<ArgumentException>(() => dict.Add("a", 1));
            Assert.Throws<ArgumentException>(() => dict.Add(5, 1));
            Assert.Throws<ArgumentException>(() => Consume(dict[5]));
        }

        [Test]
        public void ArrayOperations()
        {
            var v = new JsonData();
            v.Append(1);
            v.Append(null);
            v.Append("x");
            var list = (IList)v;
            list.Insert(0, true);
            Assert.AreEqual("[true,1,null,\"x\"]", v.ToJsonText());
            Assert.AreEqual(1, list.IndexOf(new JsonData(1)));
            Assert.IsTrue(list.Contains("x"));
            list.Remove("x");
            list.RemoveAt(0);
            Assert.AreEqual("[1,null]", v.ToJsonText());
            Assert.Throws<ArgumentOutOfRangeException>(() => Consume(v[5]));
            v.Clear();
            Assert.AreEqual("[]", v.ToJsonText());
        }

        [Test]
        public void TextIsCachedUntilAChange()
        {
            var v = new JsonData();
            v["a"] = 1;
            string first = v.ToJsonText();
            Assert.AreSame(first, v.ToJsonText());
            v["a"] = 2;
            Assert.AreEqual("{\"a\":2}", v.ToJsonText());
            v.Clear();
            Assert.AreEqual("{}", v.ToJsonText());
        }

        [Test]
        public void Equality()
        {
            var a = new JsonData();
            a["x"] = 1;
            var b = new JsonData();
            b["x"] = 1;
            Assert.IsFalse(a.Equals(b));
            Assert.IsTrue(a.Equals(a));
            Assert.IsTrue(new JsonData(3).Equals(new JsonData(3)));
            Assert.IsFalse(new JsonData(3).Equals(new JsonData(3L)));
            Assert.IsTrue(new JsonData(double.NaN).Equals(new JsonData(double.NaN)));
            Assert.IsTrue(new JsonData().Equals(new JsonData()));
            Assert.IsFalse(new JsonData("a").Equals(null));
            Assert.IsTrue(new JsonData((string)null).Equals(new JsonData((string)null)));
        }

        [Test]
        public void TextRoundTripKeepsKinds()
        {
            var v = new JsonData();
            v["f"] = new JsonData(0.1f);
            v["whole"] = new JsonData(3f);
            v["i"] = 7;
            v["l"] = 3000000000L;
            v["big"] = 1e300;
            v["s"] = "t\u00e9xt";
            v["b"] = false;
            v["n"] = null;
            v["u"] = new JsonData();
            v["arr"] = new JsonData();
            v["arr"].Append(1);
            string text = v.ToJsonText();
            Assert.AreEqual("{\"f\":0.100000001490116,\"whole\":3.0,\"i\":7,\"l\":3000000000,\"big\":1E+300," +
                            "\"s\":\"t\\u00E9xt\",\"b\":false,\"n\":null,\"u\":null,\"arr\":[1]}", text);

            JsonData back = JsonMapper.ToObject(text);
            Assert.AreEqual(JsonType.Float, back["f"].GetKind());
            Assert.AreEqual(0.1f, (float)back["f"]);
            Assert.AreEqual(3f, (float)back["whole"]);
            Assert.AreEqual(JsonType.Int, back["i"].GetKind());
            Assert.AreEqual(JsonType.Long, back["l"].GetKind());
            Assert.AreEqual(1e300, (double)back["big"]);
            Assert.AreEqual("t\u00e9xt", (string)back["s"]);
            Assert.IsNull(back["n"]);
            Assert.AreEqual(text, back.ToJsonText());
        }

        [Test]
        public void WriteIntoAnotherWriterRestoresValidation()
        {
            var v = new JsonData();
            v.Append(1);
            var w = new JsonWriter();
            v.WriteJsonTo(w);
            Assert.IsTrue(w.CheckStructure);
            Assert.AreEqual("[1]", w.ToString());
        }

        [Test]
        public void TextForms()
        {
            Assert.AreEqual("s", new JsonData("s").ToString());
            Assert.AreEqual("1.5", new JsonData(1.5).ToString());
            Assert.AreEqual("True", new JsonData(true).ToString());
            Assert.AreEqual("JsonData array", JsonMapper.ToObject("[]").ToString());
            Assert.AreEqual("JsonData object", JsonMapper.ToObject("{}").ToString());
            Assert.AreEqual("Uninitialized JsonData", new JsonData().ToString());
        }
    }
}
