using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;
using VantleHost;

namespace Sonority.EngineTests
{
    [TestFixture, Property("Label", "audio-events")]
    public class ParameterTests : SceneFixture
    {
        private ParameterComponent Parameter(float minimum = 0f, float maximum = 1f)
        {
            ParameterComponent parameter = Make("p").AddComponent<ParameterComponent>();
            parameter.parameterName = "rpm";
            parameter.minimum = minimum;
            parameter.maximum = maximum;
            return parameter;
        }

        [TestCase(0f, 8000f, 4000f, 0.5f, 4000f)]
        [TestCase(0f, 8000f, 9000f, 1f, 8000f)]  // clamped to the range
        [TestCase(0f, 8000f, -5f, 0f, 0f)]
        [TestCase(1000f, 3000f, 2000f, 1f, 2000f)] // the minimum is not subtracted
        public void SetValueClampsAndScalesByTheRange(float minimum, float maximum, float value, float normalised,
                                                     float read)
        {
            ParameterComponent parameter = Parameter(minimum, maximum);
            parameter.SetValue(value);
            Assert.AreEqual(normalised, parameter.GetNormalisedValue(), 1e-6f);
            Assert.AreEqual(read, parameter.GetValue(), 1e-3f);
            parameter.ResetValue();
            Assert.AreEqual(0f, parameter.normalised);
        }

        [Test]
        public void AnEmptyRangeStoresZeroAndWarnsOnce()
        {
            ParameterComponent parameter = Parameter(5f, 5f);
            for (int i = 0; i < 3; i++)
            {
                parameter.SetValue(5f);
                Assert.AreEqual(0f, parameter.normalised);
            }
            Assert.AreEqual(0f, parameter.GetValue());
            Assert.AreEqual(1, Probe.LogLinesWith(Texts.EmptyRange));
        }

        [Test]
        public void SeekingMovesTowardsTheTargetWithoutOvershooting()
        {
            ParameterComponent parameter = Parameter();
            parameter.seekSpeed = 2f;
            parameter.SetValue(1f);
            Assert.AreEqual(0f, parameter.normalised, "the value is sought, not taken");
            var seen = new List<float>();
            for (int i = 0; i < 6; i++)
            {
                parameter.Advance(0.125f);
                seen.Add(parameter.normalised);
            }
            Assert.AreEqual(new[] { 0.25f, 0.5f, 0.75f, 1f, 1f, 1f }, seen.ToArray());
            parameter.SetValue(0.1f);
            parameter.Advance(1f);
            Assert.AreEqual(0.1f, parameter.normalised, 1e-6f);
        }

        // start, wrap mode, direction, then the values after each of three 0.2 s frames at 0.5 per second.
        [TestCase(0.9f, 2, 1f, 1f, 1.1f, 0.2f)]   // exactly 1 is not wrapped; above it, wrapped before the step
        [TestCase(0.9f, 0, 1f, 1f, 1.1f, 1.1f)]   // clamped before the step: outside for one frame
        [TestCase(0.9f, 1, 1f, 1f, 1.1f, 1.2f)]   // no bounds
        [TestCase(0.1f, 2, -1f, 0f, -0.1f, 0.8f)]
        [TestCase(0.1f, 0, -1f, 0f, -0.1f, -0.1f)]
        public void DriftWrapsOrClampsBeforeEachStep(float start, int wrapMode, float direction, float first,
                                                     float second, float third)
        {
            ParameterComponent parameter = Parameter();
            parameter.normalised = start;
            parameter.velocity = 0.5f;
            parameter.wrapMode = wrapMode;
            parameter.direction = direction;
            var seen = new List<float>();
            for (int i = 0; i < 3; i++)
            {
                parameter.Advance(0.2f);
                seen.Add(parameter.normalised);
            }
            Assert.That(seen.ToArray(), Is.EqualTo(new[] { first, second, third }).Within(1e-5f));
        }

        [Test]
        public void TheEngineAdvancesParametersEveryFrame()
        {
            ParameterComponent parameter = Parameter();
            parameter.velocity = 1f;
            parameter.wrapMode = 1;
            Frames(5);
            Assert.AreEqual(5 * kFrame, parameter.normalised, 1e-4f);
        }

