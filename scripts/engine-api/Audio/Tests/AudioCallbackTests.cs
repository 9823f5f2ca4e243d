using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.AudioTests
{
    // Turns every block it hears upside down.
    public class InvertFilter : MonoBehaviour
    {
        public int calls;
        public int lastLength, lastChannels;
        void OnAudioFilterRead(float[] data, int channels)
        {
            calls++;
            lastLength = data.Length;
            lastChannels = channels;
            for (int i = 0; i < data.Length; i++)
                data[i] = -data[i];
        }
    }

    // Zeroes the block, then throws: the block must reach the mix as it was.
    public class ThrowingFilter : MonoBehaviour
    {
        public int calls;
        void OnAudioFilterRead(float[] data, int channels)
        {
            calls++;
            for (int i = 0; i < data.Length; i++)
                data[i] = 0;
            throw new InvalidOperationException("filter failed");
        }
    }

    // Makes sound of its own: every block becomes a steady level.
    public class LevelFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] = 0.25f;
        }
    }

    [TestFixture, Property("Label", "audio-engine")]
    public class AudioCallbackTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void StartAudio()
        {
            Probe.SetUpFrames();
            Assert.IsTrue(AudioProbe.StartAudio(44100, 1024, null));
            Probe.TakeLoggedExceptions();
        }

        [TearDown]
        public void StopAudio()
        {
            foreach (GameObject go in made)
                Probe.DestroyImmediate(go);
            made.Clear();
            AudioProbe.StopAudio();
        }

        private AudioSource MakeSource(string name, Type filter, AudioClip clip)
        {
            GameObject go = Probe.CreateGameObject(name, true);
            made.Add(go);
            AudioSource source = go.AddComponent<AudioSource>();
            if (filter != null)
                Probe.AddScript(go, filter);
            source.clip = clip;
            return source;
        }

        // A script-fed clip of a constant level, read whole when it is made.
        private static AudioClip Level(float level)
        {
            return AudioClip.Create("Level", 44100, 1, 44100, false, false, data =>
            {
                for (int i = 0; i < data.Length; i++)
                    data[i] = level;
            });
        }

        private static float Min(float[] samples, int from)
        {
            float m = float.MaxValue;
            for (int i = from; i < samples.Length; i++)
                m = Math.Min(m, samples[i]);
            return m;
        }

        private static float Max(float[] samples, int from)
        {
            float m = float.MinValue;
            for (int i = from; i < samples.Length; i++)
                m = Math.Max(m, samples[i]);
            return m;
        }

        // The level the clip reaches the output with, unfiltered.
        private float ReferenceLevel(AudioClip clip)
        {
            AudioSource reference = MakeSource("Reference", null, clip);
            reference.Play();
            AudioProbe.UpdateAndMix(1024);
            float[] heard = AudioProbe.UpdateAndMix(2048);
            reference.Stop();
            AudioProbe.UpdateAndMix(1024);
            float level = Max(heard, 2048);
            Assert.Greater(level, 0.1f);
            Assert.AreEqual(level, Min(heard, 2048), 1e-5f, "a steady level");
            return level;
        }

        [Test]
        public void AScriptFilterInvertsEveryBlockOfItsSource()
        {
            AudioClip clip = Level(0.5f);
            float level = ReferenceLevel(clip);
            AudioSource source = MakeSource("Inverted", typeof(InvertFilter), clip);
            InvertFilter filter = source.GetComponent<InvertFilter>();
            source.Play();
            AudioProbe.UpdateAndMix(1024);
            float[] heard = AudioProbe.UpdateAndMix(2048);
            Assert.AreEqual(-level, Max(heard, 2048), 1e-5f);
            Assert.AreEqual(-level, Min(heard, 2048), 1e-5f);
            Assert.GreaterOrEqual(filter.calls, 3);
            // One stereo mixer block: 1024 frames of 2 channels.
            Assert.AreEqual(2048, filter.lastLength);
            Assert.AreEqual(2, filter.lastChannels);
        }

        [Test]
        public void AThrowingFilterPassesTheBlockAndLogsOncePerBlock()
        {
            AudioClip clip = Level(0.5f);
            float level = ReferenceLevel(clip);
            AudioSource source = MakeSource("Throwing", typeof(ThrowingFilter), clip);
            ThrowingFilter filter = source.GetComponent<ThrowingFilter>();
            source.Play();
            AudioProbe.UpdateAndMix(1024);
            float[] heard = AudioProbe.UpdateAndMix(2048);
            Assert.AreEqual(level, Min(heard, 2048), 1e-5f);
            Assert.GreaterOrEqual(filter.calls, 3);
            string[] logged = Probe.TakeLoggedExceptions();
            Assert.AreEqual(filter.calls, logged.Length);
            StringAssert.Contains("filter failed", logged[0]);
        }

        [Test]
        public void ADisabledFilterIsBypassedAndNeverCalled()
        {
            AudioClip clip = Level(0.5f);
            float level = ReferenceLevel(clip);
            AudioSource source = MakeSource("Disabled", typeof(InvertFilter), clip);
            InvertFilter filter = source.GetComponent<InvertFilter>();
            filter.enabled = false;
            source.Play();
            AudioProbe.UpdateAndMix(1024);
            float[] heard = AudioProbe.UpdateAndMix(2048);
            Assert.AreEqual(level, Min(heard, 2048), 1e-5f);
            Assert.AreEqual(0, filter.calls);
            filter.enabled = true;
            AudioProbe.UpdateAndMix(1024);
            heard = AudioProbe.UpdateAndMix(1024);
            Assert.AreEqual(-level, Max(heard, 0), 1e-5f);
        }

        [Test]
        public void ASourceWithoutAClipPlaysItsScriptFilter()
        {
            AudioSource source = MakeSource("Generator", typeof(LevelFilter), null);
            source.Play();
            Assert.IsTrue(source.isPlaying);
            source.pitch = 2f; // no clip: the filter's channel keeps its rate
            AudioProbe.UpdateAndMix(1024);
            float[] heard = AudioProbe.UpdateAndMix(2048);
            Assert.Greater(Min(heard, 2048), 0.05f);
            Assert.AreEqual(Min(heard, 2048), Max(heard, 2048), 1e-5f);
            source.Stop();
            AudioProbe.UpdateAndMix(1024);
            heard = AudioProbe.UpdateAndMix(1024);
            Assert.AreEqual(0f, Max(heard, 0));
        }

        [Test]
        public void AScriptFedSineIsReadBackFromTheWrittenFile()
        {
            AudioProbe.StopAudio();
            Assert.IsTrue(AudioProbe.StartAudio(44100, 1024, "ScriptSine.wav"));
            double phase = 0;
            int reads = 0;
            AudioClip clip = AudioClip.Create("Sine", 44100, 1, 44100, false, true, data =>
            {
                reads++;
                for (int i = 0; i < data.Length; i++)
                {
                    data[i] = (float)(0.5 * Math.Sin(phase));
                    phase += 2 * Math.PI * 441.0 / 44100.0;
                }
            }, position => { phase = 2 * Math.PI * 441.0 * position / 44100.0; });
            AudioSource source = MakeSource("Sine", null, clip);
            source.loop = true;
            source.Play();
            for (int i = 0; i < 40; i++)
                AudioProbe.UpdateAndMix(1024);
            AudioProbe.StopAudio();
            Assert.Greater(reads, 0);

            byte[] wav = File.ReadAllBytes(AudioProbe.DocumentsPath("ScriptSine.wav"));
            int channels = BitConverter.ToInt16(wav, 22);
            Assert.AreEqual(2, channels);
            int frames = (wav.Length - 44) / 4;
            var left = new float[frames];
            for (int f = 0; f < frames; f++)
                left[f] = BitConverter.ToInt16(wav, 44 + 4 * f) / 32768f;
            // Rising zero crossings over the second half.
            double first = -1, last = -1;
            int count = 0;
            for (int f = frames / 2 + 1; f < frames; f++)
                if (left[f - 1] < 0 && left[f] >= 0)
                {
                    double at = f - 1 + (-left[f - 1]) / (left[f] - left[f - 1]);
                    if (first < 0)
                        first = at;
                    last = at;
                    count++;
                }
            Assert.Greater(count, 10);
            Assert.AreEqual(441.0, 44100.0 * (count - 1) / (last - first), 441.0 * 0.005);
        }
    }

    // The two float arrays the audio manager lends to the scripts' callbacks.
    [TestFixture, Property("Label", "audio-engine,reliability-2")]
    public class ScriptSampleBufferTests
    {
        [SetUp]
        public void StartAudio()
        {
            Probe.SetUpFrames();
            Assert.IsTrue(AudioProbe.StartAudio(44100, 1024, null));
        }

        [TearDown]
        public void StopAudio()
        {
            AudioProbe.StopAudio();
        }

        // The arrays a clip of that many samples is read through when it is made, and their lengths then.
        private static List<float[]> Reads(int samples, List<int> lengths)
        {
            var arrays = new List<float[]>();
            AudioClip.Create("Reads", samples, 1, 44100, false, false, data =>
            {
                arrays.Add(data);
                lengths.Add(data.Length);
            });
            return arrays;
        }

        [Test]
        public void EveryReadGetsTheManagersOneArrayAtItsLength()
        {
            var lengths = new List<int>();
            List<float[]> first = Reads(10000, lengths);
            CollectionAssert.AreEqual(new[] { 4096, 4096, 1808 }, lengths);
            foreach (float[] data in first)
                Assert.AreSame(first[0], data);
            lengths.Clear();
            foreach (float[] data in Reads(500, lengths))
                Assert.AreSame(first[0], data, "another clip, the same array");
            CollectionAssert.AreEqual(new[] { 500 }, lengths);

            // A new audio system has arrays of its own.
            AudioProbe.StopAudio();
            Assert.IsTrue(AudioProbe.StartAudio(44100, 1024, null));
            List<float[]> later = Reads(1808, lengths);
            Assert.AreEqual(1, later.Count);
            Assert.AreNotSame(first[0], later[0]);
        }
    }
}
