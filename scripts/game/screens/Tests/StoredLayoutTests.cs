using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

// VantleHost.SpriteProbe.StoredBytes is declared with the presentation tests of this folder.
namespace GameScreens.Tests
{
    // The stored bytes of the store's screens and panels, field by field in declaration order, after the fields
    // of the classes they derive from: references as a file and a path ID, texts with their length first and
    // padded to four bytes, 32-bit numbers, booleans in four bytes. The play menu keeps no fields of its own, so
    // its bytes are a menu panel's: each panel's own fields are what it stores beyond them.
    [TestFixture, Property("Label", "menu-cars-store")]
    public class StoredLayoutTests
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

        private static byte[] Tail(byte[] stored, int length)
        {
            var tail = new byte[length];
            Array.Copy(stored, stored.Length - length, tail, 0, length);
            return tail;
        }

        private static byte[] Text(string s)
        {
            var bytes = new List<byte>(BitConverter.GetBytes(s.Length));
            bytes.AddRange(System.Text.Encoding.UTF8.GetBytes(s));
            while (bytes.Count % 4 != 0)
                bytes.Add(0);
            return bytes.ToArray();
        }

        public static readonly object[][] PanelCases =
        {
            new object[] { typeof(ChoicePanel),
                           new[] { "titleLabel", "bodyLabel", "picture", "descriptionLabel", "secondButton", "firstButton" } },
            new object[] { typeof(CarOfferPanel),
                           new[] { "headingLabel", "stakeLabel", "picture", "nameLabel", "viewsLeftMarker" } },
            new object[] { typeof(CarOfferResultPanel), new[] { "titleLabel", "resultLabel", "picture", "nameLabel" } },
            new object[] { typeof(StoreEntryPanel), new[] { "categoryOneButton", "categoryZeroButton", "infoText" } },
        };

        // Something of the field's type: a new game object, or a component of that type on one.
        private VantleEngine.Object Filler(Type type)
        {
            var o = new GameObject("Stored filler");
            made.Add(o);
            o.SetActiveRecursively(false);
            if (type == typeof(GameObject))
                return o;
            return type == typeof(Component) ? (VantleEngine.Object)o.transform : o.AddComponent(type);
        }

        private static bool Empty(byte[] bytes, int at)
        {
            for (int i = at; i < at + 8; ++i)
                if (bytes[i] != 0)
                    return false;
            return true;
        }

        // Each reference in its own slot: set alone, it fills its slot in declaration order and no other.
        [TestCaseSource("PanelCases")]
        public void APanelStoresItsReferencesInOrderAfterTheMenuPanelsFields(Type type, string[] references)
        {
            byte[] menuPanel = VantleHost.SpriteProbe.StoredBytes(Add<PlayMenuPanel>());
            var o = new GameObject("Stored " + type.Name);
            made.Add(o);
            o.SetActiveRecursively(false);
            var panel = (MonoBehaviour)o.AddComponent(type);
            byte[] own = new ScriptFieldBytes().Null(references.Length).ToArray();
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(panel);
            Assert.AreEqual(menuPanel.Length + own.Length, stored.Length, type.Name + ": stored size");
            CollectionAssert.AreEqual(own, Tail(stored, own.Length), type.Name);
            for (int k = 0; k < references.Length; ++k)
            {
                System.Reflection.FieldInfo field = type.GetField(references[k]);
                field.SetValue(panel, Filler(field.FieldType));
                byte[] filled = Tail(VantleHost.SpriteProbe.StoredBytes(panel), own.Length);
                for (int slot = 0; slot < references.Length; ++slot)
                    Assert.AreEqual(slot != k, Empty(filled, slot * 8), type.Name + "." + references[k] + " in slot " + slot);
                field.SetValue(panel, null);
            }
        }

        [Test]
        public void TheStoreStoresItsViewsTitleStateAndRefreshAfterTheMenuScreensFields()
        {
            var store = Add<StoreScreen>();
            store.purchasingTitle = "Pile";
            store.state = (int)StoreScreenState.Purchasing;
            store.refreshRequested = true;
            var want = new List<byte>(new ScriptFieldBytes().Null(8).ToArray()); // background .. buy button holder
            want.AddRange(Text("Pile"));
            want.AddRange(new ScriptFieldBytes().Int((int)StoreScreenState.Purchasing).Bool(true).ToArray());
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(store);
            CollectionAssert.AreEqual(want.ToArray(), Tail(stored, want.Count));

            store.purchasingTitle = "";
            store.state = 0;
            store.refreshRequested = false;
            byte[] bare = VantleHost.SpriteProbe.StoredBytes(store);
            Assert.AreEqual(stored.Length - 4, bare.Length, "the title's four bytes go with it");
        }
    }
}
