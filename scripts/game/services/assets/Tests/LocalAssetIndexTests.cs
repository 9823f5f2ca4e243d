using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // What the index records of the listed bundles and where a loader's bundle then comes from.
    [TestFixture, Property("Label", "services-assets")]
    public class LocalAssetIndexTests
    {
        private string folder;

        [SetUp]
        public void LocalFolder()
        {
            folder = Path.Combine(Application.dataPath, "Raw", "AssetBundles", "Low");
            Directory.CreateDirectory(folder);
        }

        private static AssetDatabase Database(params string[] entries)
        {
            var database = new AssetDatabase();
            Assert.IsTrue(database.Load(AssetDatabaseText.Signed(1, "1.0", entries)));
            return database;
        }

        [Test]
        public void AtQualityZeroEveryListedBundleOfATrackedTypeGetsARecordAndOtherNamesAreSkipped()
        {
            string onDisk = Path.Combine(folder, "index_disk-Low-3");
            File.WriteAllText(onDisk, "bundle");
            try
            {
                AssetDatabase database = Database(AssetDatabaseText.Entry("index_disk", 1, 3), AssetDatabaseText.Entry("index_gone", 16, 2),
                                                  AssetDatabaseText.Entry("index_other", 2, 1), AssetDatabaseText.Entry("../x", 1, 1),
                                                  AssetDatabaseText.Entry("a b", 5, 1), AssetDatabaseText.Entry("..", 5, 1));
                var index = new LocalAssetIndex();
                index.Rebuild(database);
                CollectionAssert.AreEquivalent(new[] { "index_disk", "index_gone" }, index.Records.Keys);
                LocalAssetRecord disk = index.FindRecord("index_disk");
                Assert.AreEqual(3, disk.version);
                Assert.AreEqual(AssetQuality.Low, disk.quality);
                Assert.IsTrue(disk.onDisk);
                Assert.IsFalse(disk.cached);
                Assert.IsFalse(LocalAssetIndex.IsAvailable(index.FindRecord("index_gone")));
                Assert.IsFalse(index.AllAvailable());
                CollectionAssert.AreEqual(new[] { "index_gone" }, index.MissingAssets());
                Assert.AreEqual(FileUtils.GetBaseDirectory("AssetBundles/Low") + "/index_disk-Low-3", index.GetLocalPath("index_disk"));
                Assert.IsNull(index.GetLocalPath("index_other"));
                Assert.IsTrue(new LocalAssetIndex().AllAvailable());
            }
            finally
            {
                File.Delete(onDisk);
            }
        }

        [Test]
        public void ARecordOfEqualOrHigherQualityIsKept()
        {
            var index = new LocalAssetIndex();
            index.SetRecord("x", AssetQuality.High, "x-High-2", 2, false, true);
            index.SetRecord("x", AssetQuality.Low, "x-Low-3", 3, true, false);
            index.SetRecord("x", AssetQuality.High, "x-High-4", 4, true, false);
            LocalAssetRecord record = index.FindRecord("x");
            Assert.AreEqual(2, record.version);
            Assert.IsTrue(record.cached);
            Assert.IsFalse(record.onDisk);
            index.SetRecord("y", AssetQuality.Low, "y-Low-1", 1, false, false);
            index.SetRecord("y", AssetQuality.High, "y-High-5", 5, false, true);
            Assert.AreEqual(5, index.FindRecord("y").version);
            Assert.AreEqual(AssetQuality.High, index.FindRecord("y").quality);
        }

        [TestCase(true, false, 3, true, TestName = "cached but not on disk loads from the local path")]
        [TestCase(false, true, 3, true, TestName = "on disk loads from the local path")]
        [TestCase(true, true, 4, false, TestName = "another version loads from the server")]
        [TestCase(false, false, 3, false, TestName = "missing loads from the server")]
        public void TheSourceIsLocalOnlyForTheAvailableVersion(bool cached, bool onDisk, int loaderVersion, bool local)
        {
            var index = new LocalAssetIndex();
            index.SetRecord("car_a", AssetQuality.Low, "car_a-Low-3", 3, onDisk, cached);
            var loader = new CachedLoader { name = "car_a", version = loaderVersion };
            string expected = local ? "file://" + FileUtils.GetBaseDirectory("AssetBundles/Low") + "/car_a-Low-3"
                                    : Endpoint.AssetURL(BuildPlatform.Name + "/Low/car_a-Low-" + loaderVersion);
            Assert.AreEqual(expected, loader.GetSourceURL(index));
            Assert.AreEqual(0, loader.quality);
        }

        [TestCase("car_1-B.x", true)]
        [TestCase("..", false)]
        [TestCase("../x", false)]
        [TestCase("", false)]
        [TestCase(null, false)]
        [TestCase("a/b", false)]
        [TestCase("a\\b", false)]
        [TestCase("a b", false)]
        public void OnlyPlainNamesBecomePartsOfFileNames(string name, bool plain)
        {
            Assert.AreEqual(plain, FileUtils.IsPlainName(name));
        }
    }

    // The content builder writes the shipped bundles where the index looks for them: its tests pin the same
    // folder and file names (LocalAssetFolderName, LocalAssetFileName).
    [TestFixture, Property("Label", "shipped-start")]
    public class LocalAssetNamingTests
    {
        [Test]
        public void ShippedBundlesAreFoundUnderTheNamesTheContentBuilderWrites()
        {
            CollectionAssert.AreEqual(new[] { "Low", "High" }, System.Enum.GetNames(typeof(AssetQuality)));
            Assert.AreEqual("AssetBundles/Low/", LocalAssetIndex.FolderName(AssetQuality.Low));
            Assert.AreEqual("cars-Low-1", LocalAssetIndex.FileName("cars", AssetQuality.Low, 1));
            Assert.AreEqual("b.x-High-0", LocalAssetIndex.FileName("b.x", AssetQuality.High, 0));
            Assert.AreEqual(Application.dataPath + "/Raw/AssetBundles/Low/cars-Low-1",
                            LocalAssetIndex.LocalPath("cars", AssetQuality.Low, 1));
        }
    }
}
