using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // The least concrete 2D and 3D controls.
    public class TestControl : UIControlBase
    {
        public StateAnimSource[] states = new StateAnimSource[0];
        public TransitionList[] stateTransitions = new TransitionList[0];
        public override StateAnimSource[] AnimSources { get { return states; } set { states = value; } }
        public override TransitionList[] StateTransitions { get { return stateTransitions; } set { stateTransitions = value; } }
    }

    public class TestControl3D : UIControl3DBase
    {
        public TransitionList[] stateTransitions = new TransitionList[0];
        public override TransitionList[] StateTransitions { get { return stateTransitions; } set { stateTransitions = value; } }
        public override TransitionList GetStateTransitions(int index) { return null; }
        public override string[] StateNameList { get { return new string[0]; } }
    }

    // Receives the drag-and-drop message; accepts a drop when told to.
    public class DropReceiver : MonoBehaviour
    {
        public bool accept;
        public readonly List<YQDragDropEvent> heard = new List<YQDragDropEvent>();

        public void OnDragDrop(YQDragDropParams parms)
        {
            heard.Add(parms.kind);
            if (accept && parms.kind == YQDragDropEvent.Dropped)
                parms.dragged.DropAccepted = true;
        }
    }

    public class ControlFixture : UIFixture
    {
        public const string kLetters = "abcdefghijklmnopqrstuvwxyz";
        public const string kTextShader =
            "Shader \"Test/Text\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } SubShader {" +
            " Tags { \"Queue\" = \"Transparent\" } ZWrite Off Cull Off Lighting Off Fog { Mode Off }" +
            " Blend SrcAlpha OneMinusSrcAlpha Pass { BindChannels { Bind \"Vertex\", vertex" +
            " Bind \"texcoord\", texcoord Bind \"Color\", color } SetTexture [_MainTex] { Combine texture * primary } } } }";

        // Letters a-z, each 8 texels wide with an advance of 10, on a 256 x 256 page.
        public static string LetterFont()
        {
            var text = new StringBuilder();
            text.Append("info face=\"Letters\" size=16\n");
            text.Append("common lineHeight=20 base=12 scaleW=256 scaleH=256 pages=1\n");
            text.Append("chars count=" + (kLetters.Length + 1) + "\n");
            text.Append("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n");
            for (int i = 0; i < kLetters.Length; ++i)
                text.Append("char id=" + (int)kLetters[i] + " x=" + (i % 16) * 16 + " y=" + (i / 16) * 16 +
                            " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0\n");
            return text.ToString();
        }

        protected Camera m_Camera;

        [SetUp]
        public void MakeCamera()
        {
            m_Camera = UICamera("UI Camera", 0f, 0f);
        }

        protected UIManager FontManager()
        {
            UIManager manager = Manager(m_Camera);
            manager.defaultFont = Keep(SpriteProbe.TextAssetWith("letters", LetterFont()));
            manager.defaultFontMaterial = Keep(new Material(kTextShader));
            return manager;
        }

        protected TestControl Control(string name, float w, float h)
        {
            GameObject go = Made(name);
            TestControl c = (TestControl)go.AddComponent(typeof(TestControl));
            c.SetSize(w, h);
            return c;
        }
    }

    [TestFixture, Property("Label", "uikit-core,reliability-2")]
    public class ControlTests : ControlFixture
    {
        [Test]
        public void TextObjectsAreMadeForTextAndOnlyWithAFont()
        {
            TestControl bare = Control("Bare", 40f, 20f);
            bare.Text = "ab";
            Assert.IsNull(bare.textObject);
            Assert.AreEqual("ab", bare.Text, "the text is kept for a later try");
            UIManager manager = Manager(m_Camera);
            Frame("");
            bare.Text = "ab";
            Assert.IsNull(bare.textObject, "no default font");
            Assert.AreEqual(2, Probe.LogCount(), "one warning each try");
            manager.defaultFont = Keep(SpriteProbe.TextAssetWith("letters", LetterFont()));
            TestControl c = Control("C", 40f, 20f);
            c.Text = "";
            Assert.IsNull(c.textObject, "no text object for empty text");
            c.Text = "ab";
            Assert.IsNotNull(c.textObject);
            Assert.AreSame(c.transform, c.textObject.transform.parent);
            Assert.AreSame(c, c.textObject.ParentControl);
            Assert.AreEqual(-0.1f, c.textObject.depthOffset);
            Assert.AreEqual(SpriteText.AnchorPoint.MiddleCenter, c.textObject.Anchor);
            c.Text = "a!b";
            Assert.AreEqual("ab", c.Text, "the text holds what the text object kept");
            SpriteText kept = c.textObject;
            c.Text = "";
            Assert.AreSame(kept, c.textObject);
            Assert.AreEqual("", kept.Text);
        }

        [Test]
        public void TheColliderFollowsTheQuadTheTextHidingAndResizing()
        {
            FontManager();
            TestControl c = Control("C", 40f, 20f);
            c.textAnchor = (int)SpriteText.AnchorPoint.MiddleLeft;
            Frame("");
            c.AttachCollider();
            BoxCollider box = (BoxCollider)c.collider;
            Assert.IsTrue(box.isTrigger);
            Assert.AreEqual(new Vector3(40f, 20f, 0.001f), box.size, "the quad alone");
            c.Text = "";
            Assert.AreEqual(new Vector3(40f, 20f, 0.001f), box.size, "an empty text leaves the quad");
            c.Text = "abcdefghij";
            Assert.Greater(box.size.x, 40f);
            Assert.AreEqual(-20f, box.center.x - box.size.x * 0.5f, 1e-3f, "the left edge stays: the text grows right");
            c.Text = "";
            c.SetSize(60f, 30f);
            Assert.AreEqual(new Vector3(60f, 30f, 0.001f), box.size, "a resize refits");
            c.Hide(true);
            c.Hide(true);
            Assert.AreEqual(Vector3.zero, box.size);
            c.Hide(false);
            Assert.AreEqual(new Vector3(60f, 30f, 0.001f), box.size, "the size of the first hide comes back");
        }

        [Test]
        public void AHiddenControlActivatedAgainTakesRaysOnceShown()
        {
            TestControl c = Control("C", 40f, 20f);
            Frame("");
            c.AttachCollider();
            c.Hide(true);
            c.gameObject.SetActiveRecursively(false);
            c.gameObject.SetActiveRecursively(true);
            RaycastHit hit;
            var ray = new Ray(new Vector3(0f, 0f, -5f), Vector3.forward);
            Assert.IsFalse(Physics.Raycast(ray, out hit, 20f, -1), "hidden: nothing to hit");
            c.Hide(false);
            Assert.IsTrue(Physics.Raycast(ray, out hit, 20f, -1), "shown again, its box has its shape");
            Assert.AreSame(c.collider, hit.collider);
        }

        [Test]
        public void OnlyTheNearestEnclosingHostIsAccepted()
        {
            UIBasicPanel outer = Keep(UIBasicPanel.Create("Outer", Vector3.zero));
            UIBasicPanel inner = UIBasicPanel.Create("Inner", Vector3.zero);
            inner.transform.parent = outer.transform;
            UIBasicPanel stranger = Keep(UIBasicPanel.Create("Stranger", Vector3.zero));
            TestControl c = Control("C", 10f, 10f);
            c.transform.parent = inner.transform;
            Assert.IsFalse(c.OfferContainer(stranger));
            Assert.IsNull(c.Container);
            Assert.IsFalse(c.OfferContainer(outer), "a host between refuses the outer one");
            Assert.IsTrue(c.OfferContainer(inner));
            Assert.AreSame(inner, c.Container);
        }

        [Test]
        public void DragDefaultsComeFromTheManagerUnlessSetBeforeStart()
        {
            UIManager manager = Manager(m_Camera);
            manager.defaultDragLift = 3f;
            manager.defaultReturnDuration = 0.25f;
            TestControl unset = Control("Unset", 10f, 10f);
            TestControl own = Control("Own", 10f, 10f);
            own.DragLift = 5f;
            Frame("");
            Assert.AreEqual(3f, unset.DragLift);
            Assert.AreEqual(0.25f, unset.ReturnDuration);
            Assert.AreEqual(22, unset.ReturnEasing);
            Assert.AreEqual(5f, own.DragLift);
            own.ReleaseTargetOnDisable = true;
            Assert.IsTrue(own.ReleaseTargetOnDisable);
        }

        [Test]
        public void CopyingTakesTheGroupsTheFlagsName()
        {
            FontManager();
            TestControl source = Control("Source", 30f, 12f);
            source.canDrag = true;
            source.dragLift = 2f;
            source.dropLayers = 4;
            source.payload = "cargo";
            source.Text = "ab";
            source.releaseTargetOnDisable = true;
            SphereCollider sphere = (SphereCollider)source.gameObject.AddComponent(typeof(SphereCollider));
            sphere.center = new Vector3(1f, 2f, 0f);
            sphere.radius = 7f;
            TestControl c = Control("C", 10f, 10f);
            c.CopyFrom(source, CopyParts.CopyDragSettings | CopyParts.CopyPayload);
            Assert.IsTrue(c.canDrag);
            Assert.AreEqual(2f, c.dragLift);
            Assert.AreEqual(-1, c.dropLayers, "drop layers are never copied");
            Assert.AreEqual("cargo", c.payload);
            Assert.IsFalse(c.releaseTargetOnDisable);
            Assert.IsNull(c.collider);
            c.CopyFrom(source);
            Assert.AreEqual(30f, c.width);
            Assert.IsTrue(c.releaseTargetOnDisable);
            SphereCollider copied = c.collider as SphereCollider;
            Assert.IsNotNull(copied, "a collider of the source's kind");
            Assert.AreEqual(7f, copied.radius);
            Assert.AreEqual(new Vector3(1f, 2f, 0f), copied.center);
            Assert.AreEqual("ab", c.text);

            TestControl3D other = (TestControl3D)Made("3D").AddComponent(typeof(TestControl3D));
            TestControl d = Control("D", 10f, 10f);
            ((IUIControlSetup)d).CopyFrom(other);
            ((IUIControlSetup)other).CopyFrom(d);
            Assert.AreEqual(10f, d.width, "the other family is ignored");
            Assert.IsNull(other.textObject);
        }

        [Test]
        public void TheThreeDimensionalCopyAdoptsItsClonedText()
        {
            FontManager();
            TestControl3D source = (TestControl3D)Made("Source").AddComponent(typeof(TestControl3D));
            source.Text = "ab";
            Assert.IsNotNull(source.textObject);
            TestControl3D c = (TestControl3D)Made("C").AddComponent(typeof(TestControl3D));
            c.CopyFrom(source);
            Assert.IsNotNull(c.textObject);
            Assert.AreSame(c.transform, c.textObject.transform.parent);
            Assert.AreEqual(1, c.GetComponentsInChildren(typeof(SpriteText), true).Length, "one text, not two");
            Assert.AreEqual("ab", c.Text);
            Assert.IsNull(c.GetStateInfo(0).animation);
            Assert.IsFalse(c.textInCollider);
        }
    }

    // The drag agent on an owner of its own, through its event entry as the UI manager drives it.
    [TestFixture, Property("Label", "uikit-core")]
    public class DragAgentTests : UIFixture
    {
        private Camera m_Camera;
        private RecordingObject m_Owner;
        private DragDropAgent m_Agent;
        private readonly List<YQDragDropEvent> m_Told = new List<YQDragDropEvent>();

        [SetUp]
        public void MakeOwner()
        {
            m_Camera = UICamera("UI Camera", 0f, 0f);
            Manager(m_Camera);
            GameObject parent = Made("Parent");
            parent.transform.position = new Vector3(10f, 0f, 0f);
            m_Owner = Box("Owner", 0f, 0f, 20f);
            m_Owner.transform.parent = parent.transform;
            m_Owner.duration = 0.1f;
            m_Agent = new DragDropAgent(m_Owner);
            m_Owner.agent = m_Agent;
            m_Told.Clear();
            m_Agent.AddCallback(p => m_Told.Add(p.kind));
        }

        private POINTER_INFO PointerAt(float x, float y)
        {
            var r = new POINTER_INFO();
            r.camera = m_Camera;
            r.ray = m_Camera.ScreenPointToRay(m_Camera.WorldToScreenPoint(new Vector3(x, y, 0f)));
            return r;
        }

        private void Begin()
        {
            m_Agent.Deliver(new YQDragDropParams(YQDragDropEvent.DragBegin, m_Owner, PointerAt(0f, 0f)));
        }

        private DropReceiver Receiver(string name)
        {
            return (DropReceiver)Made(name).AddComponent(typeof(DropReceiver));
        }

        [Test]
        public void HoverTargetsRaiseExitThenEnterAndIgnoreTheOwnerAndRepeats()
        {
            DropReceiver a = Receiver("A"), b = Receiver("B");
            Begin();
            m_Agent.SetHoverTarget(m_Owner.gameObject);
            Assert.IsNull(m_Agent.HoverTarget, "the owner's own object is no hover target");
            m_Agent.SetHoverTarget(a.gameObject);
            m_Agent.SetHoverTarget(a.gameObject);
            m_Agent.SetHoverTarget(b.gameObject);
            CollectionAssert.AreEqual(new[] { YQDragDropEvent.DragBegin, YQDragDropEvent.HoverEnter,
                                              YQDragDropEvent.HoverExit, YQDragDropEvent.HoverEnter },
                                      m_Told);
            CollectionAssert.AreEqual(new[] { YQDragDropEvent.HoverEnter, YQDragDropEvent.HoverExit }, a.heard);
            CollectionAssert.AreEqual(new[] { YQDragDropEvent.HoverEnter }, b.heard);
        }

        [Test]
        public void AnAcceptedDropStaysWhereItWasDropped()
        {
            DropReceiver target = Receiver("Target");
            target.accept = true;
            Begin();
            m_Agent.MoveWithPointer(PointerAt(30f, 5f));
            Assert.AreEqual(30f, m_Owner.transform.position.x, 1e-3f, "the owner follows at its grab offset");
            m_Agent.SetHoverTarget(target.gameObject);
            m_Agent.Deliver(new YQDragDropParams(YQDragDropEvent.Dropped, m_Owner, PointerAt(30f, 5f)));
            Assert.IsFalse(m_Agent.Dragging);
            Assert.IsNull(m_Agent.HoverTarget);
            CollectionAssert.DoesNotContain(m_Told, YQDragDropEvent.DragAborted);
            Assert.AreEqual(30f, m_Owner.transform.position.x, 1e-3f);
        }

        [Test]
        public void ARefusedDropReturnsExactlyToTheStart()
        {
            Vector3 start = m_Owner.transform.localPosition;
            Begin();
            m_Agent.MoveWithPointer(PointerAt(60f, -40f));
            m_Agent.Deliver(new YQDragDropParams(YQDragDropEvent.Dropped, m_Owner, PointerAt(60f, -40f)));
            Assert.IsTrue(m_Agent.Returning);
            Assert.AreEqual("ReleaseOutside", m_Owner.Events(), "the owner hears the abort as a release outside");
            Begin();
            Assert.IsFalse(m_Agent.Dragging, "no new drag while returning");
            SpriteProbe.Frames(10, 0.02);
            Assert.IsFalse(m_Agent.Returning);
            Assert.AreEqual(start, m_Owner.transform.localPosition);
            CollectionAssert.AreEqual(new[] { YQDragDropEvent.DragBegin, YQDragDropEvent.Dropped,
                                              YQDragDropEvent.DragAborted, YQDragDropEvent.ReturnDone },
                                      m_Told);
            m_Agent.ReturnOnAbort = false;
            Begin();
            m_Agent.MoveWithPointer(PointerAt(60f, -40f));
            m_Agent.AbortDrag();
            SpriteProbe.Frames(10, 0.02);
            Assert.AreEqual(50f, m_Owner.transform.localPosition.x, 1e-3f, "without a return it stays");
            Begin();
            Assert.IsFalse(m_Agent.Dragging, "and no drag begins until the returning flag is cleared");
            m_Agent.ClearReturning();
            Begin();
            Assert.IsTrue(m_Agent.Dragging);
        }
    }
}
