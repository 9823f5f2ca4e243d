using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace RaceScene.EngineTests
{
    using VantleHost;

    public class EventRecorder : IEventListener
    {
        public readonly List<EventRecord> Received = new List<EventRecord>();

        public bool OnEvent(EventRecord record)
        {
            Received.Add(record);
            return true;
        }
    }

    // The music player on a manually mixed audio manager, with the level's clips (clip A 440 Hz, clip B 330 Hz,
    // five 0.4 s segments, a 660 Hz layer); the level's own player is muted.
    [TestFixture, Property("Label", "race-scene")]
    public class MusicPlayerTests : SceneFixture
    {
        private const int Rate = 44100;
        private MusicPlayer level;
        private MusicPlayer player;

        [SetUp]
        public void MakePlayer()
        {
            level = Find<MusicPlayer>("Music Player");
            level.SetMuted(true);
            Assert.IsTrue(AudioProbe.StartAudio(Rate, 1024, null));
            player = NewPlayer(level.Segments);
        }

        [TearDown]
        public void StopAudio()
        {
            AudioProbe.StopAudio();
        }

        private MusicPlayer NewPlayer(AudioClip[] segments)
        {
            GameObject go = Make("Test Music");
            var p = (MusicPlayer)go.AddComponent(typeof(MusicPlayer));
            p.MainSource = (AudioSource)Make("Test Main", go).AddComponent(typeof(AudioSource));
            p.LayerSource = (AudioSource)Make("Test Layer", go).AddComponent(typeof(AudioSource));
            p.ClipA = level.ClipA;
            p.ClipB = level.ClipB;
            p.Segments = segments;
            p.LayerClip = level.LayerClip;
            p.SetMuted(false);
            return p;
        }

        private static float[] Mix(int frames)
        {
            return AudioProbe.UpdateAndMix(frames);
        }

        private static float Loudest(float[] stereo, int from, int to)
        {
            float m = 0f;
            for (int i = from * 2; i < to * 2 && i < stereo.Length; i += 2)
                m = Math.Max(m, Math.Abs(stereo[i]));
            return m;
        }

        // From the rising zero crossings of the left channel.
        private static double Frequency(float[] stereo, int from, int to)
        {
            double first = -1, last = -1;
            int count = 0;
            for (int i = from + 1; i < to; i++)
            {
                float a = stereo[(i - 1) * 2], b = stereo[i * 2];
                if (a < 0 && b >= 0)
                {
                    double at = i - 1 + -a / (double)(b - a);
                    if (first < 0)
                        first = at;
                    last = at;
                    count++;
                }
            }
            return count > 1 ? Rate * (count - 1) / (last - first) : 0.0;
        }

        [Test]
        public void PlayTrackNineWhileMutedDoesNothingAndThreeStillPostsItsCue()
        {
            var recorder = new EventRecorder();
            Assert.IsNotNull(AudioEventManager.Instance, "the level's middleware");
            AudioEventManager.Instance.AddListener(recorder, "music_track_3");
            player.SetMuted(true);
            player.PlayTrack(9);
            Assert.IsFalse(player.MainSource.isPlaying);
            Assert.IsNull(player.MainSource.clip);
            Assert.AreEqual(-1, player.CurrentSegment, "no segment state touched");
            player.PlayTrack(3);
            Frames(1);
            Assert.AreEqual(1, recorder.Received.Count, "the cue is posted while muted");
            Assert.AreEqual(EventAction.Play, recorder.Received[0].action);

            player.SetMuted(false);
            player.NextSegment = 3;
            player.PlayTrack(10);
            Assert.IsTrue(player.MainSource.isPlaying);
            Assert.AreSame(level.ClipB, player.MainSource.clip);
            Assert.IsFalse(player.MainSource.loop);
            Assert.AreEqual(new[] { 0, 0 }, new[] { player.CurrentSegment, player.NextSegment });
            player.PlayTrack(9);
            Assert.AreSame(level.ClipA, player.MainSource.clip);
        }

        [Test]
        public void ResumeRestoresFromEitherFadeStateAndStartsTheFadeOnlyFromPlaying()
        {
            // fade state, resume argument -> fade state, main volume, next segment, repeat count
            int[][] cases = { new[] { 0, 1, 0, 50, 3, 1 }, new[] { 1, 1, 0, 100, 0, 0 }, new[] { 2, 1, 0, 100, 0, 0 },
                              new[] { 0, 0, 2, 50, 3, 1 }, new[] { 1, 0, 1, 50, 3, 1 }, new[] { 2, 0, 2, 50, 3, 1 } };
            foreach (int[] c in cases)
            {
                player.FadeState = c[0];
                player.MainSource.volume = 0.5f;
                player.NextSegment = 3;
                player.RepeatCount = 1;
                player.Resume(c[1] == 1);
                string what = "fade state " + c[0] + ", resume " + (c[1] == 1);
                Assert.AreEqual(new[] { c[2], c[3], c[4], c[5] },
                                new[] { player.FadeState, (int)Math.Round(player.MainSource.volume * 100f),
                                        player.NextSegment, player.RepeatCount },
                                what);
            }
        }

        [Test]
        public void AFadeOutFallsFasterOnLongFramesAndStopsTheSourceAtSilence()
        {
            player.PlayTrack(9);
            Mix(1024);
            player.FadeState = 2;
            player.MainSource.volume = 1f;
            player.Step(0.1f);
            Assert.AreEqual(0.8f, player.MainSource.volume, 1e-5f);
            player.Step(0.3f);
            Assert.AreEqual(0.48f, player.MainSource.volume, 1e-5f, "a 0.3 s frame keeps 0.6");
            player.Step(0.5f);
            Assert.AreEqual(0.192f, player.MainSource.volume, 1e-5f);
            Assert.AreEqual(2, player.FadeState);
            Assert.IsTrue(player.MainSource.isPlaying);
            player.Step(0.5f);
            Assert.AreEqual(0f, player.MainSource.volume, "below 0.1 the fade ends in silence");
            Assert.AreEqual(1, player.FadeState);
            Assert.IsFalse(player.MainSource.isPlaying);
            Frames(5);
            Mix(1024);
            Assert.IsFalse(player.MainSource.isPlaying, "a stopped player starts no segment");
        }

        [Test]
        public void TheLayerTakesOverAtTheMainSourcesSampleAndHandsBack()
        {
            player.SetMuted(true);
            player.StartLayer();
            Assert.AreEqual(1, player.LayerState, "a muted player lays nothing over");
            player.SetMuted(false);
            player.PlayTrack(9);
            Mix(4096);
            int at = player.MainSource.timeSamples;
            Assert.That(at, Is.GreaterThan(0));

            player.StartLayer();
            Assert.AreEqual(2, player.LayerState);
            Assert.AreSame(level.LayerClip, player.LayerSource.clip);
            Assert.IsTrue(player.LayerSource.loop);
            Assert.IsTrue(player.LayerSource.isPlaying);
            Assert.AreEqual(new[] { 0f, 0.4f, 1f }, new[] { player.RampTo, player.RampDuration, player.RampFrom });
            player.Step(Frame);
            Assert.AreEqual(0, player.LayerState, "the layer is in at once");
            Assert.AreEqual(0.86f, player.LayerSource.volume, 1e-6f);
            Assert.AreEqual(player.MainSource.timeSamples, player.LayerSource.timeSamples, "the layer follows the main source");
            Assert.AreEqual(0.95f, player.MainSource.volume, 1e-5f, "the main source ramps to silence over 0.4 s");

            Mix(2048);
            player.StopLayer();
            Assert.AreEqual(player.LayerSource.timeSamples, player.MainSource.timeSamples, "the main source goes on from the layer");
            Assert.That(player.MainSource.timeSamples, Is.GreaterThan(at));
            Assert.AreEqual(3, player.LayerState);
            Assert.AreEqual(new[] { 0.86f, 0.3f }, new[] { player.RampTo, player.RampDuration });
            player.Step(0.15f);
            Assert.AreEqual(1f, player.LayerSource.volume, 1e-6f);
            Assert.AreEqual(0.905f, player.MainSource.volume, 1e-5f);
            player.Step(0.15f);
            Assert.AreEqual(0.5f, player.LayerSource.volume, 1e-5f);
            Assert.AreEqual(0.86f, player.MainSource.volume, 1e-5f, "the main source is back at 0.86");
            Assert.IsFalse(player.RampActive);
            player.Step(Frame);
            Assert.AreEqual(1, player.LayerState, "the silent layer stops");
            Assert.AreEqual(0f, player.LayerSource.volume);
            Assert.IsFalse(player.LayerSource.isPlaying);
        }

        [TestCase(0)]
        [TestCase(1)]
        [TestCase(2)]
        public void AHundredFramesOfSegmentsReadOnlyTheSegmentsThereAre(int count)
        {
            Probe.DestroyImmediate(player.gameObject);
            var segments = new AudioClip[count];
            Array.Copy(level.Segments, segments, count);
            MusicPlayer p = NewPlayer(segments);
            p.Random = new FixedRandom(5);
            var played = new List<int>();
            for (int frame = 0; frame < 100; ++frame)
            {
                Frames(1);
                Mix(882);
                if (!p.MainSource.isPlaying)
                    continue;
                Assert.That(p.CurrentSegment, Is.InRange(0, count - 1), "frame " + frame);
                Assert.AreSame(segments[p.CurrentSegment], p.MainSource.clip, "frame " + frame);
                if (played.Count == 0 || played[played.Count - 1] != p.CurrentSegment)
                    played.Add(p.CurrentSegment);
            }
            NoExceptions(count + " segments");
            int[][] expected = { new int[0], new[] { 0 }, new[] { 0, 1, 0 } };
            Assert.AreEqual(expected[count], played.ToArray(), "the segments in the order they played");
            if (count == 0)
                Assert.AreEqual(-1, p.CurrentSegment);
        }

        [Test]
        public void PlayTrackNinePutsClipAIntoTheMixFromTheNextAudioUpdate()
        {
            AudioProbe.StopAudio();
            const string wav = "music-track-9.wav";
            Assert.IsTrue(AudioProbe.StartAudio(Rate, 1024, wav));
            Probe.DestroyImmediate(player.gameObject);
            player = NewPlayer(level.Segments);
            float[] before = Mix(2048);
            Assert.That(Loudest(before, 0, 2048), Is.LessThan(1e-3f), "nothing plays before the track");
            player.PlayTrack(9);
            float[] heard = Mix(1024);
            Assert.That(Loudest(heard, 0, 1024), Is.GreaterThan(0.25f), "clip A is in the very next update's mix");
            Assert.AreEqual(440.0, Frequency(heard, 0, 1024), 440.0 * 0.03, "clip A's tone");
            AudioProbe.StopAudio();

            string path = AudioProbe.DocumentsPath(wav);
            byte[] bytes = File.ReadAllBytes(path);
            Directory.CreateDirectory("captures");
            File.Copy(path, Path.Combine("captures", wav), true);
            int channels = BitConverter.ToInt16(bytes, 22);
            Assert.AreEqual(2, channels);
            Assert.AreEqual(Rate, BitConverter.ToInt32(bytes, 24));
            int frames = (bytes.Length - 44) / 4;
            Assert.That(frames, Is.GreaterThanOrEqualTo(3072));
            var written = new float[frames * 2];
            for (int i = 0; i < written.Length; i++)
                written[i] = BitConverter.ToInt16(bytes, 44 + 2 * i) / 32768f;
            Assert.That(Loudest(written, 0, 2048), Is.LessThan(1e-3f), "the file is silent before the track");
            Assert.That(Loudest(written, 2048, 3072), Is.GreaterThan(0.25f), "and holds clip A from the next block");
            Assert.AreEqual(440.0, Frequency(written, 2048, 3072), 440.0 * 0.03);
            Assert.IsTrue(AudioProbe.StartAudio(Rate, 1024, null));
        }
    }
}
