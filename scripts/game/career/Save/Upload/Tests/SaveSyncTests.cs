using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Text;
using System.Threading;
using GameServices.Tests;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameCareerSaveUpload.Tests
{
    // The save upload against the service simulator: the signed upload, the downloaded save and its
    // acknowledgement, answers that write nothing, the social value, pending requests and the announcement.
    [TestFixture, Property("Label", "career-save")]
    public class SaveSyncTests
    {
        private static readonly byte[] SaveBytes = Encoding.UTF8.GetBytes("the career save bytes");
        private static readonly byte[] Downloaded = Encoding.UTF8.GetBytes("a save from the server");
        private AccountWorld world;
        private GameObject holder;
        private AccountManager manager;
        private ServerRequestQueue queue;
        private readonly List<string> lines = new List<string>();
        private int announced;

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

        [SetUp]
        public void SynchronisedAccount()
        {
            world.Simulator.WriteFile("rules.txt", "");
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\n");
            world.Simulator.ForgetRequests();
            world.UseDevice();
            holder = new GameObject("accounts");
            holder.AddComponent<AccountRequestBuilder>();
            manager = holder.AddComponent<AccountManager>();
            queue = holder.AddComponent<ServerRequestQueue>();
            Assert.IsTrue(AccountWorld.RunUntil(() => manager.IsSynchronised));
            // An answer of nothing clears a request left in flight.
            SaveSync.OnUploadAnswered(null, null, 0, null);
            SaveSync.UploadInterval = 60f;
            SaveSync.UploadRequested = false;
            SaveSync.LastSocialValue = "";
            SaveSync.LastUploadTime = DateTime.Now.AddHours(-1);
            SaveSync.LastCheckTime = DateTime.Now.AddHours(-1);
            announced = 0;
            SaveSync.SaveAvailable += Announced;
            lines.Clear();
            Application.RegisterLogCallback((text, stack, type) => lines.Add(text + "\n" + stack));
        }

        [TearDown]
        public void StopHolder()
        {
            // A request left in flight would outlive the engine's connections at exit.
            queue.FailAll();
            Application.RegisterLogCallback(null);
            SaveSync.SaveAvailable -= Announced;
            if (GameModeState.Instance != null)
                GameModeState.Instance.LevelLoaded = true;
            VantleEngine.Object.DestroyImmediate(holder);
        }

        private void Announced()
        {
            ++announced;
        }

        private string Id
        {
            get { return manager.CurrentAccount.AccountId; }
        }

        private string DownloadedPath
        {
            get
            {
                FileUtils.FinishWrites();
                return FileUtils.GetPath(Id);
            }
        }

        private int Sent(string path)
        {
            return world.Simulator.Requests(path).Count;
        }

        private List<QueuedServerRequest> Queued(string path)
        {
            FieldInfo field = typeof(ServerRequestQueue).GetField("queue", BindingFlags.NonPublic | BindingFlags.Instance);
            return ((List<QueuedServerRequest>)field.GetValue(queue)).FindAll(record => record.Path == path);
        }

        // What the road's wait for the server's copy listens for.
        private const string TookTheSave = "SaveSync: the server took the save";

        private void UploadAndWait()
        {
            Assert.IsTrue(ProfileSaveStore.WriteBytes(Id, SaveBytes));
            SaveSync.RequestUpload();
            SaveSync.Update();
            Assert.IsTrue(SaveSync.RequestInFlight);
            Assert.IsFalse(SaveSync.UploadRequested);
            Assert.IsTrue(AccountWorld.RunUntil(() => !SaveSync.RequestInFlight));
        }

        [Test]
        public void ASaveInTheAnswerIsWrittenAndThenAcknowledged()
        {
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsaveInterval = 30\ndownload = " +
                                                      Convert.ToBase64String(Downloaded) + "\n");
            UploadAndWait();
            Assert.AreEqual(30f, SaveSync.UploadInterval);
            CollectionAssert.AreEqual(Downloaded, File.ReadAllBytes(DownloadedPath));
            CollectionAssert.AreEqual(SaveBytes, File.ReadAllBytes(Path.Combine(world.Simulator.Folder, "saves", Id)),
                                      "the simulator took the signed upload");
            Assert.IsTrue(AccountWorld.RunUntil(() => Sent("/saveack/") == 1));
            JsonDict upload = world.Simulator.Requests("/save/")[0];
            StringAssert.StartsWith("[[\"save\",\"" + Convert.ToBase64String(SaveBytes) + "\"],[\"name\",", upload.GetList("form").ToString());
            StringAssert.Contains("[\"aid\",\"" + Id + "\"]", world.Simulator.Requests("/saveack/")[0].GetList("form").ToString());
            Assert.IsTrue(SaveSync.HasDownloadedSave());
            foreach (string line in lines)
            {
                Assert.IsFalse(line.Contains(Convert.ToBase64String(SaveBytes)), "no save is logged: " + line);
                Assert.IsFalse(line.Contains(Convert.ToBase64String(Downloaded)), "no save is logged: " + line);
            }

            // A waiting download blocks uploads.
            SaveSync.RequestUpload();
            SaveSync.UploadIfRequested();
            Assert.IsTrue(SaveSync.UploadRequested);
            Assert.AreEqual(0, Queued(SaveSync.UploadPath).Count);
        }

        [Test]
        public void AnAnswerWithOnlyAnIntervalWritesNothing()
        {
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsaveInterval = 7\n");
            UploadAndWait();
            Assert.AreEqual(7f, SaveSync.UploadInterval);
            Assert.AreEqual(1, lines.FindAll(line => line.StartsWith(TookTheSave, StringComparison.Ordinal)).Count,
                            "the server's taking of the save said once");
            Assert.IsFalse(File.Exists(DownloadedPath));
            AccountWorld.RunUntil(() => false, 0.3);
            Assert.AreEqual(0, Sent("/saveack/"));
        }

        [Test]
        public void AnswersThatAreNoGoodSaveWriteNothing()
        {
            string[] answers =
            {
                "200 body={\"save\": \"not base64!\", \"interval\": 9}",
                "200 body={\"save\": \"ZGF0YQ= =\"}",
                "200 body={\"save\": \"ZGF0\\nYQ==\"}",
                "200 body={\"save\": 12}",
                "200 body=not json",
                "500 body={\"save\": \"ZGF0YQ==\", \"interval\": 5}",
            };
            foreach (string answer in answers)
            {
                world.Simulator.WriteFile("rules.txt", "POST /save/ " + answer + "\n");
                lines.Clear();
                UploadAndWait();
                Assert.IsFalse(File.Exists(DownloadedPath), answer);
                Assert.AreEqual(!answer.StartsWith("500", StringComparison.Ordinal),
                                lines.Exists(line => line.StartsWith(TookTheSave, StringComparison.Ordinal)), answer);
                Assert.AreEqual(0, Queued(SaveSync.AcknowledgePath).Count, answer);
                Assert.AreEqual(answer.Contains("\"interval\": 9") ? 9f : 60f, SaveSync.UploadInterval, answer);
                SaveSync.UploadInterval = 60f;
                SaveSync.LastUploadTime = DateTime.Now.AddHours(-1);
            }
            Assert.AreEqual(0, Sent("/saveack/"));
        }

        [Test]
        public void AnAccountIdThatIsNoPlainNameOrAWriteThatFailsWritesAndAcknowledgesNothing()
        {
            string answer = "{\"save\": \"" + Convert.ToBase64String(Downloaded) + "\"}";
            string[] before = Directory.GetFileSystemEntries(FileUtils.CacheFolder);
            foreach (object user in new object[] { "../escape", "a/b", "", null, 7 })
                SaveSync.OnUploadAnswered(answer, null, 200, user);
            CollectionAssert.AreEquivalent(before, Directory.GetFileSystemEntries(FileUtils.CacheFolder));

            Directory.CreateDirectory(DownloadedPath);
            SaveSync.OnUploadAnswered(answer, null, 200, Id);
            Assert.IsTrue(Directory.Exists(DownloadedPath));
            Assert.AreEqual(0, Queued(SaveSync.AcknowledgePath).Count, "no acknowledgement of a save the device did not keep");
            Assert.IsTrue(lines.Exists(line => line.StartsWith("SaveSync: the downloaded save could not be written", StringComparison.Ordinal)));

            Directory.Delete(DownloadedPath);
            SaveSync.OnUploadAnswered(answer, null, 200, Id);
            Assert.AreEqual(1, Queued(SaveSync.AcknowledgePath).Count);
        }

        // What the simulator keeps of an upload or acknowledgement it cannot trust: nothing, with the status a
        // server answers.
        [Test]
        public void TheServerRefusesAnUnsignedOrUndecodableUploadAndAnotherAccountsAcknowledgement()
        {
            string good = Convert.ToBase64String(SaveBytes);
            var cases = new[]
            {
                new { Path = SaveSync.UploadPath, Field = SaveSync.SaveField, Value = good, Signed = good + "x", Status = 403 },
                new { Path = SaveSync.UploadPath, Field = SaveSync.SaveField, Value = good, Signed = "", Status = 403 },
                new { Path = SaveSync.UploadPath, Field = SaveSync.SaveField, Value = "not base64!", Signed = "not base64!", Status = 400 },
                new { Path = SaveSync.AcknowledgePath, Field = SaveSync.AccountField, Value = "someone-else", Signed = "", Status = 400 },
            };
            string kept = Path.Combine(world.Simulator.Folder, "saves", Id);
            foreach (var request in cases)
            {
                int status = -1;
                var fields = new Dictionary<string, string> { { request.Field, request.Value } };
                queue.EnqueueRaw(request.Path, request.Path, fields, (answer, error, code, user) => status = code, null, request.Signed);
                Assert.IsTrue(AccountWorld.RunUntil(() => status != -1), request.Value);
                Assert.AreEqual(request.Status, status, request.Path + " " + request.Value + " signed " + request.Signed);
                Assert.IsFalse(File.Exists(kept), "nothing kept: " + request.Value);
                Assert.IsFalse(File.Exists(kept + ".acks"), "nothing acknowledged: " + request.Value);
                // The queue pauses after a refusal; the next case need not wait for it.
                typeof(ServerRequestQueue).GetField("wait", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(queue, 0f);
            }
        }

        private string SocialField()
        {
            List<QueuedServerRequest> uploads = Queued(SaveSync.UploadPath);
            Assert.AreEqual(1, uploads.Count, "a second upload replaces a queued one");
            string value;
            return uploads[0].Fields.TryGetValue(SaveSync.SocialField, out value) ? value : "(none)";
        }

        [Test]
        public void TheSocialValueIsSentOnceAndANullIsRemembered()
        {
            var expected = new[]
            {
                new { value = "fb-1", sent = "fb-1" }, new { value = "fb-1", sent = "(none)" }, new { value = (string)null, sent = "(none)" },
                new { value = (string)null, sent = "(none)" }, new { value = "fb-1", sent = "fb-1" },
            };
            foreach (var step in expected)
            {
                SaveSync.Upload(SaveBytes, Id, "Driver", step.value, "tag-1");
                Assert.AreEqual(step.sent, SocialField(), "after " + (step.value ?? "null"));
                Assert.AreEqual(step.value, SaveSync.LastSocialValue);
            }
            QueuedServerRequest upload = Queued(SaveSync.UploadPath)[0];
            Assert.AreEqual(new[] { "save", "name", "social", "tag" }, new List<string>(upload.Fields.Keys).ToArray());
            Assert.AreEqual(Convert.ToBase64String(SaveBytes), upload.TextToSign, "the upload is signed over its save");
            Assert.AreEqual(Id, upload.UserValue);
        }

        [Test]
        public void UnreadableBytesKeepTheRequestPendingAndAnIntervalOfZeroUploadsOnEveryFrame()
        {
            SaveSync.RequestUpload();
            for (int frame = 0; frame < 3; ++frame)
            {
                SaveSync.Update();
                Assert.IsTrue(SaveSync.UploadRequested);
                Assert.IsFalse(SaveSync.RequestInFlight);
            }
            Assert.AreEqual(0, Queued(SaveSync.UploadPath).Count);

            Assert.IsTrue(ProfileSaveStore.WriteBytes(Id, SaveBytes));
            SaveSync.UploadInterval = 0f;
            SaveSync.Update();
            Assert.IsFalse(SaveSync.UploadRequested);
            Assert.IsTrue(AccountWorld.RunUntil(() => Sent("/save/") == 1));
            Thread.Sleep(2);
            SaveSync.RequestUpload();
            SaveSync.Update();
            Assert.IsFalse(SaveSync.UploadRequested, "an interval of 0 uploads on the next frame");
            SaveSync.RequestUpload();
            SaveSync.RequestUpload();
            SaveSync.UploadInterval = 60f;
            SaveSync.Update();
            Assert.IsTrue(SaveSync.UploadRequested, "two requests before the interval passes wait for one upload");
        }

        [Test]
        public void AWaitingSaveIsAnnouncedAtMostOnceASecondAndNotWhileTheModeChanges()
        {
            SaveSync.CheckForSave();
            Assert.AreEqual(0, announced, "no downloaded save");
            FileUtils.WriteBytes(Id, Downloaded);
            SaveSync.LastCheckTime = DateTime.Now.AddSeconds(-2);
            for (int i = 0; i < 3; ++i)
                SaveSync.CheckForSave();
            Assert.AreEqual(1, announced);

            SaveSync.LastCheckTime = DateTime.Now.AddSeconds(-2);
            GameModeState.Instance.SetPending(GameMode.MenuScene);
            SaveSync.CheckForSave();
            Assert.AreEqual(1, announced, "a mode change is pending");
            GameModeState.Instance.LevelLoaded = true;
            SaveSync.CheckForSave();
            Assert.AreEqual(2, announced);
        }
    }
}
