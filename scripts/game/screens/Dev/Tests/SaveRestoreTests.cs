#if DEVELOPMENT_BUILD
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using JsonTree;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameServices.Tests
{
    // The save restore screen (47) of the development build on the shipped bundle, against its own service
    // simulator: the device's save files in pages of nine, one restore request at a time, and what a
    // failed or a successful restore leaves.
    [TestFixture, Property("Label", "dev-menu")]
    public class SaveRestoreTests
    {
        private AccountWorld world;
        private GameObject holder;
        private AccountManager manager;
        private GameObject navigatorObject;
        private GameScreenNavigator navigator;

        // The player's start runs first; its own account manager and request queue are then taken away, so
        // that only the test's talk to the test's simulator.
        [TestFixtureSetUp]
        public void StartWorld()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && CompletedEvents.CurrentProfile() != null);)
                VantleHost.Probe.RunFrames(1, 0.05f);
            foreach (Type type in new[] { typeof(ServerRequestQueue), typeof(AccountManager) })
                foreach (Object shipped in Object.FindObjectsOfType(type))
                    Object.DestroyImmediate(shipped);
            Assert.IsNull(AccountManager.Instance);
            Assert.IsNull(ServerRequestQueue.Instance);
            world = new AccountWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void SynchronisedAccountAndNavigator()
        {
            world.Simulator.WriteFile("rules.txt", "");
            world.Simulator.ForgetRequests();
            world.UseDevice();
            ClearDocuments();
            SaveRestoreScreen.busy = false;
            holder = AccountWorld.SynchronisedAccounts();
            manager = holder.GetComponent<AccountManager>();
            navigatorObject = new GameObject("Test Navigator");
            navigator = (GameScreenNavigator)navigatorObject.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            navigator.screenStack.Clear();
        }

        [TearDown]
        public void Stop()
        {
            Object.DestroyImmediate(navigatorObject);
            GameScreenNavigator.SetInstance(null);
            Object.DestroyImmediate(holder);
            SaveRestoreScreen.busy = false;
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private static string Documents
        {
            get { return SaveRestoreScreen.GetBaseDirectory(); }
        }

        private static void ClearDocuments()
        {
            Directory.CreateDirectory(Documents);
            foreach (string file in Directory.GetFiles(Documents, SaveRestoreScreen.FilePrefix + "*"))
                File.Delete(file);
        }

        private static void SaveFiles(int count)
        {
            for (int i = 0; i < count; i++)
                File.WriteAllText(Path.Combine(Documents, SaveRestoreScreen.FilePrefix + "save" + i.ToString("00")), "{}");
        }

        // Screen 45 below 47 below 27's place, as the developer menu opens it: the restore pops 47 and the one below.
        private SaveRestoreScreen OpenRestore()
        {
            navigator.PushScreen(ScreenID.Screen45);
            navigator.ApplyPendingTransition();
            navigator.PushScreen(ScreenID.Screen47);
            navigator.ApplyPendingTransition();
            var screen = navigator.GetCurrentScreen() as SaveRestoreScreen;
            Assert.IsNotNull(screen, "screen 47 is the save restore screen in a development build");
            screen.enabled = false;
            return screen;
        }

        // A save the simulator holds for an account to restore.
        private void ServerSave(string account, string name, string text)
        {
            Directory.CreateDirectory(Path.Combine(world.Simulator.Folder, "restores", account));
            world.Simulator.WriteFile(Path.Combine("restores", account, name), text);
        }

        private List<JsonDict> Restores()
        {
            return world.Simulator.Requests("/restore/");
        }

        private static void Pick(SaveRestoreScreen screen, int index)
        {
            screen.rows[index].pressed = true;
            screen.Tick();
        }

        [Test]
        public void NoNineAndTenSavesMakeNoOneAndTwoPagesWithTheirDots()
        {
            foreach (int[] c in new[] { new[] { 0, 0 }, new[] { 9, 1 }, new[] { 10, 2 } })
            {
                ClearDocuments();
                SaveFiles(c[0]);
                SaveRestoreScreen screen = OpenRestore();
                PagedList pager = screen.GetPager();
                Assert.AreEqual(c[0], screen.rows.Count, c[0] + " saves");
                Assert.AreEqual(c[1], pager.items.Count, c[0] + " saves make " + c[1] + " pages");
                Assert.AreEqual(c[1], screen.GetPageIndicator().dots.Count, "one dot a page");
                Assert.IsTrue(pager.items.All(item => item is EntryListItem), "each page is an entry row");
                var strips = pager.items.Cast<EntryListItem>().ToList();
                CollectionAssert.AreEqual(Enumerable.Range(0, c[1]).Select(p => System.Math.Min(9, c[0] - 9 * p)).ToArray(),
                                          strips.Select(s => s.items.Count).ToArray(), "nine entries a page, the rest on the last");
                var expected = Enumerable.Range(0, c[0]).Select(i => "save" + i.ToString("00")).ToList();
                CollectionAssert.AreEquivalent(expected, screen.rows.Select(r => r.fileName).ToList());
                foreach (SaveRestoreEntry row in screen.rows)
                    Assert.AreEqual(row.fileName.ToUpperInvariant(), row.button.label.text, "the button shows the save's name, upper-cased");
                navigator.screenStack.Clear();
            }
        }

        [Test]
        public void ANameIsCutFromTheFileNameNotFromAFolderNamedWithThePrefix()
        {
            string folder = Path.Combine(world.Root, SaveRestoreScreen.FilePrefix + "sandbox", "Documents");
            Directory.CreateDirectory(Path.Combine(folder, SaveRestoreScreen.FilePrefix + "folder"));
            File.WriteAllText(Path.Combine(folder, SaveRestoreScreen.FilePrefix + "alpha"), "{}");
            File.WriteAllText(Path.Combine(folder, SaveRestoreScreen.FilePrefix + "two words"), "{}");
            File.WriteAllText(Path.Combine(folder, "other_beta"), "{}");
            CollectionAssert.AreEqual(new[] { "alpha" }, SaveRestoreScreen.ListSaveNames(folder),
                                      "only the plain names of files with the prefix, without the folders' names");
        }

        [Test]
        public void APickWhileARestoreIsUnderWaySendsNothing()
        {
            // Neither save is the account's on the server: the one request ends refused, and the screen stays.
            SaveFiles(2);
            SaveRestoreScreen screen = OpenRestore();
            Pick(screen, 0);
            Assert.IsTrue(SaveRestoreScreen.busy);
            screen.rows[1].pressed = true;
            screen.rows[1].pressed = true;
            screen.Tick();
            Assert.IsFalse(screen.rows[1].pressed, "the tap was taken");
            Assert.AreEqual(1, ServerRequestQueue.Instance.Count, "one restore is queued");
            Assert.IsTrue(AccountWorld.RunUntil(() => !SaveRestoreScreen.busy));
            List<JsonDict> sent = Restores();
            Assert.AreEqual(1, sent.Count);
            StringAssert.Contains("[\"name\",\"" + screen.rows[0].fileName + "\"]", sent[0].GetList("form").ToString(),
                                  "only the listed file's plain name is sent");
        }

        [Test]
        public void AFailedRestoreLeavesTheScreenOpenForAnotherPick()
        {
            // status 500; status 200 with an error; a name that is none of the account's (the server's refusal)
            foreach (string rules in new[] { "POST /restore/ 500 body={}\n", "POST /restore/ 200 header=X-Error:broken body={}\n", "" })
            {
                Object.DestroyImmediate(holder);
                holder = AccountWorld.SynchronisedAccounts();
                manager = holder.GetComponent<AccountManager>();
                world.Simulator.WriteFile("rules.txt", rules);
                world.Simulator.ForgetRequests();
                ClearDocuments();
                SaveFiles(1);
                SaveRestoreScreen screen = OpenRestore();
                int depth = navigator.GetStackDepth();
                Pick(screen, 0);
                Assert.IsTrue(AccountWorld.RunUntil(() => !SaveRestoreScreen.busy), rules);
                Assert.AreEqual(1, Restores().Count, rules);
                Assert.AreSame(screen, navigator.GetCurrentScreen(), rules + ": the screen stays");
                Assert.AreEqual(depth, navigator.GetStackDepth(), rules);
                Assert.AreEqual(0, world.Simulator.Requests("/account/").Count, rules + ": no reload");
                Assert.IsFalse(SaveSync.HasDownloadedSave(), rules);
                navigator.screenStack.Clear();
            }
        }

        [Test]
        public void TheServerRefusesANameThatIsNotPlainOrNotTheAccounts()
        {
            string account = manager.CurrentAccount.AccountId;
            ServerSave("other", "theirs", "their save");
            ServerSave(account, "mine", "my save");
            // A name a client should never send, and a save of another account.
            foreach (string[] c in new[] { new[] { "../other/theirs", "400" }, new[] { "theirs", "403" }, new[] { "mine", "200" } })
            {
                int status = -1;
                ServerRequestQueue.Instance.EnqueueRaw(SaveRestoreEntry.RequestPath, SaveRestoreEntry.RequestKey,
                                                       new Dictionary<string, string> { { SaveRestoreEntry.NameField, c[0] } },
                                                       (answer, error, code, user) => status = code, 0, c[0]);
                Assert.IsTrue(AccountWorld.RunUntil(() => status >= 0), c[0]);
                Assert.AreEqual(int.Parse(c[1]), status, c[0]);
                if (status != 200)
                    Object.DestroyImmediate(holder);
                if (status != 200)
                    holder = AccountWorld.SynchronisedAccounts();
            }
        }

        [Test]
        public void ARestoreReloadsTheAccountKeepsTheCareerSaveAndClosesTwoScreens()
        {
            string account = manager.CurrentAccount.AccountId;
            byte[] career = ProfileSaveStore.ReadBytes(account) ?? new byte[0];
            ServerSave(account, "save00", "the restored save");
            SaveFiles(1);
            navigator.PushScreen(ScreenID.Screen38);
            navigator.ApplyPendingTransition();
            SaveRestoreScreen screen = OpenRestore();
            world.Simulator.ForgetRequests();
            Pick(screen, 0);
            Assert.IsTrue(AccountWorld.RunUntil(() => !SaveRestoreScreen.busy));
            Assert.AreEqual(ScreenID.Screen38, navigator.GetTargetScreenID(), "47 and the screen below it are closed");
            Assert.IsTrue(AccountWorld.RunUntil(() => manager.IsSynchronised && world.Simulator.Requests("/account/").Count == 1));
            Assert.IsTrue(AccountWorld.RunUntil(() => SaveSync.HasDownloadedSave()), "the restored save comes back with the account");
            FileUtils.FinishWrites();
            CollectionAssert.AreEqual(System.Text.Encoding.UTF8.GetBytes("the restored save"), File.ReadAllBytes(FileUtils.GetPath(account)));
            CollectionAssert.AreEqual(career, ProfileSaveStore.ReadBytes(account) ?? new byte[0], "the career save is kept");
        }

        [Test]
        public void ARestoreUnderWayIsSentOnceThoughARequestLetGoBeforeHeldItsSlotNumber()
        {
            // Every answer comes 600 ms late, so that the restore is still under way when the collector runs.
            world.Simulator.WriteFile("faults.txt", "* delay 600\n");
            try
            {
                // A request let go without being finished, then the device's request slots start afresh (as each
                // test's do): the restore is given the slot number the request had.
                world.UseDevice();
                LetARequestGo();
                world.UseDevice();
                Object.DestroyImmediate(holder);
                holder = AccountWorld.SynchronisedAccounts();
                manager = holder.GetComponent<AccountManager>();
                ServerSave(manager.CurrentAccount.AccountId, "save00", "the restored save");
                SaveFiles(1);
                navigator.PushScreen(ScreenID.Screen38);
                navigator.ApplyPendingTransition();
                SaveRestoreScreen screen = OpenRestore();
                world.Simulator.ForgetRequests();
                Pick(screen, 0);
                Assert.IsTrue(AccountWorld.RunUntil(() => Restores().Count == 1), "the restore reaches the server");
                // The collector finds the request let go; its slot number is released when the next call is made.
                GC.Collect();
                GC.WaitForPendingFinalizers();
                new WebRequest(world.Simulator.Url("/rd.php"), null, null).Finish();
                Assert.IsTrue(AccountWorld.RunUntil(() => !SaveRestoreScreen.busy));
                Assert.AreEqual(ScreenID.Screen38, navigator.GetTargetScreenID(), "the restore is done");
                Assert.IsTrue(AccountWorld.RunUntil(() => world.Simulator.Requests("/account/").Count == 1));
                Assert.AreEqual(1, Restores().Count, "the restore is sent once");
            }
            finally
            {
                world.Simulator.WriteFile("faults.txt", "");
            }
        }

        // Started and never finished, in a call of its own so that nothing keeps it once it returns.
        private void LetARequestGo()
        {
            new WebRequest(world.Simulator.Url("/rd.php"), null, null).Start();
        }
    }
}
#endif
