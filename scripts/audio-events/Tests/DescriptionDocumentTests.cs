using System;
using System.Globalization;
using System.Threading;
using System.Xml;
using NUnit.Framework;
using Sonority;

namespace Sonority.Tests
{
    [TestFixture, Property("Label", "audio-events")]
    public class DescriptionDocumentTests
    {
        public static readonly object[] kRefused = {
            new object[] { "a document type definition",
                           "<?xml version=\"1.0\"?><!DOCTYPE library [<!ELEMENT library ANY>]><library/>" },
            new object[] { "an external entity",
                           "<?xml version=\"1.0\"?><!DOCTYPE library [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>" +
                               "<library>&secret;</library>" },
            new object[] { "an entity expanding itself",
                           "<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><l>&b;</l>" },
            new object[] { "an unclosed element", "<library><group name=\"a\"></library>" },
            new object[] { "no element at all", "" },
        };

        [TestCaseSource("kRefused")]
        public void DocumentsOutsideThePlainFormAreRefused(string what, string text)
        {
            Assert.Throws<XmlException>(() => DescriptionDocument.Parse(text), what);
        }

        [Test]
        public void APlainDocumentGivesItsRootAndChildrenInOrder()
        {
            XmlElement root = DescriptionDocument.Parse(
                "<library><group name=\"a\"/><note/><group name=\"b\"/><group name=\"c\"/></library>");
            Assert.AreEqual("library", root.Name);
            var groups = DescriptionDocument.Children(root, Texts.ElementGroup);
            Assert.AreEqual(new[] { "a", "b", "c" },
                            groups.ConvertAll(g => g.GetAttribute(Texts.AttributeName)).ToArray());
        }

        public static readonly object[] kNumbers = {
            new object[] { "1.5", 1.5f }, new object[] { "-6", -6f }, new object[] { "1e-3", 0.001f },
            new object[] { " 2.25", 2.25f },
        };

        [TestCaseSource("kNumbers")]
        public void NumbersParseTheSameInEveryCulture(string text, float expected)
        {
            CultureInfo kept = Thread.CurrentThread.CurrentCulture;
            try
            {
                foreach (string culture in new[] { "de-DE", "fr-FR", "en-US" })
                {
                    Thread.CurrentThread.CurrentCulture = new CultureInfo(culture);
                    XmlElement element = DescriptionDocument.Parse("<e v=\"" + text + "\"/>");
                    Assert.AreEqual(expected, DescriptionDocument.Float(element, "v"), culture);
                }
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = kept;
            }
        }

        [TestCase("<e/>")]            // missing
        [TestCase("<e v=\"1,5\"/>")]  // a decimal comma
        [TestCase("<e v=\"loud\"/>")]
        public void AMissingOrBadNumberIsAFailureOfTheReader(string text)
        {
            XmlElement element = DescriptionDocument.Parse(text);
            Assert.Throws<FormatException>(() => DescriptionDocument.Float(element, "v"));
            Assert.Throws<FormatException>(() => DescriptionDocument.Int(element, "v"));
        }

        [TestCase("0", false)]
        [TestCase("1", true)]
        [TestCase("-3", true)]
        public void AnyIntegerOtherThanZeroIsTrue(string text, bool expected)
        {
            Assert.AreEqual(expected, DescriptionDocument.Bool(DescriptionDocument.Parse("<e v=\"" + text + "\"/>"), "v"));
        }
    }
}
