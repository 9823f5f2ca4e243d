using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }

    internal static class SpriteProbe
    {
        // A script component's bytes as a scene file stores them: the engine's fields, then the script's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
    }
}

namespace GameCommon.Lists.Tests
{
    public class RowsScreen : MenuScreen
    {
        public override ScreenID GetID()
        {
            return ScreenID.Screen05;
        }
    }

    // The menu screen's item operations on the shipped row prefabs, in the engine host on the shipped data. Texts
    // read as their keys.
    [TestFixture, Property("Label", "menu-pieces")]
    public class MenuRowTests
    {
        private readonly List<VantleEngine.Object> made = new List<VantleEngine.Object>();
        private LocalisationManager.LookupMode m_Mode;
        private UIObjectPool m_Pool;

        private T Keep<T>(T o) where T : VantleEngine.Object
        {
            made.Add(o);
            return o;
        }

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ClearLog();
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            m_Mode = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            m_Pool = UIObjectPool.Instance;
            // Without a pool every pooled row is a fresh instance of its resource.
            UIObjectPool.Instance = null;
        }

        [TearDown]
        public void Finish()
        {
            for (int i = made.Count - 1; i >= 0; --i)
                if (made[i])
                    VantleEngine.Object.DestroyImmediate(made[i]);
            made.Clear();
            LocalisationManager.Mode = m_Mode;
            UIObjectPool.Instance = m_Pool;
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
        }

        private static List<string> Log()
        {
            var lines = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
                lines.Add(VantleHost.Probe.LogMessageAt(i));
            return lines;
        }

        private GameObject Prefab(string name)
        {
            var prefab = Resources.Load(name) as GameObject;
            Assert.IsNotNull(prefab, name + " is a resource of the shipped data");
            return prefab;
        }

        // Two row lists, 0.9 and 1.2 units a row; item prefab i of both is the shipped choice row.
        private RowsScreen Screen()
        {
            var o = Keep(new GameObject("Rows Screen"));
            var screen = (RowsScreen)o.AddComponent(typeof(RowsScreen));
            screen.containers = new List<ListContainer>();
            foreach (float width in new[] { 0.9f, 1.2f })
            {
                var list = Keep(new GameObject("List " + width));
                list.transform.parent = o.transform;
                var container = (HorizontalList)list.AddComponent(typeof(HorizontalList));
                container.itemWidth = width;
                screen.containers.Add(container);
            }
            GameObject choice = Prefab("ui/rows/choice");
            screen.itemPrefabs = new List<GameObject> { choice, choice };
            return screen;
        }

        private static bool Set(object value)
        {
            var o = value as VantleEngine.Object;
            return value is Array ? ((Array)value).Length > 0 : o != null;
        }

        public static readonly object[][] PrefabCases =
        {
            new object[] { "ui/rows/choice", typeof(ChoiceListItem), new[] { "label" } },
            new object[] { MenuScreen.ValuePoolName, typeof(ValueListItem), new[] { "labels" } },
            new object[] { MenuScreen.PicturePoolName, typeof(LabelPictureListItem),
                           new[] { "picture", "loadingIndicator", "label" } },
            new object[] { MenuScreen.CarSelectPoolName, typeof(CarSelectFrame),
                           new[] { "leftFill", "rightFill", "centre", "leftCap", "rightCap", "back" } },
        };

        private static readonly string[] StretchParts = { "button", "middleNormal", "middlePressed", "badgeLeft",
                                                          "badgeRight", "capLeftNormal", "capRightNormal",
                                                          "capLeftPressed", "capRightPressed" };

        // Each built prefab holds its row with every part it draws with.
        [TestCaseSource("PrefabCases")]
        public void AShippedRowPrefabHoldsItsRowAndItsParts(string resource, Type kind, string[] parts)
        {
            var o = Keep((GameObject)VantleEngine.Object.Instantiate(Prefab(resource)));
            Component row = o.GetComponent(kind);
            Assert.IsNotNull(row, resource + " holds a " + kind.Name);
            var names = new List<string>(parts);
            if (row is StretchListItem)
                names.AddRange(StretchParts);
            foreach (string part in names)
                Assert.IsTrue(Set(kind.GetField(part).GetValue(row)), resource + ": " + part);
            var values = row as ValueListItem;
            if (values != null)
            {
                Assert.AreEqual(ValueListItem.ValueCount, values.labels.Length, "a label per value");
                foreach (SpriteText label in values.labels)
                    Assert.IsNotNull(label);
            }
        }

        private class Case
        {
            public string name;
            public int container;
            public Func<RowsScreen, ListItem> add;
            public Action<ListItem, float> check;
        }

