using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameCareerSave.Tests
{
    // The digest line, the folder prefix, plain names, the value post and the set-aside of refused saves.
    [TestFixture, Property("Label", "save-store")]
    public class ProfileSaveStoreTests
    {
        private const string Career = "{\"owner\":\"a1\",\"saved\":true}";
        private GameObject queueHolder;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            SaveWorld.Start();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            SaveWorld.Remove();
        }

        [SetUp]
        public void EmptyDevice()
        {
            SaveWorld.Start();
            SaveWorld.Clear();
        }

        [TearDown]
        public void DropQueue()
        {
            if (queueHolder != null)
                VantleEngine.Object.DestroyImmediate(queueHolder);
            queueHolder = null;
            SaveWorld.Stop();
        }

        private static string Content(string text)
        {
            return AccountRequestBuilder.Sign(text) + "\n" + text;
        }

        // The posts waiting in the request queue, as (path, value field).
        private List<string> QueuedPosts()
        {
            var posts = new List<string>();
            FieldInfo field = typeof(ServerRequestQueue).GetField("queue", BindingFlags.NonPublic | BindingFlags.Instance);
            foreach (QueuedServerRequest record in (List<QueuedServerRequest>)field.GetValue(ServerRequestQueue.Instance))
            {
                string value;
                record.Fields.TryGetValue(SaveSync.PostValueField, out value);
                posts.Add(record.Path + " " + value + " signed:" + !string.IsNullOrEmpty(record.TextToSign));
            }
            return posts;
        }

        private void StartQueue()
        {
            queueHolder = new GameObject("queue");
            queueHolder.AddComponent<ServerRequestQueue>();
        }

        [TestCase(true)]
        [TestCase(false)]
        public void ASavedTextLoadsBackBehindItsDigestLine(bool compressed)
        {
            ProfileSaveStore.Compressed = compressed;
            foreach (string text in new[] { "abc", "", "line one\nline two\r\n\u00e9t\u00e9 \u2014 end" })
            {
                Assert.IsTrue(ProfileSaveStore.Save("a1", text));
                string stored = compressed ? FileUtils.ReadCompressedText("sv/a1") : File.ReadAllText(SaveWorld.PathOf("a1"));
                Assert.AreEqual(Content(text), stored);
                StringAssert.IsMatch("^[0-9a-f]{40}\n", stored);
                string back;
                Assert.IsTrue(ProfileSaveStore.Load("a1", out back));
                Assert.AreEqual(text, back);
            }
            Assert.AreEqual(new string[0], SaveWorld.Rejected("a1"));
            Assert.AreEqual(new string[0], SaveWorld.Errors.ToArray());
        }

        // The digest is the HMAC-SHA1 of the text's UTF-8 bytes, whatever the text and the key.
        [TestCase("", "")]
        [TestCase("abc", "")]
        [TestCase("abc", "save-store-test-key")]
        [TestCase("J\u00fcrgen \u2014 \u00e9t\u00e9 \ud83c\udfc1", "k\u00e9y")]
        [TestCase("lone \ud83c high, lone \udfc1 low, high at the end \ud83c", "k")]
        [TestCase("0123456789abcdefX\u00ff0123456789abcdef0123456789abcdef\u07ff\u0800\uffff", "k")]
        public void TheDigestIsTheHmacOfTheTextsUtf8Bytes(string text, string key)
        {
            foreach (int repeat in new[] { 1, 700 })
            {
                var whole = new System.Text.StringBuilder();
                for (int i = 0; i < repeat; ++i)
                    whole.Append(text);
                AccountRequestBuilder.SigningKey = key;
                var hmac = new System.Security.Cryptography.HMACSHA1(System.Text.Encoding.UTF8.GetBytes(key));
                byte[] expected = hmac.ComputeHash(System.Text.Encoding.UTF8.GetBytes(whole.ToString()));
                Assert.AreEqual(BitConverter.ToString(expected).Replace("-", "").ToLowerInvariant(), AccountRequestBuilder.Sign(whole.ToString()));
            }
            AccountRequestBuilder.SigningKey = SaveWorld.SigningKey;
        }

        [TestCase(true, "\n")]
        [TestCase(true, "\r")]
        [TestCase(true, "\r\n")]
        [TestCase(false, "\n")]
        [TestCase(false, "\r")]
        [TestCase(false, "\r\n")]
        public void EachLineBreakAfterTheDigestIsTaken(bool compressed, string lineBreak)
        {
            ProfileSaveStore.Compressed = compressed;
            SaveWorld.Plant("a1", AccountRequestBuilder.Sign(Career) + lineBreak + Career, compressed);
            string back;
            Assert.IsTrue(ProfileSaveStore.Load("a1", out back));
            Assert.AreEqual(Career, back);
            Assert.AreEqual(new string[0], SaveWorld.Rejected("a1"));
        }

        // Each refused file: what Load hands back, whether the mismatch is reported, and the copy set aside.
        [TestCase(true, "changed character", true)]
        [TestCase(false, "changed character", true)]
        [TestCase(true, "no line break", true)]
        [TestCase(false, "no line break", true)]
        [TestCase(true, "not compressed", false)]
        public void ARefusedSaveIsSetAsideByteForByteBeforeAnythingCanOverwriteIt(bool compressed, string damage, bool reported)
        {
            ProfileSaveStore.Compressed = compressed;
            StartQueue();
            string handed;
            if (damage == "changed character")
            {
                SaveWorld.Plant("a1", Content(Career).Replace("true", "trUe"), compressed);
                handed = Career.Replace("true", "trUe");
            }
            else if (damage == "no line break")
            {
                SaveWorld.Plant("a1", AccountRequestBuilder.Sign(Career) + Career, compressed);
                handed = "";
            }
            else
            {
                SaveWorld.Plant("a1", Content(Career), false);
                handed = "";
            }
            byte[] damaged = File.ReadAllBytes(SaveWorld.PathOf("a1"));

            string back;
            Assert.IsFalse(ProfileSaveStore.Load("a1", out back));
            Assert.AreEqual(handed, back);
            Assert.AreEqual(reported ? new[] { "report " + ProfileSaveStore.MismatchReport + " signed:False" } : new string[0], QueuedPosts().ToArray());
            string[] rejected = SaveWorld.Rejected("a1");
            Assert.AreEqual(1, rejected.Length);
            StringAssert.IsMatch("/a1\\.rejected-20[0-9]{12}$", rejected[0]);
            Assert.AreEqual(damaged, File.ReadAllBytes(rejected[0]));
            Assert.IsFalse(File.Exists(SaveWorld.PathOf("a1")));
            Assert.AreEqual(1, SaveWorld.Errors.Count, string.Join("\n", SaveWorld.Errors.ToArray()));
            StringAssert.Contains(SaveWorld.PathOf("a1"), SaveWorld.Errors[0]);
            StringAssert.Contains(rejected[0], SaveWorld.Errors[0]);
            StringAssert.DoesNotContain(Career.Substring(1, 10), SaveWorld.Errors[0]);
            StringAssert.DoesNotContain(SaveWorld.SigningKey, SaveWorld.Errors[0]);
            LeaveForTheReader(damage.Replace(' ', '-') + (compressed ? "-compressed" : "-plain"), damaged, rejected[0]);

            Assert.IsTrue(ProfileSaveStore.Save("a1", "new career"));
            Assert.IsTrue(ProfileSaveStore.Load("a1", out back));
            Assert.AreEqual("new career", back);
            Assert.AreEqual(damaged, File.ReadAllBytes(rejected[0]));
        }

        // The damaged save and its set-aside copy, side by side in the tests' output folder.
        private static void LeaveForTheReader(string label, byte[] damaged, string rejected)
        {
            string folder = Path.Combine(Path.GetDirectoryName(typeof(ProfileSaveStoreTests).Assembly.Location), "save-store-output");
            Directory.CreateDirectory(folder);
            foreach (string old in Directory.GetFiles(folder, label + "*"))
                File.Delete(old);
            File.WriteAllBytes(Path.Combine(folder, label), damaged);
            File.Copy(rejected, Path.Combine(folder, label + Path.GetFileName(rejected).Substring("a1".Length)));
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AMissingOrEmptySaveLoadsAsNothingAndIsNotSetAside(bool compressed)
        {
            ProfileSaveStore.Compressed = compressed;
            StartQueue();
            string back;
            Assert.IsFalse(ProfileSaveStore.Load("a1", out back));
            Assert.AreEqual("", back);
            Directory.CreateDirectory(Path.GetDirectoryName(SaveWorld.PathOf("a1")));
            File.WriteAllBytes(SaveWorld.PathOf("a1"), new byte[0]);
            Assert.IsFalse(ProfileSaveStore.Load("a1", out back));
            Assert.AreEqual("", back);
            Assert.AreEqual(new string[0], SaveWorld.Rejected("a1"));
            Assert.AreEqual(new string[0], SaveWorld.Errors.ToArray());
            Assert.AreEqual(new string[0], QueuedPosts().ToArray());
        }

        [Test]
        public void TheRootFolderHoldsTheBareNameAndTheDefaultFolderThePrefixedOne()
        {
            ProfileSaveStore.UseRootFolder();
            Assert.AreEqual("", ProfileSaveStore.FolderPrefix);
            Assert.IsTrue(ProfileSaveStore.Save("a1", "old place"));
            FileUtils.FinishWrites();
            Assert.IsTrue(File.Exists(FileUtils.GetPath("a1")));
            Assert.IsTrue(ProfileSaveStore.Exists("a1"));
            ProfileSaveStore.UseDefaultFolder();
            Assert.AreEqual(ProfileSaveStore.DefaultFolderPrefix, ProfileSaveStore.FolderPrefix);
            Assert.AreEqual(3, ProfileSaveStore.FolderPrefix.Length);
            Assert.IsFalse(ProfileSaveStore.Exists("a1"));
            Assert.IsTrue(ProfileSaveStore.WriteBytes("a1", new byte[] { 0, 255, 10 }));
            Assert.IsTrue(ProfileSaveStore.Exists("a1"));
            Assert.AreEqual(new byte[] { 0, 255, 10 }, File.ReadAllBytes(SaveWorld.PathOf("a1")));
            Assert.AreEqual(new byte[] { 0, 255, 10 }, ProfileSaveStore.ReadBytes("a1"));
            ProfileSaveStore.UseRootFolder();
            string back;
            Assert.IsTrue(ProfileSaveStore.Load("a1", out back));
            Assert.AreEqual("old place", back);
            Assert.IsNull(ProfileSaveStore.ReadBytes("b2"));
        }

        [TestCase("../x")]
        [TestCase("..")]
        [TestCase("a/b")]
        [TestCase(".")]
        [TestCase("")]
        [TestCase(null)]
        [TestCase("a..b")]
        [TestCase("a b")]
        [TestCase("a\\b")]
        public void ARefusedNameReadsAndWritesNothing(string name)
        {
            Assert.IsFalse(FileUtils.IsPlainName(name));
            foreach (bool root in new[] { false, true })
            {
                if (root)
                    ProfileSaveStore.UseRootFolder();
                Assert.IsFalse(ProfileSaveStore.Save(name, "x"));
                Assert.IsFalse(ProfileSaveStore.WriteBytes(name, new byte[] { 1 }));
                string back;
                Assert.IsFalse(ProfileSaveStore.Load(name, out back));
                Assert.AreEqual("", back);
                Assert.IsNull(ProfileSaveStore.ReadBytes(name));
                Assert.IsFalse(ProfileSaveStore.Exists(name));
                Assert.IsFalse(ProfileSaveStore.SetAside(name, "test"));
            }
            Assert.AreEqual(new string[0], Directory.GetFileSystemEntries(FileUtils.CacheFolder));
            Assert.IsFalse(File.Exists(Path.Combine(Path.GetDirectoryName(FileUtils.CacheFolder), "x")));
            Assert.AreEqual(12, SaveWorld.Errors.Count);
        }

        [Test]
        public void APlainNameIsJoinedUnderItsFolderOnly()
        {
            Assert.AreEqual("sv/a-1_B.c", FileUtils.JoinPlainName("sv/", "a-1_B.c"));
            Assert.AreEqual("a-1_B.c", FileUtils.JoinPlainName("", "a-1_B.c"));
            Assert.IsNull(FileUtils.JoinPlainName("../", "a"));
            Assert.IsNull(FileUtils.JoinPlainName("/tmp/", "a"));
            Assert.IsNull(FileUtils.JoinPlainName("sv/", ".."));
        }

        [Test]
        public void ASetAsideThatFailsKeepsTheFileAndRefusesLaterSavesOfThatName()
        {
            // The refusal lasts for the run: this name is used by no other test.
            ProfileSaveStore.Compressed = false;
            SaveWorld.Plant("kept", "damaged", false);
            SaveWorld.Plant("b2", Content("other"), false);
            string folder = Path.GetDirectoryName(SaveWorld.PathOf("kept"));
            string back;
            Assert.AreEqual(0, WithoutOverride.chmod(folder, 0x140));
            try
            {
                using (new WithoutOverride())
                    Assert.IsFalse(ProfileSaveStore.Load("kept", out back));
            }
            finally
            {
                WithoutOverride.chmod(folder, 0x1c0);
            }
            Assert.AreEqual(new string[0], SaveWorld.Rejected("kept"));
            Assert.AreEqual(1, SaveWorld.Errors.Count);
            StringAssert.Contains("cannot be set aside", SaveWorld.Errors[0]);

            Assert.IsFalse(ProfileSaveStore.Save("kept", "new career"));
            Assert.IsFalse(ProfileSaveStore.WriteBytes("kept", new byte[] { 1 }));
            Assert.AreEqual("damaged", File.ReadAllText(SaveWorld.PathOf("kept")));
            Assert.AreEqual(3, SaveWorld.Errors.Count);
            Assert.IsTrue(ProfileSaveStore.Save("b2", "another name still saves"));
            Assert.IsTrue(ProfileSaveStore.Load("b2", out back));
        }

        [Test]
        public void TwoSetAsidesOfOneNameKeepBothCopies()
        {
            ProfileSaveStore.Compressed = false;
            SaveWorld.Plant("a1", "first damage", false);
            string back;
            Assert.IsFalse(ProfileSaveStore.Load("a1", out back));
            SaveWorld.Plant("a1", "second damage", false);
            Assert.IsFalse(ProfileSaveStore.Load("a1", out back));
            string[] rejected = SaveWorld.Rejected("a1");
            Assert.AreEqual(2, rejected.Length);
            // Within one second the second copy takes the first one's name with a counter.
            if (rejected[1].StartsWith(rejected[0], StringComparison.Ordinal))
                Assert.AreEqual(rejected[0] + "-1", rejected[1]);
            var texts = new List<string> { File.ReadAllText(rejected[0]), File.ReadAllText(rejected[1]) };
            texts.Sort(StringComparer.Ordinal);
            Assert.AreEqual(new[] { "first damage", "second damage" }, texts.ToArray());
        }

        [Test]
        public void TheValuePostIsQueuedOnlyWhenAQueueExists()
        {
            SaveSync.PostValue("nobody hears this");
            StartQueue();
            Assert.AreEqual(new string[0], QueuedPosts().ToArray());
            SaveSync.PostValue("first");
            SaveSync.PostValue("second");
            Assert.AreEqual(new[] { SaveSync.PostValuePath + " second signed:False" }, QueuedPosts().ToArray());
        }

        // A write that stops after any number of bytes leaves the old save loading as it was.
        [TestCase(true)]
        [TestCase(false)]
        public void AWriteAbandonedAfterAnyByteLeavesTheOldSave(bool compressed)
        {
            ProfileSaveStore.Compressed = compressed;
            Assert.IsTrue(ProfileSaveStore.Save("a1", Career));
            const string newer = "{\"owner\":\"a1\",\"saved\":true,\"races\":12}";
            string written = compressed ? null : Content(newer);
            int size = compressed ? 0 : written.Length;
            if (compressed)
            {
                Assert.IsTrue(ProfileSaveStore.Save("probe", newer));
                size = (int)new FileInfo(SaveWorld.PathOf("probe")).Length;
            }
            for (int n = 0; n <= size; ++n)
            {
                FileUtils.AbandonWritesAfter = n;
                Assert.Throws<FileUtils.WriteAbandoned>(() => ProfileSaveStore.Save("a1", newer), "after " + n + " bytes");
                FileUtils.AbandonWritesAfter = -1;
                string back;
                Assert.IsTrue(ProfileSaveStore.Load("a1", out back), "after " + n + " bytes");
                Assert.AreEqual(Career, back);
            }
            Assert.AreEqual(new string[0], SaveWorld.Rejected("a1"));
            Assert.IsTrue(ProfileSaveStore.Save("a1", newer));
            string last;
            Assert.IsTrue(ProfileSaveStore.Load("a1", out last));
            Assert.AreEqual(newer, last);
        }
    }
}
