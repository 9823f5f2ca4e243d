using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;
using VantleHost;

namespace Sonority.EngineTests
{
    [TestFixture, Property("Label", "audio-events")]
    public class EventManagerTests : SceneFixture
    {
        [Test]
        public void TheInstanceIsTheEventManagerBesideTheComponentManager()
        {
            Assert.AreSame(events, AudioEventManager.Instance);
            Assert.IsTrue(AudioEventManager.TryFindInstance());
        }

        [Test]
        public void QueuedRecordsAreDeliveredOrFailedByTheLastListener()
        {
            var ok = new RecordingListener(true);
            var failing = new RecordingListener(false);
            Assert.IsTrue(events.AddListener(ok, "a"));
            Assert.IsTrue(events.AddListener(failing, "b"));
            Assert.IsTrue(events.AddListener(ok, "b"));
            GameObject car = Make("car");

            var posted = new List<EventRecord>();
            Assert.IsTrue(events.PostEvent("a", car));
            Assert.IsTrue(events.PostEventAction("b", EventAction.SetVolume, 0.5f, car));
            Assert.IsTrue(events.PostParameterEvent("a", "rpm", 0.25f, null));
            posted.AddRange(events.queue);
            Assert.AreEqual(new[] { EventStatus.Queued, EventStatus.Queued, EventStatus.Queued },
                            posted.ConvertAll(r => r.status).ToArray());
            Assert.IsEmpty(ok.received, "nothing is delivered before the manager's update");

            Frames(1);
            Assert.IsEmpty(events.queue);
            // "b" went to both listeners; its status follows the second.
            Assert.AreEqual(new[] { EventStatus.Delivered, EventStatus.Delivered, EventStatus.Delivered },
                            posted.ConvertAll(r => r.status).ToArray());
            Assert.AreEqual(1, failing.received.Count);
            Assert.AreEqual(3, ok.received.Count);
            Assert.AreEqual(car, posted[0].targetObject);
            Assert.AreEqual(managerObject, posted[2].targetObject, "no target: the poster's own GameObject");
            Assert.AreEqual(new ParameterData(0.25f, "rpm"), posted[2].parameter);
            Assert.AreEqual(EventAction.SetParameter, posted[2].action);

            events.RemoveListener(ok, "b");
            Assert.IsTrue(events.PostEvent("b", car));
            EventRecord failed = events.queue.Peek();
            Frames(1);
            Assert.AreEqual(EventStatus.Failed, failed.status);
        }

        [Test]
        public void APostForANameWithoutListenersQueuesAndRecordsNothing()
        {
            events.historyLimit = 5;
            Assert.IsFalse(events.PostEvent("nobody", null));
            Assert.IsEmpty(events.queue);
            Assert.IsEmpty(events.history);
            Assert.AreEqual(0, Probe.LogCount());
        }

        [Test]
        public void ImmediateDeliveryLeavesTheStatusNewAndReportsAMissingName()
        {
            events.processImmediately = true;
            events.historyLimit = 5;
            var ok = new RecordingListener(true);
            events.AddListener(ok, "a");
            Assert.IsTrue(events.PostEvent("a", null));
            Assert.AreEqual(1, ok.received.Count);
            Assert.AreEqual(EventStatus.New, ok.received[0].status);
            Assert.IsEmpty(events.queue);

            Assert.IsTrue(events.PostEvent("nobody", null));
            Assert.AreEqual(1, Probe.LogLinesWith("nobody"));
            Assert.AreEqual(2, events.history.Count, "both posts are in the history");
        }

        [Test]
        public void AHistoryOfLimitTwoKeepsTheLastThreeOfFivePosts()
        {
            events.historyLimit = 2;
            events.AddListener(new RecordingListener(true), "e");
            GameObject car = Make("red car");
            clock.now = 5f;
            for (int i = 0; i < 5; i++)
            {
                clock.now += 1f;
                events.PostEventAction("e", EventAction.SetPitch, 1f + i, car);
            }
            var entries = new List<EventHistoryEntry>(events.history);
            Assert.AreEqual(new[] { 3f, 4f, 5f }, entries.ConvertAll(e => e.value).ToArray());
            Assert.AreEqual(new[] { 8f, 9f, 10f }, entries.ConvertAll(e => e.time).ToArray());
            Assert.AreEqual("red car", entries[0].targetName);
            Assert.AreEqual(car, entries[0].targetObject);
            Assert.AreEqual(EventAction.SetPitch, entries[0].action);
            Assert.AreSame(entries[2].record, events.queue.ToArray()[4]);
        }

        [Test]
        public void AWrongParameterTypeFailsThePosterWhenHistoryIsKept()
        {
            events.historyLimit = 1;
            events.AddListener(new RecordingListener(true), "e");
            Assert.Throws<System.InvalidCastException>(() => events.PostEventAction("e", EventAction.SetVolume, "loud", null));
            Assert.Throws<System.InvalidCastException>(() => events.PostEventAction("e", EventAction.SetParameter, 1f, null));
        }

