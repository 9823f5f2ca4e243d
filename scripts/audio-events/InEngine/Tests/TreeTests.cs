using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;
using VantleHost;

namespace Sonority.EngineTests
{
    [TestFixture, Property("Label", "audio-events")]
    public class VoiceTests : SceneFixture
    {
        private static EventRecord Record(string name, EventAction action, GameObject target, object parameter = null)
        {
            var record = new EventRecord();
            record.eventName = name;
            record.action = action;
            record.targetObject = target;
            record.parameter = parameter;
            return record;
        }

        [Test]
        public void AnAnsweringComponentClonesItsVoicesOnceUnderAHiddenHolder()
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            horn.maxInstances = 3;
            Answer(horn, "horn");
            SoundComponent quiet = Node<SoundComponent>("Quiet");
            quiet.maxInstances = 3; // no event listener: one voice
            Start();

            Assert.AreEqual(3, horn.instances.Length);
            Assert.AreSame(horn, horn.instances[0].component);
            Assert.AreEqual(horn.gameObject, horn.instances[0].instanceObject);
            GameObject holder = horn.instanceHolder;
            Assert.AreEqual(Texts.InstanceHolderName, holder.name);
            Assert.AreEqual(horn.transform, holder.transform.parent);
            for (int i = 1; i < 3; i++)
            {
                SoundComponent clone = horn.instances[i].component;
                Assert.IsTrue(clone.isClone);
                Assert.AreEqual(0, clone.maxInstances);
                Assert.AreSame(horn, horn.instances[i].owner);
                Assert.AreEqual(holder.transform, clone.transform.parent);
                Assert.IsNull(clone.GetComponent<EventListener>());
                Assert.AreEqual(1f, clone.fader.current);
            }
            Assert.AreEqual(1, events.listeners["horn"].Count);
            Assert.IsTrue(horn.override3D && horn.overridePan);
            Assert.AreEqual(new[] { true, false, false }, System.Array.ConvertAll(quiet.instances, v => v != null));
            Assert.AreSame(quiet, quiet.instances[0].component);
            Assert.IsNull(quiet.instanceHolder);
            Assert.IsFalse(quiet.override3D);
        }

