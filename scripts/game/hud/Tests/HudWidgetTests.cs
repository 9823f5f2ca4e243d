using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }

    internal static class SpriteProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TextAsset TextAssetWith(string name, string text);
    }
}

namespace RaceHudTests
{
    // The HUD's widgets on objects made here, stepped by hand.
    [TestFixture, Property("Label", "race-hud")]
    public class HudWidgetTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void SetUp()
        {
            VantleHost.Probe.SetUpFrames();
            TimeScaleGuard.Paused = false;
            TimeScaleGuard.PauseScreenShown = false;
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject o in made)
                if (o != null)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
            TimeScaleGuard.Paused = false;
            TimeScaleGuard.PauseScreenShown = false;
        }

        private GameObject Make(string name)
        {
            var o = new GameObject(name);
            made.Add(o);
            return o;
        }

        private static Material ColourMaterial()
        {
            return new Material("Shader \"Plain\" { Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) } " +
                                "SubShader { Pass { Color [_Color] } } }");
        }

        // A one-unit quad centred on its object, with a renderer.
        private GameObject Quad(string name)
        {
            GameObject go = Make(name);
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, -0.5f, 0f), new Vector3(0.5f, 0.5f, 0f),
                                    new Vector3(-0.5f, 0.5f, 0f) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            ((MeshFilter)go.AddComponent(typeof(MeshFilter))).sharedMesh = mesh;
            ((MeshRenderer)go.AddComponent(typeof(MeshRenderer))).sharedMaterial = ColourMaterial();
            return go;
        }

        private static GearChangeLogic.OutputState Window(float level, bool suppressed)
        {
            return new GearChangeLogic.OutputState { normalisedRpm = level, earlyLimit = 4000f, goodLimit = 6000f,
                                                     overRevLimit = 7000f, perfectLow = 6200f, perfectHigh = 6600f,
                                                     inNeutral = suppressed };
        }

        [Test]
        public void LampsLightByStrictThresholdsAndBlinkOnlyInsideAnUnsuppressedWindow()
        {
            var cases = new[] {
                new { level = 4100f, suppressed = false, lit = 1, blink = false },
                new { level = 4000f, suppressed = false, lit = 0, blink = false },
                new { level = 6000f, suppressed = false, lit = 5, blink = false },
                new { level = 6000.5f, suppressed = false, lit = 6, blink = false },
                new { level = 6400f, suppressed = false, lit = 6, blink = true },
                new { level = 6400f, suppressed = true, lit = 6, blink = false },
                new { level = 7000f, suppressed = false, lit = 6, blink = false },
                new { level = 7000.5f, suppressed = false, lit = 7, blink = false },
                new { level = -1f, suppressed = false, lit = 0, blink = false },
                new { level = float.NaN, suppressed = false, lit = 0, blink = false },
            };
            foreach (var c in cases)
            {
                GearChangeLogic.OutputState state = Window(c.level, c.suppressed);
                bool blink;
                Assert.AreEqual(c.lit, ShiftLightBar.LitCount(ref state, 5, out blink), "lamps at " + c.level);
                Assert.AreEqual(c.blink, blink, "blink at " + c.level + (c.suppressed ? " suppressed" : ""));
            }
        }

        [Test]
        public void TheBarSwitchesItsLampsAndALampThatReplacesTheOneBeforeTurnsItOff()
        {
            ShiftLightBar bar = Make("Bar").AddComponent<ShiftLightBar>();
            bar.lampCount = 2;
            for (int i = 0; i < 4; ++i)
            {
                ShiftLightSegment lamp = Quad("Lamp " + i).AddComponent<ShiftLightSegment>();
                lamp.blinkInterval = 0.1f;
                lamp.replacesPrevious = i == 3;
                bar.lamps.Add(lamp);
            }
            bar.outputState = Window(6500f, false);
            bar.lampCount = 2;
            bar.Update();
            Assert.AreEqual(3, bar.litCount);
            Assert.IsTrue(bar.lamps[0].on && bar.lamps[1].on && bar.lamps[2].on);
            Assert.IsTrue(bar.lamps[2].blink, "the shift lamp blinks in the window");
            Assert.IsFalse(bar.lamps[3].on);

            bar.outputState = Window(7500f, false);
            bar.Update();
            Assert.AreEqual(4, bar.litCount);
            Assert.IsFalse(bar.lamps[2].on, "the over-limit lamp replaces the shift lamp");
            Assert.IsTrue(bar.lamps[3].on);

            // A blinking lamp flips after its interval; switched off it goes dark on that frame.
            ShiftLightSegment shift = bar.lamps[2];
            shift.on = true;
            shift.blink = true;
            Assert.IsFalse(shift.Step(0.05f, false));
            Assert.IsTrue(shift.Step(0.06f, false));
            shift.on = false;
            Assert.IsFalse(shift.Step(0.01f, true));
            Assert.IsFalse(shift.blinking);

            bar.Clear(false);
            Assert.AreEqual(0, bar.litCount);
            Assert.IsFalse(bar.gameObject.active, "a cleared bar that is not kept is hidden");
            Assert.IsFalse(bar.lamps[0].renderer.enabled);
        }

        private Tachometer Dial(float limit)
        {
            Tachometer t = Make("Tachometer").AddComponent<Tachometer>();
            GameObject needle = Make("Needle");
            needle.transform.parent = t.transform;
            t.needle = needle;
            t.majorTickPrefab = Quad("Major");
            t.minorTickPrefab = Quad("Minor");
            t.numberPrefab = Quad("Number");
            t.bandQuadPrefab = Quad("Band");
            foreach (GameObject p in new[] { t.majorTickPrefab, t.minorTickPrefab, t.numberPrefab, t.bandQuadPrefab })
                p.active = false;
            t.tickMaterial = t.numberMaterial = t.bandMaterial = ColourMaterial();
            t.sweepAngle = 270f;
            t.startAngle = -135f;
            t.tickRadius = 1f;
            t.numberRadius = 0.8f;
            t.needleRadius = 0f;
            t.bandOuterRadius = 1.2f;
            t.revLimit = limit;
            t.bandExtent = 1000f;
            t.ticksPerThousand = 2;
            t.bandDensity = 1f;
            t.bandWidthNear = 0.05f;
            t.bandWidthFar = 0.1f;
            t.Setup();
            return t;
        }

        private static Vector3[] Merged(Tachometer t, string group)
        {
            Transform g = t.transform.Find(group);
            Assert.IsNotNull(g, group);
            foreach (MeshFilter f in g.GetComponentsInChildren<MeshFilter>())
                if (f.gameObject.active)
                    return f.sharedMesh.vertices;
            Assert.Fail("no merged mesh under " + group);
            return null;
        }

        [Test]
        public void TheDialPutsEachNumberAndItsTickWhereTheNeedlePointsForItsThousand()
        {
            Tachometer t = Dial(7000f);
            Assert.AreEqual(8000f, t.scaleTop);
            Assert.AreEqual(7, t.numberCount);
            Assert.AreEqual(17, t.TickCount());
            Assert.AreEqual(t.startAngle + t.sweepAngle, t.TickAngle(16), 1e-3f, "the last tick at the scale top");
            Vector3[] numbers = Merged(t, Tachometer.NumberGroupName);
            Assert.AreEqual(8 * 4, numbers.Length, "numbers 0 to 7, none for 8");
            for (int k = 0; k <= 7; ++k)
            {
                Vector3 centre = (numbers[4 * k] + numbers[4 * k + 1] + numbers[4 * k + 2] + numbers[4 * k + 3]) / 4f;
                Vector3 expected = t.transform.TransformPoint(Tachometer.DialPoint(t.NeedleAngle(k * 1000f), 0.8f) +
                                                              new Vector3(0f, 0f, 0.2f));
                Assert.AreEqual(expected.x, centre.x, 2e-3f, "number " + k);
                Assert.AreEqual(expected.y, centre.y, 2e-3f, "number " + k);
            }
            Assert.AreEqual(17 * 4, Merged(t, Tachometer.TickGroupName).Length);
            // Band quads from the one before (limit - extent) on: 16 in all, the first 11 skipped.
            Assert.AreEqual((16 - 11) * 4, Merged(t, Tachometer.BandGroupName).Length);

            t.engineSpeed = 0f;
            t.UpdateNeedle();
            Assert.AreEqual((360f - t.startAngle) % 360f, t.needle.transform.localEulerAngles.z, 1e-2f);
            Assert.AreEqual(Tachometer.PolarPoint(t.startAngle, 0f, 0.2f), t.needle.transform.localPosition);
            t.engineSpeed = t.scaleTop;
            t.UpdateNeedle();
            Assert.AreEqual(t.startAngle + t.sweepAngle, t.NeedleAngle(t.engineSpeed), 1e-3f);

            Tachometer small = Dial(800f);
            Assert.AreEqual(0, small.numberCount);
            Assert.AreEqual(4, Merged(small, Tachometer.NumberGroupName).Length, "only the 0 is drawn");
        }

        [Test]
        public void ProgressStaysOnTheBarAndARaceOfNoLengthCountsAsNotStarted()
        {
            Assert.AreEqual(1f, RaceProgressBar.Fraction(500f, 402f));
            Assert.AreEqual(0f, RaceProgressBar.Fraction(-3f, 402f));
            Assert.AreEqual(0.5f, RaceProgressBar.Fraction(201f, 402f), 1e-6f);
            Assert.AreEqual(0f, RaceProgressBar.Fraction(10f, 0f));
            Assert.AreEqual(0f, RaceProgressBar.Fraction(10f, -1f));
            Assert.AreEqual(2f, RaceProgressBar.FillLength(2f, 1f));
            Assert.AreEqual(0f, RaceProgressBar.FillLength(2f, 0f));
            Assert.AreEqual(0f, RaceHud.GaugeFraction(3f, 0f), "a gauge maximum of 0 gives 0, not NaN");
            Assert.AreEqual(59, RaceHud.SpeedMph(26.8f));
        }

        private RaceCountdown Countdown(int start, List<string> shown, Func<int> go)
        {
            GameObject o = Quad("Countdown");
            o.AddComponent<SpriteText>();
            RaceCountdown c = o.AddComponent<RaceCountdown>();
            c.countStart = start;
            c.startDelay = 1f;
            c.tickInterval = 1f;
            c.goHold = 1f;
            c.Reset();
            return c;
        }

        [Test]
        public void TheCountdownShowsEachNumberThenTheStartWordAndRaisesGoOnce()
        {
            foreach (int start in new[] { 3, 0 })
            {
                RaceCountdown c = Countdown(start, null, null);
                c.goText = "GO";
                int goes = 0;
                c.Go += () => goes++;
                var words = new List<string>();
                c.Begin();
                float t = 0f;
                // Quarter-second frames add up exactly: the delay ends on the frame past 1 s, the first word
                // follows on the next frame, then one word per frame past each 1 s interval.
                for (int frame = 0; frame < 100 && !(c.state == 0 && t > 1f); ++frame)
                {
                    string before = c.text.text;
                    c.Step(0.25f);
                    t += 0.25f;
                    if (c.text.text != before && c.popMode == 1)
                        words.Add(c.text.text + "@" + t);
                }
                var expected = new List<string>();
                for (int n = start; n >= 1; --n)
                    expected.Add(n + "@" + (1.5f + (start - n) * 1.25f));
                expected.Add("GO@" + (1.5f + start * 1.25f));
                Assert.AreEqual(expected, words, "from " + start);
                Assert.AreEqual(1, goes, "Go once from " + start);
                Assert.AreEqual(0, c.state);
                Assert.AreEqual(start, c.count);
            }
        }

        [Test]
        public void ThePopShrinksInForAThirdHoldsHalfASecondAndStretchesOutForAQuarter()
        {
            int mode = 1;
            float scale = 6f, hold = 0.5f;
            Vector3 local;
            float alpha;
            var ends = new List<int>();
            int frame = 0;
            int lastMode = mode;
            for (; frame < 200 && mode != 0; ++frame)
            {
                RaceCountdown.AdvancePop(ref mode, ref scale, ref hold, 1f / 120f, 15f, 20f, 6f, 1f, out local, out alpha);
                if (mode != lastMode)
                    ends.Add(frame + 1);
                lastMode = mode;
            }
            Assert.AreEqual(3, ends.Count);
            const float dt = 1f / 120f;
            Assert.AreEqual(1f / 3f, ends[0] * dt, 1.5f * dt, "shrinks in for 1/3 s");
            Assert.AreEqual(0.5f, (ends[1] - ends[0]) * dt, 1.5f * dt, "holds for 0.5 s");
            Assert.AreEqual(0.25f, (ends[2] - ends[1]) * dt, 1.5f * dt, "stretches out for 0.25 s");

            // Frozen, neither the countdown nor its pop moves.
            RaceCountdown c = Countdown(3, null, null);
            c.Begin();
            c.Step(1.5f);
            c.Step(0.02f);
            float frozenScale = c.popScale;
            int frozenState = c.state;
            TimeScaleGuard.Paused = true;
            c.Step(0.5f);
            Assert.AreEqual(frozenScale, c.popScale);
            Assert.AreEqual(frozenState, c.state);
            Assert.AreEqual(2, c.count);
        }

        [Test]
        public void TheGatherEndsOnTheFirstFrameAllSixStepsAreBelowTheEpsilon()
        {
            PieceGridAnimator grid = Make("Grid").AddComponent<PieceGridAnimator>();
            var pieces = new GameObject[6];
            for (int i = 0; i < 6; ++i)
            {
                pieces[i] = Make("Piece " + i);
                pieces[i].transform.parent = grid.transform;
            }
            grid.pieceTopLeft = pieces[0];
            grid.pieceTopCentre = pieces[1];
            grid.pieceTopRight = pieces[2];
            grid.pieceBottomLeft = pieces[3];
            grid.pieceBottomCentre = pieces[4];
            grid.pieceBottomRight = pieces[5];
            grid.Reset();
            Assert.AreEqual(new Vector3(-1.5f, 1.5f, 0f), pieces[0].transform.localPosition);
            // The step is a pure eighth of what is left: the first frame with 1.5 (7/8)^k / 8 below 0.0001.
            int expected = 1;
            for (double left = 1.5; left / 8.0 >= 0.0001; left *= 7.0 / 8.0)
                expected++;
            grid.Gather();
            int frames = 0;
            while (grid.IsMoving() && frames < 1000)
            {
                grid.StepGrid();
                frames++;
            }
            Assert.AreEqual(expected, frames);
            Assert.IsTrue(grid.IsGathered());
            grid.Raise();
            while (grid.IsMoving() && frames < 2000)
            {
                grid.StepGrid();
                frames++;
            }
            Assert.IsTrue(grid.IsGathered(), "a raise keeps the gathered flag and never sets it");
            grid.SetLayout(true);
            Assert.IsTrue(grid.IsGathered(), "the layout alone keeps it");
            grid.Reset();
            Assert.IsFalse(grid.IsGathered());
        }

        [Test]
        public void ReadoutsRedrawOnlyOnAChangeAndTheGaugesMapTheirValues()
        {
            GameObject o = Quad("Speed");
            SpriteText text = o.AddComponent<SpriteText>();
            SpeedReadout speed = o.AddComponent<SpeedReadout>();
            speed.Reset();
            speed.value = 59;
            speed.Update();
            Assert.AreEqual("59", text.text);
            text.text = "untouched";
            speed.Update();
            Assert.AreEqual("untouched", text.text, "an unchanged value draws nothing");
            speed.value = 60;
            speed.Update();
            Assert.AreEqual("60", text.text);

            Assert.AreEqual(10, FrameGauge.FrameFor(10, 1f, true));
            Assert.AreEqual(9, FrameGauge.FrameFor(10, 0.99f, true));
            Assert.AreEqual(0, FrameGauge.FrameFor(10, 1f, false));
            Assert.AreEqual(0.5f, ShaderGauge.ShaderValue(0f));
            Assert.AreEqual(1f, ShaderGauge.ShaderValue(1f));
            Assert.IsFalse(ShaderGauge.Shown(0f, true, false), "a value of 0 hides the gauge");
            Assert.IsFalse(ShaderGauge.Shown(0.5f, true, true));
            Assert.IsTrue(ShaderGauge.Shown(0.5f, true, false));

            BlinkingIndicator lamp = Make("Lamp").AddComponent<BlinkingIndicator>();
            lamp.interval = 0.1f;
            lamp.on = true;
            lamp.Step(0.05f);
            lamp.Step(0.06f);
            Assert.IsTrue(lamp.lit);
            lamp.on = false;
            lamp.Step(0.01f);
            Assert.IsFalse(lamp.lit, "switched off while lit it goes dark on the same frame");
        }

        // Floats around each hundredth and each half hundredth, a step of them apart and a spread of others.
        private static IEnumerable<float> ReadoutValues()
        {
            for (int k = 0; k <= HudFormats.KeptHundredths + 2; ++k)
                foreach (float centre in new[] { k / 100f, (k + 0.5f) / 100f })
                {
                    int bits = BitConverter.ToInt32(BitConverter.GetBytes(centre), 0);
                    for (int step = -3; step <= 3; ++step)
                        yield return BitConverter.ToSingle(BitConverter.GetBytes(bits + step), 0);
                }
            var random = new System.Random(134);
            for (int i = 0; i < 20000; ++i)
                yield return (float)(random.NextDouble() * 130.0);
            foreach (float odd in new[] { -0.004f, -0.005f, -1.5f, float.NaN, float.PositiveInfinity, 1e9f })
                yield return odd;
        }

        [Test]
        public void TheReadoutsKeptTextsAreTheFormattedOnes()
        {
            HudFormats.PrepareIntegerTexts();
            HudFormats.PrepareFloatTexts();
            foreach (int i in new[] { -1, 0, 7, 59, 999, 1000, 123456 })
                Assert.AreEqual(string.Format(HudFormats.IntegerFormat, i), HudFormats.IntegerText(i), i.ToString());
            var wrong = new List<string>();
            foreach (float v in ReadoutValues())
            {
                string expected = string.Format(HudFormats.FloatFormat, v);
                string kept = HudFormats.FloatText(v);
                if (kept != expected && wrong.Count < 10)
                    wrong.Add(v.ToString("R") + ": " + kept + " for " + expected);
            }
            Assert.IsEmpty(wrong, string.Join("; ", wrong.ToArray()));

            GameObject o = Quad("Time");
            SpriteText text = o.AddComponent<SpriteText>();
            FloatReadout time = o.AddComponent<FloatReadout>();
            time.Reset();
            Assert.AreEqual("0.00", text.text);
            time.value = 12.345f;
            time.Update();
            Assert.AreEqual(string.Format(HudFormats.FloatFormat, 12.345f), text.text);
        }

        private ShiftFeedbackDisplay Feedback(out SpriteText text, out GameObject flash)
        {
            GameObject o = Make("Feedback");
            o.AddComponent<Animation>();
            GameObject t = Quad("Feedback Text");
            t.transform.parent = o.transform;
            text = t.AddComponent<SpriteText>();
            flash = Quad("Flash");
            ShiftFeedbackDisplay d = o.AddComponent<ShiftFeedbackDisplay>();
            d.text = text;
            d.flash = flash.AddComponent<RegionSprite>();
            d.colourA = Color.green;
            d.colourB = Color.yellow;
            d.colourC = Color.blue;
            d.Setup(true);
            d.ratingText0 = "r0"; d.ratingText1 = "r1"; d.ratingText2 = "r2"; d.ratingText3 = "r3"; d.ratingText4 = "r4";
            d.ratingText5 = "r5"; d.ratingText6 = "r6"; d.ratingText7 = "r7"; d.ratingText8 = "r8";
            d.regionTextLow = "low"; d.regionTextMid = "mid"; d.regionTextHigh = "high";
            return d;
        }

        [Test]
        public void TheFeedbackDisplayRatesEveryChangeAndFlashesOnTheTwoBestRatings()
        {
            SpriteText text;
            GameObject flash;
            ShiftFeedbackDisplay d = Feedback(out text, out flash);
            Material material = text.renderer.material;
            Color[] colours = { d.colourB, d.colourC, d.colourA, d.colourB, d.colourB, d.colourB, d.colourC, d.colourA, d.colourB };
            for (int r = 0; r <= 8; ++r)
            {
                d.OnGearChangeRated((GearChangeRating)r);
                Assert.AreEqual("r" + r, text.text, "rating " + r);
                Assert.AreEqual(colours[r], material.GetColor(HudMessageText.ColourProperty), "rating " + r);
                Assert.AreEqual(r == 2 || r == 7, flash.renderer.enabled, "flash for rating " + r);
            }
            d.OnGearChangeRated((GearChangeRating)7);
            d.StepFlash(0.6f);
            Assert.IsTrue(flash.renderer.enabled);
            d.StepFlash(0.6f);
            Assert.AreEqual(0f, d.flashAlpha);
            Assert.IsFalse(flash.renderer.enabled, "the flash is gone after a second");
            d.OnGearChangeRated(GearChangeRating.None);
            Assert.AreEqual("r7", text.text, "no word for a rating outside 0-8");

            var regions = new[] {
                new { region = 2, show = true, word = "low", colour = d.colourC },
                new { region = 3, show = true, word = "mid", colour = d.colourA },
                new { region = 4, show = true, word = "high", colour = d.colourB },
            };
            foreach (var c in regions)
            {
                d.OnRegionChanged((RPMRegion)c.region, false);
                d.OnRegionChanged((RPMRegion)c.region, c.show);
                Assert.AreEqual(c.word, text.text, "region " + c.region);
                Assert.AreEqual(c.colour, material.GetColor(HudMessageText.ColourProperty));
            }
            text.text = "kept";
            d.OnRegionChanged(RPMRegion.InWindow, false);
            Assert.AreEqual("kept", text.text, "hidden regions change no word");
        }

        [Test]
        public void TheRevRegionMessageClearsOnTheLowRegionsWhateverTheShowFlag()
        {
            GameObject o = Make("Rev");
            o.AddComponent<Animation>();
            GameObject t = Quad("Rev Text");
            SpriteText text = t.AddComponent<SpriteText>();
            RevRegionMessage m = o.AddComponent<RevRegionMessage>();
            m.text = text;
            m.Setup(true);
            m.textLow = "low"; m.textMid = "mid"; m.textHigh = "high";
            var cases = new[] {
                new { region = 4, show = true, word = "high" },
                new { region = 0, show = false, word = "" },
                new { region = 2, show = false, word = "" },
                new { region = 2, show = true, word = "low" },
                new { region = 1, show = false, word = "" },
                new { region = 3, show = true, word = "mid" },
                new { region = 5, show = true, word = "mid" },
            };
            foreach (var c in cases)
            {
                m.OnRegionChanged((RPMRegion)c.region, c.show);
                Assert.AreEqual(c.word, text.text, "region " + c.region + " show " + c.show);
            }
        }

        [Test]
        public void TheLatchKeepsInputsUntilResetAndDropsThoseOfAPlayerPause()
        {
            RaceInputLatch latch = Make("Latch").AddComponent<RaceInputLatch>();
            latch.PressInput0();
            latch.PressInput3();
            latch.Transfer();
            Assert.IsTrue(latch.GetFlags().input0 && latch.GetFlags().input3);
            Assert.IsFalse(latch.pending0);
            latch.Transfer();
            Assert.IsTrue(latch.GetFlags().input0, "flags stay until the race resets them");
            latch.ResetFlags();
            Assert.IsFalse(latch.GetFlags().input0);

            TimeScaleGuard.Paused = true;
            latch.PressInput1();
            latch.Transfer();
            Assert.IsTrue(latch.GetFlags().input1, "a freeze not made by the player passes inputs on");
            latch.ResetFlags();
            TimeScaleGuard.PauseScreenShown = true;
            latch.PressInput2();
            latch.Transfer();
            Assert.IsFalse(latch.GetFlags().input2, "dropped during the player's pause");
            Assert.IsFalse(latch.pending2);
            TimeScaleGuard.Paused = false;
            latch.Transfer();
            Assert.IsFalse(latch.GetFlags().input2);
        }

        [Test]
        public void ThePressedLookNudgesShrinksOrSwapsWhileTheControlIsHeld()
        {
            foreach (string mode in new[] { "right", "shrink", "swap", "swap without look" })
            {
                GameObject button = Quad("Button " + mode);
                UIPushButton control = button.AddComponent<UIPushButton>();
                GameObject target = Make("Target " + mode);
                target.transform.localPosition = new Vector3(1f, 1f, 0f);
                GameObject look = mode == "swap without look" ? null : Make("Look " + mode);
                PressOffsetVisual v = Make("Visual " + mode).AddComponent<PressOffsetVisual>();
                v.control = control;
                v.target = target;
                v.pressedLook = mode == "right" || mode == "shrink" ? target : look;
                v.offsetRight = mode == "right";
                v.shrink = mode == "shrink";
                v.Start();
                control.buttonState = ButtonState.Pressed;
                v.Refresh();
                switch (mode)
                {
                case "right":
                    Assert.AreEqual(new Vector3(1.025f, 0.95f, 0f), target.transform.localPosition);
                    break;
                case "shrink":
                    Assert.AreEqual(new Vector3(0.9f, 0.9f, 1f), target.transform.localScale);
                    break;
                case "swap":
                    Assert.IsTrue(look.active);
                    Assert.IsFalse(target.active);
                    break;
                default:
                    Assert.IsTrue(target.active, "without a pressed look the control never counts as held");
                    break;
                }
                control.buttonState = ButtonState.Normal;
                v.Refresh();
                Assert.AreEqual(new Vector3(1f, 1f, 0f), target.transform.localPosition, mode);
                Assert.AreEqual(Vector3.one, target.transform.localScale, mode);
                Assert.IsTrue(target.active, mode);
                if (look != null && mode == "swap")
                    Assert.IsFalse(look.active);
            }
        }

        [Test]
        public void RevolutionsAndSpeedConvertInDoubleBothWays()
        {
            Assert.AreEqual(31.4159f, RpmMath.RpmToSpeed(0.3f, 1000f), 1e-4f);
            Assert.AreEqual(1000f, RpmMath.SpeedToRpm(0.3f, RpmMath.RpmToSpeed(0.3f, 1000f)), 1e-3f);
            Assert.AreEqual(6543.21f, RpmMath.SpeedToRpm(0.31f, RpmMath.RpmToSpeed(0.31f, 6543.21f)), 1e-3f);
            Assert.IsTrue(float.IsInfinity(RpmMath.SpeedToRpm(0f, 10f)));
            Assert.AreEqual((float)((double)0.3f * 1000.0 * 2.0 * (double)3.14159f / 60.0), RpmMath.RpmToSpeed(0.3f, 1000f));
        }

        private static Material Named(string shaderName)
        {
            return new Material("Shader \"" + shaderName + "\" { Properties { _LightColor (\"Light\", Color) = (0, 0, 0, 0) " +
                                "_LightDirection (\"Direction\", Vector) = (0, 0, 0, 0) } SubShader { Pass { Color (1, 1, 1, 1) } } }");
        }

        [Test]
        public void TheLightFeederCollectsTheMaterialsOfItsShadersAtStartOnly()
        {
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0.5f), DirectionalLightFeeder.LightColour(Color.white, 0.5f));
            GameObject fed = Quad("Fed");
            fed.renderer.sharedMaterial = Named("HUD/Hueframe Test");
            GameObject both = Quad("Both");
            both.renderer.sharedMaterial = Named("HUD/Hueframe Lit Sprite Test");
            GameObject plain = Quad("Plain");
            plain.renderer.sharedMaterial = Named("UI/Plain Test");
            DirectionalLightFeeder feeder = Make("Feeder").AddComponent<DirectionalLightFeeder>();
            feeder.Start();
            GameObject late = Quad("Late");
            late.renderer.sharedMaterial = Named("HUD/Hueframe Late");
            Assert.AreEqual(3, feeder.materials.Count, "one, and one twice for both texts; none made later");
            // The lit cube's level has one directional light, its sun.
            Light sun = feeder.light;
            Assert.IsNotNull(sun);
            Assert.AreEqual(DirectionalLightFeeder.DirectionalType, sun.type);
            feeder.Update();
            Color expected = DirectionalLightFeeder.LightColour(sun.color, sun.intensity);
            foreach (Material m in feeder.materials)
            {
                Assert.AreEqual(expected, m.GetColor(DirectionalLightFeeder.ColourProperty));
            }
            Assert.AreEqual(new Color(0f, 0f, 0f, 0f), late.renderer.sharedMaterial.GetColor(DirectionalLightFeeder.ColourProperty),
                            "a material made after Start is not fed");
            Assert.AreEqual(new Color(0f, 0f, 0f, 0f), plain.renderer.sharedMaterial.GetColor(DirectionalLightFeeder.ColourProperty));
        }
    }

    // A race frame redraws the readouts and pops the countdown's words: once reset, they draw every text the
    // race gives them without making garbage, and draw the texts their values give.
    [TestFixture, Property("Label", "game-frames-3")]
    public class HudReadoutBytesTests
    {
        private const string kGlyphs = "0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
        private readonly List<GameObject> made = new List<GameObject>();
        private static TextAsset font;
        private static Material material;

        [SetUp]
        public void SetUp()
        {
            VantleHost.Probe.SetUpFrames();
            TimeScaleGuard.Paused = false;
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject o in made)
                if (o != null)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
        }

        private static string FontDefinition()
        {
            var text = new System.Text.StringBuilder();
            text.Append("info face=\"Hud\" size=16\ncommon lineHeight=20 base=12 scaleW=256 scaleH=256 pages=1\n");
            text.Append("chars count=" + kGlyphs.Length + "\n");
            for (int i = 0; i < kGlyphs.Length; ++i)
                text.Append("char id=" + (int)kGlyphs[i] + " x=" + (i % 16) * 16 + " y=" + (i / 16) * 16 +
                            " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0\n");
            return text.ToString();
        }

        // An object with a text in the font, and the widget on it.
        private T Widget<T>(string name) where T : Component
        {
            if (font == null)
            {
                font = VantleHost.SpriteProbe.TextAssetWith("hud bytes font", FontDefinition());
                material = new Material("Shader \"Plain\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } " +
                                        "SubShader { Pass { SetTexture [_MainTex] { Combine texture } } } }");
                material.mainTexture = new Texture2D(256, 256, TextureFormat.ARGB32, false);
            }
            var o = new GameObject(name);
            made.Add(o);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            var text = (SpriteText)o.AddComponent(typeof(SpriteText));
            text.SetFont(font, material);
            return (T)o.AddComponent(typeof(T));
        }

        private static readonly int[] Speeds = { 0, 7, 10, 59, 100, 250, 999 };
        private static readonly float[] Times = { 0.5f, 9.99f, 10f, 99.99f, 100f, 119.99f };

        private static void Drive(SpeedReadout speed, FloatReadout time, RaceCountdown countdown, List<string> drawn)
        {
            foreach (int v in Speeds)
            {
                speed.value = v;
                speed.Update();
                drawn.Add(speed.text.text);
            }
            foreach (float v in Times)
            {
                time.value = v;
                time.Update();
                drawn.Add(time.text.text);
            }
            countdown.ShowResult(true);
            for (int i = 0; i < 60 && countdown.popMode != 0; ++i)
                countdown.Step(0.05f);
            drawn.Add(countdown.text.text);
            countdown.ShowResult(false);
            for (int i = 0; i < 60 && countdown.popMode != 0; ++i)
                countdown.Step(0.05f);
            drawn.Add(countdown.text.text);
        }

        [Test]
        public void ResetReadoutsAndTheCountdownDrawTheRacesTextsWithoutGarbage()
        {
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            var drawn = new List<string>(32);
            long allocated = 0;
            // The first round brings the code in; the second, on new widgets, counts. Resetting is the line-up's.
            for (int round = 0; round < 2; ++round)
            {
                SpeedReadout speed = Widget<SpeedReadout>("Speed");
                FloatReadout time = Widget<FloatReadout>("Time");
                RaceCountdown countdown = Widget<RaceCountdown>("Countdown");
                speed.Reset();
                time.Reset();
                countdown.Reset();
                // The line-up's countdown has moved its text before the race.
                Assert.IsNotNull(countdown.text.transform);
                drawn.Clear();
                long before = GC.GetAllocatedBytesForCurrentThread();
                Drive(speed, time, countdown, drawn);
                allocated = GC.GetAllocatedBytesForCurrentThread() - before;
            }
            CollectionAssert.AreEqual(new[] { "0", "7", "10", "59", "100", "250", "999", "0.50", "9.99", "10.00",
                                              "99.99", "100.00", "119.99", RaceCountdown.WinKey,
                                              RaceCountdown.LoseKey },
                                      drawn);
            Assert.AreEqual(0, allocated, "bytes allocated");
        }
    }
}
