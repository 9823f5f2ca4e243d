using System.Collections;
using System.IO;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The snapshot's capture routine with no picture ever arriving (a folder stands where the file would be):
    // it gives up on the 26th failed poll of its single-precision clock; and a second share asked during one.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class SnapshotRoutineTests
    {
        private static readonly FieldInfo Seconds =
            typeof(WaitForSeconds).GetField("m_Seconds", BindingFlags.NonPublic | BindingFlags.Instance);
        private GameObject host;
        private SnapshotSharer sharer;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void Fresh()
        {
            host = new GameObject("SnapshotRoutineTests");
            sharer = host.AddComponent<SnapshotSharer>();
            if (File.Exists(SnapshotSharer.SnapshotPath))
                File.Delete(SnapshotSharer.SnapshotPath);
            Directory.CreateDirectory(SnapshotSharer.SnapshotPath);
        }

        [TearDown]
        public void Clean()
        {
            Object.DestroyImmediate(host);
            if (Directory.Exists(SnapshotSharer.SnapshotPath))
                Directory.Delete(SnapshotSharer.SnapshotPath, true);
        }

        private static float WaitOf(object current)
        {
            Assert.IsInstanceOf<WaitForSeconds>(current);
            return (float)Seconds.GetValue(current);
        }

        [Test]
        public void WithNoPictureTheRoutineGivesUpOnItsTwentySixthFailedPoll()
        {
            int finished = 0;
            sharer.enabled = false;
            sharer.Share(() => finished++);
            Assert.IsTrue(sharer.busy);
            IEnumerator capture = sharer.CaptureRoutine();
            Assert.IsTrue(capture.MoveNext());
            Assert.AreEqual(SnapshotSharer.FirstWait, WaitOf(capture.Current));
            int polls = 0;
            while (capture.MoveNext())
            {
                Assert.AreEqual(SnapshotSharer.CheckWait, WaitOf(capture.Current));
                polls++;
                Assert.Less(polls, 40, "never gave up");
            }
            Assert.AreEqual(25, polls, "25 steps of 0.2 sum to 4.9999995 in single precision");
            Assert.AreEqual(1, finished, "given up: the caller is answered");
            Assert.IsFalse(sharer.busy);
            Assert.Throws<System.NotSupportedException>(() => capture.Reset());
        }

        [Test]
        public void AShareAskedDuringOneIsAnsweredAtOnceAndStartsNothing()
        {
            int first = 0, second = 0;
            sharer.Share(() => first++);
            float clock = sharer.timer;
            sharer.Share(() => second++);
            Assert.AreEqual(1, second, "answered at once");
            Assert.AreEqual(0, first);
            Assert.IsTrue(sharer.busy);
            VantleHost.Probe.RunFrames(60, 0.1f);
            Assert.AreEqual(1, second);
            Assert.AreEqual(1, first, "the first share gave up after its 26th poll");
            Assert.IsFalse(sharer.busy);
            Assert.That(sharer.timer, Is.GreaterThanOrEqualTo(5f), "one routine's clock, from " + clock);
            Assert.Less(sharer.timer, 5.3f, "one routine ran");
        }
    }
}
