using NUnit.Framework;
using VantleEngine;

namespace GameData.EngineTests
{
    // The shipped stats overlay (the resource "debug/performancestats") in the player's start: its labels are
    // filled every frame, and the GPU label keeps its text on a device that reports no GPU time.
    [TestFixture, Property("Label", "career-timers")]
    public class StatsOverlayTests
    {
        [Test]
        public void TheShippedOverlayShowsMemoryAndLeavesTheGpuLabelWithoutAGpuTime()
        {
            var prefab = (GameObject)Resources.Load("debug/performancestats", typeof(GameObject));
            Assert.IsNotNull(prefab);
            var overlay = (GameObject)Object.Instantiate(prefab);
            try
            {
                PerformanceStats stats = overlay.GetComponent<PerformanceStats>();
                Assert.IsNotNull(stats.MemoryLabel);
                string gpuBefore = stats.GpuLabel.Text;
                VantleHost.Probe.SetUpFrames();
                VantleHost.Probe.RunFrames(1, 0.02f);
                StringAssert.StartsWith(PerformanceStats.MemoryPrefix, stats.MemoryLabel.Text);
                StringAssert.StartsWith(PerformanceStats.CpuPrefix, stats.CpuLabel.Text);
                Assert.AreEqual(Color.white, stats.CpuLabel.GetComponent<Renderer>().material.GetColor(PerformanceStats.ColourProperty),
                                "the stand-in's CPU time is no slow frame");
                Assert.AreEqual(gpuBefore, stats.GpuLabel.Text, "the device reports no GPU time");
            }
            finally
            {
                Object.DestroyImmediate(overlay);
            }
        }
    }
}
