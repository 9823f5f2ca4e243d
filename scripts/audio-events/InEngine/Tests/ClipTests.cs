using System.Runtime.CompilerServices;
using NUnit.Framework;
using Sonority;
using VantleEngine;
using VantleHost;

namespace VantleHost
{
    internal static class AudioEventsProbe
    {
        // The delay of a play call the audio manager has not started yet (Runtime/Mono/Host/AudioEventsProbes.cpp).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long ScheduledPlayDelay(AudioSource source);
    }
}

namespace Sonority.EngineTests
{
    // Clip components against the engine's sources, the audio manager running in every frame.
    public abstract class ClipFixture : SceneFixture
    {
        protected static AudioClip Tone(string name, float seconds, int frequency)
        {
            int frames = (int)(seconds * frequency);
            AudioClip clip = AudioClip.Create(name, frames, 1, frequency, false, false);
            var samples = new float[frames];
            for (int i = 0; i < frames; i++)
                samples[i] = 0.2f * (float)System.Math.Sin(2.0 * System.Math.PI * 440.0 * i / frequency);
            clip.SetData(samples, 0);
            return clip;
        }

        protected ClipComponent Beep(string eventName, float seconds = 2f, GameObject parent = null)
        {
            ClipComponent beep = Node<ClipComponent>(eventName, parent);
            beep.clip = Tone(eventName, seconds, 44100);
            if (parent == null)
                Answer(beep, eventName);
            return beep;
        }

        protected void Post(string eventName, EventAction action, GameObject target)
        {
            events.processImmediately = true;
            events.PostEventAction(eventName, action, null, target);
        }
    }

