using System.Collections.Generic;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The queue behind a synchronised account: replacement by path, a lost authorisation, server errors,
    // calls without an answer, and the failure of every call when the account changes.
    [TestFixture, Property("Label", "services-accounts")]
    public class ServerRequestQueueTests
    {
        private AccountWorld world;
        private GameObject holder;
        private AccountManager manager;
        private ServerRequestQueue queue;
        private readonly List<string> results = new List<string>();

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

        // A synchronised account with a career save, so that later account requests keep it current.
        [SetUp]
        public void SynchronisedAccount()
        {
            world.Simulator.WriteFile("rules.txt", "");
            world.Simulator.ForgetRequests();
            world.UseDevice();
            results.Clear();
            holder = new GameObject("accounts");
            holder.AddComponent<AccountRequestBuilder>();
            manager = holder.AddComponent<AccountManager>();
            queue = holder.AddComponent<ServerRequestQueue>();
            Assert.IsTrue(AccountWorld.RunUntil(() => manager.IsSynchronised));
            ProfileSaveStore.WriteBytes(manager.CurrentAccount.AccountId, new byte[] { 1 });
        }

        [TearDown]
        public void StopHolder()
        {
            VantleEngine.Object.DestroyImmediate(holder);
            Assert.IsNull(ServerRequestQueue.Instance);
            ServerTimeRequest.Busy = false;
        }

        private void Parsed(object answer, string error, int status, object user)
        {
            string value = answer is JsonData ? ((JsonData)answer)["ok"].ToString() : "none";
            results.Add(user + " " + status + " " + value + " " + (error ?? "no error"));
        }

        private int Sent(string path)
        {
            return world.Simulator.Requests(path).Count;
        }

        [Test]
        public void AQueuedCallNotYetRunningIsReplacedByOneOfTheSamePath()
        {
            world.Simulator.WriteFile("rules.txt", "POST /save/ 200 body={\"ok\": 1}\nPOST /other/ 200 body={\"ok\": 2}\n");
            queue.EnqueueParsed("save", null, new Dictionary<string, string> { { "n", "1" } }, Parsed, "first", "");
            queue.EnqueueParsed("other", null, null, Parsed, "other", "");
            queue.EnqueueParsed("save", null, new Dictionary<string, string> { { "n", "2" } }, Parsed, "second", "");
            Assert.AreEqual(2, queue.Count);
            Assert.IsTrue(AccountWorld.RunUntil(() => queue.IsSending()));
            queue.EnqueueParsed("other", null, null, Parsed, "third", "");
            Assert.AreEqual(3, queue.Count, "a running call is not replaced");
            Assert.IsTrue(AccountWorld.RunUntil(() => queue.Count == 0));
            Assert.AreEqual(new[] { "other 200 2 no error", "second 200 1 no error", "third 200 2 no error" }, results.ToArray());
            List<JsonDict> saves = world.Simulator.Requests("/save/");
            Assert.AreEqual(1, saves.Count);
            StringAssert.Contains("[\"n\",\"2\"]", saves[0].GetList("form").ToString());
        }

        [Test]
        public void A401KeepsTheCallWhichIsSentAgainAfterANewAccountRequest()
        {
            world.Simulator.WriteFile("rules.txt", "POST /save/ 401\n");
            queue.EnqueueParsed("save", null, null, Parsed, "save", "");
            Assert.IsTrue(AccountWorld.RunUntil(() => queue.AuthorisationLost));
            Assert.AreEqual(1, queue.Count);
            Assert.IsEmpty(results);
            world.Simulator.WriteFile("rules.txt", "POST /save/ 200 body={\"ok\": 3}\n");
            Assert.IsTrue(AccountWorld.RunUntil(() => results.Count > 0));
            Assert.AreEqual(new[] { "save 200 3 no error" }, results.ToArray());
            Assert.AreEqual(2, Sent("/account/"));
            Assert.AreEqual(2, Sent("/save/"));
            Assert.IsFalse(queue.AuthorisationLost);
        }

        [Test]
        public void AServerErrorEndsTheCallAndPausesTheQueueFor900Seconds()
        {
            world.Simulator.WriteFile("rules.txt", "POST /save/ 500 body={\"ok\": 4}\n");
            queue.EnqueueParsed("save", null, null, Parsed, "save", "");
            queue.EnqueueParsed("other", null, null, Parsed, "other", "");
            Assert.IsTrue(AccountWorld.RunUntil(() => results.Count > 0));
            Assert.AreEqual(new[] { "save 500 none no error" }, results.ToArray());
            Assert.IsTrue(queue.IsWaiting());
            Assert.AreEqual(900f, queue.Wait, 0.05f);
            AccountWorld.RunUntil(() => false, 0.3);
            Assert.AreEqual(0, Sent("/other/"), "nothing is sent while the queue waits");
        }

        [Test]
        public void ACallWithoutAnswerIsRetriedFiveTimesAtOnceThenAfterFiveSeconds()
        {
            world.Simulator.WriteFile("rules.txt", "POST /save/ 200 drop\n");
            queue.EnqueueParsed("save", null, null, Parsed, "save", "");
            Assert.IsTrue(AccountWorld.RunUntil(() => queue.IsWaiting()));
            Assert.AreEqual(6, Sent("/save/"));
            Assert.IsTrue(queue.IsRetrying());
            Assert.AreEqual(5f, queue.Wait, 0.05f);
            Assert.AreEqual(1, queue.Count);
            Assert.IsEmpty(results);
        }

        [Test]
        public void FailAllEndsEveryCallThroughItsOwnCallbackRawOrParsed()
        {
            HighestTierSettings.Table.ServerCheckEnabled = true;
            ServerTimeRequest.Request(true);
            Assert.IsTrue(ServerTimeRequest.Busy);
            string raw = null;
            queue.EnqueueRaw("raw", null, null, (answer, error, status, user) => raw = user + " " + status + " " + (answer ?? "none") + " " + error,
                             "raw", "");
            queue.EnqueueParsed("save", null, null, Parsed, "save", "");
            queue.FailAll();
            Assert.IsFalse(ServerTimeRequest.Busy);
            Assert.AreEqual("raw 0 none The call raw was cancelled: the account changed", raw);
            Assert.AreEqual(new[] { "save 0 none The call save was cancelled: the account changed" }, results.ToArray());
            Assert.AreEqual(0, queue.Count);
        }
    }
}
