using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The prompt after a successful account answer: shown for a newer application version, once.
    [TestFixture, Property("Label", "services-accounts,reliability-2")]
    public class UpdateAvailablePromptTests
    {
        private AccountWorld world;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [TestCase("1.0", false)]
        [TestCase("0.9.9", false)]
        [TestCase("1.0.1", true)]
        [TestCase("2", true)]
        public void APromptIsShownOnlyForANewerVersion(string newest, bool shown)
        {
            {
                world.UseDevice();
                world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nversion = " + newest + "\n");
                var holder = new GameObject("accounts");
                var prompt = new GameObject("prompt").AddComponent<UpdateAvailablePrompt>();
                try
                {
                    holder.AddComponent<AccountRequestBuilder>();
                    AccountManager manager = holder.AddComponent<AccountManager>();
                    Assert.IsFalse(prompt.CheckRequested);
                    Assert.IsTrue(AccountWorld.RunUntil(() => manager.IsSynchronised));
                    VantleHost.Probe.RunFrames(2, 0.02f);
                    Assert.AreEqual(shown, PopupManager.IsPopupShown(UpdateAvailablePrompt.PromptId));
                    Assert.AreEqual(shown, prompt.CheckRequested, "the check stays asked while the prompt is up");
                }
                finally
                {
                    PopupManager.Dismiss();
                    VantleEngine.Object.DestroyImmediate(holder);
                    VantleEngine.Object.DestroyImmediate(prompt.gameObject);
                }
            }
        }

        [TestCase("1.2", "1.10", -1)]
        [TestCase("1.2.0", "1.2", 0)]
        [TestCase("10", "9.9.9", 1)]
        [TestCase("", "1.0", -1)]
        [TestCase("1.x", "1.0", -1)]
        [TestCase("1.0", "1.x", 1)]
        [TestCase(null, null, -1)]
        public void VersionTextsCompareNumberByNumberAndInvalidOnesAsTheCareerDoes(string a, string b, int sign)
        {
            Assert.AreEqual(sign, System.Math.Sign(VersionCheck.CompareVersions(a, b)));
            Assert.AreEqual(VersionCompare.Compare(a, b), VersionCheck.CompareVersions(a, b));
        }
    }
}
