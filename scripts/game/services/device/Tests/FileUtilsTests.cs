using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The cache folder and the shipped files' folder, names that would leave them, and the write road that
    // keeps the old file when a write fails.
    [TestFixture, Property("Label", "services-accounts")]
    public class FileUtilsTests
    {
        private AccountWorld world;
        private string shippedFolder;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            shippedFolder = Path.Combine(Application.dataPath, "Raw");
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshDevice()
        {
            world.UseDevice();
        }

        // A file among the shipped ones for the test's time.
        private string Shipped(string text)
        {
            string name = "file-utils-" + Guid.NewGuid().ToString("N") + ".txt";
            Directory.CreateDirectory(shippedFolder);
            File.WriteAllText(Path.Combine(shippedFolder, name), text);
            return name;
        }

        [Test]
        public void ReadersLookInTheCacheFolderFirstThenAmongTheShippedFilesAndDeleteLeavesTheShippedFile()
        {
            string name = Shipped("shipped");
            try
            {
                Assert.AreEqual(Application.dataPath + "/Raw/" + name, FileUtils.GetBaseDirectory(name));
                string text;
                Assert.IsTrue(FileUtils.ReadText(name, out text));
                Assert.AreEqual("shipped", text);
                Assert.AreEqual(FileUtils.CacheFolder + "/" + name, FileUtils.WriteText(name, "cached"));
                Assert.IsTrue(FileUtils.ReadText(name, out text));
                Assert.AreEqual("cached", text);
                FileUtils.Delete(name);
                Assert.IsTrue(FileUtils.Exists(name));
                FileUtils.Delete(name);
                Assert.IsTrue(FileUtils.ReadText(name, out text));
                Assert.AreEqual("shipped", text);
                Assert.IsFalse(FileUtils.ReadText("missing-" + name, out text));
                Assert.IsNull(FileUtils.OpenRead("missing-" + name));
            }
            finally
            {
                File.Delete(Path.Combine(shippedFolder, name));
            }
        }

        [Test]
        public void WritersMakeFoldersAndTheReadersGiveBackBytesAndLines()
        {
            byte[] bytes = { 0, 255, 10, 13 };
            FileUtils.WriteBytes("a/b/c.bin", bytes);
            byte[] back;
            Assert.IsTrue(FileUtils.ReadBytes("a/b/c.bin", out back));
            Assert.AreEqual(bytes, back);
            FileUtils.WriteLines("lines.txt", new List<string> { "one", "", "three" });
            List<string> lines;
            Assert.IsTrue(FileUtils.ReadLines("lines.txt", out lines));
            Assert.AreEqual(new[] { "one", "", "three", "" }, lines.ToArray());
            FileUtils.WriteText("empty.txt", "");
            FileUtils.FinishWrites();
            Assert.AreEqual(0, new FileInfo(FileUtils.GetPath("empty.txt")).Length);
            Assert.IsTrue(FileUtils.WriteCompressedText("z/text.gz", "J\u00fcrgen"));
            Assert.AreEqual("J\u00fcrgen", FileUtils.ReadCompressedText("z/text.gz"));
            Assert.AreEqual(4, FileUtils.ClearCacheFolder());
            Assert.IsTrue(Directory.Exists(FileUtils.CacheFolder + "/a/b"));
        }

        private static IEnumerable<string> FailingHalfWay()
        {
            yield return "new first line";
            yield return "new second line";
            throw new IOException("the disk is full");
        }

        [Test]
        public void AWriteFailingHalfWayKeepsTheOldFileAndLeavesNoPartOfTheNewOne()
        {
            FileUtils.WriteText("save.txt", "the old save");
            Assert.Throws<IOException>(() => FileUtils.WriteLines("save.txt", FailingHalfWay()));
            string text;
            Assert.IsTrue(FileUtils.ReadText("save.txt", out text));
            Assert.AreEqual("the old save", text);
            Assert.AreEqual(new[] { FileUtils.GetPath("save.txt") }, Directory.GetFiles(FileUtils.CacheFolder));
        }

        [TestCase("../outside.txt")]
        [TestCase("a/../../outside.txt")]
        [TestCase("/tmp/outside.txt")]
        [TestCase("a//b")]
        [TestCase("")]
        [TestCase("..")]
        public void ANameLeadingOutsideItsFolderIsRefused(string name)
        {
            Assert.Throws<ArgumentException>(() => FileUtils.WriteText(name, "x"));
            Assert.Throws<ArgumentException>(() => FileUtils.WriteBytes(name, new byte[1]));
            Assert.IsFalse(FileUtils.Exists(name));
            string text;
            Assert.IsFalse(FileUtils.ReadText(name, out text));
            Assert.IsFalse(File.Exists(Path.Combine(Path.GetDirectoryName(FileUtils.CacheFolder), "outside.txt")));
        }

        [TestCase("abcde", 5, "abcde")]
        [TestCase("abcde", 3, "abc")]
        [TestCase("abcde", 0, "")]
        [TestCase(null, 3, "")]
        [TestCase("ab", 9, "ab")]
        public void TruncateKeepsTheFirstCharacters(string text, int n, string expected)
        {
            Assert.AreEqual(expected, FileUtils.Truncate(text, n));
        }
    }
}
