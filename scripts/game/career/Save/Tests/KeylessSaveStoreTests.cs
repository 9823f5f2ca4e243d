using System.IO;
using NUnit.Framework;

namespace GameCareerSave.Tests
{
    // The store in a build without the signing key: a save of the stored form, written under a key, is read as
    // it stands and nothing is written over it or beside it; content of another form is refused and set aside,
    // as under a key.
    [TestFixture, Property("Label", "reliability-3")]
    public class KeylessSaveStoreTests
    {
        private const string Career = "{\"owner\":\"a1\",\"saved\":true}";

        [SetUp]
        public void EmptyDevice()
        {
            SaveWorld.Start();
            SaveWorld.Clear();
        }

        [TearDown]
        public void KeyBack()
        {
            AccountRequestBuilder.SigningKey = SaveWorld.SigningKey;
            SaveWorld.Stop();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            SaveWorld.Remove();
        }

        [Test]
        public void ASaveOfTheStoredFormIsReadUncheckedAndNothingIsWritten()
        {
            Assert.IsTrue(ProfileSaveStore.Save("a1", Career));
            byte[] written = File.ReadAllBytes(SaveWorld.PathOf("a1"));
            AccountRequestBuilder.SigningKey = "";

            string text;
            Assert.IsTrue(ProfileSaveStore.Load("a1", out text));
            Assert.AreEqual(Career, text);
            Assert.IsFalse(ProfileSaveStore.Save("a1", "{}"));
            Assert.IsFalse(ProfileSaveStore.Save("b2", "{}"));
            Assert.AreEqual(written, File.ReadAllBytes(SaveWorld.PathOf("a1")));
            Assert.IsFalse(File.Exists(SaveWorld.PathOf("b2")));
            Assert.IsEmpty(SaveWorld.Rejected("a1"));
            Assert.IsEmpty(SaveWorld.Errors);
        }

        [TestCase("{\"no\":\"digest line\"}")]
        [TestCase("0123456789abcdef0123456789abcdef0123456X\n{}")]
        [TestCase("0123456789ABCDEF0123456789ABCDEF01234567\n{}")]
        [TestCase("0123456789abcdef\n{}")]
        public void ContentOfAnotherFormIsRefusedAndSetAside(string content)
        {
            AccountRequestBuilder.SigningKey = "";
            SaveWorld.Plant("a1", content, true);
            string text;
            Assert.IsFalse(ProfileSaveStore.Load("a1", out text));
            Assert.AreEqual(1, SaveWorld.Rejected("a1").Length);
            Assert.IsFalse(File.Exists(SaveWorld.PathOf("a1")));
        }
    }
}
