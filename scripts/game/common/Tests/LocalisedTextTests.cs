using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The start-up level's label translated as it starts, and the font substitution of its registry.
    [TestFixture, Property("Label", "game-common")]
    public class LocalisedTextTests
    {
        private CommonWorld world;
        private readonly List<GameObject> made = new List<GameObject>();

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new CommonWorld();
            world.StartAssets();
            LocalisationManager.ClearCurrentTable();
            world.UseLanguages("de-DE");
            LocalisationManager.LoadLanguage();
            Assert.IsTrue(CommonWorld.RunUntil(() => LocalisationManager.IsLoaded));
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            foreach (GameObject item in made)
                Object.DestroyImmediate(item);
            LocalisationManager.ClearCurrentTable();
            world.Dispose();
        }

        private static GameObject Label()
        {
            GameObject label = GameObject.Find("Start Label");
            Assert.IsNotNull(label, "the start-up level's label");
            return label;
        }

        // A copy of the level's label holding a key again, started a frame later.
        private SpriteText StartedCopy(string key, LocalisedSpriteText.CaseMode mode, bool substitute)
        {
            var copy = (GameObject)Object.Instantiate(Label());
            made.Add(copy);
            ((SpriteText)copy.GetComponent(typeof(SpriteText))).text = key;
            ((LocalisedSpriteText)copy.GetComponent(typeof(LocalisedSpriteText))).caseMode = mode;
            ((LocalisedFont)copy.GetComponent(typeof(LocalisedFont))).substitute = substitute;
            VantleHost.Probe.RunFrames(1, 0.02f);
            return (SpriteText)copy.GetComponent(typeof(SpriteText));
        }

        [Test]
        public void TheLabelShowsItsTranslationInItsCase()
        {
            var cases = new[]
            {
                new { mode = LocalisedSpriteText.CaseMode.AsIs, text = "Bereit zum Rennen" },
                new { mode = LocalisedSpriteText.CaseMode.Upper, text = "BEREIT ZUM RENNEN" },
                new { mode = LocalisedSpriteText.CaseMode.Lower, text = "bereit zum rennen" },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.text, StartedCopy("START_LABEL", c.mode, true).Text, c.mode.ToString());
            Assert.AreEqual("Testwagen", StartedCopy("CAR_NAME_DEMO", LocalisedSpriteText.CaseMode.AsIs, true).Text);
        }

        [Test]
        public void TheDeviceLanguageNeverSubstitutesAFont()
        {
            Assert.IsNotNull(FontSubstitution.Instance, "the level's registry");
            SpriteText text = StartedCopy("START_LABEL", LocalisedSpriteText.CaseMode.AsIs, true);
            Assert.AreEqual("Sans", text.fontAsset.name);
        }

        [Test]
        public void LookupReplacesTheFontAndACopyOfTheMaterialForMemberSixOnly()
        {
            FontSubstitution registry = FontSubstitution.Instance;
            Material own = ((Renderer)Label().GetComponent(typeof(Renderer))).material;
            StringAssert.EndsWith(" (Instance)", own.name);
            TextAsset font;
            Material fontMaterial;

            Material given = own;
            registry.Lookup(LocalisationManager.ISO6391.en, "Sans", ref given, out font, out fontMaterial);
            Assert.IsNull(font);
            Assert.IsNull(fontMaterial);

            registry.Lookup((LocalisationManager.ISO6391)6, "Sans", ref given, out font, out fontMaterial);
            Assert.AreSame(registry.replacementFonts[0], font);
            Assert.AreEqual("Serif", font.name);
            Assert.IsNotNull(fontMaterial);
            Assert.AreNotSame(registry.replacementMaterials[0], fontMaterial, "a copy for a material copy");
            StringAssert.StartsWith("SerifText", fontMaterial.name);

            Material shared = registry.sourceMaterials[0];
            registry.Lookup((LocalisationManager.ISO6391)6, "Sans", ref shared, out font, out fontMaterial);
            Assert.AreSame(registry.replacementMaterials[0], fontMaterial, "the replacement itself for a shared material");

            registry.Lookup((LocalisationManager.ISO6391)6, "Serif", ref shared, out font, out fontMaterial);
            Assert.IsNull(font, "no entry names that font");
        }

        [Test]
        public void TheFirstRegistryStaysAndALaterMatchWins()
        {
            FontSubstitution first = FontSubstitution.Instance;
            var host = new GameObject("Second Registry");
            made.Add(host);
            FontSubstitution second = host.AddComponent<FontSubstitution>();
            Assert.AreSame(first, FontSubstitution.Instance);
            TextAsset sans = first.sourceFonts[0], serif = first.replacementFonts[0];
            second.sourceFonts = new List<TextAsset> { sans, sans };
            second.replacementFonts = new List<TextAsset> { sans, serif };
            Material none = null;
            TextAsset font;
            Material fontMaterial;
            second.Lookup((LocalisationManager.ISO6391)6, "Sans", ref none, out font, out fontMaterial);
            Assert.AreSame(serif, font);
            second.replacementFonts = new List<TextAsset> { serif, sans };
            second.Lookup((LocalisationManager.ISO6391)6, "Sans", ref none, out font, out fontMaterial);
            Assert.AreSame(sans, font);
        }
    }
}
