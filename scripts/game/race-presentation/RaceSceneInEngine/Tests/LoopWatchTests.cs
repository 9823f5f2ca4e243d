using System.Collections;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace RaceScene.EngineTests
{
    using VantleHost;

    // The music player's segment sequencer on two 5 s segments of a manually mixed audio manager: how long it
    // waits for a playing segment's end, and what it plays when it finds the source stopped.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class LoopWatchTests : SceneFixture
    {
        private const int Rate = 44100;
        private static readonly FieldInfo Seconds =
            typeof(WaitForSeconds).GetField("m_Seconds", BindingFlags.NonPublic | BindingFlags.Instance);
        private MusicPlayer player;
        private AudioClip[] segments;

        [SetUp]
        public void MakePlayer()
        {
            Find<MusicPlayer>("Music Player").SetMuted(true);
            Assert.IsTrue(AudioProbe.StartAudio(Rate, 1024, null));
            segments = new[] { Segment("Loop Segment 0"), Segment("Loop Segment 1") };
            GameObject go = Make("Loop Watch Music");
            player = (MusicPlayer)go.AddComponent(typeof(MusicPlayer));
            player.MainSource = (AudioSource)Make("Loop Watch Main", go).AddComponent(typeof(AudioSource));
            player.LayerSource = (AudioSource)Make("Loop Watch Layer", go).AddComponent(typeof(AudioSource));
            player.Segments = segments;
            player.SetMuted(false);
            player.enabled = false;
        }

        [TearDown]
        public void StopAudio()
        {
            AudioProbe.StopAudio();
        }

        private static AudioClip Segment(string name)
        {
            AudioClip clip = AudioClip.Create(name, Rate * 5, 1, Rate, false, false);
            var samples = new float[Rate * 5];
            for (int i = 0; i < samples.Length; i++)
                samples[i] = 0.1f * Mathf.Sin(i * 0.05f);
            clip.SetData(samples, 0);
            return clip;
        }

        private static float WaitOf(object current)
        {
            Assert.IsInstanceOf<WaitForSeconds>(current);
            return (float)Seconds.GetValue(current);
        }

        private void PlayFirstWithLeft(float left)
        {
            player.CurrentSegment = 0;
            player.NextSegment = 1;
            player.MainSource.clip = segments[0];
            player.MainSource.Play();
            AudioProbe.UpdateAndMix(256);
            player.MainSource.timeSamples = (int)((5f - left) * Rate);
            Assert.IsTrue(player.MainSource.isPlaying);
        }

        // Seconds left in the segment, the wait.
        [TestCase(0.5f, 0.475f)]
        [TestCase(3f, 1f)]
        public void APlayingSegmentIsWatchedUntil25MillisecondsBeforeItsEndAtMostASecondAtATime(float left, float wait)
        {
            PlayFirstWithLeft(left);
            IEnumerator watch = player.LoopWatchRoutine();
            Assert.IsTrue(watch.MoveNext());
            Assert.AreEqual(wait, WaitOf(watch.Current), 0.005f);
            Assert.AreSame(segments[0], player.MainSource.clip, "the segment plays on");
            Assert.AreEqual(1, player.NextSegment, "no segment chosen yet");
            Assert.Throws<System.NotSupportedException>(() => watch.Reset());
        }

        [Test]
        public void AStoppedSourceWithNoRequestedSegmentPlaysTheCurrentOneAgain()
        {
            PlayFirstWithLeft(3f);
            player.MainSource.Stop();
            player.NextSegment = -1;
            IEnumerator watch = player.LoopWatchRoutine();
            Assert.IsTrue(watch.MoveNext());
            Assert.AreEqual(0, player.CurrentSegment);
            Assert.AreEqual(-1, player.NextSegment, "no walk without a request");
            Assert.AreSame(segments[0], player.MainSource.clip);
            Assert.IsTrue(player.MainSource.isPlaying);
            Assert.AreEqual(1f, WaitOf(watch.Current), 0.005f);
        }

        [Test]
        public void OnTheSchedulerEachPassLeavesAFreshWatchThatSwitchesToTheRequestedSegmentAtTheEnd()
        {
            player.enabled = true;
            Frames(1);
            PlayFirstWithLeft(0.1f);
            player.StartCoroutine(player.LoopWatchRoutine());
            for (int i = 0; i < 10 && player.CurrentSegment == 0; i++)
            {
                AudioProbe.UpdateAndMix(Rate / 50);
                Frames(1);
            }
            Assert.AreEqual(1, player.CurrentSegment, "the requested segment follows");
            Assert.AreSame(segments[1], player.MainSource.clip);
            Assert.IsTrue(player.MainSource.isPlaying);
        }
    }
}
