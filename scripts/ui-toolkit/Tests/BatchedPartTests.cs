using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // Batched controls: the part sprites they make join the batcher and keep no mesh of their own.
    [TestFixture, Property("Label", "uikit-names")]
    public class BatchedPartTests : ControlFixture
    {
        private SpriteBatcher m_Batcher;

        [SetUp]
        public void MakeBatcher()
        {
            FontManager();
            GameObject go = Made("Batcher");
            SkinnedMeshRenderer r = (SkinnedMeshRenderer)go.AddComponent(typeof(SkinnedMeshRenderer));
            r.sharedMaterial = Keep(new Material(kTextShader));
            m_Batcher = (SpriteBatcher)go.AddComponent(typeof(SpriteBatcher));
        }

        private T Batched<T>(T control) where T : SpriteRoot
        {
            Keep(control.gameObject);
            control.Managed = true;
            control.batcher = m_Batcher;
            m_Batcher.AddSprite(control);
            return control;
        }

        private static void OnlyTheBatcherDraws(SpriteRoot part, string what)
        {
            Assert.IsNotNull(part, what);
            Assert.IsTrue(part.managed, what);
            Assert.IsInstanceOf(typeof(BatchedSpriteMesh), part.spriteMesh, what);
            Assert.AreSame(part, part.spriteMesh.Sprite, what);
            Assert.IsNull(part.GetComponent(typeof(MeshFilter)), what + ": no mesh filter of its own");
            Assert.IsNull(part.GetComponent(typeof(MeshRenderer)), what + ": no renderer of its own");
        }

        [Test]
        public void TheEmptyBarsAndTheCaretDropTheMeshTheyWokeWith()
        {
            UIProgressBar bar = Batched(UIProgressBar.Create("Bar", Vector3.zero));
            bar.SetSize(100f, 10f);
            UISlider slider = Batched(UISlider.Create("Slider", new Vector3(0f, 60f, 0f)));
            slider.SetSize(200f, 20f);
            slider.knobSize = new Vector2(20f, 20f);
            UITextField field = Batched(UITextField.Create("Field", new Vector3(0f, -60f, 0f)));
            field.SetSize(200f, 30f);
            field.caretSize = new Vector2(2f, 16f);
            field.showCaretOnMobile = true;
            Frame("");
            OnlyTheBatcherDraws(bar.emptyBar, "progress bar's empty bar");
            OnlyTheBatcherDraws(slider.emptySprite, "slider's empty sprite");
            OnlyTheBatcherDraws(field.caret, "text field's caret");
        }
    }

    [TestFixture, Property("Label", "uikit-names")]
    public class ListItemDeleteTests : ControlFixture
    {
        [Test]
        public void DeleteReleasesTheChildTextsMeshesWithTheSprites()
        {
            FontManager();
            UIListItemContainer item = Keep(UIListItemContainer.Create("Item", Vector3.zero));
            UIPushButton button = UIPushButton.Create("Button", Vector3.zero);
            button.transform.parent = item.transform;
            button.SetSize(40f, 20f);
            Frame("");
            button.Text = "go";
            item.ScanChildren();
            Assert.IsNotNull(button.textObject);
            Assert.Contains(button.textObject, item.childTexts);
            Assert.IsNotNull(button.textObject.mesh);
            item.Delete();
            Assert.IsTrue(button.textObject.mesh == null, "the label's mesh is released");
            Assert.IsTrue(button.deleted, "the button's sprite is deleted");
        }
    }
}