        [Test]
        public void AListenerIsAddedOncePerName()
        {
            var listener = new RecordingListener(true);
            Assert.IsTrue(events.AddListener(listener, "e"));
            Assert.IsFalse(events.AddListener(listener, "e"));
            Assert.AreEqual(1, Probe.LogLinesWith("RecordingListener"));
            Assert.IsTrue(events.AddListener(listener, "f"));
            Assert.IsFalse(events.AddListener(null, "e"));
            Assert.IsFalse(events.AddListener(listener, null));
            Assert.AreEqual(1, events.listeners["e"].Count);

            Assert.IsTrue(events.RemoveListener(listener, "e"));
            Assert.IsFalse(events.RemoveListener(listener, "e"));
            Assert.IsFalse(events.RemoveListener(listener, "never"));
            Assert.IsTrue(events.listeners.ContainsKey("e"), "an empty list stays");
        }

        [Test]
        public void EventNamesAreExactAndAMissingOneIndexesZero()
        {
            events.eventNames.AddRange(new[] { "Start", "Horn", "horn" });
            Assert.AreEqual(2, events.IndexOfEventName("horn"));
            Assert.AreEqual(1, events.IndexOfEventName("Horn"));
            Assert.AreEqual(0, events.IndexOfEventName("HORN"));
            Assert.AreEqual(0, events.IndexOfEventName("Start"));

            events.AddListener(new RecordingListener(true), "Horn");
            Assert.IsFalse(events.PostEvent("horn", null));
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class NoManagerTests
    {
        [Test]
        public void WithoutAComponentManagerThereIsNoEventManagerAndPostingChangesNothing()
        {
            Probe.SetUpFrames();
            Assert.IsNull(AudioEventManager.Instance);
            Assert.IsFalse(AudioEventManager.TryFindInstance());
            var poster = new GameObject("poster");
            try
            {
                // A trigger posts through the instance, which is missing.
                var trigger = poster.AddComponent<EventTrigger>();
                trigger.eventName = "e";
                Assert.IsFalse(trigger.PostOwnEvent());
                Assert.IsFalse(AudioComponentManager.FindInstance());
                AudioLog.Log("nothing to write", 0);
            }
            finally
            {
                Probe.DestroyImmediate(poster);
            }
        }
    }

    [TestFixture, Property("Label", "game-frames-4")]
    public class RepeatedPostTests : SceneFixture
    {
        [Test]
        public void AQueuedPostTakesTheNewValueAndEveryOtherPostIsQueuedAnew()
        {
            var ok = new RecordingListener(true);
            events.AddListener(ok, "a");
            events.AddListener(ok, "b");
            GameObject car = Make("car");
            var volume = new RepeatedPost(EventAction.SetVolume);
            var rpm = new RepeatedPost("rpm");
            var play = new RepeatedPost(EventAction.Play);

            Assert.IsTrue(volume.PostEvent("a", 0.25f, car));
            Assert.IsTrue(volume.PostEvent("a", 0.5f, car));
            Assert.IsTrue(volume.PostEvent("b", 0.75f, car));
            Assert.IsTrue(rpm.PostEvent("a", 0.1f, null));
            Assert.IsTrue(rpm.PostEvent("a", 0.2f, null));
            Assert.IsTrue(play.PostEvent("a", car));
            Assert.IsTrue(play.PostEvent("a", car));
            Assert.IsFalse(volume.PostEvent("nobody", 1f, car));
            Assert.AreEqual(5, events.queue.Count, "the refilled volume and rpm once; another event and a second cue anew");
            Assert.AreEqual(EventStatus.Queued, volume.Record.status);

            Frames(1);
            var heard = new List<string>();
            foreach (EventRecord r in ok.received)
                heard.Add(r.eventName + " " + r.action + " " + (r.parameter is float ? ((float)r.parameter).ToString() :
                          r.parameter is ParameterData ? ((ParameterData)r.parameter).name + "=" + ((ParameterData)r.parameter).value : "-"));
            CollectionAssert.AreEqual(new[] { "a SetVolume 0.5", "b SetVolume 0.75", "a SetParameter rpm=0.2", "a Play -", "a Play -" },
                                      heard);
            Assert.AreSame(volume.Record, ok.received[0]);
            Assert.AreSame(managerObject, ok.received[2].targetObject, "no target: the manager's own object");
            Assert.AreEqual(EventStatus.Delivered, volume.Record.status);

            Assert.IsTrue(volume.PostEvent("a", 0.125f, car));
            CollectionAssert.AreEqual(new[] { volume.Record }, events.queue.ToArray(), "delivered: queued again");
            Frames(1);
            Assert.AreEqual(0.125f, (float)ok.received[5].parameter);
        }
    }
}
