using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    // Handlers of every parameter kind an animation event can serve.
    public class EventReceiver : MonoBehaviour
    {
        public float blend;
        public bool flag;
        public int count;

        private void NoArgument() { Calls.Add("none"); }
        private void Int(int value) { Calls.Add("int " + value); }
        private void Float(float value) { Calls.Add("float " + value); }
        private void Text(string value) { Calls.Add("string " + value); }
        private void Enum(WrapMode value) { Calls.Add("enum " + value); }
        private void Target(VantleEngine.Object value) { Calls.Add("object " + (value == null ? "null" : value.name)); }
        private void Picture(Texture value) { Calls.Add("texture " + ClassOf(value)); }
        private void Receiver(EventReceiver value)
        {
            Calls.Add("receiver " + (ReferenceEquals(value, null) ? "null" : "count " + value.count));
        }
        private void Two(int a, int b) { Calls.Add("two"); }
        private void Bad(Vector3 v) { Calls.Add("vector"); }

        private static AnimationEvent held;
        private void Event(AnimationEvent e)
        {
            FieldInfo ptr = typeof(AnimationEvent).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance);
            FieldInfo owns = typeof(AnimationEvent).GetField("m_OwnsData", BindingFlags.NonPublic | BindingFlags.Instance);
            Calls.Add("event " + ((IntPtr)ptr.GetValue(e) != IntPtr.Zero) + " " + owns.GetValue(e));
            held = e;
        }

        public static bool HeldEventStillPoints()
        {
            FieldInfo ptr = typeof(AnimationEvent).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance);
            return (IntPtr)ptr.GetValue(held) != IntPtr.Zero;
        }

        private static string ClassOf(VantleEngine.Object value)
        {
            return ReferenceEquals(value, null) ? "null" : value.GetType().Name;
        }

        // Named by the event's time.
        private void At(string time) { Calls.Add("at " + time); }

        public static Animation reverse;
        private void Reverse() { Calls.Add("reverse"); reverse["walk"].speed = -1; }

        public static GameObject doomed;
        private void Kill() { Calls.Add("kill"); Probe.DestroyImmediate(doomed); }

        private void Throw() { Calls.Add("throw"); throw new InvalidOperationException("from a handler"); }
    }

    [TestFixture, Property("Label", "animation")]
    public class AnimationEventScriptTests : FrameFixture
    {
        private GameObject go;
        private Animation animation;
        private AnimationClip clip;
        private EventReceiver receiver;

        private void Make(WrapMode wrap, float length = 2)
        {
            Probe.SetUpAnimation();
            go = Make("Animated");
            receiver = (EventReceiver)Probe.AddScript(go, typeof(EventReceiver));
            animation = Probe.AddAnimation(go);
            clip = Probe.CreateClip("walk", length, wrap);
        }

        private void Event(float time, string function, string data = "", float f = 0, int i = 0,
                           VantleEngine.Object target = null)
        {
            Probe.AddClipEvent(clip, time, function, data, f, i, target);
        }

        private void Play()
        {
            Probe.AttachClip(animation, clip, true);
            Assert.IsTrue(animation.Play("walk"));
            Calls.Log.Clear();
        }

        [Test]
        public void EachParameterKindGetsItsArgument()
        {
            Make(WrapMode.Once);
            TextAsset referenced = Probe.CreateTextAsset("referenced");
            foreach (string name in new[] { "NoArgument", "Int", "Float", "Text", "Enum", "Target", "Event", "Two", "Bad" })
                Event(0.05f, name, "payload", 0.5f, 3, referenced);
            Play();
            Probe.ClearLog();
            Frames(1);
            CollectionAssert.AreEqual(new[] { "none", "int 3", "float 0.5", "string payload", "enum 3", "object referenced",
                                              "event True 0" }, Calls.Take());
            Assert.IsFalse(EventReceiver.HeldEventStillPoints()); // the wrapper lets go of the engine's record
            int errors = 0;
            for (int i = 0; i < Probe.LogCount(); i++)
                if (Probe.LogMessageAt(i).StartsWith("Failed to call AnimationEvent "))
                {
                    errors++;
                    StringAssert.Contains("of class EventReceiver.\nThe function must have either 0 or 1 parameters",
                                          Probe.LogMessageAt(i));
                    Assert.AreEqual("Runtime/Animation/AnimationEvent", Probe.LogFileAt(i));
                    Assert.AreEqual(139, Probe.LogLineAt(i));
                }
            Assert.AreEqual(2, errors); // Two and Bad
            Probe.DestroyEngineObject(referenced);
        }

        // A handler whose parameter class the referenced object is not of gets null, never the object
        // (whose fields it would read as its own).
        [Test]
        public void AnObjectArgumentOfAnotherClassArrivesAsNull()
        {
            Make(WrapMode.Once);
            receiver.count = 7;
            Texture2D texture = new Texture2D(2, 2);
            foreach (VantleEngine.Object target in new VantleEngine.Object[] { texture, receiver })
                foreach (string name in new[] { "Picture", "Receiver", "Target" })
                    Event(0.05f, name, "", 0, 0, target);
            Play();
            Probe.ClearLog();
            Frames(1);
            CollectionAssert.AreEqual(new[] { "texture Texture2D", "receiver null", "object " + texture.name,
                                              "texture null", "receiver count 7", "object Animated" },
                                      Calls.Take());
            var mismatches = new List<string>();
            for (int i = 0; i < Probe.LogCount(); i++)
                if (Probe.LogMessageAt(i).StartsWith("The object passed to AnimationEvent "))
                    mismatches.Add(Probe.LogMessageAt(i));
            CollectionAssert.AreEqual(
                new[] { "The object passed to AnimationEvent Receiver of class EventReceiver is of class " +
                            "'Texture2D', not of the parameter's class 'EventReceiver'; the handler gets null.",
                        "The object passed to AnimationEvent Picture of class EventReceiver is of class " +
                            "'EventReceiver', not of the parameter's class 'Texture'; the handler gets null." },
                mismatches);
            Probe.DestroyEngineObject(texture);
        }

        [Test]
        public void LoopAndPingPongWindows()
        {
            Make(WrapMode.Loop, 1);
            Event(0.0f, "At", "0");
            Event(0.55f, "At", "0.55");
            Event(1.0f, "At", "1");
            Play();
            Frames(7);
            CollectionAssert.AreEqual(new[] { "at 0", "at 0.55" }, Calls.Take());
            Frames(5);
            CollectionAssert.AreEqual(new[] { "at 1", "at 0" }, Calls.Take()); // the end before the wrap, the start after
        }

        [Test]
        public void PingPongTurnsWithoutFiringTwice()
        {
            Make(WrapMode.PingPong, 1);
            Event(0.5f, "At", "0.5");
            Event(1.0f, "At", "1");
            Play();
            Frames(17);
            // forward over 0.5 and 1, back over 0.5, forward again over 0.5.
            CollectionAssert.AreEqual(new[] { "at 0.5", "at 1", "at 0.5" }, Calls.Take());
        }

        [Test]
        public void AHandlerThatReversesRewindsToItsEvent()
        {
            Make(WrapMode.Loop, 2);
            Event(0.25f, "At", "0.25");
            Event(0.6f, "Reverse");
            Event(0.9f, "At", "0.9");
            EventReceiver.reverse = animation;
            Play();
            Frames(7);
            CollectionAssert.AreEqual(new[] { "at 0.25", "reverse" }, Calls.Take());
            Frames(4);
            CollectionAssert.AreEqual(new[] { "at 0.25" }, Calls.Take());
            Assert.Less(Probe.LocalX(go), 0.25f);
        }

        [Test]
        public void AHandlerMayDestroyTheGameObjectAndExceptionsAreLogged()
        {
            Make(WrapMode.Loop, 1);
            Event(0.05f, "Throw");
            Event(0.3f, "Kill");
            Event(0.35f, "At", "never");
            EventReceiver.doomed = go;
            Play();
            Frames(4);
            Assert.AreEqual(1, Probe.TakeLoggedExceptions().Length);
            CollectionAssert.AreEqual(new[] { "throw", "kill" }, Calls.Take());
            Assert.IsTrue(go == null);
            Frames(2);
            Assert.AreEqual(0, Calls.Take().Count);
        }

        [Test]
        public void AnInactiveGameObjectGetsNoEvents()
        {
            Make(WrapMode.Loop, 1);
            Event(0.5f, "At", "0.5");
            Play();
            Probe.SetActive(go, false);
            animation.Play("walk");
            Frames(8);
            Assert.AreEqual(0, Calls.Take().Count);
        }

        [Test]
        public void ScriptFieldsAreAnimated()
        {
            Make(WrapMode.ClampAndHold, 1);
            Probe.AddScriptFieldCurve(clip, receiver, "blend", 0, 10);
            Probe.AddScriptFieldCurve(clip, receiver, "flag", 0, 1);
            Probe.AddScriptFieldCurve(clip, receiver, "count", 0, 100); // an int field is not bindable
            Play();
            Frames(5);
            Assert.AreEqual(5.0f, receiver.blend, 0.01f);
            Assert.IsTrue(receiver.flag);
            Assert.AreEqual(0, receiver.count);
        }
    }

    public class CurveHolder : MonoBehaviour
    {
        public AnimationCurve curve;
    }

    [TestFixture, Property("Label", "animation")]
    public class ScriptCurveFieldTests : FrameFixture
    {
        [Test]
        public void CurveFieldsGoThroughTheCurvesOwnTransfer()
        {
            GameObject go = Make("Holders");
            CurveHolder source = (CurveHolder)Probe.AddScript(go, typeof(CurveHolder));
            CurveHolder target = (CurveHolder)Probe.AddScript(go, typeof(CurveHolder));
            source.curve = AnimationCurve.Linear(0, 1, 2, 5);
            source.curve.postWrapMode = WrapMode.Loop;
            Assert.IsNull(target.curve);
            Assert.AreEqual(4 + 2 * 16 + 8, Probe.CopyCurveField(source, target, "curve"));
            Assert.IsNotNull(target.curve); // a null field gets a new curve
            Assert.AreNotSame(source.curve, target.curve);
            Assert.AreEqual(2, target.curve.length);
            Assert.AreEqual(3.0f, target.curve.Evaluate(1), 1e-5f);
            Assert.AreEqual(WrapMode.Loop, target.curve.postWrapMode);
            Assert.AreEqual(3.0f, target.curve.Evaluate(3), 1e-5f);

            source.curve = null; // an empty new curve on both sides
            Assert.AreEqual(12, Probe.CopyCurveField(source, target, "curve"));
            Assert.AreEqual(0, target.curve.length);
        }
    }

    [TestFixture, Property("Label", "animation")]
    public class AnimationApiTests : FrameFixture
    {
        private GameObject go;
        private Animation animation;

        [SetUp]
        public void MakeAnimation()
        {
            Probe.SetUpAnimation();
            go = Make("Animated");
            animation = Probe.AddAnimation(go);
        }

        [Test]
        public void PlaysQueriesAndEnumeratesStates()
        {
            AnimationClip walk = Probe.CreateClip("walk", 2, WrapMode.Loop);
            AnimationClip jump = Probe.CreateClip("jump", 0.5f, WrapMode.Once);
            Probe.AttachClip(animation, walk, true);
            Probe.AttachClip(animation, jump, false);
            Assert.AreSame(walk, animation.clip);
            Assert.IsFalse(animation.isPlaying);
            Assert.IsTrue(animation.Play());
            Assert.IsTrue(animation.isPlaying);
            Assert.IsTrue(animation.IsPlaying("walk"));

            var names = new List<string>();
            foreach (AnimationState state in animation)
                names.Add(state.length.ToString());
            CollectionAssert.AreEqual(new[] { "2", "0.5" }, names);
            var enumerator = animation.GetEnumerator();
            Assert.IsTrue(enumerator.MoveNext());
            Assert.IsTrue(enumerator.MoveNext());
            Assert.IsFalse(enumerator.MoveNext());
            Assert.IsFalse(enumerator.MoveNext());
            var thrown = Assert.Throws<VantleException>(() => { object o = enumerator.Current; });
            Assert.AreEqual("Animation State out of bounds!", thrown.Message);
            enumerator.Reset();
            Assert.Throws<VantleException>(() => { object o = enumerator.Current; });

            AnimationState a = animation["walk"];
            Assert.AreSame(a, animation["walk"]);
            Assert.IsTrue(a == animation["walk"]);
            Assert.IsNull(animation["fly"]);
            Frames(5);
            Assert.Greater(a.time, 0.3f);
            Assert.AreEqual(a.time, Probe.LocalX(go), 1e-4f);
            a.time = 1.5f;
            a.speed = 0;
            Frames(2);
            Assert.AreEqual(1.5f, Probe.LocalX(go), 1e-4f);

            // A queued play behind a looping state never starts; Stop ends both.
            Assert.IsTrue(animation.Play("jump", AnimationPlayMode.Queue));
            Frames(3);
            Assert.IsFalse(animation.IsPlaying("jump"));
            animation.Stop();
            Assert.IsFalse(animation.isPlaying);
            Frames(1);
            int count = 0;
            foreach (AnimationState s in animation)
                count++;
            Assert.AreEqual(2, count);

            animation.CrossFade("jump", 0.2f);
            Assert.IsTrue(animation.IsPlaying("jump"));
            animation.Rewind();
            animation.Rewind("jump");
            animation.Blend("walk", 0.5f, 0.1f);
            Assert.IsTrue(animation.IsPlaying("walk"));

            // A state whose component is gone refuses use.
            AnimationState j = animation["jump"];
            Probe.DestroyImmediate(go);
            Assert.Throws<NullReferenceException>(() => { float t = j.time; });
            Assert.Throws<NullReferenceException>(() => animation.Play());
        }

        [Test]
        public void SampleAnimationWrapsByTheClipsMode()
        {
            AnimationClip loop = Probe.CreateClip("loop", 2, WrapMode.Loop);
            go.SampleAnimation(loop, 5);
            Assert.AreEqual(1.0f, Probe.LocalX(go), 1e-5f);
            AnimationClip once = Probe.CreateClip("once", 2, WrapMode.Once);
            go.SampleAnimation(once, 5);
            Assert.AreEqual(2.0f, Probe.LocalX(go), 1e-5f);
            Assert.Throws<NullReferenceException>(() => go.SampleAnimation(null, 1));
            Probe.DestroyEngineObject(loop);
            Probe.DestroyEngineObject(once);
        }
    }
}
