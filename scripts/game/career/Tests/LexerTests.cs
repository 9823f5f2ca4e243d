using System.Collections.Generic;
using System.IO;
using NUnit.Framework;

namespace JsonTree.Tests
{
    [TestFixture, Property("Label", "json")]
    public class LexerTests
    {
        // Tokens until ScanToken fails, then "end" (text ended) or "reject" (character refused). The
        // lexer reads a string directly and any other source through its reader: both must agree.
        private static string Scan(string text, bool comments = true, bool singleQuotes = true)
        {
            string direct = Scan(new Lexer(text), comments, singleQuotes);
            string viaReader = Scan(new Lexer(new StringReader(text)), comments, singleQuotes);
            Assert.AreEqual(viaReader, direct, "string and reader sources differ");
            return direct;
        }

        private static string Scan(Lexer lexer, bool comments, bool singleQuotes)
        {
            lexer.CommentsAllowed = comments;
            lexer.SingleQuotesAllowed = singleQuotes;
            var parts = new List<string>();
            for (int guard = 0; guard < 1000 && lexer.ScanToken(); guard++)
            {
                parts.Add(Describe(lexer.Token, lexer.TokenText));
            }
            parts.Add(lexer.InputEnded ? "end" : "reject");
            return string.Join(" ", parts.ToArray());
        }

        private static string Describe(int token, string text)
        {
            if (token < (int)ParserToken.None)
            {
                return ((char)token).ToString();
            }
            var symbol = (ParserToken)token;
            return symbol == ParserToken.Number || symbol == ParserToken.StringText
                ? symbol + "(" + text + ")"
                : symbol.ToString();
        }

        [TestCase("-0.5e+3,", "Number(-0.5e+3) , end")]
        [TestCase("[12]", "[ Number(12) ] end")]
        [TestCase("12", "end")]
        [TestCase("01 ", "reject")]
        [TestCase("-x", "reject")]
        [TestCase("1.", "end")]
        [TestCase("1.x", "reject")]
        [TestCase("0e5 ", "Number(0e5) end")]
        [TestCase("true false null ", "True False Null end")]
        [TestCase("tru", "end")]
        [TestCase("trux", "reject")]
        [TestCase("{\"a\":1}", "{ \" StringText(a) \" : Number(1) } end")]
        [TestCase("\"a\\\"b\\\\c\\/d\\n\"", "\" StringText(a\"b\\c/d\n) \" end")]
        [TestCase("\"\\u00e9\\u0041\"", "\" StringText(\u00e9A) \" end")]
        [TestCase("\"\\u00g9\"", "\" reject")]
        [TestCase("\"a\\qb\"", "\" reject")]
        [TestCase("\"open", "\" end")]
        [TestCase("'ab'", "\" StringText(ab) \" end")]
        [TestCase("'it\\'s \"x\"'", "\" StringText(it's \"x\") \" end")]
        [TestCase("/* x */true ", "True end")]
        [TestCase("// x\ntrue ", "True end")]
        [TestCase("/* x ** y */ null ", "Null end")]
        [TestCase("/x", "reject")]
        [TestCase("@", "reject")]
        public void Tokens(string text, string expected)
        {
            Assert.AreEqual(expected, Scan(text));
        }

        [Test]
        public void SwitchesRefuseCommentsAndApostrophes()
        {
            Assert.AreEqual("reject", Scan("'ab'", singleQuotes: false));
            Assert.AreEqual("reject", Scan("/* x */true ", comments: false));
            Assert.AreEqual("reject", Scan("// x\ntrue ", comments: false));
        }

        [Test]
        public void RejectedCharacterIsConsumed()
        {
            foreach (Lexer lexer in new[] {new Lexer("#["), new Lexer(new StringReader("#["))})
            {
                Assert.IsFalse(lexer.ScanToken());
                Assert.IsFalse(lexer.InputEnded);
                Assert.IsTrue(lexer.ScanToken());
                Assert.AreEqual('[', lexer.Token);
            }
        }

        [Test]
        public void NumberTextSurvivesARejectionInTheMiddle()
        {
            // The state stays after a rejection: the digits read so far are kept, the rejected one is not.
            foreach (Lexer lexer in new[] {new Lexer("12x3 "), new Lexer(new StringReader("12x3 "))})
            {
                Assert.IsFalse(lexer.ScanToken());
                Assert.IsTrue(lexer.ScanToken());
                Assert.AreEqual("123", lexer.TokenText);
            }
        }
    }
}
