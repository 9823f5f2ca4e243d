using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The thumbnail cache's file names (both formats, the decal piece, the revision, the picture size), its
    // folder per profile, the stale-picture rule and the loading of a written picture.
    [TestFixture, Property("Label", "car-dressing")]
    public class ThumbnailCacheTests
    {
        private const string Starter = "73746172746572";
        private GameObject host;
        private ThumbnailCache cache;
        private GameObject databaseHost;

        [SetUp]
        public void SetUp()
        {
            ThumbnailCache.imageSize = 256;
            host = new GameObject("Thumbnail Cache");
            cache = host.AddComponent<ThumbnailCache>();
            cache.Clear();
        }

        [TearDown]
        public void TearDown()
        {
            cache.Clear();
            Object.DestroyImmediate(host);
            if (databaseHost != null)
                Object.DestroyImmediate(databaseHost);
            ThumbnailCache.imageSize = 256;
        }

        private static CarGarageInstance Record(string key, string decal, int paint, string plate)
        {
            var record = new CarGarageInstance();
            record.CarKey = key;
            record.DecalName = decal;
            record.PaintIndex = paint;
            if (plate != null)
                record.Plate = new NumberPlate(plate, Color.white, Color.black, Color.black);
            return record;
        }

        private void UseRevision(int revision)
        {
            databaseHost = new GameObject("Asset Database");
            var client = databaseHost.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load("{\"version\": \"" + revision + "\", \"appVersion\": \"1.0\", " +
                                               "\"description\": \"thumbnails\"}\n[]"));
        }

        [Test]
        public void FileNamesHoldEverythingThatChangesThePicture()
        {
            object[][] rows =
            {
                new object[] { "starter", "", 2, "AB 12", 256, 0, Starter + "-2-256-0-4142203132.png" },
                new object[] { "starter", null, 0, null, 256, 0, Starter + "-0-256-0-.png" },
                new object[] { "starter", "livery_red_flames", 1, "", 256, 0, Starter + "-666c616d6573-1-256-0-.png" },
                new object[] { "starter", "stripes", 1, "", 256, 0, Starter + "-73747269706573-1-256-0-.png" },
                new object[] { "starter", "", 0, "", 512, 0, Starter + "-0-512-0-.png" },
                new object[] { "../x", "a/b", 0, "../../etc", 256, 0, "2e2e2f78-612f62-0-256-0-2e2e2f2e2e2f657463.png" },
                new object[] { "starter", "", 0, "", 256, 7, Starter + "-0-256-7-.png" },
            };
            foreach (object[] row in rows)
            {
                ThumbnailCache.imageSize = (int)row[4];
                if ((int)row[5] != 0 && databaseHost == null)
                    UseRevision((int)row[5]);
                CarGarageInstance record = Record((string)row[0], (string)row[1], (int)row[2], (string)row[3]);
                string name = cache.GetFileName(record);
                Assert.AreEqual(row[6], name, string.Join(", ", new[] { (string)row[0], (string)row[1], (string)row[3] }));
                Assert.IsTrue(FileUtils.IsPlainName(name), name);
                string path = cache.GetPath(record);
                Assert.AreEqual(Path.Combine(cache.folder, name), path);
            }
        }

        [Test]
        public void EachProfileKeepsItsFolderInsideTheCacheFolder()
        {
            string root = Path.GetFullPath(Path.Combine(Application.temporaryCachePath, ThumbnailCache.CacheFolderName));
            Assert.AreEqual(Path.Combine(root, ThumbnailCache.DefaultFolderName), Path.GetFullPath(cache.folder));
            Assert.IsTrue(Directory.Exists(cache.folder));
            string before = cache.folder;
            cache.folder = "/tmp/elsewhere";
            Assert.AreEqual(before, cache.folder, "a folder outside the cache folder is refused");
            cache.folder = Path.Combine(root, "other");
            Assert.AreEqual(Path.Combine(root, "other"), Path.GetFullPath(cache.folder));
            Assert.IsTrue(Directory.Exists(cache.folder));
            Directory.Delete(cache.folder, true);

            // A profile's folder is named by its id hex-encoded, whatever the id holds.
            var holder = new GameObject("Profiles");
            PlayerProfileManager previous = PlayerProfileManager.Instance;
            try
            {
                var profiles = holder.AddComponent<PlayerProfileManager>();
                PlayerProfileManager.Instance = profiles;
                profiles.Current = new PlayerProfile("../x");
                cache.UseProfileFolder();
                Assert.AreEqual(Path.Combine(root, "2e2e2f78"), Path.GetFullPath(cache.folder));
                Assert.IsTrue(Directory.Exists(cache.folder));
                Directory.Delete(cache.folder, true);
                profiles.Current = null;
                cache.UseProfileFolder();
                Assert.AreEqual(Path.Combine(root, ThumbnailCache.DefaultFolderName), Path.GetFullPath(cache.folder),
                                "no profile: the default folder");
            }
            finally
            {
                PlayerProfileManager.Instance = previous;
                Object.DestroyImmediate(holder);
            }
        }

        [Test]
        public void DeleteStaleKeepsTheCurrentPictureAndOtherCars()
        {
            CarGarageInstance record = Record("starter", "", 2, "");
            string current = cache.GetFileName(record);
            string[] kept =
            {
                current.Replace(".png", ".PNG"),
                current + FileUtils.WritingSuffix,
                // "starter2" begins with "starter", but its key is another car's.
                "7374617274657232-0-256-0-.png",
                "6861746368-0-256-0-.png",
                "unrelated.txt",
            };
            string[] deleted =
            {
                Starter + "-0-256-0-.png", Starter + "-666c616d6573-2-256-0-.png", Starter + "-2-256-3-.png",
                // A stale picture's temporary file goes too; the current picture's is its writer's.
                Starter + "-1-256-0-.png" + FileUtils.WritingSuffix,
            };
            foreach (string name in kept)
                File.WriteAllBytes(Path.Combine(cache.folder, name), new byte[] { 1 });
            foreach (string name in deleted)
                File.WriteAllBytes(Path.Combine(cache.folder, name), new byte[] { 1 });
            cache.DeleteStale(record);
            foreach (string name in kept)
                Assert.IsTrue(File.Exists(Path.Combine(cache.folder, name)), name + " is kept");
            foreach (string name in deleted)
                Assert.IsFalse(File.Exists(Path.Combine(cache.folder, name)), name + " is deleted");
        }

        [Test]
        public void AWrittenPictureLoadsBackAtItsOwnSize()
        {
            CarGarageInstance record = Record("starter", "", 0, "");
            Assert.IsFalse(cache.Exists(record));
            Assert.IsNull(cache.Load(record), "no file, no texture");
            var picture = new Texture2D(8, 4, TextureFormat.ARGB32, false);
            picture.Apply(false, false);
            File.WriteAllBytes(cache.GetPath(record), picture.EncodeToPNG());
            Assert.IsTrue(cache.Exists(record));
            Texture2D loaded = cache.Load(record);
            Assert.IsNotNull(loaded);
            Assert.AreEqual(8, loaded.width, "the image's size replaces the picture size");
            Assert.AreEqual(4, loaded.height);
            File.WriteAllBytes(cache.GetPath(record), new byte[] { 1, 2, 3 });
            Assert.IsNull(cache.Load(record), "a file that is no PNG loads as none");
            Assert.IsFalse(cache.Exists(record), "and is deleted, so the car is pictured again");
        }

        [Test]
        public void AQueuedPictureIsItsPngForTheNextReaderAndReplacesTheOldFile()
        {
            const string name = ThumbnailCache.CacheFolderName + "/queued/p.png";
            string path = FileUtils.GetPath(name);
            var first = new Texture2D(8, 4, TextureFormat.ARGB32, false);
            var second = new Texture2D(2, 2, TextureFormat.ARGB32, false);
            var alpha = new Texture2D(2, 2, TextureFormat.Alpha8, false);
            try
            {
                first.Apply(false, false);
                second.Apply(false, false);
                byte[] expected = second.EncodeToPNG();
                Assert.IsTrue(FileUtils.QueueCachePicture(name, first), "the folder is made");
                Assert.IsTrue(FileUtils.QueueCachePicture(name, second));
                // The pixels were taken at the call: the texture may go at once.
                Object.DestroyImmediate(second);
                byte[] back;
                Assert.IsTrue(FileUtils.ReadBytes(name, out back), "a reader waits for the queued pictures");
                Assert.AreEqual(expected, back, "the later picture, as the texture's encoder makes it");
                Assert.AreEqual(new[] { path }, Directory.GetFiles(Path.GetDirectoryName(path)), "no temporary file");

                Assert.IsFalse(FileUtils.QueueCachePicture(name, alpha), "a format the encoder has not");
                Assert.IsTrue(FileUtils.ReadBytes(name, out back));
                Assert.AreEqual(expected, back, "the file stays as it was");
                Assert.Throws<System.ArgumentException>(() => FileUtils.QueueCachePicture("../outside.png", first));
            }
            finally
            {
                Object.DestroyImmediate(first);
                if (second != null)
                    Object.DestroyImmediate(second);
                Object.DestroyImmediate(alpha);
                Directory.Delete(Path.GetDirectoryName(path), true);
            }
        }
    }
}
