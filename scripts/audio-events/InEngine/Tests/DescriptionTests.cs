using System.Xml;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace Sonority.EngineTests
{
    [TestFixture, Property("Label", "audio-events")]
    public class DescriptionTests : SceneFixture
    {
        private const string kLibrary =
            "<library>" +
            "  <group name=\"hum_low.wav\"><entry path=\"engine/loops/hum_low.wav\"/><entry path=\"hum_alt.wav\"/></group>" +
            "  <group name=\"hum_high.wav\"><entry path=\"engine/loops/hum_high.wav\"/></group>" +
            "</library>";

        private const string kEvent =
            "<event volume=\"-6\" randomVolume=\"0\" pitch=\"0.25\" randomPitch=\"0.05\" priority=\"64\"" +
            "       maxInstances=\"4\" stealing=\"latest\" minDistance=\"2\" maxDistance=\"300\" rolloff=\"linear\"" +
            "       fadeIn=\"250\" fadeOut=\"0\">" +
            "  <parameter name=\"rpm\" wrapMode=\"0\" drivesPitch=\"1\" velocity=\"0\" seekSpeed=\"0.5\"" +
            "             minimum=\"0\" maximum=\"8000\"/>" +
            "  <parameter name=\"load\" wrapMode=\"2\" drivesPitch=\"0\" velocity=\"0.1\" seekSpeed=\"0\"" +
            "             minimum=\"0\" maximum=\"1\"/>" +
            "  <timeline name=\"Loops\" parameter=\"rpm\">" +
            "    <binding target=\"volume\" parameter=\"load\"><point>9,0,0.5,4</point><point>9,1,1,5</point></binding>" +
            "    <binding target=\"pan\" parameter=\"load\"><point>0,0,0,1</point></binding>" +
            "    <binding target=\"pitch\" parameter=\"rpm\"><point>0,0,1,8</point><point>0,1,1.5,1</point></binding>" +
            "    <region name=\"hum_high.wav\" start=\"0.4\" length=\"0.6\" pitchFollows=\"1\" reference=\"0.7\"" +
            "            volume=\"0.8\" loopCount=\"0\" fadeInShape=\"1\" fadeOutShape=\"0\"/>" +
            "    <region name=\"hum_low.wav\" start=\"0\" length=\"0.5\" pitchFollows=\"0\" reference=\"0.25\"" +
            "            volume=\"1\" loopCount=\"0\" fadeInShape=\"1\" fadeOutShape=\"8\"/>" +
            "    <region name=\"hum_none.wav\" start=\"0.9\" length=\"0.1\" pitchFollows=\"0\" reference=\"1\"" +
            "            volume=\"1\" loopCount=\"0\" fadeInShape=\"1\" fadeOutShape=\"1\"/>" +
            "  </timeline>" +
            "</event>";

        private ClipLibraryComponent Library()
        {
            ClipLibraryComponent library = Node<ClipLibraryComponent>("Library");
            library.resourceFolder = "engine";
            Assert.AreEqual(2, library.Build(DescriptionDocument.Parse(kLibrary)));
            return library;
        }

        [Test]
        public void ALibraryHoldsARandomGroupOfLoopingClipsPerName()
        {
            ClipLibraryComponent library = Library();
            RandomComponent low = library.groupsByName["hum_low.wav"];
            Assert.AreEqual(library.transform, low.transform.parent);
            Assert.AreEqual(2, low.transform.childCount);
            ClipComponent first = low.transform.GetChild(0).GetComponent<ClipComponent>();
            Assert.AreEqual("hum_low.wav", first.name, "the name after the last slash");
            Assert.AreEqual("hum_alt.wav", low.transform.GetChild(1).name);
            Assert.IsTrue(first.loop);
            Assert.IsNull(first.clip, "no such resource: no clip");
        }

        [Test]
        public void AnEventDescriptionSetsTheComponentInItsUnits()
        {
            ClipLibraryComponent library = Library();
            ParameterizedComponent engine = Node<ParameterizedComponent>("Engine");
            engine.fadeOutTime = 3f;
            engine.ReadDescription(DescriptionDocument.Parse(kEvent), library);

            object[][] expected = {
                new object[] { "volume", 0.501187f, engine.volume },
                new object[] { "randomVolume", 0f, engine.randomVolume },
                new object[] { "pitch", 1.25f, engine.pitch },
                new object[] { "randomPitch", 0.05f, engine.randomPitch },
                new object[] { "minDistance", 2f, engine.minDistance },
                new object[] { "maxDistance", 300f, engine.maxDistance },
                new object[] { "fadeInTime", 0.25f, engine.fadeInTime },
                new object[] { "fadeOutTime kept", 3f, engine.fadeOutTime },
            };
            foreach (object[] row in expected)
                Assert.AreEqual((float)row[1], (float)row[2], 1e-5f, (string)row[0]);
            Assert.AreEqual(new[] { 64, 4, 1, 1 }, new[] { engine.priority, engine.maxInstances, engine.stealing,
                                                           engine.rolloffMode });
            Assert.AreEqual("Engine", engine.gameObject.GetComponent<EventListener>().eventName);

            ParameterComponent[] parameters = engine.gameObject.GetComponents<ParameterComponent>();
            Assert.AreEqual(new[] { "rpm", "load" }, System.Array.ConvertAll(parameters, p => p.parameterName));
            Assert.IsTrue(parameters[0].drivesPitch);
            Assert.AreEqual(new[] { 0.5f, 8000f, 0.1f }, new[] { parameters[0].seekSpeed, parameters[0].maximum,
                                                                  parameters[1].velocity });
            Assert.AreEqual(2, parameters[1].wrapMode);
        }

        [Test]
        public void ATimelineDescriptionBuildsBindingsAndArrangedRegionsFromTheLibrary()
        {
            ClipLibraryComponent library = Library();
            ParameterizedComponent engine = Node<ParameterizedComponent>("Engine");
            engine.ReadDescription(DescriptionDocument.Parse(kEvent), library);
            TimelineComponent timeline = engine.transform.Find("Loops").GetComponent<TimelineComponent>();
            ParameterComponent[] parameters = engine.gameObject.GetComponents<ParameterComponent>();
            Assert.AreSame(parameters[0], timeline.parameter);

            Assert.AreEqual(3, timeline.bindings.Length);
            Assert.IsNull(timeline.bindings[1], "an unknown target keeps its slot empty");
            ParameterEnvelope volume = timeline.bindings[0];
            Assert.AreEqual(0, volume.target);
            Assert.AreSame(parameters[1], volume.parameter);
            Assert.AreEqual(new[] { 0f, 1f }, System.Array.ConvertAll(volume.envelope.points, p => p.x));
            Assert.AreEqual(new[] { 0.5f, 1f }, System.Array.ConvertAll(volume.envelope.points, p => p.y));
            Assert.AreEqual(new[] { CurveShape.Exponential1025, CurveShape.Linear },
                            System.Array.ConvertAll(volume.envelope.points, p => p.shape));
            Assert.AreEqual(1, timeline.bindings[2].target);
            Assert.AreEqual(CurveShape.CubicCentre, timeline.bindings[2].envelope.points[0].shape);

            TimelineRegion[] regions = timeline.regions;
            Assert.AreEqual(new[] { "hum_low", "hum_high", "hum_none" }, System.Array.ConvertAll(regions, r => r.name));
            TimelineRegion low = regions[0];
            TimelineRegion high = regions[1];
            Assert.AreEqual(new[] { 0f, 0f, 0.4f, 0.5f }, System.Array.ConvertAll(low.envelope.points, p => p.x));
            Assert.AreEqual(new[] { 0.4f, 0.5f, 0.9f, 1f }, System.Array.ConvertAll(high.envelope.points, p => p.x));
            Assert.AreEqual(new[] { 0.9f, 1f, 1f, 1f }, System.Array.ConvertAll(regions[2].envelope.points, p => p.x));
            Assert.AreEqual(CurveShape.CubicCentre, low.fadeOutShape, "region shapes are not mapped");
            Assert.AreEqual(CurveShape.Smooth, high.fadeOutShape);
            Assert.IsTrue(high.pitchFollowsPosition);
            Assert.AreEqual(0.7f, high.referencePosition);
            Assert.AreEqual(0.8f, high.volume);
            Assert.AreEqual(0.7f * 8000f, high.GetReferenceValue(parameters[0]), 1e-2f);
            Assert.AreSame(library.groupsByName["hum_low.wav"], low.sourceComponent);
            Assert.IsNull(regions[2].sourceComponent, "a region naming no group stays silent");
        }

        [TestCase("<event volume=\"loud\"/>")]
        [TestCase("<event/>")]
        public void ABadOrMissingAttributeFailsTheReader(string text)
        {
            ParameterizedComponent engine = Node<ParameterizedComponent>("Engine");
            Assert.Throws<System.FormatException>(() => engine.ReadDescription(DescriptionDocument.Parse(text), null));
        }

        [Test]
        public void ARegionCopiesItsSourceUnderItselfWhenItAppliesItsSettings()
        {
            ClipLibraryComponent library = Library();
            ParameterizedComponent engine = Node<ParameterizedComponent>("Engine");
            engine.ReadDescription(DescriptionDocument.Parse(kEvent), library);
            TimelineRegion low = engine.transform.Find("Loops/hum_low").GetComponent<TimelineRegion>();
            low.ApplySettings();
            Transform copy = low.transform.GetChild(0);
            Assert.AreEqual("hum_low.wav(Clone)", copy.name);
            Assert.IsNotNull(copy.GetComponent<RandomComponent>());
        }
    }
}
