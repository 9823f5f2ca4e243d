using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class Receiver : MonoBehaviour
    {
        void TakeInt(int value) { Calls.Add(name + " int " + value); }
        void TakeFloat(float value) { Calls.Add(name + " float " + value.ToString("R")); }
        void TakeDouble(double value) { Calls.Add(name + " double " + value.ToString("R")); }
        void TakeString(string value) { Calls.Add(name + " string " + value); }
        void TakeTwo(int a, int b) { Calls.Add("two"); }
        void Ping() { Calls.Add(name + " ping"); }
        IEnumerator Later(string text)
        {
            yield return null;
            Calls.Add(name + " later " + text);
        }
        void OnPlugin(string text)
        {
            Calls.Add(text);
            if (text == "again")
                Probe.QueueMessage(name, "OnPlugin", "second");
        }
        void OnNested(object value)
        {
            int depth = 0;
            while (value is object[])
            {
                depth++;
                value = ((object[])value)[0];
            }
            Calls.Add(depth + ":" + (value == null ? "null" : value.ToString()));
        }
    }

    public class EngineMessages : MonoBehaviour
    {
        void OnLevelWasLoaded(int level) { Calls.Add("level " + level); }
        void OnApplicationPause(bool paused) { Calls.Add("pause " + paused); }
        void OnJointBreak(float force) { Calls.Add("joint " + force.ToString("R")); }
        void OnParticleCollision(GameObject other) { Calls.Add("particle " + other.name); }
        void OnApplicationQuit() { Calls.Add("quit"); }
        void OnWillRenderObject() { Calls.Add("will render"); }
        void OnBecameVisible() { Calls.Add("visible"); }
        IEnumerator OnBecameInvisible()
        {
            Calls.Add("invisible");
            yield return null;
            Calls.Add("invisible later");
        }
    }

    public class OtherReceiver : MonoBehaviour
    {
        void Ping() { Calls.Add(name + " other ping"); }
    }

    public class DerivedReceiver : Receiver
    {
    }

    public class Marker : MonoBehaviour
    {
    }

    // Its method's name belongs to no other script.
    public class LateReceiver : MonoBehaviour
    {
        void OnLateReceiverPing() { Calls.Add(name + " late ping"); }
    }

    [TestFixture, Property("Label", "script-behaviours")]
    public class ScriptMessageTests : FrameFixture
    {
        [Test]
        public void NamedMessageArgumentsAreConverted()
        {
            GameObject go = Make("conv");
            Probe.AddScript(go, typeof(Receiver));
            var cases = new[] {
                new { method = "TakeFloat", argument = (object)3, expected = "conv float 3" },
                new { method = "TakeFloat", argument = (object)2.5, expected = "conv float 2.5" },
                new { method = "TakeInt", argument = (object)2.7f, expected = "conv int 2" },
                new { method = "TakeInt", argument = (object)(-2.7), expected = "conv int -2" },
                new { method = "TakeInt", argument = (object)float.NaN, expected = "conv int 0" },
                new { method = "TakeInt", argument = (object)1e20f, expected = "conv int 2147483647" },
                new { method = "TakeInt", argument = (object)(-1e20), expected = "conv int -2147483648" },
                new { method = "TakeDouble", argument = (object)5, expected = "conv double 5" },
                new { method = "TakeDouble", argument = (object)0.5f, expected = "conv double 0.5" },
                new { method = "TakeString", argument = (object)"text", expected = "conv string text" },
                new { method = "TakeInt", argument = (object)7, expected = "conv int 7" },
            };
            foreach (var c in cases)
            {
                Assert.IsTrue(Probe.SendMessageTo(go, c.method, c.argument, 0), c.expected);
                CollectionAssert.AreEqual(new[] { c.expected }, Calls.Take(), c.expected);
            }

            // A value that fits no conversion goes through the member invoker, which cannot bind it.
            Probe.ClearLog();
            Probe.SendMessageTo(go, "TakeString", 7, 0);
            CollectionAssert.IsEmpty(Calls.Take());
            Assert.IsTrue(Probe.ExceptionLogged("MissingMethodException"));
        }

        [Test]
        public void EngineMessagesReachScriptsWithTheirValues()
        {
            GameObject go = Make("engine"), other = Make("spark");
            MonoBehaviour b = Probe.AddScript(go, typeof(EngineMessages));
            Probe.SendEngineMessage(go, "OnLevelWasLoaded", 3, 0, null);
            Probe.SendEngineMessage(go, "OnApplicationPause", 1, 0, null);
            Probe.SendEngineMessage(go, "OnJointBreak", 0, 12.5f, null);
            Probe.SendEngineMessage(go, "OnParticleCollision", 0, 0, other);
            Probe.SendEngineMessage(go, "OnApplicationQuit", 0, 0, null);
            Probe.SendEngineMessage(go, "OnWillRenderObject", 0, 0, null);
            Probe.SendEngineMessage(go, "OnBecameInvisible", 0, 0, null);
            CollectionAssert.AreEqual(new[] { "level 3", "pause True", "joint 12.5", "particle spark", "quit",
                                              "will render", "invisible" },
                                      Calls.Take());
            Frames(1);
            CollectionAssert.AreEqual(new[] { "invisible later" }, Calls.Take());

            // A disabled behaviour misses only the messages marked for enabled ones.
            Probe.SetEnabled(b, false);
            Probe.SendEngineMessage(go, "OnWillRenderObject", 0, 0, null);
            Probe.SendEngineMessage(go, "OnBecameVisible", 0, 0, null);
            CollectionAssert.AreEqual(new[] { "visible" }, Calls.Take());
        }

        [Test]
        public void WrongArgumentCountIsReported()
        {
            GameObject go = Make("count");
            Probe.AddScript(go, typeof(Receiver));
            Probe.SendMessageTo(go, "TakeTwo", 1, 0);
            Probe.SendMessageTo(go, "TakeInt", null, 0);
            CollectionAssert.AreEqual(
                new[] {
                    "Failed to call function TakeTwo of class Receiver\nCalling function TakeTwo with 1 parameter " +
                        "but the function requires 2.",
                    "Failed to call function TakeInt of class Receiver\nCalling function TakeInt with no parameters " +
                        "but the function requires 1.",
                },
                Probe.LogMessages());
            CollectionAssert.IsEmpty(Calls.Take());
        }

        [Test]
        public void MessagesGoToTheObjectItsParentsOrItsChildren()
        {
            GameObject root = Make("root"), child = Make("child"), grandchild = Make("grandchild"),
                       sibling = Make("sibling");
            Probe.SetParent(child, root);
            Probe.SetParent(grandchild, child);
            Probe.SetParent(sibling, root);
            foreach (GameObject go in new[] { root, child, grandchild, sibling })
                Probe.AddScript(go, typeof(Receiver));
            Probe.AddScript(child, typeof(OtherReceiver));

            Assert.IsTrue(Probe.SendMessageTo(child, "Ping", null, 0));
            CollectionAssert.AreEqual(new[] { "child ping", "child other ping" }, Calls.Take());
            Assert.IsTrue(Probe.SendMessageTo(grandchild, "Ping", null, 1));
            CollectionAssert.AreEqual(new[] { "grandchild ping", "child ping", "child other ping", "root ping" },
                                      Calls.Take());
            Assert.IsTrue(Probe.SendMessageTo(root, "Ping", null, 2));
            CollectionAssert.AreEqual(
                new[] { "root ping", "child ping", "child other ping", "grandchild ping", "sibling ping" },
                Calls.Take());
            Assert.IsFalse(Probe.SendMessageTo(root, "NoSuchMethod", null, 2));

            // A coroutine method started by a message runs on.
            Probe.SendMessageTo(root, "Later", "x", 0);
            Frames(1);
            CollectionAssert.AreEqual(new[] { "root later x" }, Calls.Take());
        }

        // The answer a transform's broadcast keeps for a name under the scripts' current names; fails when none is.
        private static bool KeptAnswer(string name)
        {
            const BindingFlags flags = BindingFlags.NonPublic | BindingFlags.Static;
            Func<string, object> field = f => typeof(Component).GetField(f, flags).GetValue(null);
            var names = (string[])field("s_KeptNames");
            var versions = (int[])field("s_KeptVersions");
            var answers = (bool[])field("s_KeptAnswers");
            var version = (int)field("s_ScriptMethodNamesVersion");
            for (int i = 0; i < names.Length; ++i)
                if (names[i] == name && versions[i] == version)
                    return answers[i];
            Assert.Fail("no answer kept for " + name);
            return false;
        }

        [Test]
        public void ABroadcastOfANameNoScriptHasReachesAScriptThatBringsItLater()
        {
            GameObject root = Make("root"), child = Make("child");
            Probe.SetParent(child, root);
            Transform top = root.transform;
            top.BroadcastMessage("OnLateReceiverPing", SendMessageOptions.DontRequireReceiver);
            Assert.IsFalse(KeptAnswer("OnLateReceiverPing"));
            CollectionAssert.IsEmpty(Calls.Take());

            Probe.AddScript(child, typeof(LateReceiver));
            top.BroadcastMessage("OnLateReceiverPing", SendMessageOptions.DontRequireReceiver);
            CollectionAssert.AreEqual(new[] { "child late ping" }, Calls.Take());
            Assert.IsTrue(KeptAnswer("OnLateReceiverPing"));

            // A gone transform still raises, whatever the name.
            Probe.DestroyImmediate(root);
            Assert.Throws<NullReferenceException>(
                () => top.BroadcastMessage("OnNoScriptsMethod", SendMessageOptions.DontRequireReceiver));
        }

        [Test]
        public void InactiveObjectsGetNothingAndDisabledBehavioursGetMessages()
        {
            GameObject inactive = Make("inactive", false), disabled = Make("disabled");
            Probe.AddScript(inactive, typeof(Receiver));
            Probe.SetEnabled(Probe.AddScript(disabled, typeof(Receiver)), false);
            Assert.IsFalse(Probe.SendMessageTo(inactive, "Ping", null, 0));
            Assert.IsTrue(Probe.SendMessageTo(disabled, "Ping", null, 0));
            CollectionAssert.AreEqual(new[] { "disabled ping" }, Calls.Take());
        }

        [Test]
        public void InvokeRunsMethodsByNameLater()
        {
            MonoBehaviour once = Probe.AddScript(Make("once"), typeof(Receiver));
            MonoBehaviour repeating = Probe.AddScript(Make("repeating"), typeof(Receiver));
            MonoBehaviour zeroRate = Probe.AddScript(Make("zero"), typeof(Receiver));
            Probe.Invoke(once, "Ping", 0.15f, 0);
            Probe.Invoke(repeating, "Ping", 0.05f, 0.1f);
            Probe.Invoke(zeroRate, "Ping", 0.05f, 0);
            Probe.Invoke(once, "Missing", 0, 0);
            var frames = new List<string>();
            for (int i = 0; i < 4; i++)
            {
                Frames(1);
                frames.Add(string.Join(",", Calls.Take().ToArray()));
                if (i == 2)
                    Probe.CancelInvoke(repeating, "Ping");
            }
            CollectionAssert.AreEqual(
                new[] { "repeating ping,zero ping", "once ping,repeating ping", "repeating ping", "" }, frames);

            var thrown = Assert.Throws<VantleException>(() => Probe.Invoke(once, "Ping", 0, 0.000001f));
            Assert.AreEqual("Invoke repeat rate has to be larger than 0.00001F)", thrown.Message);
            Frames(2);
            CollectionAssert.IsEmpty(Calls.Take());
        }

        [Test]
        public void DestroyAfterZeroSecondsDisablesAtOnceAndDestroysLater()
        {
            GameObject parent = Make("parent"), child = Make("child");
            Probe.SetParent(child, parent);
            MonoBehaviour p = Probe.AddScript(parent, typeof(OrderScript));
            MonoBehaviour c = Probe.AddScript(child, typeof(OrderScript));
            Frames(1);
            Calls.Log.Clear();
            Probe.Destroy(parent, 0);
            Assert.IsFalse(Probe.IsEnabled(p));
            Assert.IsFalse(Probe.IsEnabled(c));
            CollectionAssert.AreEqual(new[] { "OnDisable", "OnDisable" }, Calls.Take());
            Assert.IsTrue(parent != null);
            Frames(1);
            Assert.IsTrue(parent == null);
            Assert.IsTrue(child == null);
            CollectionAssert.AreEqual(new[] { "OnDestroy", "OnDestroy" }, Calls.Take());
        }

        [Test]
        public void SearchesByTypeAndName()
        {
            GameObject active = Make("active"), inactive = Make("inactive", false), child = Make("child");
            Probe.SetParent(child, active);
            MonoBehaviour a = Probe.AddScript(active, typeof(Marker));
            Probe.AddScript(inactive, typeof(Marker));
            MonoBehaviour derived = Probe.AddScript(child, typeof(DerivedReceiver));
            MonoBehaviour plain = Probe.AddScript(active, typeof(Receiver));

            VantleEngine.Object[] scene = Probe.FindObjects(typeof(Marker), 1);
            CollectionAssert.AreEqual(new VantleEngine.Object[] { a }, scene);
            VantleEngine.Object[] all = Probe.FindObjects(typeof(Marker), 2);
            Assert.AreEqual(2, all.Length);
            Assert.Less(all[0].GetInstanceID(), all[1].GetInstanceID());

            // Receivers of the hierarchy, depth first; a derived class counts.
            CollectionAssert.AreEqual(new Component[] { plain, derived },
                                      Probe.ComponentsOfType(active, typeof(Receiver), true, false));
            CollectionAssert.AreEqual(new Component[] { plain },
                                      Probe.ComponentsOfType(active, typeof(Receiver), false, false));
            Assert.AreEqual(typeof(Transform), Probe.ComponentByClassName(active, "Transform").GetType());
            Assert.AreSame(derived, Probe.ComponentByClassName(child, "Receiver"));
            Assert.IsNull(Probe.ComponentByClassName(child, "Marker"));
        }
    }

    public class Profile : ScriptableObject
    {
        public Profile() { Probe.ScriptableObjectFromConstructor(this); }
        void OnEnable() { Calls.Add("OnEnable"); }
    }

    [TestFixture, Property("Label", "script-behaviours")]
    public class ScriptableObjectTests : FrameFixture
    {
        [Test]
        public void ConstructedWithNewWarnsAndStillWorks()
        {
            var profile = new Profile();
            Assert.IsTrue(Probe.LogContains(
                "VantleEngine.Tests.Profile must be instantiated using the ScriptableObject.CreateInstance method " +
                "instead of new Profile."));
            Assert.AreNotEqual(0, profile.GetInstanceID());
            CollectionAssert.AreEqual(new[] { "OnEnable" }, Calls.Take());
            Probe.DestroyImmediate(profile);
        }

        [Test]
        public void OnlyScriptableObjectScriptsAreCreated()
        {
            Assert.IsNull(Probe.CreateScriptableObject(typeof(Marker)));
            Assert.IsTrue(Probe.LogContains(
                "Instance of Marker couldn't be created. The the script class needs to derive from ScriptableObject."));
        }
    }

    [TestFixture, Property("Label", "engine-fidelity-core")]
    public class PlayerPauseTests : FrameFixture
    {
        [TearDown]
        public void Resume()
        {
            EngineApiProbe.SetPlayerPause(0);
            Calls.Take();
        }

        [Test]
        public void PauseRequestsMoveTheStateAndTellScriptsAsTheirTableSays()
        {
            Probe.AddScript(Make("paused"), typeof(EngineMessages));
            object[][] steps =
            {
                // request, state after, messages
                new object[] { 1, 1, new string[0] },
                new object[] { 1, 1, new string[0] },
                new object[] { 2, 2, new[] { "pause True" } },
                new object[] { 1, 2, new string[0] },
                new object[] { 2, 2, new string[0] },
                new object[] { 0, 0, new[] { "pause False" } },
                new object[] { 0, 0, new string[0] },
                new object[] { 2, 2, new[] { "pause True" } },
                new object[] { 0, 0, new[] { "pause False" } },
                new object[] { 1, 1, new string[0] },
                new object[] { 0, 0, new[] { "pause False" } },
            };
            int index = 0;
            foreach (object[] step in steps)
            {
                EngineApiProbe.SetPlayerPause((int)step[0]);
                string what = "step " + index++ + ": " + step[0];
                Assert.AreEqual((int)step[1], EngineApiProbe.PlayerPause(), what);
                CollectionAssert.AreEqual((string[])step[2], Calls.Take(), what);
            }
        }
    }

    [TestFixture, Property("Label", "script-behaviours")]
    public class PluginMessageTests : FrameFixture
    {
        [Test]
        public void MessagesFromAnotherThreadArriveInOrderInOneFrame()
        {
            Probe.AddScript(Make("PluginTarget"), typeof(Receiver));
            Probe.QueueFromThread("PluginTarget", "OnPlugin", new[] { "1", "2", "3" });
            Assert.AreEqual(3, Probe.QueuedMessageCount());
            CollectionAssert.IsEmpty(Calls.Take());
            Frames(1);
            CollectionAssert.AreEqual(new[] { "1", "2", "3" }, Calls.Take());
            Assert.AreEqual(0, Probe.QueuedMessageCount());
        }

        [Test]
        public void MessageQueuedDuringDeliveryArrivesInTheSameDrain()
        {
            Probe.AddScript(Make("Requeue"), typeof(Receiver));
            Probe.QueueMessage("Requeue", "OnPlugin", "again");
            Probe.QueueMessage("Requeue", "OnPlugin", "after");
            Frames(1);
            CollectionAssert.AreEqual(new[] { "again", "after", "second" }, Calls.Take());
            Assert.AreEqual(0, Probe.QueuedMessageCount());
            Frames(1);
            CollectionAssert.IsEmpty(Calls.Take());
        }

        [Test]
        public void NullNamesAndTextsAndFailedMessagesEmptyTheQueue()
        {
            Probe.AddScript(Make("Nulls"), typeof(Receiver));
            Probe.QueueMessage(null, "OnPlugin", "lost");
            Probe.QueueMessage("Nulls", null, "lost");
            Probe.QueueMessage("Nowhere", "OnPlugin", "lost");
            Probe.QueueMessage("Nulls", "OnPlugin", null);
            Frames(1);
            CollectionAssert.AreEqual(new[] { "" }, Calls.Take());
            Assert.AreEqual(0, Probe.QueuedMessageCount());
        }

        [Test]
        public void TheDrainPrintsALineForEachMessageNobodyReceived()
        {
            Probe.AddScript(Make("Listener"), typeof(Receiver));
            Probe.AddScript(Make("Hidden", false), typeof(Receiver));
            Probe.AddScript(Make("Unscripted"), typeof(Marker));
            BehaviourApiProbe.StartConsoleCapture();
            Probe.QueueMessage("Nowhere", "OnPlugin", "lost");
            Probe.QueueMessage(null, "OnPlugin", "lost");
            Probe.QueueMessage("Hidden", "OnPlugin", "lost");
            Probe.QueueMessage("Listener", "NoSuchMethod", "lost");
            Probe.QueueMessage("Listener", null, "lost");
            Probe.QueueMessage("Unscripted", "OnPlugin", "lost");
            Probe.QueueMessage("Listener", "OnPlugin", "delivered");
            string queued = BehaviourApiProbe.StopConsoleCapture();
            CollectionAssert.IsEmpty(SendMessageLines(queued));

            BehaviourApiProbe.StartConsoleCapture();
            Frames(1);
            string drained = BehaviourApiProbe.StopConsoleCapture();
            CollectionAssert.AreEqual(
                new[] {
                    "SendMessage: object Nowhere not found!",
                    "SendMessage: object  not found!",
                    "SendMessage: object Hidden not found!",
                    "SendMessage: object Listener does not have receiver for function NoSuchMethod!",
                    "SendMessage: object Listener does not have receiver for function !",
                    "SendMessage: object Unscripted does not have receiver for function OnPlugin!",
                },
                SendMessageLines(drained));
            CollectionAssert.AreEqual(new[] { "delivered" }, Calls.Take());

            // The dropped messages are not printed again.
            BehaviourApiProbe.StartConsoleCapture();
            Frames(1);
            CollectionAssert.IsEmpty(SendMessageLines(BehaviourApiProbe.StopConsoleCapture()));
        }

        // The drain's lines of the console text; each must end in a line break.
        static List<string> SendMessageLines(string console)
        {
            var lines = new List<string>();
            foreach (string line in console.Split('\n'))
                if (line.Contains("SendMessage"))
                {
                    StringAssert.Contains(line + "\n", console);
                    lines.Add(line);
                }
            return lines;
        }

        [Test]
        public void NestingDeeperThanTenBecomesNull()
        {
            Probe.AddScript(Make("Nested"), typeof(Receiver));
            Probe.QueueNestedMessage("Nested", "OnNested", 10);
            Probe.QueueNestedMessage("Nested", "OnNested", 11);
            Frames(1);
            CollectionAssert.AreEqual(new[] { "9:10", "10:null" }, Calls.Take());
        }

        [Test]
        public void PathNamesFindChildren()
        {
            GameObject parent = Make("PathParent"), child = Make("PathChild");
            Probe.SetParent(child, parent);
            Probe.AddScript(child, typeof(Receiver));
            Probe.QueueMessage("PathParent/PathChild", "OnPlugin", "by path");
            Frames(1);
            CollectionAssert.AreEqual(new[] { "by path" }, Calls.Take());
        }
    }

    public class GUIScript : MonoBehaviour
    {
        void OnGUI() { Calls.Add(name + " OnGUI"); }
    }

    public class GUIAwakeDisables : MonoBehaviour
    {
        void Awake() { Probe.SetEnabled(this, false); }
        void OnEnable() { Calls.Add("OnEnable"); }
        void OnGUI() { Calls.Add("OnGUI"); }
    }

    [TestFixture, Property("Label", "script-behaviours")]
    public class ScriptGUITests : FrameFixture
    {
        [Test]
        public void AwakeThatDisablesLeavesTheBehaviourOutOfTheGUIList()
        {
            MonoBehaviour b = Probe.AddScript(Make("gui-disabled"), typeof(GUIAwakeDisables));
            Probe.SendGUIEvent(0);
            CollectionAssert.IsEmpty(Calls.Take());
            Probe.SetEnabled(b, true);
            Probe.SendGUIEvent(0);
            CollectionAssert.AreEqual(new[] { "OnEnable", "OnGUI", "OnGUI" }, Calls.Take());
        }

        [Test]
        public void EnabledBehavioursWithOnGUIGetTheLayoutAndTheEvent()
        {
            Probe.AddScript(Make("first"), typeof(GUIScript));
            MonoBehaviour second = Probe.AddScript(Make("second"), typeof(GUIScript));
            Probe.AddScript(Make("none"), typeof(Marker));
            Assert.IsFalse(Probe.SendGUIEvent(0));
            CollectionAssert.AreEqual(new[] { "first OnGUI", "second OnGUI", "first OnGUI", "second OnGUI" },
                                      Calls.Take());
            Probe.SetEnabled(second, false);
            Probe.SendGUIEvent(0);
            CollectionAssert.AreEqual(new[] { "first OnGUI", "first OnGUI" }, Calls.Take());
        }
    }
}
