using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;
using VantleEngine.SocialPlatforms;
using VantleEngine.SocialPlatforms.GameCenter;
using VantleHost;

namespace VantleEngineTests
{
    [TestFixture]
    [Property("Label", "shell-media")]
    public class GameCenterTests
    {
        private GameCenterPlatform m_Platform;
        private string m_Folder;

        [SetUp]
        public void SetUp()
        {
            m_Platform = new GameCenterPlatform();
            m_Folder = Path.Combine(Path.GetTempPath(), "vantle-gc-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
        }

        [TearDown]
        public void TearDown()
        {
            Probe.GameCenterSettle();
            while (Probe.GameCenterFrame() > 0)
            {
            }
            Directory.Delete(m_Folder, true);
        }

        private string Photo(string name, int size, int red)
        {
            string path = Path.Combine(m_Folder, name);
            Assert.IsTrue(Probe.WriteSolidPNG(path, size, size, red));
            return path;
        }

        private void Use(string lines, string version = "5.1")
        {
            Assert.IsTrue(Probe.GameCenterUseDevice(lines, version), "device lines");
        }

        // Frames until nothing is queued; answers how many frames delivered something.
        private static int RunFrames()
        {
            int frames = 0;
            Probe.GameCenterSettle();
            while (Probe.GameCenterQueued() > 0)
            {
                Probe.GameCenterFrame();
                ++frames;
            }
            return frames;
        }

        private void SignIn()
        {
            bool? result = null;
            m_Platform.Authenticate(m_Platform.localUser, ok => result = ok);
            RunFrames();
            Assert.AreEqual(true, result, "signed in");
        }

        [Test]
        public void AuthenticationAnswersDoneRefusedAndUnavailable()
        {
            string photo = Photo("me.png", 8, 200);
            Use("gc.localPlayer = G:42 | Racer | 1 | " + photo);
            bool? result = null;
            m_Platform.Authenticate(m_Platform.localUser, ok => result = ok);
            Assert.IsNull(result, "answered later, in a frame");
            RunFrames();
            Assert.AreEqual(true, result);
            SocialLocalUser user = (SocialLocalUser)m_Platform.localUser;
            Assert.IsTrue(user.authenticated);
            Assert.AreEqual("Racer", user.userName);
            Assert.AreEqual("G:42", user.id);
            Assert.IsTrue(user.underage);
            Assert.AreEqual(8, Probe.TextureWidth(user.image));
            Assert.AreEqual(200, Probe.TextureFirstRed(user.image));

            // Already signed in: the answer comes inside the call.
            result = null;
            m_Platform.Authenticate(user, ok => result = ok);
            Assert.AreEqual(true, result);
            Assert.AreEqual(0, Probe.GameCenterQueued());

            Use("gc.authentication = refuse");
            result = null;
            m_Platform.Authenticate(user, ok => result = ok);
            RunFrames();
            Assert.AreEqual(false, result);
            Assert.IsFalse(m_Platform.localUser.authenticated);
            Assert.AreEqual("", GameCenterPlatform.Internal_UserName());

            // Without game services (or before 4.1) the answer is false at once.
            foreach (string[] device in new[] { new[] { "gc.available = 0", "5.1" }, new[] { "", "4.0" } })
            {
                Use(device[0], device[1]);
                result = null;
                m_Platform.Authenticate(user, ok => result = ok);
                Assert.AreEqual(false, result, device[1]);
                Assert.AreEqual("", GameCenterPlatform.Internal_UserName());
                Assert.AreEqual("", GameCenterPlatform.Internal_UserID());
                Assert.IsFalse(GameCenterPlatform.Internal_Authenticated());
            }
        }

        [Test]
        public void FriendsArriveWithTheirPhotosInOrder()
        {
            string a = Photo("a.png", 4, 10), c = Photo("c.png", 6, 30);
            Use("gc.player = G:1 | Ann | " + a + "\n" + "gc.player = G:2 | | \n" + "gc.player = G:3 | Cid | " + c +
                "\n" + "gc.friends = G:1, G:2, G:3\n");
            SignIn();
            bool? result = null;
            m_Platform.LoadFriends(m_Platform.localUser, ok => result = ok);
            Assert.AreEqual(1, RunFrames(), "one trigger after the records");
            Assert.AreEqual(true, result);
            SocialUserProfile[] friends = ((SocialLocalUser)m_Platform.localUser).friends;
            Assert.AreEqual(3, friends.Length);
            Assert.AreEqual(new[] { "G:1", "G:2", "G:3" }, new[] { friends[0].id, friends[1].id, friends[2].id });
            Assert.AreEqual("Ann", friends[0].userName);
            // A player without an alias has no name, whatever the one before had.
            Assert.IsNull(friends[1].userName);
            Assert.IsTrue(friends[0].isFriend && friends[2].isFriend);
            Assert.AreEqual(4, Probe.TextureWidth(friends[0].image));
            Assert.AreEqual(10, Probe.TextureFirstRed(friends[0].image));
            Assert.AreEqual(76, Probe.TextureWidth(friends[1].image), "no photo: the blank texture");
            Assert.AreEqual(6, Probe.TextureWidth(friends[2].image));
            Assert.AreEqual(30, Probe.TextureFirstRed(friends[2].image));

            // Below 5.0 no photos are asked for: blank ones come with the records.
            Use("gc.player = G:1 | Ann | " + a + "\n" + "gc.friends = G:1\n", "4.3");
            SignIn();
            m_Platform.LoadFriends(m_Platform.localUser, ok => result = ok);
            RunFrames();
            friends = ((SocialLocalUser)m_Platform.localUser).friends;
            Assert.AreEqual(1, friends.Length);
            Assert.AreEqual(76, Probe.TextureWidth(friends[0].image));
        }

        [Test]
        public void UsersWithoutAnAliasHaveNoName()
        {
            Use("gc.player = G:7 | Zed | \n" + "gc.player = G:8 |  | \n");
            SignIn();
            IUserProfile[] users = null;
            m_Platform.LoadUsers(new[] { "G:7", "G:8", "G:404" }, list => users = list);
            RunFrames();
            Assert.AreEqual(2, users.Length);
            Assert.AreEqual("Zed", users[0].userName);
            Assert.IsNull(users[1].userName);
            Assert.IsFalse(users[0].isFriend);
            Assert.AreEqual(UserPresenceState.Offline, users[1].state);
        }

        [Test]
        public void ReportsAtOrBelowTheCachedProgressAreRefusedUnsent()
        {
            Use("gc.achievement = half | 50 | 0 | 86400\n" + "gc.achievement = full | 100 | 0 | 0\n");
            SignIn();
            IAchievement[] loaded = null;
            m_Platform.LoadAchievements(list => loaded = list);
            RunFrames();
            Assert.AreEqual(2, loaded.Length);
            Assert.AreEqual(new DateTime(1970, 1, 2, 0, 0, 0), loaded[0].lastReportedDate);
            Assert.IsTrue(loaded[1].completed);

            var results = new List<bool>();
            foreach (object[] report in new[] { new object[] { "half", 50.0 }, new object[] { "full", 100.0 },
                                                new object[] { "half", 40.0 } })
            {
                m_Platform.ReportProgress((string)report[0], (double)report[1], ok => results.Add(ok));
                RunFrames();
            }
            Assert.AreEqual(new[] { false, false, false }, results.ToArray());
            Assert.IsNull(Probe.GameCenterReports(), "nothing was sent");

            m_Platform.ReportProgress("half", 75.0, ok => results.Add(ok));
            m_Platform.ReportProgress("fresh", 10.0, ok => results.Add(ok));
            RunFrames();
            Assert.AreEqual(new[] { false, false, false, true, true }, results.ToArray());
            string[] lines = Probe.GameCenterReports().TrimEnd('\n').Split('\n');
            Assert.AreEqual(2, lines.Length);
            StringAssert.StartsWith("achievement\thalf\t75\t", lines[0]);
            StringAssert.StartsWith("achievement\tfresh\t10\t", lines[1]);
        }

        [Test]
        public void AFirstReportLoadsTheCacheAndFailsWhenTheLoadFails()
        {
            Use("gc.achievement = half | 50 | 0 | 0\n");
            SignIn();
            var results = new List<bool>();
            m_Platform.ReportProgress("half", 60.0, ok => results.Add(ok));
            RunFrames();
            Assert.AreEqual(new[] { true }, results.ToArray());
            StringAssert.StartsWith("achievement\thalf\t60\t", Probe.GameCenterReports());

            // Its load failing too: the report is answered with false rather than dropped.
            Use("gc.fail = loadAchievements, reportAchievement\n");
            SignIn();
            m_Platform.ReportProgress("half", 70.0, ok => results.Add(ok));
            RunFrames();
            Assert.AreEqual(new[] { true, false }, results.ToArray());
            Assert.IsNull(Probe.GameCenterReports());
            IAchievement[] loaded = null;
            m_Platform.LoadAchievements(list => loaded = list);
            RunFrames();
            Assert.AreEqual(0, loaded.Length);
        }

        [Test]
        public void DescriptionsArriveWithAndWithoutImages()
        {
            string medal = Photo("medal.png", 16, 250);
            Use("gc.description = first | First Win | Won | Win a race | 0 | 10 | " + medal + "\n" +
                "gc.description = secret | Secret | Found | ??? | 1 | 25 | \n");
            SignIn();
            IAchievementDescription[] descriptions = null;
            m_Platform.LoadAchievementDescriptions(list => descriptions = list);
            Assert.AreEqual(1, RunFrames());
            Assert.AreEqual(2, descriptions.Length);
            var first = (SocialAchievementDescription)descriptions[0];
            var secret = (SocialAchievementDescription)descriptions[1];
            Assert.AreEqual("First Win", first.title);
            Assert.AreEqual("Win a race", first.unachievedDescription);
            Assert.AreEqual(10, first.points);
            Assert.IsFalse(first.hidden);
            Assert.AreEqual(16, Probe.TextureWidth(first.image));
            Assert.AreEqual(250, Probe.TextureFirstRed(first.image));
            Assert.IsTrue(secret.hidden);
            Assert.AreEqual(25, secret.points);
            Assert.IsNull(secret.image, "an image that failed to load leaves none");

            // A failed load clears the cache and still answers.
            Use("gc.fail = loadDescriptions\n");
            SignIn();
            descriptions = null;
            m_Platform.LoadAchievementDescriptions(list => descriptions = list);
            Assert.AreEqual(2, RunFrames(), "the clear, then the trigger");
            Assert.AreEqual(0, descriptions.Length);
        }

        [Test]
        public void ScoresReportAndLoadWithAndWithoutAUserFilter()
        {
            Use("gc.localPlayer = G:1 | Me | 0 | \n" + "gc.leaderboard = quarter | Quarter Mile\n" +
                "gc.score = quarter | G:2 | 900 | 9.00 s | 2000000000\n" +
                "gc.score = quarter | G:3 | 700 | 7.00 s | 2000000000\n" + "gc.friends = G:3\n");
            SignIn();
            bool? reported = null;
            m_Platform.ReportScore(800, "quarter", ok => reported = ok);
            RunFrames();
            Assert.AreEqual(true, reported);
            StringAssert.StartsWith("score\tquarter\tG:1\t800\t", Probe.GameCenterReports());

            var board = (SocialLeaderboard)m_Platform.CreateLeaderboard();
            board.id = "quarter";
            bool? loaded = null;
            m_Platform.LoadScores(board, ok => loaded = ok);
            Assert.IsTrue(m_Platform.GetLoading(board), "loading until the callback");
            RunFrames();
            Assert.IsFalse(m_Platform.GetLoading(board));
            Assert.AreEqual(true, loaded);
            Assert.AreEqual("Quarter Mile", board.title);
            Assert.AreEqual(3u, board.maxRange);
            Assert.AreEqual(3, board.scores.Length);
            Assert.AreEqual(new long[] { 900, 800, 700 },
                            new[] { board.scores[0].value, board.scores[1].value, board.scores[2].value });
            Assert.AreEqual(2, ((SocialScore)board.localUserScore).rank);
            Assert.AreEqual("G:1", ((SocialScore)board.localUserScore).userID);

            // With a user filter: those players only, ranks 1 to 10 whatever the range says.
            var filtered = (SocialLeaderboard)m_Platform.CreateLeaderboard();
            filtered.id = "quarter";
            filtered.range = new VantleEngine.SocialPlatforms.Range(3, 1);
            filtered.SetUserFilter(new[] { "G:3", "G:2" });
            m_Platform.LoadScores(filtered, ok => loaded = ok);
            RunFrames();
            Assert.AreEqual(2, filtered.scores.Length);
            Assert.AreEqual("G:2", ((SocialScore)filtered.scores[0]).userID);
            Assert.AreNotEqual("quarter", filtered.localUserScore.leaderboardID, "no local score in the filtered list");

            IScore[] mine = null;
            m_Platform.LoadScores("quarter", list => mine = list);
            RunFrames();
            Assert.AreEqual(1, mine.Length, "the local player's request asks for one");
            Assert.AreEqual(900, mine[0].value);

            Use("gc.fail = loadScores\n");
            SignIn();
            m_Platform.LoadScores(board, ok => loaded = ok);
            RunFrames();
            Assert.AreEqual(false, loaded);
            Assert.AreEqual(3, board.scores.Length, "a failed load leaves the board");
        }

        [Test]
        public void TwoTriggersArriveOnTwoFramesInOrder()
        {
            Use("");
            SignIn();
            var order = new List<string>();
            m_Platform.ReportScore(1, "a", ok => order.Add("score " + ok));
            GameCenterPlatform.ResetAllAchievements(ok => order.Add("reset " + ok));
            Probe.GameCenterSettle();
            Assert.AreEqual(2, Probe.GameCenterQueued());
            Assert.AreEqual(1, Probe.GameCenterFrame());
            Assert.AreEqual(new[] { "score True" }, order.ToArray());
            Assert.AreEqual(0, Probe.GameCenterFrame());
            Assert.AreEqual(new[] { "score True", "reset True" }, order.ToArray());
            StringAssert.EndsWith("reset\n", Probe.GameCenterReports());
        }

        [Test]
        public void DisposeTwiceAndMidLoadFreesNothingInUse()
        {
            Use("gc.leaderboard = mile | Mile\n" + "gc.score = mile | G:2 | 5 | 5 | 2000000000\n");
            SignIn();
            var board = (SocialLeaderboard)m_Platform.CreateLeaderboard();
            board.id = "mile";
            var request = new GcLeaderboard(board);
            request.Internal_LoadScores("mile", 1, 10, 0, 2);
            Assert.IsTrue(request.Loading());
            request.Dispose();
            Assert.IsFalse(request.Loading(), "no record after Dispose");
            request.Dispose();
            bool? loaded = null;
            m_Platform.LoadScores(board, ok => loaded = ok);
            RunFrames();
            Assert.AreEqual(true, loaded);
            Assert.AreEqual(1, board.scores.Length);

            // A second load on one request while the first runs: both finish, the first's record is freed
            // when its load ends.
            var twice = new GcLeaderboard(board);
            twice.Internal_LoadScores("mile", 1, 10, 0, 2);
            twice.Internal_LoadScores("mile", 1, 10, 0, 2);
            RunFrames();
            Assert.IsFalse(twice.Loading());
            twice.Dispose();
            twice.Dispose();
        }

        [Test]
        public void RequestsBeforeSignInAnswerAtOnce()
        {
            Use("gc.authentication = refuse");
            bool? result = null;
            m_Platform.Authenticate(m_Platform.localUser, ok => result = ok);
            RunFrames();
            Assert.AreEqual(false, result);
            IScore[] scores = null;
            m_Platform.LoadScores("quarter", list => scores = list);
            Assert.AreEqual(0, scores.Length);
            bool? reported = null;
            m_Platform.ReportScore(5, "quarter", ok => reported = ok);
            Assert.AreEqual(false, reported);
            Assert.IsFalse(m_Platform.GetLoading(new SocialLeaderboard()));
            Assert.AreEqual(0, Probe.GameCenterQueued());
        }
    }
}