        [Test]
        public void AParameterEventSetsEveryParameterOfThatNameOfTheTargetsVoice()
        {
            ParameterizedComponent engine = Node<ParameterizedComponent>("Engine");
            Answer(engine, "engine");
            ParameterComponent first = engine.AddParameter("rpm");
            ParameterComponent second = engine.AddParameter("rpm");
            ParameterComponent other = engine.AddParameter("load");
            Assert.AreEqual(3, engine.GetParameters(false).Length);
            Assert.AreEqual(2, engine.IndexOfParameter(other));
            Assert.AreSame(first, engine.GetParameterAt(0));
            Assert.IsNull(engine.GetParameterAt(3));
            Start();
            events.processImmediately = true;
            GameObject car = Make("car");
            Assert.IsTrue(events.PostParameterEvent("engine", "rpm", 0.3f, car), "no voice yet");
            Assert.AreEqual(0f, first.normalised);
            events.PostEvent("engine", car);
            events.PostParameterEvent("engine", "rpm", 0.3f, car);
            events.PostParameterEvent("engine", "RPM", 0.9f, car);
            Assert.AreEqual(new[] { 0.3f, 0.3f, 0f }, new[] { first.normalised, second.normalised, other.normalised });

            engine.RemoveParameter(second);
            Assert.AreEqual(2, engine.GetParameters(false).Length);
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class TimelineTests : SceneFixture
    {
        private ParameterizedComponent engine;
        private ParameterComponent rpm;
        private TimelineComponent timeline;
        private GameObject car;

        private TimelineRegion Region(string name, float start, float length, CurveShape fadeIn, CurveShape fadeOut)
        {
            TimelineRegion region = Node<TimelineRegion>(name, timeline.gameObject);
            region.start = start;
            region.length = length;
            region.fadeInShape = fadeIn;
            region.fadeOutShape = fadeOut;
            return region;
        }

        private void Build()
        {
            engine = Node<ParameterizedComponent>("Engine");
            Answer(engine, "engine");
            rpm = engine.AddParameter("rpm");
            timeline = engine.AddTimeline();
            timeline.SetParameter(rpm);
            timeline.GetBindings();
            car = Make("car");
        }

        private void PlayAt(float position)
        {
            events.processImmediately = true;
            events.PostEvent("engine", car);
            events.PostParameterEvent("engine", "rpm", position, car);
            Frames(1);
        }

        [TestCase(0.45f, true, 0.5f, true, 0.5f)]
        [TestCase(0.425f, true, 0.75f, true, 0.4375f)] // the second region rises along its cubic edge
        [TestCase(0.3f, true, 1f, false, 0f)]
        [TestCase(0.2f, false, 0f, false, 0f)]         // exactly at the start: outside
        [TestCase(0.5f, false, 0f, true, 1f)]
        public void OverlappingRegionsCrossFadeAlongThePosition(float position, bool lowActive, float lowVolume,
                                                                bool highActive, float highVolume)
        {
            Build();
            TimelineRegion low = Region("Low", 0.2f, 0.3f, CurveShape.Linear, CurveShape.Linear);
            TimelineRegion high = Region("High", 0.4f, 0.4f, CurveShape.CubicCentre, CurveShape.Linear);
            Start();
            timeline.ArrangeRegions();
            PlayAt(position);
            Assert.AreEqual(new[] { lowActive, highActive }, new[] { low.active, high.active });
            if (lowActive)
                Assert.AreEqual(lowVolume, low.volume, 1e-5f);
            if (highActive)
                Assert.AreEqual(highVolume, high.volume, 1e-5f);
        }

        [Test]
        public void LeavingARegionStopsIt()
        {
            Build();
            TimelineRegion low = Region("Low", 0.2f, 0.3f, CurveShape.Linear, CurveShape.Linear);
            RandomComponent loops = Node<RandomComponent>("Loops", low.gameObject);
            Node<SoundComponent>("loop", loops.gameObject);
            Start();
            timeline.ArrangeRegions();
            PlayAt(0.3f);
            Assert.IsTrue(low.active);
            Assert.IsNotNull(loops.selected, "the region played its content");
            events.PostParameterEvent("engine", "rpm", 0.7f, car);
            Frames(1);
            Assert.IsFalse(low.active);
            Assert.IsNull(loops.selected, "and stopped it");
        }

        [Test]
        public void ARegionsPitchFollowsThePositionByItsReferenceAndThePitchBindings()
        {
            Build();
            rpm.drivesPitch = true;
            ParameterComponent load = engine.AddParameter("load");
            TimelineRegion high = Region("High", 0.4f, 0.5f, CurveShape.Linear, CurveShape.Linear);
            high.pitchFollowsPosition = true;
            high.referencePosition = 0.5f;
            TimelineRegion flat = Region("Flat", 0.45f, 0.5f, CurveShape.Linear, CurveShape.Linear);
            Start();
            timeline.ArrangeRegions();
            PlayAt(0.6f);
            float volume = high.volume;
            Assert.AreEqual(1.2f, high.pitch, 1e-5f);
            Assert.AreEqual(1f, flat.pitch);
            Assert.AreEqual(1.2f, high.context.pitch, 1e-5f, "the region's context takes the pitch at once");

            ParameterEnvelope binding = timeline.AddBinding();
            binding.parameter = load;
            binding.target = 1;
            binding.envelope.points = new[] { new EnvelopePoint(0f, 1f, CurveShape.Linear),
                                              new EnvelopePoint(1f, 2f, CurveShape.Linear) };
            ParameterEnvelope quiet = timeline.AddBinding();
            quiet.parameter = load;
            events.PostParameterEvent("engine", "load", 0.5f, car);
            Frames(1);
            Assert.AreEqual(1.2f * 1.5f, high.pitch, 1e-5f);
            Assert.AreEqual(0.5f * volume, high.volume, 1e-5f, "the volume binding's two-point envelope at 0.5");
            timeline.RemoveBinding(quiet);
            Assert.AreEqual(1, timeline.GetBindings().Length);
        }

        [Test]
        public void ArrangingSortsRegionsByStartAndMovesTheEdgesOfOverlaps()
        {
            Build();
            Region("c", 0.7f, 0.3f, CurveShape.Linear, CurveShape.Linear);
            Region("a", 0f, 0.5f, CurveShape.Linear, CurveShape.Linear);
            Region("b", 0.4f, 0.4f, CurveShape.Linear, CurveShape.Linear);
            Region("d", 1.2f, 0.2f, CurveShape.Linear, CurveShape.Linear); // no overlap
            Start();
            timeline.ArrangeRegions();
            timeline.ArrangeRegions(); // again: the earlier adjustment is undone first
            var names = new List<string>();
            var edges = new List<float[]>();
            foreach (TimelineRegion region in timeline.GetRegions())
            {
                names.Add(region.name);
                edges.Add(System.Array.ConvertAll(region.envelope.points, p => p.x));
            }
            Assert.AreEqual(new[] { "a", "b", "c", "d" }, names.ToArray());
            float[][] expected = { new[] { 0f, 0f, 0.4f, 0.5f }, new[] { 0.4f, 0.5f, 0.7f, 0.8f },
                                   new[] { 0.7f, 0.8f, 1f, 1f }, new[] { 1.2f, 1.2f, 1.4f, 1.4f } };
            for (int i = 0; i < expected.Length; i++)
                for (int j = 0; j < 4; j++)
                    Assert.AreEqual(expected[i][j], edges[i][j], 1e-5f, names[i] + " point " + j);
            Assert.AreEqual(new[] { 0f, 1f, 1f, 0f },
                            System.Array.ConvertAll(timeline.GetRegions()[0].envelope.points, p => p.y));
        }

        [Test]
        public void ATimelineWithoutParameterOrBindingsIsSilent()
        {
            Build();
            TimelineComponent bare = Node<TimelineComponent>("Bare");
            Start();
            Assert.IsFalse(bare.UpdateTree(manager.rootContext));
            timeline.bindings = null;
            Assert.IsFalse(timeline.UpdateTree(manager.rootContext));
        }

        [Test]
        public void RegionsCompareByNameAndOnlyWithRegions()
        {
            Build();
            TimelineRegion a = Region("a", 0f, 1f, CurveShape.Linear, CurveShape.Linear);
            TimelineRegion b = Region("b", 0f, 1f, CurveShape.Linear, CurveShape.Linear);
            Assert.Less(a.CompareTo(b), 0);
            Assert.Greater(b.CompareTo(a), 0);
            Assert.Throws<System.ArgumentException>(() => a.CompareTo("b"));
        }
    }
}
