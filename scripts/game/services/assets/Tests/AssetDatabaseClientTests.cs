using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // Which database the client keeps at start: a cached copy of the player's server stack when it is genuine,
    // of this application version and complete; otherwise the shipped one.
    [TestFixture, Property("Label", "services-assets")]
    public class AssetDatabaseClientTests
    {
        private const string CacheFile = "AssetDatabase-main";
        private GameObject host;
        private AssetDatabaseClient client;
        private string key;

        // The host's data path is beside its executable: the shipped files of the build's bundle go there.
        [TestFixtureSetUp]
        public void ShippedDatabase()
        {
            string built = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(AssetDatabaseClientTests).Assembly.Location), "..",
                                                         "bundle", "Data", "Raw", AssetDatabaseClient.BuiltInFileName));
            string shipped = FileUtils.GetBaseDirectory(AssetDatabaseClient.BuiltInFileName);
            Assert.IsTrue(File.Exists(built), built);
            if (Path.GetFullPath(shipped) != built)
            {
                Directory.CreateDirectory(Path.GetDirectoryName(shipped));
                TestDevice.PlaceFile(built, shipped);
            }
        }

        // The build settings' "AccountSigningKey", which the content builder signed the shipped database with;
        // the cases' documents below are signed with it too.
        private static readonly string BuildKey = ReadBuildSigningKey();

        private static string ReadBuildSigningKey()
        {
            string settings = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(AssetDatabaseClientTests).Assembly.Location), "..",
                                                            "bundle", "BuildConfiguration.txt"));
            foreach (string line in File.ReadAllLines(settings))
            {
                int eq = line.IndexOf('=');
                if (eq > 0 && line.Substring(0, eq).Trim() == AccountRequestBuilder.SigningKeySetting)
                    return line.Substring(eq + 1).Trim();
            }
            return "";
        }

        [SetUp]
        public void FreshClient()
        {
            // The shipped database is signed with the build's own key.
            key = AccountRequestBuilder.SigningKey;
            AccountRequestBuilder.SigningKey = BuildKey;
            PopupManager.Dismiss();
            FileUtils.Delete(CacheFile);
            AssetDatabaseClient.Instance = null;
            host = new GameObject("AssetDatabaseClientTests");
            client = host.AddComponent<AssetDatabaseClient>();
        }

        [TearDown]
        public void Clean()
        {
            FileUtils.Delete(CacheFile);
            AccountRequestBuilder.SigningKey = key;
            AssetDatabaseClient.Instance = null;
            Object.DestroyImmediate(host);
            PopupManager.Dismiss();
        }

        [Test]
        public void TheShippedDatabaseIsGenuineAndTheClientIsTheInstance()
        {
            Assert.AreSame(client, AssetDatabaseClient.Instance);
            Assert.AreEqual("AssetDatabase-main", client.CachePath);
            client.Load();
            Assert.IsTrue(client.IsLoaded);
            Assert.IsFalse(client.IsInvalid);
            Assert.AreEqual(1, client.Database.GetVersionNumber());
            Assert.AreEqual("The asset database shipped with the application", client.Database.GetDescription());
            Assert.IsFalse(PopupManager.IsPopupShown(AssetDatabaseClient.InvalidNoticeIdentifier));
        }

        internal static readonly object[] CachedCopies = SignedWithTheBuildKey(() => new object[]
        {
            new object[] { AssetDatabaseText.Signed(9, "1.0", AssetDatabaseText.Entry("local_pack", 2, 1)), 9 },
            new object[] { AssetDatabaseText.Document(9, "1.0", "0000", AssetDatabaseText.Entries(AssetDatabaseText.Entry("a", 2, 1))), 1 },
            new object[] { AssetDatabaseText.Signed(9, "2.0", AssetDatabaseText.Entry("local_pack", 2, 1)), 1 },
            new object[] { AssetDatabaseText.Signed(9, "1.0", AssetDatabaseText.Entry("missing_car", 1, 4)), 1 },
            new object[] { AssetDatabaseText.Signed(9, "1.0", "{\"type\":\"2\"}"), 1 },
            new object[] { "not json", 1 },
        });

        private static object[] SignedWithTheBuildKey(System.Func<object[]> make)
        {
            string previous = AccountRequestBuilder.SigningKey;
            AccountRequestBuilder.SigningKey = BuildKey;
            try
            {
                return make();
            }
            finally
            {
                AccountRequestBuilder.SigningKey = previous;
            }
        }

        [TestCaseSource("CachedCopies")]
        public void ACachedCopyIsKeptOnlyWhenGenuineOfThisVersionAndComplete(string cached, int version)
        {
            FileUtils.WriteText(CacheFile, cached);
            client.Load();
            Assert.IsTrue(client.IsLoaded);
            Assert.IsFalse(client.IsInvalid, "the shipped database is genuine");
            Assert.AreEqual(version, client.Database.GetVersionNumber());
        }

        [Test]
        public void AShippedDatabaseThatFailsItsSignatureShowsTheInvalidNotice()
        {
            AccountRequestBuilder.SigningKey = "another key";
            client.Load();
            Assert.IsTrue(client.IsInvalid);
            Assert.IsFalse(client.IsLoaded);
            Assert.IsTrue(PopupManager.IsPopupShown(AssetDatabaseClient.InvalidNoticeIdentifier));
        }

        [Test]
        public void MoveFileBecomesTheCachedCopyAndTheChangeEventReachesItsHandlers()
        {
            FileUtils.WriteText("downloaded-database", "text");
            client.MoveFile("downloaded-database");
            Assert.IsFalse(FileUtils.Exists("downloaded-database"));
            string text;
            Assert.IsTrue(FileUtils.ReadText(CacheFile, out text));
            Assert.AreEqual("text", text);

            var seen = new System.Collections.Generic.List<AssetDatabaseClient.ChangeType>();
            AssetDatabaseClient.ChangeHandler handler = seen.Add;
            AssetDatabaseClient.RaiseChanged(AssetDatabaseClient.ChangeType.DeveloperRefresh);
            AssetDatabaseClient.Changed += handler;
            AssetDatabaseClient.RaiseChanged(AssetDatabaseClient.ChangeType.DeveloperRefresh);
            AssetDatabaseClient.Changed -= handler;
            CollectionAssert.AreEqual(new[] { AssetDatabaseClient.ChangeType.DeveloperRefresh }, seen);
        }
    }
}
