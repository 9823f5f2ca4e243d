using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // A build without the signing key against the account service: nothing signed leaves the device, the
    // account the device holds stays current and a queued call waits.
    [TestFixture, Property("Label", "reliability-3")]
    public class KeylessAccountTests
    {
        private AccountWorld world;
        private GameObject holder;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            if (holder != null)
                Object.DestroyImmediate(holder);
            AccountRequestBuilder.SigningKey = AccountWorld.SigningKey;
            world.Dispose();
        }

        [Test]
        public void NoAccountRequestOrQueuedCallIsSentAndTheDevicesAccountStays()
        {
            // A first start under the key leaves an account with a career on the device.
            holder = AccountWorld.SynchronisedAccounts();
            string accountId = holder.GetComponent<AccountManager>().CurrentAccount.AccountId;
            ProfileSaveStore.WriteBytes(accountId, new byte[] { 1 });
            Object.DestroyImmediate(holder);
            world.Simulator.ForgetRequests();

            AccountRequestBuilder.SigningKey = "";
            holder = new GameObject("accounts");
            holder.AddComponent<AccountRequestBuilder>();
            AccountManager manager = holder.AddComponent<AccountManager>();
            ServerRequestQueue queue = holder.AddComponent<ServerRequestQueue>();
            int answered = 0;
            queue.EnqueueRaw("upload", null, new Dictionary<string, string> { { "save", "c2F2ZQ==" } },
                             (answer, error, status, user) => ++answered, null, "c2F2ZQ==");
            // Past two of the queue's 5 s pauses, each followed by a new try of the account request.
            for (int frame = 0; frame < 600; ++frame)
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                VantleHost.AccountProbe.PumpRunLoop();
            }

            Assert.IsEmpty(world.Simulator.Requests(null), "nothing reached the service");
            Assert.IsFalse(manager.IsRequestRunning);
            Assert.IsFalse(manager.IsSynchronised);
            Assert.AreEqual(accountId, manager.CurrentAccount.AccountId);
            Assert.AreEqual(1, queue.Count, "the call waits");
            Assert.AreEqual(0, answered);
        }
    }
}
