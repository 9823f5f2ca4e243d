using System;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace JsonTree.Tests
{
    [TestFixture, Property("Label", "json")]
    public class JsonWriterTests
    {
        private static void WriteSample(JsonWriter w)
        {
            w.WriteObjectStart();
            w.WriteMemberName("a");
            w.Write(1);
            w.WriteMemberName("bb");
            w.Write("x");
            w.WriteObjectEnd();
        }

        [Test]
        public void CompactAndPrettyText()
        {
            var w = new JsonWriter();
            WriteSample(w);
            Assert.AreEqual("{\"a\":1,\"bb\":\"x\"}", w.ToString());

            w = new JsonWriter {Indented = true};
            WriteSample(w);
            Assert.AreEqual("{\n    \"a\" : 1,\n    \"bb\" : \"x\"\n}", w.ToString());
        }

        [Test]
        public void PrettyNesting()
        {
            var w = new JsonWriter {Indented = true};
            w.WriteObjectStart();
            w.WriteMemberName("a");
            w.WriteArrayStart();
            w.Write(1);
            w.Write(2);
            w.WriteArrayEnd();
            w.WriteMemberName("b");
            w.WriteObjectStart();
            w.WriteObjectEnd();
            w.WriteObjectEnd();
            Assert.AreEqual("{\n    \"a\" : [\n        1,\n        2\n    ],\n    \"b\" : {\n    }\n}", w.ToString());
        }

        [Test]
        public void IndentStepRescales()
        {
            var w = new JsonWriter {Indented = true};
            w.WriteArrayStart();
            w.IndentStep = 2;
            w.Write(true);
            w.WriteArrayEnd();
            Assert.AreEqual("[\n  true\n]", w.ToString());
        }

        [TestCase(2.0, "2.0")]
        [TestCase(0.5, "0.5")]
        [TestCase(-1.25, "-1.25")]
        [TestCase(1e20, "1E+20")]
        [TestCase(1e-7, "1E-07")]
        [TestCase(0.1 + 0.2, "0.3")]
        [TestCase(double.NaN, "null")]
        [TestCase(double.PositiveInfinity, "null")]
        public void Doubles(double value, string expected)
        {
            var w = new JsonWriter();
            w.WriteArrayStart();
            w.Write(value);
            w.WriteArrayEnd();
            Assert.AreEqual("[" + expected + "]", w.ToString());
        }

        [Test]
        public void OtherValues()
        {
            var w = new JsonWriter();
            w.WriteArrayStart();
            w.Write(false);
            w.Write(long.MinValue);
            w.Write(ulong.MaxValue);
            w.Write(1.25m);
            w.Write((string)null);
            w.Write("");
            w.WriteArrayEnd();
            Assert.AreEqual("[false,-9223372036854775808,18446744073709551615,1.25,null,\"\"]", w.ToString());
        }

        [TestCase("\u00e9", "\"\\u00E9\"")]
        [TestCase("\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\"")]
        [TestCase("q\"b\\/", "\"q\\\"b\\\\/\"")]
        [TestCase("\u000b\u0000\u001f\u007f\uffff", "\"\\u000B\\u0000\\u001F\\u007F\\uFFFF\"")]
        [TestCase(" ~", "\" ~\"")]
        public void StringLiterals(string value, string expected)
        {
            var w = new JsonWriter();
            w.WriteArrayStart();
            w.Write(value);
            w.WriteArrayEnd();
            Assert.AreEqual("[" + expected + "]", w.ToString());
        }

        [Test]
        public void ValidationRefusesMalformedCallsAndWritesNothing()
        {
            var cases = new Action<JsonWriter>[]
            {
                w => w.Write(1),
                w => w.WriteArrayEnd(),
                w => w.WriteMemberName("a"),
                w => { w.WriteObjectStart(); w.Write(1); },
                w => { w.WriteObjectStart(); w.WriteArrayStart(); },
                w => { w.WriteObjectStart(); w.WriteMemberName("a"); w.WriteObjectEnd(); },
                w => { w.WriteObjectStart(); w.WriteMemberName("a"); w.WriteMemberName("b"); },
                w => { w.WriteArrayStart(); w.WriteObjectEnd(); },
                w => { w.WriteArrayStart(); w.WriteMemberName("a"); },
                w => { w.WriteArrayStart(); w.WriteArrayEnd(); w.WriteArrayStart(); },
            };
            foreach (Action<JsonWriter> call in cases)
            {
                var w = new JsonWriter();
                string before = null;
                Assert.Throws<JsonException>(() =>
                {
                    try
                    {
                        call(w);
                    }
                    finally
                    {
                        before = w.ToString();
                    }
                });
                var probe = new JsonWriter();
                probe.CheckStructure = false;
                try
                {
                    call(probe);
                }
                catch (JsonException)
                {
                    Assert.Fail("validation off must not refuse");
                }
                StringAssert.StartsWith(before, probe.ToString());
                Assert.Less(before.Length, probe.ToString().Length, "the refused call wrote something");
            }
        }

        [Test]
        public void ResetAllowsAnotherText()
        {
            var w = new JsonWriter();
            w.WriteArrayStart();
            w.WriteArrayEnd();
            Assert.Throws<JsonException>(() => w.WriteObjectStart());
            w.Reset();
            WriteSample(w);
            Assert.AreEqual("{\"a\":1,\"bb\":\"x\"}", w.ToString());
        }

        [Test]
        public void WritesToAnySink()
        {
            var sb = new StringBuilder("prefix:");
            WriteSample(new JsonWriter(sb));
            Assert.AreEqual("prefix:{\"a\":1,\"bb\":\"x\"}", sb.ToString());

            var stream = new MemoryStream();
            var sink = new StreamWriter(stream, new UTF8Encoding(false));
            var w = new JsonWriter(sink);
            WriteSample(w);
            sink.Flush();
            Assert.AreEqual("{\"a\":1,\"bb\":\"x\"}", Encoding.UTF8.GetString(stream.ToArray()));
            Assert.AreEqual("", w.ToString());
            Assert.AreSame(sink, w.OutputText);
        }

        [Test]
        public void NullArgumentsAreRefused()
        {
            Assert.Throws<ArgumentNullException>(() => new JsonWriter((TextWriter)null));
            var w = new JsonWriter();
            w.WriteObjectStart();
            Assert.Throws<ArgumentNullException>(() => w.WriteMemberName(null));
        }
    }
}
