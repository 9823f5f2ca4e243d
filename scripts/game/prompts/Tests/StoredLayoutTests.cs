using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class SpriteProbe
    {
        // A script component's bytes as a scene file stores them: the engine's fields, then the script's.
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
    }
}

namespace GamePrompts.Tests
{
    // The stored bytes of the race tutorial's behaviours as the race level keeps them, field by field in
    // declaration order: references as a file and a path ID, lists with their count first, texts with their
    // length first and padded to four bytes, 32-bit numbers, booleans in four bytes.
    [TestFixture, Property("Label", "guided-prompts")]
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
            return Add<T>("Stored " + typeof(T).Name);
        }

        private T Add<T>(string name) where T : MonoBehaviour
        {
            var o = new GameObject(name);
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

        private static void AssertTail(MonoBehaviour behaviour, byte[] own, int ownLength)
        {
            byte[] bare = VantleHost.SpriteProbe.StoredBytes(behaviour);
            CollectionAssert.AreEqual(own, Tail(bare, own.Length), behaviour.GetType().Name);
            Assert.AreEqual(ownLength, own.Length);
        }

        [Test]
        public void TheControllerStoresItsStepsAndShiftTracking()
        {
            var controller = Add<RaceTutorialController>();
            controller.stepIndex = 3;
            controller.earlyShiftCount = 2;
            controller.lastSpeedRatio = 0.25f;
            controller.lastGear = 4;
            controller.tipShown = true;
            byte[] own = new ScriptFieldBytes().Null(2).Int(0).Int(3, 2).Float(0.25f).Int(4).Bool(true).ToArray();
            AssertTail(controller, own, 8 + 8 + 4 + 4 + 4 + 4 + 4 + 4);
            byte[] oneStep = VantleHost.SpriteProbe.StoredBytes(controller);
            controller.steps.Add(null);
            Assert.AreEqual(oneStep.Length + 8, VantleHost.SpriteProbe.StoredBytes(controller).Length,
                            "each step a reference after the count");
        }

        [Test]
        public void TheShiftTutorialStoresItsBubbleIdentifierAndState()
        {
            var shift = Add<FirstRaceShiftTutorial>();
            shift.active = true;
            shift.state = 3;
            shift.tipShown = false;
            shift.trigger = true;
            var want = new List<byte>(new ScriptFieldBytes().Null(1).ToArray());
            want.AddRange(Text(FirstRaceShiftTutorial.DefaultPopupId));
            want.AddRange(new ScriptFieldBytes().Bool(true).Int(3).Bool(false).Bool(true).ToArray());
            CollectionAssert.AreEqual(want.ToArray(), Tail(VantleHost.SpriteProbe.StoredBytes(shift), want.Count));
        }

        [Test]
        public void EachStepStoresItsHintObjectFirstThenItsOwnFields()
        {
            var leave = Add<FinishLeavePopupStep>();
            leave.done = true;
            AssertTail(leave, new ScriptFieldBytes().Null(1).Bool(true).Bool(false).ToArray(), 16);
            var retry = Add<FinishRetryPopupStep>();
            retry.done = true;
            AssertTail(retry, new ScriptFieldBytes().Null(1).Bool(true).ToArray(), 12);
            var speed = Add<SpeedHintStep>();
            speed.hintShown = true;
            AssertTail(speed, new ScriptFieldBytes().Null(2).Bool(true).ToArray(), 20);
            var staged = Add<StagedPopupStep>();
            AssertTail(staged, new ScriptFieldBytes().Null(1).Int(1).Bool(false).ToArray(), 16);
            Assert.AreEqual(StagedPopupStep.State.Armed, staged.state, "armed after construction");
            var hint = Add<EventHintStep>();
            hint.hintPending = true;
            AssertTail(hint, new ScriptFieldBytes().Null(1).Bool(true).ToArray(), 12);
            byte[] flag = VantleHost.SpriteProbe.StoredBytes(Add<RaceFlagWaitStep>("Stored step"));
            byte[] recorder = VantleHost.SpriteProbe.StoredBytes(Add<RecordingStep>("Stored step"));
            Assert.AreEqual(recorder.Length - 8, flag.Length,
                            "the flag wait keeps no fields: the recorder's are an empty list and a flag beyond them");
        }
    }
}