        private static void Picture(ListItem item, float width, int value, bool left, bool right, string label,
                                    bool asset)
        {
            var row = (LabelPictureListItem)item;
            Assert.AreEqual(value, row.GetValue(), "value");
            Assert.AreEqual(width, row.width, 1e-6f, "the container's item width");
            Assert.AreEqual(new[] { left, right }, new[] { row.showBadgeLeft, row.showBadgeRight }, "badges");
            Assert.AreEqual(label, row.label.Text, "label");
            Assert.AreEqual(!asset, row.pictureShown, asset ? "waits for its asset" : "its picture handed over");
        }

        private static readonly List<string> Entries = new List<string> { "first", "second", "third" };

        private static Case[] Cases(Texture2D texture)
        {
            return new[]
            {
                new Case { name = "AddChoiceItem(1, ...)", container = 1,
                           add = s => s.AddChoiceItem(1, Entries, 1, 0.5f),
                           check = (r, w) => Assert.AreEqual("second", ((ChoiceListItem)r).label.Text) },
                new Case { name = "AddChoiceItem(...)", container = 0, add = s => s.AddChoiceItem(Entries, 2, 0f),
                           check = (r, w) => Assert.AreEqual("third", ((ChoiceListItem)r).label.Text) },
                new Case { name = "AddValueItem(1, ...)", container = 1,
                           add = s => s.AddValueItem(1, "a", "b", "c", "d", "e"),
                           check = (r, w) => Assert.AreEqual(new[] { "a", "b", "c", "d", "e" },
                                                             Array.ConvertAll(((ValueListItem)r).labels,
                                                                              l => l.Text)) },
                new Case { name = "AddValueItem(...)", container = 0,
                           add = s => s.AddValueItem("1", "2", "3", "4", "5"),
                           check = (r, w) => Assert.AreEqual("5", ((ValueListItem)r).labels[4].Text) },
                new Case { name = "AddAssetItem(1, ..., f3)", container = 1,
                           add = s => s.AddAssetItem(1, "row_key", "row_asset", 7, true, false, true),
                           check = (r, w) => Picture(r, w, 7, true, false, "ROW_KEY", true) },
                new Case { name = "AddAssetItem(...)", container = 0,
                           add = s => s.AddAssetItem("row_key", "row_asset", 8, false, true),
                           check = (r, w) => Picture(r, w, 8, false, true, "row_key", true) },
                new Case { name = "AddAssetItem(1, ...)", container = 1,
                           add = s => s.AddAssetItem(1, "row_key", "row_asset", 9, true, true),
                           check = (r, w) => Picture(r, w, 9, true, true, "row_key", true) },
                new Case { name = "AddAssetItemFlagged", container = 0,
                           add = s => s.AddAssetItemFlagged("row_key", "row_asset", 10, false, false),
                           check = (r, w) => Picture(r, w, 10, false, false, "ROW_KEY", true) },
                new Case { name = "AddAssetItemAlt(1, ...)", container = 1,
                           add = s => s.AddAssetItemAlt(1, "row_key", texture, 11, true, false, true),
                           check = (r, w) =>
                           {
                               Picture(r, w, 11, true, false, "ROW_KEY", false);
                               Assert.AreSame(texture, ((LabelPictureListItem)r).picture.renderer.material.mainTexture);
                           } },
                new Case { name = "AddAssetItemAlt(...)", container = 0,
                           add = s => s.AddAssetItemAlt("row_key", 12, true, true),
                           check = (r, w) => Picture(r, w, 12, true, true, "row_key", false) },
                new Case { name = "AddAssetItemAltFlagged", container = 0,
                           add = s => s.AddAssetItemAltFlagged("row_key", 13, false, true),
                           check = (r, w) => Picture(r, w, 13, false, true, "ROW_KEY", false) },
            };
        }

        // Each operation adds one row of its kind to its container, under the container, set up as its form says.
        [Test]
        public void EachItemOperationAddsOneRowSetUpAsItsFormSays()
        {
            RowsScreen screen = Screen();
            Texture2D texture = Keep(new Texture2D(64, 32, TextureFormat.ARGB32, false));
            foreach (Case c in Cases(texture))
            {
                ListContainer container = screen.containers[c.container];
                int before = container.GetCount();
                ListItem row = c.add(screen);
                Assert.IsNotNull(row, c.name);
                Keep(row.gameObject);
                Assert.AreEqual(before + 1, container.GetCount(),
                                c.name + ": one row more in container " + c.container);
                Assert.AreSame(row, container.GetItem(container.GetLastIndex()), c.name);
                Assert.AreSame(container.transform, row.transform.parent, c.name + ": under its container");
                c.check(row, container.GetItemWidth());
            }
            Assert.AreEqual(new[] { 6, 5 }, new[] { screen.containers[0].GetCount(), screen.containers[1].GetCount() });
            // The host has no asset system: each row asking for its picture says so, and nothing else is logged.
            List<string> log = Log();
            Assert.AreEqual(4, log.Count, string.Join("\n", log.ToArray()));
            foreach (string line in log)
                StringAssert.StartsWith(LabelPictureListItem.FailedPrefix + "row_asset", line);
        }

