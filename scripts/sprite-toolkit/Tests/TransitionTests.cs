using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // Transitions on the host clock: which tweens a start runs on which objects, when the completed handler
    // fires, stopping and ending, and what a level load leaves behind.
    [TestFixture, Property("Label", "sprite-text")]
    public class TransitionTests : SpriteFixture
    {
        private const float kJustOverHalf = 0.5001f;

        [TearDown]
        public void StopLeftovers()
        {
            if (TweenAnimator.Exists())
                TweenAnimator.instance.StopAll();
        }

        private static YQTransition Transition(GameObject main, List<string> calls)
        {
            var t = new YQTransition("From Normal");
            t.MainSubject = main;
            if (calls != null)
                t.AddCompletedHandler(x => calls.Add("done"));
            return t;
        }

        private static TransitionElement Element(YQTransition t, YQAnimation.ANIM_TYPE kind, ANIM_MODE mode, float duration)
        {
            TransitionElement e = t.AddElement(kind);
            e.mode = mode;
            e.duration = duration;
            return e;
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-3f, what + " x");
            Assert.AreEqual(expected.y, actual.y, 1e-3f, what + " y");
            Assert.AreEqual(expected.z, actual.z, 1e-3f, what + " z");
        }

        [Test]
        public void TheHandlerFiresWhenTheLastSelfEndingTweenEndsWhileAnEndlessOneRuns()
        {
            GameObject go = Made("button");
            var calls = new List<string>();
            YQTransition t = Transition(go, calls);
            Element(t, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.By, 1f).vector1 = new Vector3(10f, 0f, 0f);
            Element(t, YQAnimation.ANIM_TYPE.Scale, ANIM_MODE.By, -1f).vector1 = new Vector3(2f, 2f, 2f);
            t.Start();
            Assert.IsTrue(t.IsRunningFinite());
            Frames(1, 0.5f);
            CollectionAssert.IsEmpty(calls);
            Frames(1, kJustOverHalf);
            CollectionAssert.AreEqual(new[] { "done" }, calls);
            Assert.AreEqual(10f, go.transform.localPosition.x, 1e-3f);
            Assert.IsTrue(t.IsRunning(), "the endless scale still runs");
            Assert.IsFalse(t.IsRunningFinite());
            t.Stop();
            CollectionAssert.AreEqual(new[] { "done", "done" }, calls, "stopping what ran calls the handler once");
            Assert.IsFalse(t.IsRunning());
        }

        // Started again half way: a By tween first jumps to its end, a To tween goes on from where it was, a
        // FromTo tween begins at its given start.
        [TestCase(ANIM_MODE.By, 15f)]
        [TestCase(ANIM_MODE.To, 6.25f)]
        [TestCase(ANIM_MODE.FromTo, 6f)]
        public void StartingAgainWhileRunningStopsTheFirstRunFirst(ANIM_MODE mode, float xHalfWayThroughTheSecond)
        {
            GameObject go = Made("pressed");
            var calls = new List<string>();
            YQTransition t = Transition(go, calls);
            TransitionElement e = Element(t, YQAnimation.ANIM_TYPE.Position, mode, 1f);
            e.vector1 = mode == ANIM_MODE.FromTo ? new Vector3(2f, 0f, 0f) : new Vector3(10f, 0f, 0f);
            e.vector2 = new Vector3(10f, 0f, 0f);
            int before = TweenAnimator.instance.GetNumAnimations();
            t.Start();
            Frames(1, 0.25f);
            t.Start();
            CollectionAssert.AreEqual(new[] { "done" }, calls, "the first run was stopped");
            Assert.AreEqual(before + 1, TweenAnimator.instance.GetNumAnimations(), "one generation runs");
            Frames(1, 0.5f);
            Assert.AreEqual(xHalfWayThroughTheSecond, go.transform.localPosition.x, 1e-3f);
        }

        [Test]
        public void ColourElementsRunOnEverySubSubjectAndTheMainOtherKindsOnTheMainOnly()
        {
            Material material = SpriteMaterial(Atlas());
            SpriteRoot main = OwnMeshSprite<RegionSprite>("main", material);
            SpriteRoot label = OwnMeshSprite<RegionSprite>("label", material);
            SpriteRoot removed = OwnMeshSprite<RegionSprite>("removed", material);
            YQTransition t = Transition(main.gameObject, null);
            t.AddSubSubject(label.gameObject);
            t.AddSubSubject(removed.gameObject);
            t.RemoveSubSubject(removed.gameObject);
            TransitionElement colour = Element(t, YQAnimation.ANIM_TYPE.SpriteColor, ANIM_MODE.FromTo, 1f);
            colour.color1 = Color.black;
            colour.color2 = Color.red;
            Element(t, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.By, 1f).vector1 = new Vector3(0f, 4f, 0f);
            t.Start();
            t.End();
            Assert.AreEqual(Color.red.ToString(), main.color.ToString());
            Assert.AreEqual(Color.red.ToString(), label.color.ToString());
            Assert.AreEqual(Color.white.ToString(), removed.color.ToString());
            Assert.AreEqual(4f, main.transform.localPosition.y, 1e-4f);
            Assert.AreEqual(0f, label.transform.localPosition.y);
        }

        // An element whose kind the subject cannot take is left out; when nothing could start, the start
        // itself calls the handler. Without any subject nothing happens at all.
        [Test]
        public void ElementsThatCannotStartAreSkipped()
        {
            GameObject go = Made("plain");
            var calls = new List<string>();
            YQTransition t = Transition(go, calls);
            Element(t, YQAnimation.ANIM_TYPE.SpriteColor, ANIM_MODE.To, 1f);
            int before = TweenAnimator.instance.GetNumAnimations();
            t.Start();
            CollectionAssert.AreEqual(new[] { "done" }, calls);
            Assert.IsFalse(t.IsRunning());
            Assert.AreEqual(before, TweenAnimator.instance.GetNumAnimations());

            Element(t, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.By, 1f).vector1 = Vector3.one;
            t.Start();
            Assert.IsTrue(t.IsRunning());
            Assert.AreEqual(before + 1, TweenAnimator.instance.GetNumAnimations());
            t.End();

            calls.Clear();
            YQTransition orphan = Transition(null, calls);
            Element(orphan, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.By, 1f);
            orphan.Start();
            CollectionAssert.IsEmpty(calls);
        }

        [Test]
        public void AShortElementArrayRunsWhatItHasAndLogs()
        {
            GameObject go = Made("short");
            YQTransition t = Transition(go, null);
            t.animTypes = new[] { YQAnimation.ANIM_TYPE.Position, YQAnimation.ANIM_TYPE.Scale };
            t.elements = new[] { new TransitionElement(t) { mode = ANIM_MODE.By, duration = 1f, vector1 = Vector3.one } };
            t.Start();
            Assert.IsTrue(t.IsRunning());
            t.End();
            AssertNear(Vector3.one, go.transform.localPosition, "the first element ran");
            AssertNear(Vector3.one, go.transform.localScale, "no scale element");
            List<string> lines = Logged();
            Assert.AreEqual(1, lines.Count, string.Join("\n", lines.ToArray()));
            StringAssert.Contains("From Normal", lines[0]);
        }

        // Stop leaves a To tween where it is; End writes its end. Neither calls the handler per tween.
        [TestCase(false, 5f)]
        [TestCase(true, 10f)]
        public void StopAndEnd(bool end, float x)
        {
            GameObject go = Made("stopped");
            var calls = new List<string>();
            YQTransition t = Transition(go, calls);
            Element(t, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.To, 1f).vector1 = new Vector3(10f, 0f, 0f);
            Element(t, YQAnimation.ANIM_TYPE.Scale, ANIM_MODE.To, 1f).vector1 = new Vector3(3f, 3f, 3f);
            t.Start();
            Frames(1, 0.5f);
            if (end)
                t.End();
            else
                t.Stop();
            CollectionAssert.AreEqual(new[] { "done" }, calls);
            Assert.AreEqual(x, go.transform.localPosition.x, 1e-3f);
            Frames(1, 0.5f);
            Assert.AreEqual(x, go.transform.localPosition.x, 1e-3f, "nothing runs on");
        }

        [Test]
        public void PausingHoldsTheTransitionsTweens()
        {
            GameObject go = Made("held");
            YQTransition t = Transition(go, null);
            Element(t, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.To, 1f).vector1 = new Vector3(10f, 0f, 0f);
            t.Start();
            Frames(1, 0.25f);
            t.PauseAll();
            Frames(1, 0.5f);
            Assert.AreEqual(2.5f, go.transform.localPosition.x, 1e-3f);
            t.UnpauseAll();
            Frames(1, 0.25f);
            Assert.AreEqual(5f, go.transform.localPosition.x, 1e-3f);
        }

        // The level load pools the transition's tween; when another start reuses that tween, the transition
        // no longer reaches it.
        [Test]
        public void ALevelLoadLetsTheTransitionGoOfItsTweens()
        {
            GameObject go = Made("loaded");
            var calls = new List<string>();
            YQTransition t = Transition(go, calls);
            Element(t, YQAnimation.ANIM_TYPE.Position, ANIM_MODE.By, 1f).vector1 = new Vector3(10f, 0f, 0f);
            t.Start();
            TweenAnimator.instance.OnLevelWasLoaded(1);
            Assert.IsFalse(t.IsRunning());
            CollectionAssert.IsEmpty(calls);

            GameObject other = Made("other");
            var otherDone = new List<string>();
            YQPositionAnimation reused = YQPositionAnimation.Do(other, ANIM_MODE.To, new Vector3(0f, 8f, 0f),
                YQAnimation.GetEasing(EASING_TYPE.Linear), 1f, 0f, null, a => otherDone.Add("done"));
            t.Stop();
            t.End();
            Assert.IsTrue(reused.running);
            CollectionAssert.IsEmpty(otherDone);
            Frames(1, 0.5f);
            Assert.AreEqual(4f, other.transform.localPosition.y, 1e-3f);
        }

        // Each kind from an element: FromTo kinds write their given start at once and reach their end; the
        // others reach their end, or their rest, when ended.
        [TestCase(YQAnimation.ANIM_TYPE.Position)]
        [TestCase(YQAnimation.ANIM_TYPE.Scale)]
        [TestCase(YQAnimation.ANIM_TYPE.Rotation)]
        [TestCase(YQAnimation.ANIM_TYPE.ScreenPosition)]
        [TestCase(YQAnimation.ANIM_TYPE.SpriteColor)]
        [TestCase(YQAnimation.ANIM_TYPE.AudioVolume)]
        [TestCase(YQAnimation.ANIM_TYPE.AudioPitch)]
        [TestCase(YQAnimation.ANIM_TYPE.PulsePosition)]
        [TestCase(YQAnimation.ANIM_TYPE.PulseScale)]
        [TestCase(YQAnimation.ANIM_TYPE.PulseRotation)]
        [TestCase(YQAnimation.ANIM_TYPE.JitterPosition)]
        [TestCase(YQAnimation.ANIM_TYPE.WobblePosition)]
        [TestCase(YQAnimation.ANIM_TYPE.WobbleRotation)]
        [TestCase(YQAnimation.ANIM_TYPE.SwayPosition)]
        [TestCase(YQAnimation.ANIM_TYPE.SwayRotation)]
        public void EachKindStartsFromAnElement(YQAnimation.ANIM_TYPE kind)
        {
            SpriteRoot sprite = OwnMeshSprite<RegionSprite>("subject", SpriteMaterial(Atlas()));
            GameObject go = sprite.gameObject;
            var source = (AudioSource)go.AddComponent(typeof(AudioSource));
            source.volume = 1f;
            source.pitch = 1f;
            if (kind == YQAnimation.ANIM_TYPE.ScreenPosition)
            {
                var placement = (ScreenPlacement)go.AddComponent(typeof(ScreenPlacement));
                placement.screenPos = new Vector3(5f, 6f, 10f);
            }
            YQTransition t = Transition(go, null);
            TransitionElement e = Element(t, kind, ANIM_MODE.FromTo, 1f);
            e.pingPong = true;
            e.restartOnRepeat = true;
            e.repeatDelay = true;
            e.vector1 = new Vector3(1f, 2f, 3f);
            e.vector2 = new Vector3(4f, 5f, 6f);
            e.color1 = Color.black;
            e.color2 = Color.red;
            e.float1 = 0.25f;
            e.float2 = 0.75f;
            YQAnimation a = TweenAnimator.instance.GetAnimation(kind);
            e.owner = t;
            Assert.IsTrue(a.Start(go, e));
            Assert.IsTrue(a.running);
            Assert.IsTrue(a.pingPong && a.restartOnRepeat && a.repeatDelay, "the element's repeat flags");
            Vector3 rest = go.transform.localPosition;
            a.EndNow();
            switch (kind)
            {
                case YQAnimation.ANIM_TYPE.Position:
                    AssertNear(e.vector2, go.transform.localPosition, "end");
                    break;
                case YQAnimation.ANIM_TYPE.Scale:
                    AssertNear(e.vector2, go.transform.localScale, "end");
                    break;
                case YQAnimation.ANIM_TYPE.Rotation:
                    Assert.AreEqual(1f, Mathf.Abs(Quaternion.Dot(Quaternion.Euler(e.vector2), go.transform.localRotation)), 1e-5f);
                    break;
                case YQAnimation.ANIM_TYPE.ScreenPosition:
                    AssertNear(e.vector2, ((ScreenPlacement)go.GetComponent(typeof(ScreenPlacement))).screenPos, "end");
                    break;
                case YQAnimation.ANIM_TYPE.SpriteColor:
                    Assert.AreEqual(Color.red.ToString(), sprite.color.ToString());
                    break;
                case YQAnimation.ANIM_TYPE.AudioVolume:
                    Assert.AreEqual(0.75f, source.volume, 1e-4f);
                    Assert.AreEqual(1f, source.pitch, 1e-4f);
                    break;
                case YQAnimation.ANIM_TYPE.AudioPitch:
                    Assert.AreEqual(0.75f, source.pitch, 1e-4f);
                    Assert.AreEqual(1f, source.volume, 1e-4f);
                    break;
                default:
                    AssertNear(rest, go.transform.localPosition, "at rest");
                    break;
            }
        }

        // A clip element plays its clip (weight 0, no fade) and the transition is done when the clip stops.
        [Test]
        public void AClipElementLastsWhileItsClipPlays()
        {
            Probe.SetUpAnimation();
            GameObject go = Made("clipped");
            Animation anim = Probe.AddAnimation(go);
            Probe.AttachClip(anim, Probe.CreateClip("wave", 1f, WrapMode.Once), false);
            var calls = new List<string>();
            YQTransition t = Transition(go, calls);
            TransitionElement e = t.AddElement(YQAnimation.ANIM_TYPE.PlayClip);
            e.clipName = "wave";
            t.Start();
            Frames(5, 0.1f);
            Assert.IsTrue(anim.IsPlaying("wave"));
            Assert.IsTrue(t.IsRunning());
            CollectionAssert.IsEmpty(calls);
            Frames(15, 0.1f);
            CollectionAssert.AreEqual(new[] { "done" }, calls);
            Assert.IsFalse(t.IsRunning());
        }

        // A start from an element refuses an object that lacks what its kind needs.
        [TestCase(YQAnimation.ANIM_TYPE.SpriteColor)]
        [TestCase(YQAnimation.ANIM_TYPE.MaterialColor)]
        [TestCase(YQAnimation.ANIM_TYPE.TextColor)]
        [TestCase(YQAnimation.ANIM_TYPE.AudioVolume)]
        [TestCase(YQAnimation.ANIM_TYPE.AudioPitch)]
        [TestCase(YQAnimation.ANIM_TYPE.ScreenPosition)]
        [TestCase(YQAnimation.ANIM_TYPE.PlayClip)]
        public void AStartFromAnElementRefusesAnObjectWithoutWhatItsKindNeeds(YQAnimation.ANIM_TYPE kind)
        {
            GameObject go = Made("bare");
            var t = new YQTransition("t");
            var e = new TransitionElement(t) { duration = 1f };
            YQAnimation a = TweenAnimator.instance.GetAnimation(kind);
            Assert.IsFalse(a.Start(go, e));
            Assert.IsFalse(a.Start(null, e));
            Assert.IsFalse(a.running);
        }

        [Test]
        public void CopyingToOthersSparesCustomizedTransitionsUnlessForced()
        {
            var source = new YQTransition("source");
            source.AddElement(YQAnimation.ANIM_TYPE.Scale).duration = 2f;
            var plain = new YQTransition("plain");
            var edited = new YQTransition("edited");
            edited.AddElement(YQAnimation.ANIM_TYPE.Position);
            var list = new TransitionList(new[] { source, plain, edited });
            list.CopyToOthers(0);
            CollectionAssert.AreEqual(new[] { YQAnimation.ANIM_TYPE.Scale }, plain.animTypes);
            Assert.AreEqual(2f, plain.elements[0].duration);
            Assert.AreSame(plain, plain.elements[0].Owner);
            Assert.AreNotSame(source.elements[0], plain.elements[0]);
            Assert.IsFalse(plain.customized);
            CollectionAssert.AreEqual(new[] { YQAnimation.ANIM_TYPE.Position }, edited.animTypes, "customized: untouched");

            var empty = new YQTransition("empty");
            var emptied = new TransitionList(new[] { empty, plain, edited });
            emptied.CopyToOthers(0);
            Assert.AreEqual(1, plain.animTypes.Length, "an empty source copies nothing");
            emptied.ForceCopyToOthers(0);
            CollectionAssert.IsEmpty(plain.animTypes);
            CollectionAssert.IsEmpty(edited.animTypes);
            Assert.IsFalse(edited.customized);
        }

        [Test]
        public void ElementEditsMarkTheTransitionCustomized()
        {
            var t = new YQTransition("t");
            Assert.AreEqual(0, t.AddElement());
            Assert.IsTrue(t.customized);
            t.customized = false;
            t.SetElementType(0, YQAnimation.ANIM_TYPE.Position);
            Assert.IsFalse(t.customized, "the same kind again");
            t.SetElementType(5, YQAnimation.ANIM_TYPE.Scale);
            Assert.IsFalse(t.customized, "past the end: ignored");
            t.SetElementType(0, YQAnimation.ANIM_TYPE.Scale);
            Assert.IsTrue(t.customized);
            t.customized = false;
            t.RemoveElement(0);
            Assert.IsTrue(t.customized);
            CollectionAssert.IsEmpty(t.elements);
        }
    }
}
