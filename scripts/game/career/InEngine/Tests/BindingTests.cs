using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // The analytics calls through the analytics stand-in, and the stats overlay's texts and colours.
    [TestFixture, Property("Label", "career-timers")]
    public class BindingTests
    {
        [Test]
        public void AnEndedTimedEventWithoutParametersSendsNoneAndParametersCrossAsPairs()
        {
            VantleHost.AccountProbe.TakeAnalytics();
            Assert.IsTrue(AnalyticsBinding.IsActive, "the host is the iPhone player");
            AnalyticsBinding.EndTimedEvent("race");
            AnalyticsBinding.EndTimedEvent("race", new Dictionary<string, string> { { "car", "coupe" } });
            AnalyticsBinding.EndTimedEvent("race", new Dictionary<string, string> { { "car", "coupe" }, { "tier", "2" } });
            AnalyticsBinding.SetGender("f");
            VantleHost.Probe.ClearLog();
            AnalyticsBinding.SetGender("female");
            Assert.AreEqual(1, TimersWorld.LoggedCount("unknown gender code"));
            Assert.AreEqual("end-timed-event\trace\n" + "end-timed-event\trace\tcar=coupe\n" +
                            "end-timed-event\trace\tcar=coupe\ttier=2\n" + "gender\tf\n",
                            VantleHost.AccountProbe.TakeAnalytics());
        }

        [Test]
        public void ParameterTextIsKeyAndValuePairsJoinedBySeparators()
        {
            var cases = new[] {
                new { entries = new[] { "car", "coupe" }, text = "car||coupe" },
                new { entries = new[] { "car", "coupe", "tier", "2" }, text = "car||coupe|/|tier||2" },
                new { entries = new string[0], text = "" },
            };
            foreach (var c in cases)
            {
                var parameters = new Dictionary<string, string>();
                for (int i = 0; i < c.entries.Length; i += 2)
                    parameters.Add(c.entries[i], c.entries[i + 1]);
                Assert.AreEqual(c.text, AnalyticsBinding.ParamsToString(parameters));
            }
        }

        [Test]
        public void MemoryShowsInMegabytesAndATimeAbove33MillisecondsIsRed()
        {
            Assert.AreEqual(PerformanceStats.MemoryPrefix + "50" + PerformanceStats.MemorySuffix, PerformanceStats.MemoryText(52428800));
            Assert.AreEqual(PerformanceStats.MemoryPrefix + "1.5" + PerformanceStats.MemorySuffix, PerformanceStats.MemoryText(1572864));
            var cases = new[] { new { ms = 33.0f, red = false }, new { ms = 33.01f, red = true }, new { ms = 0f, red = false },
                                new { ms = float.NaN, red = false }, new { ms = 120f, red = true } };
            foreach (var c in cases)
                Assert.AreEqual(c.red ? Color.red : Color.white, PerformanceStats.TimeColour(c.ms), c.ms.ToString());
            Assert.AreEqual(PerformanceStats.CpuPrefix + "33.0" + PerformanceStats.TimeSuffix, PerformanceStats.TimeText(PerformanceStats.CpuPrefix, 33f));
        }
    }
}
