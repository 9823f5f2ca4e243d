using System.Collections.Generic;
using System.Linq;
using JsonTree;
using NUnit.Framework;

namespace GameServices.Tests
{
    // The signature over the re-written entries, the indexes by name and type, and entry values.
    [TestFixture, Property("Label", "services-assets")]
    public class AssetDatabaseTests
    {
        private static readonly string[] Listed =
        {
            AssetDatabaseText.Entry("car_a", 1, 3), AssetDatabaseText.Entry("track-b", 7, 2),
            "{\"name\":\"car.c\",\"type\":\"1\",\"version\":\"5\",\"power\":\"410\",\"colour\":\"red\"}",
        };

        [Test]
        public void TheSignatureCoversTheEntriesButNotTheHeader()
        {
            string good = AssetDatabaseText.Signed(4, "1.2", Listed);
            var database = new AssetDatabase();
            Assert.IsTrue(database.LoadVerified(new JsonReader(good)));
            Assert.IsFalse(database.IsLoaded(), "the check builds no indexes");

            var cases = new Dictionary<string, bool>
            {
                { good.Replace("\"410\"", "\"999\""), false },
                { good.Replace("car_a", "car_x"), false },
                { AssetDatabaseText.Document(4, "1.2", "00", AssetDatabaseText.Entries(Listed)), false },
                { good.Replace("\"appVersion\":\"1.2\"", "\"appVersion\":\"9.9\""), true },
                { good.Replace(",\"signature\"", ",\"other\""), false },
                { "{\"version\":\"1\"}", false },
                { "[1,2", false },
                { "", false },
            };
            foreach (KeyValuePair<string, bool> c in cases)
                Assert.AreEqual(c.Value, new AssetDatabase().LoadVerified(new JsonReader(c.Key)), c.Key);
        }

        [Test]
        public void TheEntriesTextTheContentBuilderSignsIsTheTextTheGameWritesAgain()
        {
            // As the content builder writes entries with escapes, non-ASCII text and a pair of UTF-16 units.
            const string built = "[{\"name\":\"car_a\",\"type\":\"1\",\"version\":\"3\",\"sha1\":\"0123\"}," +
                                 "{\"name\":\"b.x\",\"type\":\"16\",\"note\":\"\\u00E9\\\"\\\\/\\t\\u0001\\uD83D\\uDE00\"}]";
            var list = new JsonList();
            Assert.IsTrue(list.Parse(built));
            Assert.AreEqual("\u00e9\"\\/\t\u0001\U0001F600", list.GetDict(1).GetValue("note"));
            Assert.AreEqual(built, list.ToString());
        }

        [Test]
        public void LoadIndexesByNameAndByTypeInDocumentOrder()
        {
            var database = new AssetDatabase();
            Assert.IsTrue(database.Load(AssetDatabaseText.Signed(4, "1.2", Listed)));
            Assert.IsTrue(database.IsLoaded());
            Assert.AreEqual(4, database.GetVersionNumber());
            Assert.AreEqual("1.2", database.GetApplicationVersion());
            Assert.AreEqual("test database", database.GetDescription());
            CollectionAssert.AreEquivalent(new[] { "car_a", "track-b", "car.c" }, database.GetNames());
            Assert.IsTrue(database.HasEntry("car.c"));
            Assert.IsFalse(database.HasEntry("car_x"));
            CollectionAssert.AreEqual(new[] { "car_a", "car.c" }, database.GetEntriesOfType(1).Select(e => e.GetValue("name")).ToList());
            CollectionAssert.AreEquivalent(new[] { "car_a", "car.c" }, database.GetEntriesByTypeAndName(1).Keys);
            Assert.IsNotNull(database.GetEntriesOfType(9));
            Assert.AreEqual(0, database.GetEntriesOfType(9).Count);
            JsonDict entry;
            Assert.IsTrue(database.TryGetEntry("track-b", out entry));
            Assert.AreSame(entry, database.EntriesByName()["track-b"]);

            database.Clear();
            Assert.IsFalse(database.IsLoaded());
            Assert.AreEqual(0, database.GetNames().Count);
            Assert.AreEqual(0, database.GetEntriesOfType(1).Count);
        }

        [TestCase("car.c", "power", 410)]
        [TestCase("car.c", "colour", 0)]
        [TestCase("car.c", "missing", 0)]
        [TestCase("nobody", "power", 0)]
        [TestCase("car_a", "version", 3)]
        public void EntryValuesAreDecimalTextsAndZeroWhenMissingOrNoNumber(string name, string key, int expected)
        {
            var database = new AssetDatabase();
            Assert.IsTrue(database.Load(AssetDatabaseText.Signed(4, "1.2", Listed)));
            Assert.AreEqual(expected, database.GetEntryValue(name, key));
            if (key == "version")
                Assert.AreEqual(expected, database.GetEntryDefaultValue(name));
        }

        [Test]
        public void AnEntryWithoutANameMakesTheDocumentUnusable()
        {
            var database = new AssetDatabase();
            Assert.IsFalse(database.Load(AssetDatabaseText.Signed(4, "1.2", Listed[0], "{\"type\":\"1\",\"version\":\"1\"}")));
            Assert.IsFalse(database.IsLoaded());
            Assert.AreEqual(0, database.GetNames().Count);
            Assert.AreEqual(0, database.GetVersionNumber());
            Assert.AreEqual("", database.GetApplicationVersion());
        }
    }
}