        // A prefab without the row of its operation adds nothing and says so once, where the row would have been
        // set up on nothing.
        [Test]
        public void AnItemPrefabWithoutItsRowAddsNothing()
        {
            RowsScreen screen = Screen();
            var bare = Keep(new GameObject("Bare Row"));
            screen.itemPrefabs[0] = bare;
            var cases = new Dictionary<string, Func<ListItem>>
            {
                { "ChoiceListItem", () => screen.AddChoiceItem(Entries, 0, 0f) },
                { "EntryListItem", () => screen.AddEntryItem(0, new List<DevMenuEntry>()) },
                { "CompactEntryListItem", () => screen.AddCompactEntryItem(0, new List<DevMenuEntry>()) },
            };
            foreach (KeyValuePair<string, Func<ListItem>> c in cases)
            {
                VantleHost.Probe.ClearLog();
                Assert.IsNull(c.Value(), c.Key);
                Assert.AreEqual(0, screen.containers[0].GetCount(), c.Key + ": nothing added");
                Assert.AreEqual(new[] { "RowsScreen: item prefab 0 has no " + c.Key }, Log().ToArray());
            }
        }

        // A pooled row is taken singly and goes back on its entry's free instances when its container removes it;
        // the screen's release of the pool leaves it out.
        [Test]
        public void APooledRowGoesBackToItsEntryWhenItsContainerRemovesIt()
        {
            var o = Keep(new GameObject("Pool"));
            var pool = (UIObjectPool)o.AddComponent(typeof(UIObjectPool));
            var child = Keep(new GameObject("Pooled Values"));
            child.transform.parent = o.transform;
            var entry = (UIObjectPoolEntry)child.AddComponent(typeof(UIObjectPoolEntry));
            entry.resourceName = MenuScreen.ValuePoolName;
            entry.prewarmCount = 1;
            pool.Init();
            UIObjectPool.Instance = pool;
            Assert.AreEqual(1, entry.free.Count);
            GameObject warm = entry.free.Peek();

            RowsScreen screen = Screen();
            ValueListItem row = screen.AddValueItem("1", "2", "3", "4", "5");
            Assert.AreSame(warm, row.gameObject, "the prewarmed instance");
            CollectionAssert.Contains(entry.takenSingly, warm);
            pool.ReleaseAll();
            Assert.AreEqual(0, entry.free.Count, "not released with the screen");
            screen.containers[0].RemoveAllItems();
            Assert.AreEqual(1, entry.free.Count, "back on the free instances");
            Assert.IsTrue(warm != null, "not destroyed");
            Assert.IsFalse(warm.active);
            Assert.AreSame(child.transform, warm.transform.parent);
            pool.DestroyAll();
        }

