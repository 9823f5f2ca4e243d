using System;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The social controller's flows without a signed-in session on this machine.
    [TestFixture, Property("Label", "services-player")]
    public class SocialControllerTests
    {
        private GameObject holder;
        private PlayerProfile career;
        private SocialController social;
        private DateTime now;

        [SetUp]
        public void Fresh()
        {
            holder = new GameObject("profiles");
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            career = new PlayerProfile("career");
            career.CreateNewData();
            PlayerProfileManager.Instance.Current = career;
            social = SocialController.Create();
            now = new DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            SocialController.UtcNow = () => now;
        }

        [TearDown]
        public void Clean()
        {
            social.Forget();
            if (social.postWaiter != null)
                VantleEngine.Object.DestroyImmediate(social.postWaiter);
            if (social.tweetWaiter != null)
                VantleEngine.Object.DestroyImmediate(social.tweetWaiter);
            ShareRewardSettings.Instance = null;
            PlayerProfileManager.Instance = null;
            VantleEngine.Object.DestroyImmediate(holder);
        }

        [Test]
        public void APostPreparedWhileSignedOutGoesOutOnceTheSignOnArrives()
        {
            social.PreparePost("Won", "Caption", "Description", false);
            Assert.IsFalse(social.signedIn);
            Assert.IsTrue(social.postPending);
            Assert.IsNull(social.postWaiter);
            iOSEvents.fbDidLogin("token", "01-02-2030");
            Assert.IsTrue(social.signedIn);
            Assert.IsFalse(social.postPending);
            GameObject waiter = social.postWaiter;
            Assert.IsNotNull(waiter);
            iOSEvents.fbDidLogin("token", "01-02-2030");
            Assert.AreSame(waiter, social.postWaiter, "not posted twice");
            iOSEvents.fbGotUserInfo("{\"first_name\": \"Sam\", \"last_name\": \"Racer\", \"name\": \"Sam Racer\", \"id\": \"1000001\"}");
            Assert.AreEqual("1000001", social.UserValue4());
            iOSEvents.fbGotUserInfo("{not json");
            Assert.AreEqual("Sam", social.UserValue1());
            iOSEvents.fbDidLogout();
            Assert.IsFalse(social.signedIn);
            Assert.AreEqual("", social.UserValue1() + social.UserValue2() + social.UserValue3() + social.UserValue4());
        }

        [Test]
        public void OneRewardPerIntervalAndTheIntervalRestartsWithEachReward()
        {
            ShareRewardSettings.Instance = new ShareRewardSettings { RewardIntervalHours = 24, MaxRewardsPerInterval = 1, RewardAmount = 50 };
            int rewarded = 0;
            social.onReward = () => rewarded++;
            var steps = new[] { new { hours = 0.0, granted = true }, new { hours = 23.0, granted = false },
                                new { hours = 25.0, granted = true }, new { hours = 26.0, granted = false } };
            foreach (var step in steps)
            {
                now = new DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind.Utc).AddHours(step.hours);
                Assert.AreEqual(step.granted, social.CanClaimShareReward(), step.hours + " h: claimable");
                Assert.AreEqual(step.granted, social.GrantShareReward(), step.hours + " h");
            }
            Assert.AreEqual(2, rewarded);
            Assert.AreEqual(100, career.Data.PrimaryEarned);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            social.OnTweetFinished(false);
            Assert.AreEqual(0, career.Data.StoreCounterA, "a cancelled tweet grants and counts nothing");
            Assert.AreEqual(100, career.Data.PrimaryEarned);
        }

        [Test]
        public void AFailedSignInIsToldOnceAndAgainOnlyForAnotherFailureOrAfterASignIn()
        {
            PopupManager.Dismiss();
            var steps = new[] { new { reason = "status 400", told = true }, new { reason = "status 400", told = false },
                                new { reason = "status 0", told = true }, new { reason = "status 0", told = false } };
            foreach (var step in steps)
            {
                iOSEvents.SocialSignInFailed(step.reason);
                PopupData shown = PopupManager.GetShownData();
                Assert.AreEqual(step.told, shown != null, step.reason);
                if (shown != null)
                {
                    Assert.AreEqual(SocialController.SignInFailedPopupId, shown.popupId);
                    Assert.AreEqual("SIGNIN_BUTTON_SIGN_IN", shown.titleKey);
                    Assert.AreEqual("SIGNIN_FAILED", shown.bodyKey);
                    Assert.AreEqual("TEXT_BUTTON_OK", shown.button2Label);
                }
                PopupManager.Dismiss();
            }
            Assert.IsFalse(social.signedIn);

            iOSEvents.fbDidLogin("token", "01-02-2030");
            iOSEvents.SocialSignInFailed("status 0");
            Assert.IsTrue(PopupManager.IsPopupShown(SocialController.SignInFailedPopupId), "told again after a sign-in");
            Assert.IsFalse(social.signedIn);
            PopupManager.Dismiss();

            // A message another pop-up kept off the screen is told at the next failure.
            PopupManager.ShowOneButtonPopup("TITLE", "BODY", true, null, "TEXT_BUTTON_OK", 5, "other");
            iOSEvents.SocialSignInFailed("status 503");
            Assert.IsTrue(PopupManager.IsPopupShown("other"));
            PopupManager.Dismiss();
            iOSEvents.SocialSignInFailed("status 503");
            Assert.IsTrue(PopupManager.IsPopupShown(SocialController.SignInFailedPopupId));
            PopupManager.Dismiss();
        }

        [Test]
        public void AKindThreeTweetToAnUnknownTargetHasAnEmptyKnownName()
        {
            Assert.AreEqual("Rival Two", social.KnownTargetName("1002"));
            Assert.AreEqual("", social.KnownTargetName("999"));
            social.SetRequestMode(3, "999");
            social.ShowShareChoice(3, null, false);
            social.OnTweetChosen();
            Assert.AreEqual(0, social.requestMode);
            Assert.AreEqual("", social.requestTarget);
            Assert.AreEqual("share_friend", social.shareTag);
            Assert.IsNotNull(social.tweetWaiter, "the tweet went to the sheet");
            social.ShowShareChoice(9, "x", false);
            social.OnPostChosen();
        }
    }
}
