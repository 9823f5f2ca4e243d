using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameFlow.Tests
{
    // Under each manager's object: writes the manager's name when the reset or the restore switches it.
    public class SwitchRecorder : MonoBehaviour
    {
        public static readonly List<string> Switched = new List<string>();
        public string manager;
        void OnEnable() { if (manager != null) Switched.Add("on " + manager); }
        void OnDisable() { if (manager != null) Switched.Add("off " + manager); }
    }

    // Which managers the reset switches off and the restore on again, in which order, and the widget manager's
    // place between them.
    [TestFixture, Property("Label", "fidelity-1")]
    public class GameResetOrderTests
    {
        private static readonly Type[] ResetOrder =
        {
            typeof(ServerRequestQueue), typeof(ProductCatalogue), typeof(AssetDatabaseDownloader),
            typeof(AccountManager), typeof(EnergyManager), typeof(UIServiceRegistry), typeof(UIWidgetManager),
            typeof(ArrivalScheduler), typeof(Kobrix_GameCenterController), typeof(PlayerProfileManager),
            typeof(AssetDatabaseVersionPoller), typeof(PurchaseJournal), typeof(EventHub),
        };

        private static readonly Type[] RestoreOrder =
        {
            typeof(ServerRequestQueue), typeof(ArrivalScheduler), typeof(UIServiceRegistry), typeof(EnergyManager),
            typeof(AccountManager), typeof(AssetDatabaseDownloader), typeof(AssetDatabaseVersionPoller),
            typeof(ProductCatalogue), typeof(Kobrix_GameCenterController), typeof(PlayerProfileManager),
            typeof(PurchaseJournal), typeof(UIWidgetManager), typeof(EventHub),
        };

        private readonly List<GameObject> made = new List<GameObject>();
        private readonly Dictionary<Type, object> saved = new Dictionary<Type, object>();
        private GameObject widgetChild;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        private static void SetInstance(Type type, object value)
        {
            const BindingFlags flags = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;
            FieldInfo field = type.GetField("Instance", flags);
            if (field != null)
            {
                field.SetValue(null, value);
                return;
            }
            type.GetProperty("Instance", flags).GetSetMethod(true).Invoke(null, new[] { value });
        }

        private static object GetInstance(Type type)
        {
            const BindingFlags flags = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;
            FieldInfo field = type.GetField("Instance", flags);
            return field != null ? field.GetValue(null) : type.GetProperty("Instance", flags).GetValue(null, null);
        }

        [SetUp]
        public void Managers()
        {
            GameReset.Ready = false;
            foreach (Type type in ResetOrder)
            {
                saved[type] = GetInstance(type);
                var holder = new GameObject(type.Name);
                made.Add(holder);
                Component manager = holder.AddComponent(type);
                SetInstance(type, manager);
                var child = new GameObject(type.Name + " recorder");
                child.transform.parent = holder.transform;
                child.AddComponent<SwitchRecorder>().manager = type.Name;
                if (type == typeof(UIWidgetManager))
                    widgetChild = child;
            }
            SwitchRecorder.Switched.Clear();
        }

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                if (o != null)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
            foreach (KeyValuePair<Type, object> entry in saved)
                SetInstance(entry.Key, entry.Value);
            GameReset.Ready = false;
            SwitchRecorder.Switched.Clear();
        }

        private static List<string> Names(string prefix, Type[] order)
        {
            var names = new List<string>();
            foreach (Type type in order)
                names.Add(prefix + type.Name);
            return names;
        }

        [Test]
        public void TheResetSwitchesTheManagersOffInOrderAndTheRestoreOnAgainWithTheWidgetManagerItselfOnly()
        {
            GameReset.Ready = true;
            GameReset.ResetGame(4);
            CollectionAssert.AreEqual(Names("off ", ResetOrder), SwitchRecorder.Switched);
            foreach (GameObject o in made)
                Assert.IsFalse(o.active, o.name);

            SwitchRecorder.Switched.Clear();
            GameReset.RestoreAll();
            var expected = Names("on ", RestoreOrder);
            // The widget manager's object comes back alone: its children stay as the reset left them.
            expected.Remove("on UIWidgetManager");
            CollectionAssert.AreEqual(expected, SwitchRecorder.Switched);
            Assert.IsTrue(UIWidgetManager.Instance.gameObject.active);
            Assert.IsFalse(widgetChild.active);
            Assert.IsTrue(GameReset.Ready);
        }
    }
}
namespace GameFlow.Tests
{
    // The reload operations the registration lists, run one at a time in a world without an asset system:
    // each leaves its own mark (the database client loaded, a loader's line, the event registry set up), and
    // the marks come in the list's order.
    [TestFixture, Property("Label", "fidelity-1")]
    public class ReloadOperationsTests
    {
        private GameObject host;

        [TearDown]
        public void Clean()
        {
            VantleEngine.Object.DestroyImmediate(host);
            VantleEngine.Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.Instance = null;
            CarDatabase.Instance = null;
            ManufacturerDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            GameReset.ReloadPending = false;
            RaceEventRegistry.Instance.Shutdown();
        }

        [Test]
        public void TheRegisteredOperationsReloadInTheirOrder()
        {
            VantleHost.Probe.SetUpFrames();
            GameRoot root = GameRoot.GetInstance();
            root.StepsReleased = false;
            host = new GameObject("ReloadOperationsTests");
            CarDatabase.Instance = null;
            ManufacturerDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            host.AddComponent<CarDatabase>();
            host.AddComponent<ManufacturerDatabase>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            RaceEventRegistry.Instance.Shutdown();
            GameReset.RegisterReloadOperations();
            root.StopAllCoroutines();
            Assert.AreEqual(7, GameReset.ReloadOperations.Count);
            var lines = new List<string>();
            Func<string, bool> logged = part => lines.Exists(line => line.Contains(part));
            Func<bool>[] marks =
            {
                () => client.IsLoaded,
                () => logged("ManufacturerDatabase:"),
                () => logged("CarDatabase:"),
                () => logged("GameDataStore:"),
                () => RaceEventRegistry.Instance.Events != null,
                () => logged("LocalisationManager:"),
            };
            for (int i = 0; i < GameReset.ReloadOperations.Count; i++)
            {
                using (var log = new LogLines())
                {
                    GameReset.ReloadOperations[i]();
                    lines.AddRange(log.Lines);
                }
                // The memory cache's unloading comes first and leaves no mark of these.
                for (int m = 0; m < marks.Length; m++)
                    Assert.AreEqual(m < i, marks[m](), "after operation " + i + ", mark " + m);
            }
        }
    }
}
