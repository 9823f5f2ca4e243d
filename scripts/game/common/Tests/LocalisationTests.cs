using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Threading;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // Lookup modes, the language choice and its tables, and tables that arrive broken in their bundles.
    [TestFixture, Property("Label", "game-common")]
    public class LocalisationTests
    {
        private CommonWorld world;
        private AssetRequestManager requests;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new CommonWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
            LocalisationManager.ClearCurrentTable();
        }

        [SetUp]
        public void NoTable()
        {
            LocalisationManager.ClearCurrentTable();
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            world.UseLanguages("en");
            requests = world.StartAssets();
            VantleHost.Probe.ClearLog();
        }

        private void LoadTable(string languages)
        {
            world.UseLanguages(languages);
            LocalisationManager.LoadLanguage();
            Assert.IsTrue(CommonWorld.RunUntil(() => LocalisationManager.IsLoaded), "the table of " + languages + " loads");
        }

        private static MemoryAsset Cached(string name)
        {
            return MemoryAssetCache.GetInstance().Find(name, 1);
        }

        [Test]
        public void BeforeATableLoadsEveryNormalLookupIsEmptyAndKeysModeGivesTheKey()
        {
            foreach (string key in new[] { "START_LABEL", LocalisationManager.EmptyKeyA, "MISSING" })
            {
                Assert.AreEqual("", LocalisationManager.GetString(key), key);
                Assert.IsFalse(LocalisationManager.HasString(key), key);
            }
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            Assert.AreEqual("START_LABEL", LocalisationManager.GetString("START_LABEL"));
            Assert.IsFalse(LocalisationManager.IsLoaded);
        }

        [Test]
        public void EachModeAnswersFromTheLoadedTable()
        {
            LoadTable("en");
            var cases = new[]
            {
                new { mode = LocalisationManager.LookupMode.Normal, key = "START_LABEL", text = "Ready to race" },
                new { mode = LocalisationManager.LookupMode.Normal, key = LocalisationManager.EmptyKeyB, text = "" },
                new { mode = LocalisationManager.LookupMode.Normal, key = "MISSING", text = LocalisationManager.MissingMarker + "MISSING" },
                new { mode = LocalisationManager.LookupMode.Blank, key = "START_LABEL", text = "" },
                new { mode = LocalisationManager.LookupMode.Keys, key = "START_LABEL", text = "START_LABEL" },
                new { mode = (LocalisationManager.LookupMode)7, key = "START_LABEL", text = "" },
            };
            foreach (var c in cases)
            {
                LocalisationManager.Mode = c.mode;
                Assert.AreEqual(c.text, LocalisationManager.GetString(c.key), c.mode + " " + c.key);
            }
            Assert.IsTrue(LocalisationManager.HasString("START_LABEL"));
            Assert.IsTrue(LocalisationManager.HasString(LocalisationManager.EmptyKeyA));
            Assert.IsFalse(LocalisationManager.HasString("MISSING"));

            LocalisationManager.Mode = LocalisationManager.LookupMode.Scrambled;
            string scrambled = LocalisationManager.GetString("RACE_COUNT");
            Assert.AreEqual("Races won: {0}".Length, scrambled.Length);
            StringAssert.EndsWith(": {0}", scrambled);
            Assert.AreEqual(scrambled.Replace("{0}", "7"), string.Format(scrambled, 7));
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            Assert.AreEqual("Races won: 7", LocalisationManager.Format("RACE_COUNT", 7));
        }

        [Test]
        public void FormattingAMismatchedTextShowsItUnformatted()
        {
            LoadTable("en");
            Assert.AreEqual("Races won: {0}", LocalisationManager.Format("RACE_COUNT"));
            Assert.AreEqual(LocalisationManager.MissingMarker + "{1}", LocalisationManager.Format("{1}", 3));
        }

        [Test]
        public void TheDeviceLanguageChoosesItsTableOrTheDefault()
        {
            var cases = new[]
            {
                new { languages = "de-DE,en", language = LocalisationManager.ISO6391.de, text = "Bereit zum Rennen", fallback = false },
                new { languages = "DE", language = LocalisationManager.ISO6391.de, text = "Bereit zum Rennen", fallback = false },
                new { languages = "en", language = LocalisationManager.ISO6391.en, text = "Ready to race", fallback = false },
                new { languages = "fr-FR,de", language = LocalisationManager.ISO6391.fr, text = "Ready to race", fallback = true },
                new { languages = "ja-JP", language = LocalisationManager.ISO6391.en, text = "Ready to race", fallback = true },
                new { languages = "zh-Hans", language = LocalisationManager.ISO6391.en, text = "Ready to race", fallback = true },
                new { languages = "xx", language = LocalisationManager.ISO6391.en, text = "Ready to race", fallback = true },
                new { languages = "d", language = LocalisationManager.ISO6391.en, text = "Ready to race", fallback = true },
            };
            foreach (var c in cases)
            {
                LocalisationManager.ClearCurrentTable();
                world.UseLanguages(c.languages);
                Assert.AreEqual(c.language, LocalisationManager.GetDeviceLanguage(), c.languages);
                VantleHost.Probe.ClearLog();
                LoadTable(c.languages);
                Assert.AreEqual(c.text, LocalisationManager.GetString("START_LABEL"), c.languages);
                // A language without a table says so once, naming the table it uses instead.
                Assert.AreEqual(c.fallback ? 1 : 0,
                                CommonWorld.Errors().Count(e => e.Contains("no table for the device language") && e.EndsWith("using localisation_en")),
                                c.languages);
            }
            Assert.AreEqual("localisation_de", LocalisationManager.GetTableName(LocalisationManager.ISO6391.de));
            Assert.AreEqual(LocalisationManager.ISO6391.en, LocalisationManager.ParseLanguageCode("JA"));
            Assert.AreEqual(LocalisationManager.ISO6391.en, LocalisationManager.ParseLanguageCode("zh"));
        }

        [Test]
        public void CodesFoldToUpperCaseWhateverTheCulture()
        {
            CultureInfo culture = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("tr-TR");
            try
            {
                Assert.AreEqual(LocalisationManager.ISO6391.it, LocalisationManager.ParseLanguageCode("it"));
                Assert.AreEqual(LocalisationManager.ISO6391.tr, LocalisationManager.ParseLanguageCode("tr"));
                Assert.AreEqual(LocalisationManager.ISO6391.it, LocalisationManager.LanguageOf("it-IT"));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = culture;
            }
        }

        [Test]
        public void LoadingAgainKeepsTheTableAndLogsOneError()
        {
            LoadTable("de-DE");
            VantleHost.Probe.ClearLog();
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            world.UseLanguages("en");
            LocalisationManager.LoadLanguage();
            CommonWorld.RunUntil(() => false, 0.2);
            Assert.AreEqual(1, CommonWorld.Errors().Count(e => e.Contains("LocalisationManager")));
            Assert.AreEqual(LocalisationManager.LookupMode.Keys, LocalisationManager.Mode, "nothing else changes");
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            Assert.AreEqual("Bereit zum Rennen", LocalisationManager.GetString("START_LABEL"));
        }

        [Test]
        public void AFailedRequestLeavesNoTableAndNoMessage()
        {
            bool called = false;
            requests.RequestAsset("localisation_none", (name, bundle, result, owner) =>
            {
                called = true;
                LocalisationManager.Instance.OnTableLoaded(name, bundle, result, owner);
            }, LocalisationManager.Instance);
            Assert.IsTrue(CommonWorld.RunUntil(() => called));
            Assert.IsFalse(LocalisationManager.IsLoaded);
            Assert.IsEmpty(CommonWorld.Errors().Where(e => e.Contains("LocalisationManager")).ToList());
            Assert.AreEqual("", LocalisationManager.GetString("START_LABEL"));
        }

        [Test]
        public void ABrokenTableIsRefusedOnceReleasedAndAGoodTableLoadsAfterIt()
        {
            foreach (string name in new[] { "table_none", "table_texture", "table_array", "table_number", "table_cut" })
            {
                VantleHost.Probe.ClearLog();
                bool called = false;
                requests.RequestAsset(name, (asset, bundle, result, owner) =>
                {
                    called = true;
                    Assert.AreEqual(FileLoadResult.Ok, result, name);
                    LocalisationManager.Instance.OnTableLoaded(asset, bundle, result, owner);
                }, LocalisationManager.Instance);
                Assert.IsTrue(CommonWorld.RunUntil(() => called), name);
                List<string> errors = CommonWorld.Errors().Where(e => e.Contains("LocalisationManager")).ToList();
                Assert.AreEqual(1, errors.Count, name + ": " + string.Join(" | ", errors.ToArray()));
                StringAssert.Contains(name, errors[0]);
                Assert.IsFalse(LocalisationManager.IsLoaded, name);
                Assert.AreEqual(0, Cached(name).references, name + " is released");
            }
            LoadTable("en");
            Assert.AreEqual("Ready to race", LocalisationManager.GetString("START_LABEL"));
            Assert.AreEqual(0, Cached("localisation_en").references, "a loaded table's bundle is released");

            // A table arriving while one is loaded is logged, released and not taken.
            VantleHost.Probe.ClearLog();
            bool late = false;
            requests.RequestAsset("localisation_de", (asset, bundle, result, owner) =>
            {
                late = true;
                LocalisationManager.Instance.OnTableLoaded(asset, bundle, result, owner);
            }, LocalisationManager.Instance);
            Assert.IsTrue(CommonWorld.RunUntil(() => late));
            Assert.AreEqual(1, CommonWorld.Errors().Count(e => e.Contains("LocalisationManager")));
            Assert.AreEqual(0, Cached("localisation_de").references);
            Assert.AreEqual("Ready to race", LocalisationManager.GetString("START_LABEL"));
        }

        [Test]
        public void ScrambleReplacesAsciiLettersOnlyAndKeepsTheLength()
        {
            foreach (string text in new[] { "", "Races won: {0}", "Vorführwagen 12!", "ABCxyz" })
            {
                string scrambled = LocalisationManager.Scramble(text);
                Assert.AreEqual(text.Length, scrambled.Length);
                for (int i = 0; i < text.Length; ++i)
                {
                    char c = text[i];
                    bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                    if (ascii)
                        Assert.AreNotEqual(-1, LocalisationManager.Placeholders.IndexOf(scrambled[i]), text);
                    else
                        Assert.AreEqual(c, scrambled[i], text);
                }
            }
        }
    }
}
