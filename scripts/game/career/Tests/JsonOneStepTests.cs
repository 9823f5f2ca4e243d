using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;

namespace JsonTree.Tests
{
    // A string source reads punctuation, plain strings and numbers in one step instead of running the
    // handlers character by character; a reader source always runs the handlers. Both must give the same
    // tokens, texts and ends, also where the one step has to give up (text ending inside a number, a
    // character after a number that is no terminator, escapes, a token after a rejection).
    [TestFixture, Property("Label", "performance")]
    public class JsonOneStepTests
    {
        private static readonly string[] Texts =
        {
            "[1,-2,0,10,-0,7]", "[1 ,2\t,3\n,4\r]", "[1]", "{\"a\":1}", "[1.25,0.5e3,1E+2,2e-3,-0.0]",
            "[3000000000,99999999999999999999,1e39,1e+]", "[1e+,2]", "[1", "[12", "[1.", "[1.5", "[1e", "[1e5",
            "[-", "[-1", "1", "12 ", "[01]", "[0x1]", "[-x]", "[1x]", "[1.5.5]", "[1e5e5]", "[1 2]", "[1:2]",
            "[1\"a\"]", "[1[2]]", "{\"a\":\"b\",\"c\":\"\",\"\":1}", "{\"a\\\"b\":\"\\u0041\\n\",\"p\":\"q\"}",
            "[\"unterminated", "[\"a\"", "[\"a\"\"b\"]", "[\"a\\", "['single',\"double\",'it\\'s']", "[true,false,null]",
            "[/*c*/1,//d\n2,3/**/]", "[1]//end", "[1] [2]", "{\"a\":1}{\"b\":[]}", "", "   ", "[1}", "[,]",
            "{\"a\" 1}", "#[1]", "[1#2]", "[12x3 ]", "[\"x\"#]", "[ \"s\" , 1.5 , -3 ]",
        };

        private static string Tokens(Lexer lexer)
        {
            var parts = new List<string>();
            for (int guard = 0; guard < 200; guard++)
            {
                bool scanned = lexer.ScanToken();
                parts.Add(scanned ? lexer.Token + "(" + lexer.TokenText + ")" : lexer.InputEnded ? "end" : "reject");
                if (!scanned && lexer.InputEnded)
                {
                    break;
                }
            }
            return string.Join(" ", parts.ToArray());
        }

        private static string Tokens(JsonReader reader)
        {
            var parts = new List<string>();
            for (int guard = 0; guard < 200; guard++)
            {
                bool read = reader.Read();
                object value = reader.Value;
                parts.Add(read + " " + reader.Token + " " + (value == null ? "null" : value.GetType().Name + ":" + value) +
                          " " + reader.NumberText + " " + reader.DocumentEnded + reader.InputEnded);
                if (!read && reader.InputEnded)
                {
                    break;
                }
            }
            return string.Join(" | ", parts.ToArray());
        }

        [Test]
        public void AStringSourceGivesWhatTheHandlersGive()
        {
            foreach (string text in Texts)
            {
                foreach (bool switchesOn in new[] {true, false})
                {
                    var direct = new Lexer(text) {CommentsAllowed = switchesOn, SingleQuotesAllowed = switchesOn};
                    var viaReader = new Lexer(new StringReader(text))
                    {
                        CommentsAllowed = switchesOn, SingleQuotesAllowed = switchesOn,
                    };
                    Assert.AreEqual(Tokens(viaReader), Tokens(direct), text);

                    var directReader = new JsonReader(text)
                    {
                        CommentsAllowed = switchesOn, SingleQuotesAllowed = switchesOn,
                    };
                    var textReader = new JsonReader(new StringReader(text))
                    {
                        CommentsAllowed = switchesOn, SingleQuotesAllowed = switchesOn,
                    };
                    Assert.AreEqual(Tokens(textReader), Tokens(directReader), text);
                }
            }
        }

        // An importer that answers another type than its target leaves the array copy to the platform,
        // which widens what it can and refuses the rest with its own exception, as before.
        [Test]
        public void ArrayElementsOfAnotherTypeAreLeftToThePlatformsCopy()
        {
            try
            {
                JsonMapper.AddImporter(typeof(int), typeof(float), x => (short)3);
                JsonMapper.AddImporter(typeof(float), typeof(int), x => 2L);
                JsonMapper.AddImporter(typeof(int), typeof(string), x => 7);
                Assert.AreEqual(new[] {1.5f, 3f}, JsonMapper.ToObject<float[]>("[1.5,1]"));
                Assert.Throws<ArrayTypeMismatchException>(() => JsonMapper.ToObject<int[]>("[1,1.5]"));
                Assert.Throws<InvalidCastException>(() => JsonMapper.ToObject<string[]>("[\"a\",1]"));
                Assert.AreEqual(new object[] {1, 1.5f, "a"}, JsonMapper.ToObject<object[]>("[1,1.5,\"a\"]"));
            }
            finally
            {
                JsonMapper.ClearCustomImporters();
            }
            Assert.AreEqual(new[] {1, 2}, JsonMapper.ToObject<int[]>("[1,2]"));
            Assert.AreEqual(new[] {0.5, 2.0}, JsonMapper.ToObject<double[]>("[0.5,2]"));
            Assert.AreEqual(new[] {"a", null}, JsonMapper.ToObject<string[]>("[\"a\",null]"));
        }
    }
}