        // Under slideObjectB at its origin, stretched to the carousel's item width round its centre piece.
        [Test]
        public void TheCarSelectItemFramesTheCarouselsItem()
        {
            RowsScreen screen = Screen();
            var pager = Keep(new GameObject("Carousel"));
            pager.transform.parent = screen.transform;
            var carousel = (PagedList)pager.AddComponent(typeof(PagedList));
            carousel.itemWidth = 1.6f;
            screen.containers[0] = carousel;
            screen.slideObjectB = Keep(new GameObject("Slide B"));
            screen.slideObjectB.transform.position = new Vector3(0.3f, 0.4f, 0f);
            screen.AddCarSelectItem();
            Assert.AreEqual(1, screen.slideObjectB.transform.childCount);
            Transform item = screen.slideObjectB.transform.GetChild(0);
            Keep(item.gameObject);
            Assert.AreEqual(Vector3.zero, item.localPosition);
            var frame = (CarSelectFrame)item.GetComponent(typeof(CarSelectFrame));
            float inner = carousel.GetItemWidth() - 0.14f;
            Assert.AreEqual(-inner / 2f, frame.leftCap.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(inner / 2f, frame.rightCap.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(inner, frame.back.width, 1e-5f);
            float side = (inner - frame.centre.width) / 2f;
            Assert.AreEqual(new[] { side, side }, new[] { frame.leftFill.width, frame.rightFill.width });
            CollectionAssert.IsEmpty(Log(), "no error");
        }

        // The chosen entry on the label, nothing for a value outside the entries; a click comes from the button
        // without a press seen, and counts once within the input lock's time.
        [Test]
        public void TheChoiceAndValueRowsShowTheirValuesAndClickOnce()
        {
            RowsScreen screen = Screen();
            var cases = new[] { new { value = -1, text = "" }, new { value = 0, text = "first" },
                                new { value = 3, text = "" } };
            foreach (var c in cases)
            {
                ChoiceListItem choice = screen.AddChoiceItem(Entries, c.value, 0f);
                Keep(choice.gameObject);
                Assert.AreEqual(c.text, choice.label.Text, "value " + c.value);
                Assert.AreEqual(c.value, choice.GetValue());
            }
            ValueListItem values = screen.AddValueItem("a", null, "c", null, "e");
            Keep(values.gameObject);
            Assert.AreEqual(new[] { "a", "", "c", "", "e" }, Array.ConvertAll(values.labels, l => l.Text));

            var rows = new StretchListItem[] { (ChoiceListItem)screen.containers[0].GetItem(1), values };
            foreach (StretchListItem row in rows)
            {
                Assert.IsTrue(row.fireWithoutPress, row.GetType().Name + " clicks from its button");
                int clicks = 0;
                ListItemHandler counted = item => ++clicks;
                row.Selected += counted;
                InputLock.lockTimer = 0f;
                row.OnButtonClicked(row.button);
                row.OnButtonClicked(row.button);
                Assert.AreEqual(1, clicks, row.GetType().Name + ": the second click falls in the input lock");
                row.Selected -= counted;
            }
        }
    }

    // The stored bytes of the choice and value rows: their own fields after the stretch row's, in declaration
    // order (references as a file and a path ID, lists and arrays with their count first, texts with their
    // length first and padded to four bytes).
    [TestFixture, Property("Label", "menu-pieces")]
    public class RowLayoutTests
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

        private static byte[] Text(string s)
        {
            var bytes = new List<byte>(BitConverter.GetBytes(s.Length));
            bytes.AddRange(System.Text.Encoding.UTF8.GetBytes(s));
            while (bytes.Count % 4 != 0)
                bytes.Add(0);
            return bytes.ToArray();
        }

        private static byte[] Tail(byte[] stored, int length)
        {
            var tail = new byte[length];
            Array.Copy(stored, stored.Length - length, tail, 0, length);
            return tail;
        }

        [Test]
        public void TheChoiceRowStoresItsLabelEntriesAndValue()
        {
            var row = Add<ChoiceListItem>();
            byte[] bare = VantleHost.SpriteProbe.StoredBytes(row);
            var want = new List<byte>(new ScriptFieldBytes().Null(1).Int(0).Int(-1).ToArray());
            CollectionAssert.AreEqual(want.ToArray(), Tail(bare, want.Count), "no label, no entries, value -1");

            row.entries = new List<string> { "ab", "cdefg" };
            row.value = 3;
            want = new List<byte>(new ScriptFieldBytes().Null(1).Int(2).ToArray());
            want.AddRange(Text("ab"));
            want.AddRange(Text("cdefg"));
            want.AddRange(new ScriptFieldBytes().Int(3).ToArray());
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(row);
            CollectionAssert.AreEqual(want.ToArray(), Tail(stored, want.Count));
            Assert.AreEqual(bare.Length + 8 + 12, stored.Length, "the two entries' bytes after the stretch row's");
        }

        [Test]
        public void TheValueRowStoresItsLabelsThenItsValues()
        {
            var row = Add<ValueListItem>();
            byte[] bare = VantleHost.SpriteProbe.StoredBytes(row);
            CollectionAssert.AreEqual(new ScriptFieldBytes().Int(0).Int(0).ToArray(), Tail(bare, 8), "both empty");

            row.labels = new SpriteText[2];
            row.values = new[] { "1", "22", "" };
            var want = new List<byte>(new ScriptFieldBytes().Int(2).Null(2).Int(3).ToArray());
            want.AddRange(Text("1"));
            want.AddRange(Text("22"));
            want.AddRange(Text(""));
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(row);
            CollectionAssert.AreEqual(want.ToArray(), Tail(stored, want.Count));
            Assert.AreEqual(bare.Length + want.Count - 8, stored.Length);
        }
    }
}