    [TestFixture, Property("Label", "audio-events,reliability-2")]
    public class ClipDelayTests : ClipFixture
    {
        [Test]
        public void ANegativeDelayPlaysAtOnce()
        {
            ClipComponent beep = Beep("beep");
            beep.delaySamples = -1000;
            Start();
            Post("beep", EventAction.Play, Make("car"));
            manager.UpdateAll();
            Assert.IsTrue(beep.playIssued);
            Assert.AreEqual(0, AudioEventsProbe.ScheduledPlayDelay(beep.source));
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class ClipTests : ClipFixture
    {

        [Test]
        public void PlayAndStopInOneFrameNeverIssuesThePlay()
        {
            ClipComponent beep = Beep("beep");
            Start();
            GameObject car = Make("car");
            Post("beep", EventAction.Play, car);
            Assert.AreEqual(ClipComponent.ClipState.PlayRequested, beep.GetState());
            Post("beep", EventAction.Stop, car);
            Assert.AreEqual(ClipComponent.ClipState.Stopped, beep.GetState());
            Assert.IsFalse(beep.playIssued);
            Frames(2);
            Assert.IsFalse(beep.source.isPlaying);
            Assert.IsFalse(beep.IsPlaying());
        }

        [Test]
        public void AStopDuringAFadeOutKeepsTheSourcePlayingUntilTheFaderArrives()
        {
            ClipComponent beep = Beep("beep");
            beep.fadeOutTime = 1f;
            Start();
            GameObject car = Make("car");
            Post("beep", EventAction.Play, car);
            Frames(2);
            Assert.AreEqual(ClipComponent.ClipState.Playing, beep.GetState());
            Assert.IsTrue(beep.source.isPlaying);
            Assert.AreEqual(1f, beep.source.volume);

            Post("beep", EventAction.Stop, car);
            Assert.AreEqual(ClipComponent.ClipState.Stopping, beep.GetState());
            clock.now += 0.5f;
            Frames(1);
            Assert.IsTrue(beep.source.isPlaying);
            Assert.AreEqual(0.5f, beep.source.volume, 1e-5f, "falling with the fader");
            clock.now += 0.6f;
            Frames(1);
            Assert.AreEqual(0f, beep.source.volume, "the fader arrived at 0");
            Assert.AreEqual(ClipComponent.ClipState.Stopping, beep.GetState());
            Frames(1);
            Assert.AreEqual(ClipComponent.ClipState.Stopped, beep.GetState());
            Assert.IsFalse(beep.source.isPlaying);
        }

        [Test]
        public void ALoopingClipStoppedFromOutsideIsStartedAgain()
        {
            ClipComponent hum = Beep("hum");
            hum.loop = true;
            Start();
            Assert.IsTrue(hum.source.loop);
            Assert.IsFalse(hum.IsOneShot());
            Post("hum", EventAction.Play, Make("car"));
            Frames(2);
            Assert.AreEqual(ClipComponent.ClipState.Playing, hum.GetState());
            hum.source.Stop();
            Frames(1);
            Assert.AreEqual(ClipComponent.ClipState.PlayRequested, hum.GetState());
            Frames(2);
            Assert.AreEqual(ClipComponent.ClipState.Playing, hum.GetState());
            Assert.IsTrue(hum.source.isPlaying);
        }

        [Test]
        public void AOneShotThatEndsStopsItsComponent()
        {
            ClipComponent beep = Beep("beep");
            Start();
            Post("beep", EventAction.Play, Make("car"));
            Frames(2);
            beep.source.Stop();
            Frames(1);
            Assert.AreEqual(ClipComponent.ClipState.Stopped, beep.GetState());
        }

        [Test]
        public void TheOwnersDelayDelaysTheSourcesStart()
        {
            ClipComponent beep = Beep("beep");
            beep.delaySamples = 1000;
            Start();
            Post("beep", EventAction.Play, Make("car"));
            manager.UpdateAll();
            Assert.IsTrue(beep.playIssued);
            Assert.AreEqual(1000, AudioEventsProbe.ScheduledPlayDelay(beep.source));
        }

        [Test]
        public void ASequenceSchedulesEachClipAtThePreviousOnesEnd()
        {
            SequenceComponent chime = Node<SequenceComponent>("chime");
            Answer(chime, "chime");
            ClipComponent first = Beep("first", 1f, chime.gameObject);
            ClipComponent second = Node<ClipComponent>("second", chime.gameObject);
            second.clip = Tone("second", 1f, 22050); // half the output rate: each frame lasts two output samples
            ClipComponent third = Beep("third", 1f, chime.gameObject);
            chime.items = new SoundComponent[] { first, second, third };
            Start();
            Post("chime", EventAction.Play, Make("car"));
            manager.UpdateAll();
            Assert.AreEqual(0, AudioEventsProbe.ScheduledPlayDelay(first.source));
            Frames(1);
            Assert.IsTrue(first.source.isPlaying);

            // The sequence updates before the manager: it sees the first clip 600 frames from its end.
            first.source.timeSamples = first.clip.samples - 600;
            chime.AdvanceIfEnding();
            manager.UpdateAll();
            Assert.AreSame(second, chime.current);
            Assert.AreEqual(600, AudioEventsProbe.ScheduledPlayDelay(second.source));
            Frames(1);
            System.Threading.Thread.Sleep(100); // the mixer starts the delayed clip

            second.source.timeSamples = second.clip.samples - 300;
            chime.AdvanceIfEnding();
            manager.UpdateAll();
            Assert.AreSame(third, chime.current);
            Assert.AreEqual(600, AudioEventsProbe.ScheduledPlayDelay(third.source), "300 frames at 22,050 Hz");
            Frames(1);

            third.source.timeSamples = third.clip.samples - 10;
            chime.AdvanceIfEnding();
            Assert.IsNull(chime.current, "the sequence ends after its last item");
        }

        [Test]
        public void PausingTwiceAndResumingOnceResumes()
        {
            ClipComponent hum = Beep("hum");
            hum.loop = true;
            Start();
            GameObject car = Make("car");
            Post("hum", EventAction.Play, car);
            Frames(2);
            Post("hum", EventAction.Pause, car);
            Post("hum", EventAction.Pause, car);
            Frames(1);
            Assert.AreEqual(ClipComponent.ClipState.Paused, hum.GetState());
            Assert.IsFalse(hum.source.isPlaying);
            Post("hum", EventAction.Unpause, car);
            Frames(2);
            Assert.AreEqual(ClipComponent.ClipState.Playing, hum.GetState());
            Assert.IsTrue(hum.source.isPlaying);
        }

        [Test]
        public void TheApplicationsPauseMessagePausesAndResumesEverySound()
        {
            ClipComponent hum = Beep("hum");
            hum.loop = true;
            Start();
            Post("hum", EventAction.Play, Make("car"));
            Frames(2);
            Probe.SendMessageTo(managerObject, "OnApplicationPause", true, 0);
            Assert.AreEqual(ClipComponent.ClipState.Paused, hum.GetState());
            Probe.SendMessageTo(managerObject, "OnApplicationPause", false, 0);
            Frames(2);
            Assert.AreEqual(ClipComponent.ClipState.Playing, hum.GetState());
            Assert.IsTrue(hum.source.isPlaying);
        }

        [Test]
        public void SourcePropertiesFollowTheTreeAndTheTarget()
        {
            GroupComponent root = Node<GroupComponent>("root");
            Answer(root, "root");
            root.volume = 0.5f;
            root.pitch = 1.5f;
            root.maxDistance = 40f;
            ClipComponent beep = Beep("beep", 2f, root.gameObject);
            Start();
            GameObject car = Make("car");
            car.transform.position = new Vector3(3f, 0f, 7f);
            Post("root", EventAction.Play, car);
            Frames(2);
            Assert.AreEqual(0.5f, beep.source.volume, 1e-6f);
            Assert.AreEqual(1.5f, beep.source.pitch, 1e-6f);
            Assert.AreEqual(40f, beep.source.maxDistance);
            Assert.AreEqual(new Vector3(3f, 0f, 7f), beep.transform.position, "the clip sits on its target");
            Probe.ClearLog();
            Probe.DestroyImmediate(car);
            Frames(2);
            Assert.IsTrue(beep.source.isPlaying, "a voice whose target is gone plays on where it is");
            Assert.AreEqual(2, Probe.LogLinesWith(Texts.TargetGone + "beep"), "and warns every frame");
        }

        [Test]
        public void ANewClipGoesOnlyToTheVoiceOfItsTarget()
        {
            ClipComponent horn = Beep("horn");
            horn.maxInstances = 2;
            Start();
            GameObject a = Make("a");
            GameObject b = Make("b");
            Post("horn", EventAction.Play, a);
            Post("horn", EventAction.Play, b);
            AudioClip other = Tone("other", 1f, 44100);
            manager.SetClip("Sound/horn", other, b);
            var voiceA = (ClipComponent)horn.FindInstance(a).component;
            var voiceB = (ClipComponent)horn.FindInstance(b).component;
            Assert.AreNotEqual(other, voiceA.clip);
            Assert.AreEqual(other, voiceB.clip);
            Assert.AreEqual(other, voiceB.source.clip);
            manager.SetClip("Sound/horn", other, null);
            Assert.AreEqual(other, voiceA.clip);
        }

        [Test]
        public void AnExistingSourceIsUsedAndReported()
        {
            GameObject holder = new GameObject("beep");
            holder.transform.parent = managerObject.transform;
            AudioSource own = holder.AddComponent<AudioSource>();
            ClipComponent beep = holder.AddComponent<ClipComponent>();
            Start();
            Assert.AreEqual(own, beep.source);
            Assert.AreEqual(1, holder.GetComponents<AudioSource>().Length);
            Assert.AreEqual(1, Probe.LogLinesWith(Texts.SourceAlreadyThere));
            Assert.AreEqual(-1, beep.RemainingSamples(), "no clip");
        }
    }
}
