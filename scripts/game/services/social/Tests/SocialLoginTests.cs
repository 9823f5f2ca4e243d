using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The social login made by the start-up's social step: it follows the network's sign-in, user information
    // and sign-out as the social controller (and so the sign-in screen) does, and names the player.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class SocialLoginTests
    {
        private const string UserInfo =
            "{\"first_name\": \"Sam\", \"last_name\": \"Racer\", \"name\": \"Sam Racer\", \"id\": \"1000001\"}";
        private GameObject holder;
        private PlayerProfile career;
        private GameRoot root;

        [SetUp]
        public void Fresh()
        {
            SocialLoginManager.Instance = null;
            SocialController.Instance = null;
            holder = new GameObject("profiles");
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            career = new PlayerProfile("career");
            career.CreateNewData();
            PlayerProfileManager.Instance.Current = career;
            root = GameRoot.GetInstance();
        }

        [TearDown]
        public void Clean()
        {
            if (SocialLoginManager.Instance != null)
                SocialLoginManager.Instance.Forget();
            if (SocialController.Instance != null)
                SocialController.Instance.Forget();
            PlayerProfileManager.Instance = null;
            Object.DestroyImmediate(holder);
            Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.Instance = null;
        }

        // The start-up's own social step, run alone.
        private void RunSocialStep()
        {
            MethodInfo create = typeof(GameRoot).GetMethod("CreateSteps", BindingFlags.NonPublic | BindingFlags.Instance);
            var steps = (List<StartupStep>)create.Invoke(root, null);
            StartupStep social = steps.Find(s => s.Name == "Social");
            Assert.IsNotNull(social, "the start-up has a social step");
            social.Action();
        }

        [Test]
        public void TheLoginFollowsTheNetworksSignInAsTheSocialControllerDoesAndNamesThePlayer()
        {
            string fallback = LocalisationManager.GetString("PLAYER_DEFAULT_NAME");
            RunSocialStep();
            SocialLoginManager login = SocialLoginManager.Instance;
            SocialController social = SocialController.Instance;
            Assert.IsNotNull(login, "made by the social step");
            Assert.IsNotNull(social);
            Assert.AreSame(login, SocialLoginManager.Create(), "one instance");

            // Each event, then what the login and the controller say: signed in, full name, short name, the name shown.
            var steps = new[]
            {
                new { Event = "none", SignedIn = false, Full = "", Short = "", Shown = fallback },
                new { Event = "sign-in", SignedIn = true, Full = "", Short = "", Shown = fallback },
                new { Event = "user info", SignedIn = true, Full = "Sam Racer", Short = "Sam", Shown = "Sam Racer" },
                new { Event = "bad user info", SignedIn = true, Full = "Sam Racer", Short = "Sam", Shown = "Sam Racer" },
                new { Event = "sign-out", SignedIn = false, Full = "", Short = "", Shown = fallback },
                new { Event = "sign-in", SignedIn = true, Full = "", Short = "", Shown = fallback },
            };
            foreach (var step in steps)
            {
                switch (step.Event)
                {
                case "sign-in":
                    iOSEvents.fbDidLogin("token", "01-02-2030");
                    break;
                case "user info":
                    iOSEvents.fbGotUserInfo(UserInfo);
                    break;
                case "bad user info":
                    iOSEvents.fbGotUserInfo("{not json");
                    break;
                case "sign-out":
                    iOSEvents.fbDidLogout();
                    break;
                }
                Assert.AreEqual(step.SignedIn, login.IsSignedIn, "after " + step.Event);
                Assert.AreEqual(social.signedIn, login.IsSignedIn, "the controller agrees after " + step.Event);
                Assert.AreEqual(step.Full, login.FullName, "after " + step.Event);
                Assert.AreEqual(step.Short, login.ShortName, "after " + step.Event);
                Assert.AreEqual(step.Shown, career.GetDisplayName(null), "after " + step.Event);
            }
        }
    }
}
