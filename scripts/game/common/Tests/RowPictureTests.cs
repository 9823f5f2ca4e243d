using System.Linq;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The label-picture row's asset picture through the asset system on the game-common bundle: a picture in
    // time, one that keeps the row waiting past 0.2 s, and bundles that fail or hold no texture.
    [TestFixture, Property("Label", "list-rows")]
    public class RowPictureTests : RowFixture
    {
        private CommonWorld world;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new CommonWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        // Every bundle is on the device but "row_absent", which is to be downloaded and is not served.
        [SetUp]
        public void StartAssets()
        {
            world.StartAssets();
            string absent = FileUtils.GetBaseDirectory("AssetBundles/Low") + "/row_absent-Low-1";
            Assert.IsTrue(System.IO.File.Exists(absent), absent);
            System.IO.File.Delete(absent);
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void NoHold()
        {
            AssetLoaderQueue.DelayCompletionForTesting = false;
        }

        private static MemoryAsset Cached(string name)
        {
            return MemoryAssetCache.GetInstance().Find(name, 1);
        }

        // Frames of 0.02 s, each followed by 40 ms of real time for the transfer's thread; the device's loads
        // finish in the frame that waits on them: a bundle on the device arrives within the delay's ten frames
        // however busy the machine is.
        private static bool RunPacedUntil(System.Func<bool> condition)
        {
            return CommonWorld.RunUntil(() =>
            {
                System.Threading.Thread.Sleep(40);
                return condition();
            });
        }

        private static string[] Warnings()
        {
            return CommonWorld.Errors().Where(e => e.StartsWith("LabelPictureListItem")).ToArray();
        }

        [Test]
        public void APictureInTimeNeverShowsTheLoadingIndicator()
        {
            LabelPictureListItem row = PictureRow("Row");
            row.SetupWithAsset(4, "ROW", "table_texture", 1f, false, false, false);
            Assert.IsTrue(row.requestPending);
            Assert.IsFalse(row.IsReady());
            Assert.IsFalse(row.picture.gameObject.active || row.loadingIndicator.gameObject.active);
            bool indicated = false;
            Assert.IsTrue(RunPacedUntil(() =>
            {
                indicated |= row.loadingIndicator.gameObject.active;
                return row.IsReady();
            }));
            Assert.IsNotNull(row.loadedTexture);
            Assert.AreEqual(row.loadedTexture.width / 200f, row.picture.width, 1e-6f);
            Assert.AreEqual(row.loadedTexture.height / 200f, row.picture.height, 1e-6f);
            Assert.AreSame(row.loadedTexture, row.picture.renderer.material.mainTexture);
            Assert.IsTrue(row.picture.gameObject.active);
            Assert.IsFalse(row.requestPending);
            Assert.AreEqual(0, Cached("table_texture").references, "the bundle goes back");
            VantleHost.Probe.RunFrames(15, 0.02f);
            Assert.IsFalse(indicated || row.loadingIndicator.gameObject.active, "arrived before 0.2 s");
            Assert.IsEmpty(Warnings());
        }

        [Test]
        public void APictureLateByMoreThanTheDelayShowsTheIndicator()
        {
            AssetLoaderQueue.DelayCompletionForTesting = true;
            LabelPictureListItem row = PictureRow("Row");
            row.SetupWithAsset(4, "ROW", "row_absent", 1f, false, false, false);
            VantleHost.Probe.RunFrames(9, 0.02f);
            Assert.IsFalse(row.loadingShown || row.loadingIndicator.gameObject.active, "0.18 s");
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.IsTrue(row.loadingShown && row.loadingIndicator.gameObject.active, "0.22 s");
            Assert.IsFalse(row.picture.gameObject.active);
            Assert.Greater(row.fadeTimer, 0.4f, "shown with a fade restart");
            row.Release();
            Assert.IsFalse(row.requestPending);
            Assert.IsNull(row.loadedTexture);
        }

        [Test]
        public void AFailedLoadOnlyWarnsAndLeavesTheIndicatorAsItWas()
        {
            LabelPictureListItem row = PictureRow("Row");
            row.SetupWithAsset(4, "ROW", "row_absent", 1f, false, false, false);
            Assert.IsTrue(CommonWorld.RunUntil(() => Warnings().Length > 0));
            string[] warnings = Warnings();
            Assert.AreEqual(1, warnings.Length, string.Join(" | ", warnings));
            Assert.AreEqual(LabelPictureListItem.FailedPrefix + "row_absent", warnings[0]);
            Assert.IsFalse(row.IsReady());
            Assert.IsNull(row.loadedTexture);
        }

        [TestCase("table_none"), TestCase("row_mesh")]
        public void ABundleWithoutATextureWarnsAndIsReleased(string bundle)
        {
            LabelPictureListItem row = PictureRow("Row");
            row.SetupWithAsset(4, "ROW", bundle, 1f, false, false, false);
            Assert.IsTrue(CommonWorld.RunUntil(() => Warnings().Length > 0), bundle);
            Assert.AreEqual(new[] { LabelPictureListItem.NoTexturePrefix + bundle }, Warnings());
            Assert.IsFalse(row.IsReady(), "as a failed load leaves it");
            Assert.IsNull(row.loadedTexture);
            Assert.IsFalse(row.requestPending);
            Assert.AreEqual(0, Cached(bundle).references, "released");
            VantleHost.Probe.RunFrames(15, 0.02f);
            Assert.IsTrue(row.loadingIndicator.gameObject.active, "still waiting, as after a failed load");
        }

        [Test]
        public void OfTwoObjectsTheSecondIsThePicture()
        {
            LabelPictureListItem row = PictureRow("Row");
            row.SetupWithAsset(4, "ROW", "row_pair", 1f, false, false, false);
            Assert.IsTrue(CommonWorld.RunUntil(() => row.IsReady() || Warnings().Length > 0));
            Assert.IsEmpty(Warnings());
            Assert.AreEqual("picture", row.loadedTexture.name);
        }
    }
}