        [Test]
        public void ResizingThePoolRebuildsEveryVoiceAsAClone()
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            horn.maxInstances = 2;
            Answer(horn, "horn");
            Start();
            GameObject oldHolder = horn.instanceHolder;
            horn.SetMaxInstances(3);
            Assert.IsTrue(oldHolder == null, "the former holder is destroyed at once");
            Assert.AreEqual(3, horn.instances.Length);
            foreach (ComponentInstance voice in horn.instances)
            {
                Assert.IsTrue(voice.component.isClone);
                Assert.AreEqual(horn.instanceHolder.transform, voice.component.transform.parent);
            }
            Assert.AreEqual(horn.transform, horn.instanceHolder.transform.parent);
            horn.SetMaxInstances(0);
            Assert.AreEqual(1, horn.maxInstances, "raised to one");
        }

        [TestCase(0, "A")]  // the voice started earliest
        [TestCase(1, "C")]  // the voice started latest
        [TestCase(3, null)] // no stealing: the event fails
        public void AFourthTargetStealsByTheComponentsRule(int stealing, string stolenFrom)
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            horn.maxInstances = 3;
            horn.stealing = stealing;
            Answer(horn, "horn");
            Start();
            var targets = new Dictionary<string, GameObject>();
            foreach (string name in new[] { "A", "B", "C", "D" })
                targets[name] = Make(name);
            foreach (string name in new[] { "A", "B", "C" })
            {
                clock.now += 1f;
                Assert.IsTrue(events.ProcessEvent(Record("horn", EventAction.Play, targets[name])));
            }
            Assert.AreEqual(3, horn.CountPlayingInstances());
            ComponentInstance fromA = horn.FindInstance(targets["A"]);
            ComponentInstance fromC = horn.FindInstance(targets["C"]);

            clock.now += 1f;
            bool played = events.ProcessEvent(Record("horn", EventAction.Play, targets["D"]));
            Assert.AreEqual(stolenFrom != null, played);
            ComponentInstance toD = horn.FindInstance(targets["D"]);
            if (stolenFrom == null)
            {
                Assert.IsNull(toD);
                return;
            }
            Assert.AreSame(stolenFrom == "A" ? fromA : fromC, toD);
            Assert.IsNull(horn.FindInstance(targets[stolenFrom]));
            Assert.AreEqual(clock.now, toD.startTime);
        }

        [Test]
        public void EventsForATargetWithoutAVoiceDoNothing()
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            Answer(horn, "horn");
            Start();
            GameObject car = Make("car");
            foreach (EventAction action in new[] { EventAction.Stop, EventAction.Pause, EventAction.SetVolume,
                                                   EventAction.FadeOut })
                Assert.IsFalse(events.ProcessEvent(Record("horn", action, car, 0.5f)), action.ToString());
            Assert.IsFalse(events.ProcessEvent(Record("horn", EventAction.Play, null)));
            Assert.AreEqual(1f, horn.volume);
        }

        [Test]
        public void PlayDrawsOffsetsWithinTheirRangesAndFadesIn()
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            Answer(horn, "horn");
            horn.randomPitch = 0.1f;
            horn.randomVolume = 0.2f;
            horn.fadeInTime = 2f;
            Start();
            GameObject car = Make("car");
            var pitches = new List<float>();
            for (int i = 0; i < 200; i++)
            {
                events.ProcessEvent(Record("horn", EventAction.Play, car));
                Assert.That(horn.pitchOffset, Is.GreaterThanOrEqualTo(-0.1f).And.LessThan(0.1f));
                Assert.That(horn.volumeOffset, Is.GreaterThanOrEqualTo(0f).And.LessThan(0.2f));
                pitches.Add(horn.pitchOffset);
            }
            Assert.That(pitches.FindAll(p => p < 0f).Count, Is.GreaterThan(50));
            Assert.AreEqual(0f, horn.fader.Evaluate(clock.now));
            Assert.AreEqual(0.5f, horn.fader.Evaluate(clock.now + 1f), 1e-6f);
            Assert.IsTrue(horn.IsPlaying(), "playing while the fade runs");
        }

        [Test]
        public void VolumeAndPitchEventsSetTheVoicesComponent()
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            Answer(horn, "horn");
            Start();
            GameObject car = Make("car");
            events.ProcessEvent(Record("horn", EventAction.Play, car));
            Assert.IsTrue(events.ProcessEvent(Record("horn", EventAction.SetVolume, car, 0.25f)));
            Assert.IsTrue(events.ProcessEvent(Record("horn", EventAction.SetPitch, car, 1.5f)));
            Assert.AreEqual(0.25f, horn.volume);
            Assert.AreEqual(1.5f, horn.pitch);
            Assert.Throws<System.InvalidCastException>(
                () => events.ProcessEvent(Record("horn", EventAction.SetVolume, car, 1)));
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class ContextTests : SceneFixture
    {
        [Test]
        public void AChildContextScalesTheParentsVolumeAndPitch()
        {
            SoundComponent root = Node<SoundComponent>("Root");
            root.pitch = 2f;
            SoundComponent child = Node<SoundComponent>("Child", root.gameObject);
            child.volume = 0.5f;
            child.pitch = 0.75f;
            SoundComponent own = Node<SoundComponent>("Own", root.gameObject);
            own.volume = 0.3f;
            own.ignoreParentVolume = true;
            own.ignoreParentPitch = true;
            own.override3D = true;
            own.minDistance = 7f;
            root.maxDistance = 50f;
            root.override3D = true;
            Start();
            Frames(1);
            Assert.AreEqual(0.5f, child.context.volume);
            Assert.AreEqual(1.5f, child.context.pitch);
            Assert.AreEqual(2, child.context.depth);
            Assert.AreEqual(50f, child.context.maxDistance, "3D settings come from the parent");
            Assert.AreEqual(0.3f, own.context.volume);
            Assert.AreEqual(1f, own.context.pitch);
            Assert.AreEqual(7f, own.context.minDistance);
            Assert.AreEqual(1f, manager.rootContext.volume);
        }

        [Test]
        public void AMutedGroupSilencesOnlyItsOwnSubtree()
        {
            GroupComponent root = Node<GroupComponent>("Root");
            GroupComponent muted = Node<GroupComponent>("Muted", root.gameObject);
            muted.mute = true;
            SoundComponent inside = Node<SoundComponent>("Inside", muted.gameObject);
            SoundComponent loud = Node<SoundComponent>("Loud", muted.gameObject);
            loud.ignoreParentVolume = true;
            SoundComponent after = Node<SoundComponent>("After", root.gameObject);
            Start();
            Frames(1);
            Assert.AreEqual(0f, inside.context.volume);
            Assert.AreEqual(1f, loud.context.volume, "a child that ignores its parent still sounds");
            Assert.AreEqual(1f, after.context.volume, "the sibling after the muted group keeps its volume");
            Assert.AreEqual(1f, root.context.volume);
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class SelectionTests : SceneFixture
    {
        private void PlayOnce(string eventName, GameObject target)
        {
            events.processImmediately = true;
            events.PostEvent(eventName, target);
        }

        [Test]
        public void AShuffledRandomPlaysEveryChildBeforeAnyRepeats()
        {
            RandomComponent clicks = Node<RandomComponent>("Clicks");
            clicks.mode = 1;
            Answer(clicks, "click");
            foreach (string name in new[] { "one", "two", "three" })
                Node<SoundComponent>(name, clicks.gameObject);
            Start();
            GameObject car = Make("car");
            for (int round = 0; round < 4; round++)
            {
                var chosen = new HashSet<string>();
                for (int i = 0; i < 3; i++)
                {
                    PlayOnce("click", car);
                    Assert.IsTrue(clicks.selected.isPlaying);
                    chosen.Add(clicks.selected.name);
                }
                Assert.AreEqual(3, chosen.Count, "round " + round);
            }
        }

        [TestCase(0)]
        [TestCase(1)]
        [TestCase(2)]
        public void ARandomWithoutChildrenPlaysNothing(int mode)
        {
            RandomComponent empty = Node<RandomComponent>("Empty");
            empty.mode = mode;
            Start();
            Assert.IsFalse(empty.Play(empty.instances[0]));
            Assert.IsNull(empty.selected);
        }

        [Test]
        public void AnyOtherModeAlwaysPlaysTheFirstChild()
        {
            RandomComponent first = Node<RandomComponent>("First");
            first.mode = 7;
            Node<SoundComponent>("a", first.gameObject);
            Node<SoundComponent>("b", first.gameObject);
            Start();
            for (int i = 0; i < 5; i++)
            {
                first.Play(first.instances[0]);
                Assert.AreEqual("a", first.selected.name);
                first.Stop(false);
                Assert.IsNull(first.selected);
            }
        }

        [Test]
        public void ASequenceAdvancingPerPlayEndsAfterTheLastItemUntilStopped()
        {
            SequenceComponent sequence = Node<SequenceComponent>("Sequence");
            sequence.advanceMode = 1;
            var items = new List<SoundComponent>();
            foreach (string name in new[] { "a", "b", "c" })
                items.Add(Node<SoundComponent>(name, sequence.gameObject));
            sequence.items = items.ToArray();
            Answer(sequence, "seq");
            Start();
            GameObject car = Make("car");
            var played = new List<string>();
            for (int i = 0; i < 5; i++)
            {
                PlayOnce("seq", car);
                played.Add(sequence.current != null ? sequence.current.name : "-");
            }
            Assert.AreEqual(new[] { "a", "b", "c", "c", "c" }, played.ToArray());
            Assert.AreEqual(3, sequence.position);
            sequence.Stop(false);
            Assert.IsNull(sequence.current);
            PlayOnce("seq", car);
            Assert.AreEqual("a", sequence.current.name);
        }

        [Test]
        public void ALoopingSequenceStartsAgainAfterTheLastItem()
        {
            SequenceComponent sequence = Node<SequenceComponent>("Sequence");
            sequence.advanceMode = 1;
            sequence.loopMode = 1;
            sequence.items = new[] { Node<SoundComponent>("a", sequence.gameObject),
                                     Node<SoundComponent>("b", sequence.gameObject) };
            Start();
            var played = new List<string>();
            for (int i = 0; i < 5; i++)
            {
                sequence.Play(sequence.instances[0]);
                played.Add(sequence.current.name);
            }
            Assert.AreEqual(new[] { "a", "b", "a", "b", "a" }, played.ToArray());
        }

        [Test]
        public void ASwitchSelectsItsChildByNameAndKeepsItAcrossStops()
        {
            SwitchComponent gears = Node<SwitchComponent>("Gears");
            Answer(gears, "gear");
            SoundComponent idle = Node<SoundComponent>("Idle", gears.gameObject);
            SoundComponent rev = Node<SoundComponent>("Rev", gears.gameObject);
            Start();
            GameObject car = Make("car");
            PlayOnce("gear", car);
            Assert.IsNull(gears.selected);

            var record = new EventRecord();
            record.eventName = "gear";
            record.action = EventAction.SetSwitch;
            record.parameter = "Rev";
            record.targetObject = car;
            Assert.IsFalse(events.ProcessEvent(record), "a switch reports false");
            Assert.AreSame(rev, gears.selected);
            Assert.IsTrue(rev.isPlaying, "played on switching");
            Assert.IsFalse(idle.isPlaying);

            rev.isPlaying = false;
            gears.SetSwitch("Rev");
            Assert.IsFalse(rev.isPlaying, "switching to the selected child does nothing");
            gears.SetSwitch("Reverse");
            Assert.AreSame(rev, gears.selected, "an unknown name keeps the selection");
            gears.Stop(false);
            Assert.AreSame(rev, gears.selected);
            record.parameter = 3;
            Assert.Throws<System.InvalidCastException>(() => events.ProcessEvent(record));
        }

        [Test]
        public void OfTwoChildrenOfOneNameTheLastEndsSelected()
        {
            SwitchComponent gears = Node<SwitchComponent>("Gears");
            gears.playOnSwitch = false;
            Node<SoundComponent>("Rev", gears.gameObject);
            SoundComponent second = Node<SoundComponent>("Rev", gears.gameObject);
            Start();
            gears.SetSwitch("Rev");
            Assert.AreSame(second, gears.selected);
            Assert.IsFalse(second.isPlaying);
        }
    }
}
