using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using NUnit.Framework;

namespace Sonority.EngineTests
{
    // The real player on the audio-event test level, its sound written to a WAV file: the script holds rpm
    // at 0 for 1.5 s, raises it to 1 over 4 s and holds it, and posts a click every second from 1.4 s on.
    [TestFixture, Property("Label", "audio-events"), Property("Serial", "true")]
    public class PlayerTests
    {
        // What the level's content gives: the low loop alone at rpm 0 (110 Hz, pitch 1); the high loop
        // alone at rpm 1 (220 Hz), its pitch the position over its reference (1 / 0.8) times the rpm pitch
        // envelope at 1 (1.2).
        private const double kLowHz = 110.0;
        private const double kHighHz = 220.0 * (1.0 / 0.8) * 1.2;

        private static string BuildFolder()
        {
            // Managed tests run in build/managed-tests.
            return Path.GetFullPath(Path.Combine(Directory.GetCurrentDirectory(), ".."));
        }

        private static float[] ReadLeftChannel(string path, out int rate)
        {
            byte[] bytes = File.ReadAllBytes(path);
            Assert.That(bytes.Length, Is.GreaterThan(44));
            Assert.AreEqual("RIFF", System.Text.Encoding.ASCII.GetString(bytes, 0, 4));
            int channels = BitConverter.ToInt16(bytes, 22);
            rate = BitConverter.ToInt32(bytes, 24);
            Assert.AreEqual(16, BitConverter.ToInt16(bytes, 34));
            int frames = (bytes.Length - 44) / (2 * channels);
            var left = new float[frames];
            for (int i = 0; i < frames; i++)
                left[i] = BitConverter.ToInt16(bytes, 44 + i * 2 * channels) / 32768f;
            return left;
        }

        // Where a click starts: a jump between neighbouring samples that the smooth hum never makes.
        private static List<int> ClickOnsets(float[] s, int rate)
        {
            var onsets = new List<int>();
            for (int i = 1; i < s.Length; i++)
                if (Math.Abs(s[i] - s[i - 1]) > 0.1f)
                {
                    onsets.Add(i);
                    i += rate / 10;
                }
            return onsets;
        }

        // Frequency from the rising zero crossings over [from, to).
        private static double Fundamental(float[] s, int rate, int from, int to)
        {
            double first = -1, last = -1;
            int count = 0;
            for (int i = from + 1; i < to; i++)
                if (s[i - 1] < 0 && s[i] >= 0)
                {
                    double at = i - 1 + -s[i - 1] / (double)(s[i] - s[i - 1]);
                    if (first < 0)
                        first = at;
                    last = at;
                    count++;
                }
            return count > 1 ? rate * (count - 1) / (last - first) : 0.0;
        }

        [Test]
        public void TheHumRisesByTheContentsRatioAndAClickSoundsEachSecond()
        {
            string build = BuildFolder();
            string bundle = Path.Combine(Path.GetTempPath(), "vantle-audio-events-" + Process.GetCurrentProcess().Id);
            if (Directory.Exists(bundle))
                Directory.Delete(bundle, true);
            Directory.CreateDirectory(bundle);
            try
            {
                File.Copy(Path.Combine(build, "bundle", "vantle-player"), Path.Combine(bundle, "vantle-player"));
                Process.Start("chmod", "+x " + Path.Combine(bundle, "vantle-player")).WaitForExit();
                Process.Start("cp", "-rL " + Path.Combine(build, "test-bundles", "audio-events", "Data") + " " +
                                        Path.Combine(bundle, "Data")).WaitForExit();
                File.WriteAllText(Path.Combine(bundle, "Device.txt"),
                                  "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\n" +
                                  "frameCount = 540\naudio.output = wav\naudio.wavFile = Heard.wav\n");
                var start = new ProcessStartInfo(Path.Combine(bundle, "vantle-player"));
                start.UseShellExecute = false;
                start.RedirectStandardOutput = true;
                start.RedirectStandardError = true;
                start.WorkingDirectory = bundle;
                string output;
                using (Process player = Process.Start(start))
                {
                    System.Threading.Tasks.Task<string> errors = player.StandardError.ReadToEndAsync();
                    output = player.StandardOutput.ReadToEnd();
                    player.WaitForExit();
                    output += errors.Result;
                    Assert.AreEqual(0, player.ExitCode, output);
                }
                Assert.IsFalse(output.Contains(Texts.LogPrefix), "the middleware reported a problem:\n" + output);

                int rate;
                string wav = Path.Combine(bundle, "Sandbox", "Documents", "Heard.wav");
                float[] left = ReadLeftChannel(wav, out rate);
                Directory.CreateDirectory("captures");
                File.Copy(wav, Path.Combine("captures", "audio-events-player.wav"), true);
                Assert.AreEqual(44100, rate);

                List<int> onsets = ClickOnsets(left, rate);
                // The sound is cut where the player ends: that jump is no click.
                onsets.RemoveAll(at => at > left.Length - rate / 5);
                string seen = "clicks at " + string.Join(", ", onsets.ConvertAll(at => (at / (double)rate).ToString("F3")).ToArray()) +
                              " s of " + (left.Length / (double)rate).ToString("F3") + " s";
                Assert.That(onsets.Count, Is.GreaterThanOrEqualTo(7), seen);
                // Each a second after the last, within a frame and a mix block.
                for (int i = 1; i < onsets.Count; i++)
                    Assert.AreEqual(rate, onsets[i] - onsets[i - 1], rate * 0.2, "click " + i + "; " + seen);
                Assert.AreEqual(rate, (onsets[onsets.Count - 1] - onsets[0]) / (double)(onsets.Count - 1), rate * 0.02, seen);

                // The first second: from the hum's start to the first click; the last: between the last two.
                int hum = 0;
                while (hum < onsets[0] && Math.Abs(left[hum]) < 0.01f)
                    hum++;
                Assert.That(onsets[0] - hum, Is.GreaterThan(rate / 4), "the hum sounds before the first click; " + seen);
                double first = Fundamental(left, rate, hum + rate / 20, onsets[0] - 1000);
                int last = onsets.Count - 1;
                double end = Fundamental(left, rate, onsets[last - 1] + 4000, onsets[last] - 1000);
                Assert.AreEqual(kLowHz, first, kLowHz * 0.02, "at rpm 0; " + seen);
                Assert.AreEqual(kHighHz / kLowHz, end / first, kHighHz / kLowHz * 0.02, "the rise from rpm 0 to 1");
            }
            finally
            {
                Directory.Delete(bundle, true);
            }
        }
    }
}
