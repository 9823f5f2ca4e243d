using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // A control's transitions of one state, as a script field.
    public class TransitionHolder : MonoBehaviour
    {
        public TransitionList transitions;
    }

    // The stored bytes of the text and placement components, field by field in declaration order.
    [TestFixture, Property("Label", "sprite-text")]
    public class TextStoredLayoutTests : SpriteFixture
    {
        private const int kEngineFields = 24;

        private static void AssertScriptFields(StoredBytes expected, MonoBehaviour behaviour)
        {
            byte[] stored = SpriteProbe.StoredBytes(behaviour);
            byte[] want = expected.ToArray();
            Assert.AreEqual(kEngineFields + want.Length, stored.Length, "stored size");
            var fields = new byte[want.Length];
            Array.Copy(stored, kEngineFields, fields, 0, want.Length);
            CollectionAssert.AreEqual(want, fields);
        }

        [Test]
        public void TextAndPlacementStoreTheirSettingsInOrder()
        {
            GameObject go = Made("stored text");
            var text = (SpriteText)go.AddComponent(typeof(SpriteText));
            text.text = "Hi";
            text.maskChar = "#";
            text.depthOffset = 0.5f;
            text.characterHeight = 2f;
            text.spacingFactor = 1.5f;
            text.lineSpacingFactor = 1.25f;
            text.anchor = SpriteText.AnchorPoint.MiddleRight;
            text.alignment = SpriteText.LineAlignment.Center;
            text.tabWidth = 3;
            text.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            text.matchScreenPixels = true;
            text.wrapWidth = 40f;
            text.allowLineBreaks = false;
            text.masked = true;
            text.neverClip = true;
            AssertScriptFields(new StoredBytes()
                                   .Text("Hi").Null().Text("#").Null()
                                   .Float(0.5f, 2f, 1.5f, 1.25f).Int(5).Int(1).Int(3)
                                   .Float(0.25f, 0.5f, 0.75f, 1f).Bool(true).Float(40f)
                                   .Bool(false).Bool(true).Bool(true).Bool(true)
                                   .Bool(false).Bool(false).Bool(true), text);

            var placement = (ScreenPlacement)Made("stored placement").AddComponent(typeof(ScreenPlacement));
            placement.anchor = new ScreenAnchorSettings(null);
            placement.anchor.horizontal = ScreenHAlign.ScreenRight;
            placement.anchor.vertical = ScreenVAlign.ScreenMiddle;
            placement.screenPos = new Vector3(-40f, -30f, 10f);
            placement.keepDepth = true;
            AssertScriptFields(new StoredBytes()
                                   .Null().Int(2).Int(3).Null().Null()
                                   .Float(-40f, -30f, 10f).Bool(true).Bool(true).Bool(false), placement);
        }
    
        // A transition list: its transitions' names, kinds, elements field by field, then the customized flag.
        [Test]
        public void TransitionsStoreTheirNamesKindsAndElementsInOrder()
        {
            var holder = (TransitionHolder)Probe.AddScript(Made("stored transitions"), typeof(TransitionHolder));
            var t = new YQTransition("Pressed");
            TransitionElement e = t.AddElement(YQAnimation.ANIM_TYPE.SpriteColor);
            e.clipName = "c";
            e.mode = ANIM_MODE.FromTo;
            e.delay = 0.5f;
            e.duration = -1f;
            e.pingPong = true;
            e.restartOnRepeat = false;
            e.repeatDelay = true;
            e.easing = EASING_TYPE.QuadraticOut;
            e.color1 = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            e.color2 = new Color(0.5f, 0.6f, 0.7f, 0.8f);
            e.vector1 = new Vector3(1f, 2f, 3f);
            e.vector2 = new Vector3(4f, 5f, 6f);
            e.vector3 = new Vector3(7f, 8f, 9f);
            e.float1 = 10f;
            e.float2 = 11f;
            holder.transitions = new TransitionList(new[] { t });
            AssertScriptFields(new StoredBytes()
                                   .Int(1).Text("Pressed").Int(1).Int(1).Int(1)
                                   .Text("c").Int(2).Float(0.5f, -1f).Bool(true).Bool(false).Bool(true).Int(26)
                                   .Float(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f)
                                   .Float(1f, 2f, 3f, 4f, 5f, 6f, 7f, 8f, 9f).Float(10f, 11f)
                                   .Bool(true), holder);
        }
    }
}
