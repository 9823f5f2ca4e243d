using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameServices.Tests
{
    // The plug-ins' JSON codec: what texts decode to, where a failed decode stopped, and what encodes.
    [TestFixture, Property("Label", "services-player")]
    public class MiniJsonTests
    {
        [Test]
        public void TextsDecodeToTablesListsDoublesAndLiterals()
        {
            var table = (Hashtable)MiniJSON.Decode(" {\"a\": 1, \"b\": [true, false, null], \"c\": \"x\", \"a\": -2.5e1}");
            Assert.IsTrue(MiniJSON.LastDecodeSucceeded());
            Assert.AreEqual(-25.0, table["a"]);
            Assert.AreEqual(new ArrayList { true, false, null }, table["b"]);
            Assert.AreEqual("x", table["c"]);
            Assert.AreEqual(1.0, ((Hashtable)MiniJSON.Decode("{\"a\":1}"))["a"]);
            Assert.IsInstanceOf<double>(((Hashtable)MiniJSON.Decode("{\"a\":1}"))["a"]);
            Assert.AreEqual(new ArrayList { 1.0, 2.0 }, MiniJSON.Decode("[1,,2]"));
            Assert.AreEqual(new ArrayList { 1.0, 2.0 }, MiniJSON.Decode("[,1 2,]"));
            var loose = (Hashtable)MiniJSON.Decode("{\"a\":1 \"b\":2,,}");
            Assert.AreEqual(2, loose.Count);
            Assert.AreEqual("q\"\\/\b\f\n\r\t", MiniJSON.Decode("\"q\\\"\\\\\\/\\b\\f\\n\\r\\t\""));
            Assert.AreEqual("a" + MiniJSON.EscapePrefix + "00e9" + MiniJSON.EscapeSuffix + "b", MiniJSON.Decode("\"a\\u00e9b\""));
            Assert.AreEqual("ab", MiniJSON.Decode("\"a\\qb\""));
            Assert.AreEqual(3.0, MiniJSON.Decode("3 trailing"));
        }

        [Test]
        public void AFailedDecodeIsNullAndRecordsWhereItStopped()
        {
            string[][] cases =
            {
                // text, error index, snippet
                new[] { "nul", "0", "nul" },
                new[] { "", "0", "" },
                new[] { "[1, 2", "5", "[1, 2" },
                new[] { "{\"a\" 1}", "5", "{\"a\" 1}" },
                new[] { "{1: 2}", "1", "{1: 2}" },
                new[] { "\"abc", "4", "\"abc" },
                new[] { "\"\\u12\"", "3", "\"\\u12\"" },
                new[] { "[1, 2, 3, 4, 5, --6, 7, 8, 9, 10, 11, 12]", "16", ", 5, --6, 7, 8, 9, 1" },
                new[] { "[1.2.3]", "1", "[1.2.3]" },
                new[] { "{\"a\": tru}", "6", "\"a\": tru}" },
            };
            foreach (string[] c in cases)
            {
                Assert.IsNull(MiniJSON.Decode(c[0]), c[0]);
                Assert.IsFalse(MiniJSON.LastDecodeSucceeded(), c[0]);
                Assert.AreEqual(int.Parse(c[1]), MiniJSON.LastErrorIndex(), c[0]);
                Assert.AreEqual(c[2], MiniJSON.LastErrorSnippet(), c[0]);
            }
            Assert.IsNull(MiniJSON.Decode(null));
            Assert.AreEqual(6, MiniJSON.LastErrorIndex(), "a null text keeps the index");
            Assert.AreEqual(1.0, MiniJSON.Decode("1"));
            Assert.AreEqual(-1, MiniJSON.LastErrorIndex());
            Assert.AreEqual("", MiniJSON.LastErrorSnippet());
        }

        [Test]
        public void NestingDeeperThanTheLimitFailsAtItsBracket()
        {
            string deep = new string('[', MiniJSON.MaxDepth) + new string(']', MiniJSON.MaxDepth);
            Assert.IsNotNull(MiniJSON.Decode(deep));
            string deeper = "{\"a\":" + new string('[', MiniJSON.MaxDepth) + "1" + new string(']', MiniJSON.MaxDepth) + "}";
            Assert.IsNull(MiniJSON.Decode(deeper));
            Assert.AreEqual(5 + MiniJSON.MaxDepth - 1, MiniJSON.LastErrorIndex());
            Assert.IsNull(MiniJSON.Decode(new string('[', 100000)));
        }

        [Test]
        public void NumbersUseThePointWhateverTheRegion()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual(1.5, MiniJSON.Decode("1.5"));
                Assert.AreEqual("[1.5,0.25,7,-3]", MiniJSON.Encode(new object[] { 1.5, 0.25f, 7, (long)-3 }));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void ValuesEncodeOrTheEncodeFails()
        {
            var table = new Hashtable { { "k", new ArrayList { "a", 'b', true, null, (byte)2, 2.5m } } };
            Assert.AreEqual("{\"k\":[\"a\",\"b\",true,null,2,2.5]}", MiniJSON.Encode(table));
            Assert.AreEqual("{\"k\":[\"a\",\"b\",true,null,2,2.5]}", table.EncodeTable());
            var map = new Dictionary<string, string> { { "x", "1" }, { "y", "\"" } };
            Assert.AreEqual("{\"x\":\"1\",\"y\":\"\\\"\"}", map.EncodeStringMap());
            Assert.AreEqual("\"\\u00e9\\u0001\\\\\\n~/\"", MiniJSON.Encode("\u00e9\u0001\\\n~/"));
            Assert.IsNull(MiniJSON.Encode(new object()));
            Assert.IsNull(MiniJSON.Encode(new ArrayList { 1, new StringBuilder() }));
            Assert.IsNull(MiniJSON.Encode(new Dictionary<string, int> { { "a", 1 } }));
            var again = (Hashtable)MiniJSON.Decode(MiniJSON.Encode(new Hashtable { { "n", 12.25 }, { "s", "t" } }));
            Assert.AreEqual(12.25, again["n"]);
            Assert.AreEqual("t", again["s"]);
        }

        [Test]
        public void MemberNamesStayApartAcrossObjectsAndDecodes()
        {
            // "Aa" and "BB" hash alike: the decoder shares repeated names, never mixes them up.
            var list = (ArrayList)MiniJSON.Decode("[{\"Aa\":1,\"BB\":2},{\"BB\":3,\"Aa\":4,\"A\\u0061\":5}]");
            var first = (Hashtable)list[0];
            var second = (Hashtable)list[1];
            Assert.AreEqual(2, first.Count);
            Assert.AreEqual(1.0, first["Aa"]);
            Assert.AreEqual(2.0, first["BB"]);
            Assert.AreEqual(3, second.Count);
            Assert.AreEqual(3.0, second["BB"]);
            Assert.AreEqual(4.0, second["Aa"]);
            Assert.AreEqual(5.0, second["A" + MiniJSON.EscapePrefix + "0061" + MiniJSON.EscapeSuffix]);
            var next = (Hashtable)MiniJSON.Decode("{\"BB\":6}");
            Assert.AreEqual(1, next.Count);
            Assert.AreEqual(6.0, next["BB"]);
        }

        [Test]
        public void WholeNumbersDecodeAsTheGeneralParserReadsThem()
        {
            foreach (string text in new[] { "0", "7", "-12", "007", "123456789012345", "-123456789012345",
                                            "1234567890123456789", "-0", "-", "12-3" })
            {
                double expected;
                bool parsed = double.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out expected);
                object value = MiniJSON.Decode("[" + text + "]");
                if (!parsed)
                {
                    Assert.IsNull(value, text);
                    continue;
                }
                double number = (double)((ArrayList)value)[0];
                Assert.AreEqual(BitConverter.DoubleToInt64Bits(expected), BitConverter.DoubleToInt64Bits(number), text);
            }
        }

        [Test]
        public void TheShorthandsAnswerOnlyTheirKind()
        {
            Assert.AreEqual(new ArrayList { 1.0 }, "[1]".DecodeArray());
            Assert.IsNull("{}".DecodeArray());
            Assert.AreEqual(0, "{}".DecodeTable().Count);
            Assert.IsNull("[1]".DecodeTable());
            Assert.IsNull("nul".DecodeTable());
        }
    }
}
