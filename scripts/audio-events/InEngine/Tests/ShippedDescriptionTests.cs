using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace Sonority.EngineTests
{
    // Every sound description the shipped game holds, stored by the content builder as the race level stores it
    // (tests/audio-events/ShippedDescriptions.json), is the tree the description readers build from it.
    [TestFixture, Property("Label", "engine-fidelity-3")]
    public class ShippedDescriptionTests : SceneFixture
    {
        [Test]
        public void TheShippedEngineSoundsAreTheTreeTheReadersBuild()
        {
            var stored = Resources.Load("sonority/shipped/race-engines") as GameObject;
            var document = Resources.Load("sonority/shipped/race-engines-document") as TextAsset;
            Assert.IsNotNull(stored, "the stored tree");
            Assert.IsNotNull(document, "its description document");

            GameObject built = ReadDescription(Make("Race Engines"), document, "Engine Clips", "race", 5);
            Assert.AreEqual(6, built.transform.childCount, "the library and the five cars' events");
            DescribedTreeTests.CompareTrees(built.transform, stored.transform, built.transform, stored.transform);
            // Not vacuous: the loops were found, and the regions take their sounds from the library.
            foreach (string group in new[] { "Engine Idle", "Engine Low", "Engine Mid", "Engine High", "Engine Top" })
            {
                Transform entry = stored.transform.Find("Engine Clips/" + group);
                Assert.IsNotNull(entry, group);
                Assert.AreEqual(1, entry.childCount, group);
                ClipComponent clip = entry.GetChild(0).GetComponent<ClipComponent>();
                Assert.IsNotNull(clip.clip, group);
                Assert.IsTrue(clip.loop, group);
            }
            TimelineRegion low = stored.transform.Find("car_engine_default/car_engine_default Timeline/Engine Low")
                                     .GetComponent<TimelineRegion>();
            Assert.AreEqual("Engine Low", low.sourceComponent.name);
        }
    }
}
