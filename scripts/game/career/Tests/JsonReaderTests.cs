using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace JsonTree.Tests
{
    [TestFixture, Property("Label", "json")]
    public class JsonReaderTests
    {
        // Tokens until Read returns false, then "!".
        internal static string Tokens(JsonReader reader)
        {
            var parts = new List<string>();
            for (int guard = 0; guard < 100000 && reader.Read(); guard++)
            {
                object v = reader.Value;
                string text = v == null ? "" : ":" + (v is float ? ((float)v).ToString("R", CultureInfo.InvariantCulture)
                                                      : v is double ? ((double)v).ToString("R", CultureInfo.InvariantCulture)
                                                      : v.ToString());
                parts.Add(reader.Token + text);
            }
            parts.Add("!");
            return string.Join(" ", parts.ToArray());
        }

        private static string Tokens(string text)
        {
            return Tokens(new JsonReader(text));
        }

        [TestCase("{\"a\":[1,2.5,true,null]}",
            "ObjectStart MemberName:a ArrayStart Int:1 Float:2.5 Boolean:True Null ArrayEnd ObjectEnd !")]
        [TestCase("[1e39,3000000000,1.0,-7]", "ArrayStart Double:1E+39 Long:3000000000 Float:1 Int:-7 ArrayEnd !")]
        [TestCase("[1e-50,99999999999999999999]", "ArrayStart Double:1E-50 Double:1E+20 ArrayEnd !")]
        [TestCase("[]", "ArrayStart ArrayEnd !")]
        [TestCase("{}", "ObjectStart ObjectEnd !")]
        [TestCase(" { \"k\" : { \"n\" : [ ] } } ",
            "ObjectStart MemberName:k ObjectStart MemberName:n ArrayStart ArrayEnd ObjectEnd ObjectEnd !")]
        [TestCase("['x', /* c */ \"y\"]", "ArrayStart String:x String:y ArrayEnd !")]
        [TestCase("[\"\"]", "ArrayStart String: ArrayEnd !")]
        [TestCase("[1]x", "ArrayStart Int:1 ArrayEnd !")]
        public void ValidTexts(string text, string expected)
        {
            Assert.AreEqual(expected, Tokens(text));
        }

        [TestCase("", "!")]
        [TestCase("true", "!")]
        [TestCase("\"text\"", "!")]
        [TestCase("[1,]", "ArrayStart Int:1 !")]
        [TestCase("[1 2]", "ArrayStart Int:1 !")]
        [TestCase("{\"a\" 1}", "ObjectStart MemberName:a !")]
        [TestCase("{\"a\":}", "ObjectStart MemberName:a !")]
        [TestCase("{1:2}", "!")]
        [TestCase("{\"a\":1,}", "ObjectStart MemberName:a Int:1 !")]
        [TestCase("[1", "!")]
        [TestCase("[\"open", "ArrayStart !")]
        [TestCase("[x]]", "!")]
        [TestCase("[tru]", "!")]
        [TestCase("[1e+]", "ArrayStart !")]
        [TestCase("[1,}", "ArrayStart Int:1 !")]
        public void InvalidTextsEndTheReading(string text, string expected)
        {
            Assert.AreEqual(expected, Tokens(text));
        }

        [Test]
        public void SwitchesReachTheLexer()
        {
            var reader = new JsonReader("[1,'x']");
            reader.SingleQuotesAllowed = false;
            Assert.AreEqual("ArrayStart Int:1 !", Tokens(reader));
            reader = new JsonReader("[1,/**/2]");
            reader.CommentsAllowed = false;
            Assert.AreEqual("ArrayStart Int:1 !", Tokens(reader));
        }

        [Test]
        public void SeveralTextsInOneSource()
        {
            var reader = new JsonReader(new StringReader("[1] {\"a\":2}"));
            Assert.IsTrue(reader.Read());
            Assert.IsTrue(reader.Read());
            Assert.IsTrue(reader.Read());
            Assert.AreEqual(JsonToken.ArrayEnd, reader.Token);
            Assert.IsTrue(reader.DocumentEnded);
            Assert.AreEqual("ObjectStart MemberName:a Int:2 ObjectEnd !", Tokens(reader));
            Assert.IsTrue(reader.InputEnded);
        }

        [Test]
        public void NestingIsRefusedPastTheLimit()
        {
            string ok = new string('[', JsonReader.MaxDepth) + new string(']', JsonReader.MaxDepth);
            StringAssert.EndsWith("ArrayEnd !", Tokens(ok));

            string deep = new string('[', JsonReader.MaxDepth + 1) + new string(']', JsonReader.MaxDepth + 1);
            var reader = new JsonReader(deep);
            int starts = 0;
            while (reader.Read())
            {
                starts++;
            }
            Assert.AreEqual(JsonReader.MaxDepth, starts);
            Assert.IsTrue(reader.InputEnded);
        }

        [Test]
        public void HostileTextsEndQuickly()
        {
            var texts = new[]
            {
                new string('[', 200000),
                new string('{', 200000),
                "[" + new StringBuilder().Insert(0, "{\"a\":[", 50000) + "x",
                "[" + new string('x', 200000),
                "[\"" + new string('a', 200000),
                "[1" + new string(',', 100000),
                "/*" + new string('*', 100000),
            };
            foreach (string text in texts)
            {
                var reader = new JsonReader(text);
                int reads = 0;
                while (reader.Read())
                {
                    Assert.Less(++reads, 1000, "reading of a hostile text does not end");
                }
                Assert.IsTrue(reader.InputEnded);
            }
        }

        [Test]
        public void CloseEndsReading()
        {
            var reader = new JsonReader("[1,2]");
            Assert.IsTrue(reader.Read());
            reader.Close();
            Assert.IsFalse(reader.Read());
            Assert.IsTrue(reader.InputEnded);
        }

        [Test]
        public void NullSourceIsRefused()
        {
            Assert.Throws<System.ArgumentNullException>(() => new JsonReader((TextReader)null));
        }
    }
}
