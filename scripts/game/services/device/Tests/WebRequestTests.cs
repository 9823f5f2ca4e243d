using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // One request on the native slots: headers read by their canonical names, the error header first, the
    // session cookie given to its owner, and the slot released once.
    [TestFixture, Property("Label", "services-accounts")]
    public class WebRequestTests
    {
        private AccountWorld world;
        private GameObject holder;
        private AccountRequestBuilder owner;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            holder = new GameObject("builder");
            owner = holder.AddComponent<AccountRequestBuilder>();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            VantleEngine.Object.DestroyImmediate(holder);
            world.Dispose();
        }

        [TestCase("content-TYPE", "Content-Type")]
        [TestCase("x-error", "X-Error")]
        [TestCase("ETAG", "Etag")]
        [TestCase("a--b", "A--B")]
        public void HeaderNamesTakeTheirCanonicalForm(string name, string canonical)
        {
            Assert.AreEqual(canonical, WebRequest.CanonicalHeaderName(name));
        }

        private WebRequest Done(string path)
        {
            var request = new WebRequest("https://127.0.0.1:" + world.Simulator.Port + path, owner, null);
            request.PostItem("a", "1");
            request.Start();
            Assert.IsTrue(AccountWorld.RunUntil(() => request.IsDone));
            return request;
        }

        [Test]
        public void AnAnswersHeadersErrorAndSessionAreRead()
        {
            world.Simulator.WriteFile("rules.txt",
                                      "POST /plain/ 200 header=Content-Type:text/plain header=Set-Cookie:session=a%20b body=hello\n" +
                                      "POST /refused/ 200 header=X-Error:not%20today body={\"a\": 1}\n" +
                                      "POST /bare/ 200 body={\"a\": 2}\n");
            WebRequest plain = Done("/plain/");
            Assert.AreEqual("text/plain", plain.GetHeader("content-TYPE"));
            Assert.AreEqual("text/plain", plain.ContentType);
            Assert.AreEqual("hello", plain.Response);
            Assert.AreEqual("a b", owner.SessionValue);
            string error;
            int status;
            Assert.IsNull(plain.TryParse(out error, out status));
            Assert.AreEqual(WebRequest.BadAnswer, error);
            plain.Finish();
            Assert.AreEqual(-1, plain.Slot);
            plain.Finish();

            WebRequest refused = Done("/refused/");
            Assert.AreEqual("not today", refused.Error);
            Assert.IsNull(refused.TryParse(out error, out status));
            Assert.AreEqual("not today", error);
            refused.Finish();

            // No session cookie: the owner's session stays.
            WebRequest bare = Done("/bare/");
            Assert.AreEqual("a b", owner.SessionValue);
            Assert.IsNotNull(bare.TryParse(out error, out status));
            Assert.AreEqual(200, status);
            Assert.IsNull(error);
            bare.Finish();
        }
    }
}
