using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The platform bridge's sign-in: the promised reward paid once, by the server settings' amount.
    [TestFixture, Property("Label", "career-rewards")]
    public class LoginRewardTests
    {
        private GameObject holder;
        private PlayerProfile career;
        private ServerGameSettings savedSettings;

        [SetUp]
        public void FreshCareer()
        {
            savedSettings = ServerGameSettings.Current;
            holder = new GameObject("profiles");
            holder.active = false;
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            career = new PlayerProfile("career");
            career.CreateNewData();
            PlayerProfileManager.Instance.Current = career;
        }

        [TearDown]
        public void Clean()
        {
            ServerGameSettings.Current = savedSettings;
            PlayerProfileManager.Instance = null;
            Object.DestroyImmediate(holder);
        }

        [Test]
        public void ThePendingRewardIsPaidOnceBySettingsAmount()
        {
            ServerGameSettings.Current = new ServerGameSettings { socialSignInReward = 5 };
            career.Data.SocialRewardPending = true;
            int before = career.Data.SecondaryEarned;
            iOSEvents.fbDidLogin("token", "01-01-2031");
            Assert.AreEqual(before + 5, career.Data.SecondaryEarned);
            Assert.IsFalse(career.Data.SocialRewardPending);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);

            PlayerProfileManager.Instance.SaveRequested = false;
            iOSEvents.fbDidLogin("token", "01-01-2031");
            Assert.AreEqual(before + 5, career.Data.SecondaryEarned, "a second sign-in pays nothing");
            Assert.IsFalse(PlayerProfileManager.Instance.SaveRequested);
        }

        [Test]
        public void WithoutSettingsTheRewardIsOne()
        {
            ServerGameSettings.Current = null;
            career.Data.SocialRewardPending = true;
            int before = career.Data.SecondaryEarned;
            iOSEvents.fbDidLogin("token", "01-01-2031");
            Assert.AreEqual(before + 1, career.Data.SecondaryEarned);
        }

        [Test]
        public void AHandlerThatThrowsStopsTheReward()
        {
            career.Data.SocialRewardPending = true;
            System.Action<string, string> fails = (token, expiry) => { throw new System.InvalidOperationException("handler"); };
            iOSEvents.OnFbDidLogin += fails;
            try
            {
                Assert.Throws<System.InvalidOperationException>(() => iOSEvents.fbDidLogin("token", "01-01-2031"));
            }
            finally
            {
                iOSEvents.OnFbDidLogin -= fails;
            }
            Assert.IsTrue(career.Data.SocialRewardPending);
        }
    }
}
