using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The advertising facade's throttles on a career record and settings of the test's own, with
    // networks that record what they are asked.
    [TestFixture, Property("Label", "services-player")]
    public class AdManagerTests
    {
        private class RecordingNetwork : IAdNetworkInterface
        {
            public readonly string Name;
            public readonly List<string> Calls;
            public bool Content;

            public RecordingNetwork(string name, List<string> calls)
            {
                Name = name;
                Calls = calls;
            }

            public void Show() { Calls.Add(Name + ".Show"); }
            public void Precache() { Calls.Add(Name + ".Precache"); }
            public bool HaveContent() { return Content; }
            public void Reset() { Calls.Add(Name + ".Reset"); }
        }

        private static readonly DateTime Start = new DateTime(2030, 5, 1, 12, 0, 0, DateTimeKind.Utc);
        private List<string> calls;
        private RecordingNetwork mediation, interstitial, contentUnit;
        private GameObject holder;
        private PlayerProfile career;
        private DateTime now;

        [SetUp]
        public void FreshProcess()
        {
            AdManager.ResetProcessState();
            now = Start;
            AdManager.UtcNow = () => now;
            calls = new List<string>();
            AdManager.mediation = mediation = new RecordingNetwork("mediation", calls);
            AdManager.interstitial = interstitial = new RecordingNetwork("interstitial", calls);
            AdManager.contentUnit = contentUnit = new RecordingNetwork("content", calls);
            holder = new GameObject("profiles");
            PlayerProfileManager profiles = holder.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            career = new PlayerProfile("career");
            career.CreateNewData();
            career.Data.LoadCheckDateB = Start;
            career.Data.AdWindowStart = Start;
            career.Data.AdGateCount = 5;
            profiles.Current = career;
            AdSettings.Instance = new AdSettings { MaxAdsPerWindow = 2, AdRequestGap = 2, MinActivationsBeforeAds = 3 };
        }

        [TearDown]
        public void Clean()
        {
            PlayerProfileManager.Instance = null;
            AdSettings.Instance = null;
            AdManager.ResetProcessState();
            VantleEngine.Object.DestroyImmediate(holder);
        }

        private int CountShows()
        {
            return calls.FindAll(c => c.EndsWith(".Show")).Count;
        }

        [Test]
        public void TheDailyCapGrantsOneMoreThanItsLimitAndRestartsAfterADay()
        {
            bool[] grants = new bool[4];
            for (int i = 0; i < grants.Length; i++)
                grants[i] = AdManager.PassesDailyCap();
            Assert.AreEqual(new[] { true, true, true, false }, grants);
            Assert.AreEqual(3, career.Data.AdsShownInWindow);
            now = Start.AddHours(24);
            Assert.IsFalse(AdManager.PassesDailyCap(), "not yet later than a day");
            now = Start.AddHours(24).AddSeconds(1);
            Assert.IsTrue(AdManager.PassesDailyCap());
            Assert.AreEqual(1, career.Data.AdsShownInWindow);
            Assert.AreEqual(now, career.Data.AdWindowStart);
            career.Data.AdGateCount = 3;
            Assert.IsFalse(AdManager.PassesDailyCap(), "activations must exceed the minimum");
        }

        [Test]
        public void TheTimeRulesGoByTheCareersAgeAndTheGapLetsOneRequestInThree()
        {
            AdSettings.Instance.UseTimeRules = true;
            AdSettings.Instance.MaxAdsPerWindow = 10;
            AdSettings.Instance.AdStartAfterHours = 2;
            AdSettings.Instance.AdStopAfterHours = 48;
            var cases = new[] { new { hours = 1.0, pass = false }, new { hours = 2.0, pass = true },
                                new { hours = 47.0, pass = true }, new { hours = 48.5, pass = false } };
            foreach (var c in cases)
            {
                now = Start.AddHours(c.hours);
                Assert.AreEqual(c.pass, AdManager.PassesTimeRules(), c.hours + " h");
            }
            AdSettings.Instance.AdStopAfterHours = 0;
            now = Start.AddHours(10000);
            Assert.IsTrue(AdManager.PassesTimeRules(), "no end without a stop");

            var shown = new List<int>();
            for (int request = 0; request < 7; request++)
            {
                int before = CountShows();
                AdManager.ShowAd();
                shown.Add(CountShows() - before);
            }
            Assert.AreEqual(new[] { 1, 0, 0, 1, 0, 0, 1 }, shown.ToArray());
            Assert.AreEqual(3, AdManager.AdsShownInWindow);
            Assert.AreEqual(0, career.Data.AdsShownInWindow, "the time rules count nothing in the career");
        }

        [Test]
        public void ShowingPicksTheFirstNetworkWithContentElseMediation()
        {
            var cases = new[] { new { content = true, interstitial = true, shows = "content.Show" },
                                new { content = false, interstitial = true, shows = "interstitial.Show" },
                                new { content = false, interstitial = false, shows = "mediation.Show" } };
            AdSettings.Instance.MaxAdsPerWindow = 10;
            foreach (var c in cases)
            {
                calls.Clear();
                contentUnit.Content = c.content;
                interstitial.Content = c.interstitial;
                AdManager.ClosedByNetwork = true;
                AdManager.ShowAd();
                Assert.AreEqual(new[] { c.shows }, calls.ToArray());
                Assert.IsTrue(AdManager.ShowingAd);
                Assert.IsFalse(AdManager.ClosedByNetwork);
                AdManager.OnAdClosed(c.shows != "mediation.Show");
                Assert.IsFalse(AdManager.ShowingAd);
                Assert.AreEqual(c.shows != "mediation.Show", AdManager.ClosedByNetwork);
            }
        }

        [Test]
        public void PreloadingNeedsBothRulesAndCountsAGrant()
        {
            AdSettings.Instance.AdStartAfterHours = 1;
            AdManager.Precache();
            Assert.AreEqual(0, calls.Count, "the time rules refuse in the first hour, whatever the switch says");
            now = Start.AddHours(2);
            AdManager.Precache();
            Assert.AreEqual(new[] { "content.Precache", "interstitial.Precache", "mediation.Precache" }, calls.ToArray());
            Assert.AreEqual(1, career.Data.AdsShownInWindow);
            AdManager.ResetAll();
            Assert.AreEqual(new[] { "mediation.Reset", "interstitial.Reset", "content.Reset" }, calls.GetRange(3, 3).ToArray());
        }

        [Test]
        public void AnAccountWithGrantsNeverPreloadsOrShowsAndActivationsAreCounted()
        {
            var accounts = new GameObject("accounts");
            try
            {
                accounts.AddComponent<AccountRequestBuilder>();
                AccountManager manager = accounts.AddComponent<AccountManager>();
                // The profile manager loaded the new placeholder account's career; this test keeps its own.
                PlayerProfileManager.Instance.Current = career;
                manager.CurrentAccount = new Account { GrantedPrimaryCurrency = 100 };
                Assert.IsTrue(AdManager.IsAdFreePlayer);
                for (int i = 0; i < 3; i++)
                {
                    AdManager.Precache();
                    AdManager.ShowAd();
                }
                Assert.AreEqual(0, calls.Count);
                Assert.AreEqual(0, career.Data.AdsShownInWindow);
                manager.CurrentAccount = new Account();
                Assert.IsFalse(AdManager.IsAdFreePlayer);
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(accounts);
            }
            AdManager.Init();
            AdManager.mediation = mediation;
            iOSEvents.ApplicationDidBecomeActive();
            iOSEvents.ApplicationDidBecomeActive();
            Assert.AreEqual(7, career.Data.AdGateCount);
            AdManager.Init();
            iOSEvents.ApplicationDidBecomeActive();
            Assert.AreEqual(8, career.Data.AdGateCount, "initialising again subscribes once");
        }
    }
}
