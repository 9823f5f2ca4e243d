#if DEVELOPMENT_BUILD
using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

// VantleHost.SpriteProbe.StoredBytes is declared with the presentation tests of this folder.
namespace GameScreens.Tests
{
    // The stored bytes of the customise screens, after the fields of the menu screen (or panel) they derive
    // from, field by field in declaration order with their initial values: references as a file and a path ID,
    // texts with their length first and padded to four bytes, arrays and lists with their count first, 32-bit
    // numbers, booleans in four bytes, vectors as three numbers. The waiting purchase and the garage car are not
    // stored (their classes are not serializable).
    [TestFixture, Property("Label", "menu-customise")]
    public class CustomiseLayoutTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
        }

        private T Add<T>() where T : MonoBehaviour
        {
            var o = new GameObject("Stored " + typeof(T).Name);
            made.Add(o);
            o.SetActiveRecursively(false);
            return (T)o.AddComponent(typeof(T));
        }

        private static List<byte> Text(List<byte> bytes, string s)
        {
            bytes.AddRange(BitConverter.GetBytes(s.Length));
            bytes.AddRange(System.Text.Encoding.UTF8.GetBytes(s));
            while (bytes.Count % 4 != 0)
                bytes.Add(0);
            return bytes;
        }

        private static List<byte> Of(ScriptFieldBytes b)
        {
            return new List<byte>(b.ToArray());
        }

        private void AssertOwn(byte[] basis, MonoBehaviour behaviour, List<byte> own)
        {
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(behaviour);
            string name = behaviour.GetType().Name;
            Assert.AreEqual(basis.Length + own.Count, stored.Length, name + ": stored size");
            var tail = new byte[own.Count];
            Array.Copy(stored, basis.Length, tail, 0, own.Count);
            CollectionAssert.AreEqual(own.ToArray(), tail, name);
        }

        private byte[] MenuScreenBytes()
        {
            return VantleHost.SpriteProbe.StoredBytes(Add<FieldlessMenuScreen>());
        }

        [Test]
        public void TheUpgradesScreenStoresItsLogTextsReferencesStateAndWidths()
        {
            var own = new List<byte>();
            Text(Text(Text(own, ""), ""), ""); // the log's texts
            own.AddRange(new ScriptFieldBytes().Null(2).Int(0).Null(6) // action bar holder, spare, icons, labels ..
                             .Bool(false).Int(0, 0, 0).Bool(false).Bool(false).Int(3).Null() // .. payment mode 3
                             .Float(1.2f, 1.6f).ToArray());
            AssertOwn(MenuScreenBytes(), Add<CarUpgradesScreen>(), own);
        }

        [Test]
        public void TheCustomiseHubStoresItsButtonsEntriesAndShareState()
        {
            var own = Of(new ScriptFieldBytes().Null(3).Int(3));
            Text(Text(Text(own, "CUSTOMISE_ENTRY_TUNING"), "CUSTOMISE_ENTRY_PAINT"), "CUSTOMISE_ENTRY_PLATE");
            own.AddRange(new ScriptFieldBytes().Int(0).Null().Int(0).Bool(false).Float(1.4f).ToArray());
            AssertOwn(MenuScreenBytes(), Add<CarCustomiseScreen>(), own);
        }

        [Test]
        public void ThePlatePanelStoresItsLabelDimmerTextsAndFlags()
        {
            var own = Of(new ScriptFieldBytes().Null(2));
            Text(Text(Text(own, "VANTLE"), "VANTLE"), "VANTLE");
            own.AddRange(new ScriptFieldBytes().Bool(false).Bool(false).ToArray());
            AssertOwn(VantleHost.SpriteProbe.StoredBytes(Add<PlayMenuPanel>()), Add<NumberPlatePanel>(), own);
        }

        [Test]
        public void ThePaintShopStoresItsButtonsLiveriesTimersAndOffsets()
        {
            var own = Of(new ScriptFieldBytes().Null(7).Int(0)); // buttons .. standard icon, the livery names
            Text(Text(own, ""), "");                               // applied livery, shown name
            own.AddRange(new ScriptFieldBytes().Null().ToArray()); // loaded livery
            Text(own, "");                                         // pending livery
            own.AddRange(new ScriptFieldBytes().Null(3).Int(2).Float(0f)
                             .Bool(false).Bool(false).Bool(false).Bool(false).Float(0f, 0f, 0f)
                             .Bool(false).Bool(false).Bool(false).Int(3).Float(2f, 0f, 0f).Bool(false)
                             .Float(0f, -2f, 0f).Float(0.7f).ToArray());
            AssertOwn(MenuScreenBytes(), Add<PaintShopScreen>(), own);
        }
        private byte[] BehaviourBytes()
        {
            return VantleHost.SpriteProbe.StoredBytes(Add<FieldlessBehaviour>());
        }

        [Test]
        public void TheTuningScreenStoresItsEightPagesImagesAndDynoState()
        {
            // Eight pages, the tab images, paid and price (the profile is not stored).
            var own = Of(new ScriptFieldBytes().Null(8).Int(0).Bool(false).Int(0));
            AssertOwn(MenuScreenBytes(), Add<CarTuningScreen>(), own);
        }

        [Test]
        public void TheTuningPagesStoreTheirPartsInOrder()
        {
            byte[] basis = BehaviourBytes();
            foreach (MonoBehaviour page in new MonoBehaviour[] { Add<TuningLinkPage>(), Add<BiasLockedPage>(), Add<GearLockedPage>() })
                AssertOwn(basis, page, Of(new ScriptFieldBytes().Null()));
            AssertOwn(basis, Add<DynoPurchasePage>(), Of(new ScriptFieldBytes().Null(6)));
            AssertOwn(basis, Add<DynoResultsPage>(), Of(new ScriptFieldBytes().Null(3).Int(4).Float(0f, 0f, 0f, 0f)));
            AssertOwn(basis, Add<TestRunPage>(), Of(new ScriptFieldBytes().Null(3)));
            AssertOwn(basis, Add<TextGrid>(), Of(new ScriptFieldBytes().Int(1).Int(0)));
            // Sprites, handle, label, owner, the handle's range, then disabled, subscribed and dragging.
            AssertOwn(basis, Add<BiasTuningPage>(), Of(new ScriptFieldBytes().Null(5).Float(0f, 0f).Bool(false).Bool(false).Bool(false)));
        }

        [Test]
        public void TheGearPageStoresItsGraphPartsLinesAndFigures()
        {
            var own = Of(new ScriptFieldBytes()
                             .Null(10)                 // line material .. the three parts
                             .Int(0).Int(0)            // line starts, line ends
                             .Int(0).Null()            // lines, owner
                             .Float(0.02f, 2f, 1f, 0f, 0f).Int(0) // thickness, graph size, bottom, left, gears
                             .Float(0.6f, 0.65f, 0.72f, 1f, 0.937f, 0.318f, 0.192f, 1f)
                             .Bool(false).Float(0f, 200f, 0.9f, 0.8f, 0f, 0f, 0f).Bool(true).Float(1.5f));
            AssertOwn(BehaviourBytes(), Add<GearTuningPage>(), own);
            // The slider's own: the toolkit slider, then its range.
            byte[] widget = VantleHost.SpriteProbe.StoredBytes(Add<FieldlessWidget>());
            AssertOwn(widget, Add<SliderWidget>(), Of(new ScriptFieldBytes().Null().Float(0f, 1f)));
        }
    }

    public class FieldlessBehaviour : MonoBehaviour
    {
    }

    public class FieldlessWidget : UIWidget
    {
        public override void ApplyState(int value) { }
        public override void UpdateWidget() { }
        public override void OnEnable() { }
        public override Vector2 GetSize() { return Vector2.zero; }
    }
}
#endif
