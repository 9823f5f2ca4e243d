using System.IO;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    // The script classes of the test project Content/tests/script-objects.
    public class SeasonAsset : ScriptableObject
    {
        public string title;
        public int laps;
        public float[] times;
        public SeasonAsset next;
    }

    public class SeasonBoard : MonoBehaviour
    {
        public SeasonAsset season;
        public string caption;
    }

    [TestFixture, Property("Label", "integration")]
    public class ScriptObjectBundleTests : FrameFixture
    {
        private string root;

        [SetUp]
        public void MakeFolder()
        {
            root = Path.Combine(Path.GetTempPath(), "vantle-script-objects-" + System.Diagnostics.Process.GetCurrentProcess().Id);
            if (Directory.Exists(root))
                Directory.Delete(root, true);
            // The builder finds the script classes in this assembly, as the engine does once it is loaded.
            string managed = Path.Combine(root, "Scripts/Managed");
            Directory.CreateDirectory(managed);
            foreach (string assembly in new[] { typeof(VantleEngine.Object).Assembly.Location, typeof(SeasonAsset).Assembly.Location })
                File.Copy(assembly, Path.Combine(managed, Path.GetFileName(assembly)));
        }

        [TearDown]
        public void RemoveFolder()
        {
            Directory.Delete(root, true);
        }

        [Test]
        public void TheProjectsBundleLoadsItsScriptObjectsWithTheirFields()
        {
            Assert.AreEqual("", ContentProbe.BuildTestContent("script-objects", Path.Combine(root, "Data"),
                                                              Path.Combine(root, "Scripts")));
            WWW www = new WWW("file://" + Path.Combine(root, "Data/AssetBundles/CustomAssetBundle-seasons"));
            AssetBundle bundle = www.assetBundle;
            Assert.IsNotNull(bundle, www.error);
            try
            {
                var spring = bundle.Load("seasons/spring", typeof(SeasonAsset)) as SeasonAsset;
                Assert.IsNotNull(spring, "the script object, found by its script class");
                Assert.AreEqual("Spring", spring.name);
                Assert.AreEqual("spring cup", spring.title);
                Assert.AreEqual(4, spring.laps);
                CollectionAssert.AreEqual(new[] { 1.5f, 2.25f }, spring.times);
                Assert.IsNotNull(spring.next, "a reference to another script object of the bundle");
                Assert.AreEqual("Summer", spring.next.name);
                Assert.AreEqual(8, spring.next.laps);
                Assert.AreSame(spring, bundle.mainAsset);
                Assert.IsNull(bundle.Load("seasons/spring", typeof(TextAsset)));

                var board = bundle.Load("boards/main", typeof(GameObject)) as GameObject;
                Assert.IsNotNull(board);
                SeasonBoard script = board.GetComponent<SeasonBoard>();
                Assert.IsNotNull(script, "the script component of the bundle's game object");
                Assert.AreEqual("standings", script.caption);
                Assert.AreSame(spring, script.season, "the component refers to the same script object");
                Assert.AreSame(script, bundle.Load("boards/main", typeof(SeasonBoard)));

                var notes = bundle.Load("notes/readme", typeof(TextAsset)) as TextAsset;
                Assert.IsNotNull(notes);
                Assert.AreEqual("built with the seasons", notes.text);
            }
            finally
            {
                bundle.Unload(true);
                www.Dispose();
            }
        }
    }
}
