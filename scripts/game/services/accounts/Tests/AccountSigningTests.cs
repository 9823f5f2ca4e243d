using System;
using System.Collections.Generic;
using System.Linq;
using System.Text;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The account request's form items, its signed text and the signature the simulator checks with its own
    // HMAC.
    [TestFixture, Property("Label", "services-accounts,reliability-2")]
    public class AccountSigningTests
    {
        private AccountWorld world;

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

        [Test]
        public void TheHeaderNameDecodesAndAnEmptyTableIsTheEmptyText()
        {
            Assert.AreEqual("X-Signature-Mac", AccountRequestBuilder.SignatureHeader);
            Assert.AreEqual("", AccountRequestBuilder.Decode(new byte[0]));
        }

        [Test]
        public void SignIsTheHexadecimalHmacSha1OfTheTextsUtf8Bytes()
        {
            // HMAC-SHA1 of "The quick brown fox jumps over the lazy dog" under the key "key" (RFC 2104's example).
            string saved = AccountRequestBuilder.SigningKey;
            try
            {
                AccountRequestBuilder.SigningKey = "key";
                Assert.AreEqual("de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9", AccountRequestBuilder.Sign("The quick brown fox jumps over the lazy dog"));
                var hmac = new System.Security.Cryptography.HMACSHA1(Encoding.UTF8.GetBytes("key"));
                byte[] digest = hmac.ComputeHash(Encoding.UTF8.GetBytes("J\u00fcrgen"));
                Assert.AreEqual(string.Concat(digest.Select(b => b.ToString("x2")).ToArray()), AccountRequestBuilder.Sign("J\u00fcrgen"));
            }
            finally
            {
                AccountRequestBuilder.SigningKey = saved;
            }
        }

        [Test]
        public void AnAnswersSignatureCoversItsNumbersAsWritten()
        {
            string signed = AccountRequestBuilder.Sign("a15.01e23main" + "s1");
            string answer = "{\"aid\": \"a1\", \"sc\": 5.0, \"pc\": 1e2, \"nested\": {\"cnt\": 9}, \"cnt\": 3, \"stack\": \"main\", \"sig\": \"" + signed + "\"}";
            Assert.IsTrue(AccountManager.IsGenuine(answer, AccountSlotStore.ParseDocument(answer), "s1"));
            Assert.IsFalse(AccountManager.IsGenuine(answer, AccountSlotStore.ParseDocument(answer), "s2"), "another session");
            string reprinted = answer.Replace("5.0", "5");
            Assert.IsFalse(AccountManager.IsGenuine(reprinted, AccountSlotStore.ParseDocument(reprinted), "s1"), "5 is not the signed 5.0");
            string empty = "{\"aid\": \"\", \"sc\": 0, \"sig\": \"" + AccountRequestBuilder.Sign("0s1") + "\"}";
            Assert.IsTrue(AccountManager.IsGenuine(empty, AccountSlotStore.ParseDocument(empty), "s1"), "an empty text and missing fields sign as empty");
        }

        public static readonly object[] FieldCases =
        {
            // player id, account id, token, display name, save, restore, tag → items, signed text
            new object[] { "", "a1", "", "", null, false, "", "aid=a1|fields=a", "a1" },
            new object[] { "", "", "", "", null, false, "", "fields=-", "" },
            new object[] { "", "", "", "", null, true, "", "restore=1|fields=-", "" },
            new object[] { "G:1", "a1", "tk", "Ann", new byte[] { 1, 2, 250 }, true, "t7",
                           "pid=G:1|name=Ann|aid=a1|token=tk|save=AQL6|restore=1|tag=t7|fields=pnatsg", "G:1Anna1tkAQL6" },
            new object[] { "", "", "", "", null, false, "t7", "tag=t7|fields=g", "" },
        };

        [Test, TestCaseSource("FieldCases")]
        public void TheAccountRequestListsItsPresentFieldsAndSignsTheirValues(string playerId, string accountId, string token, string name,
                                                                              byte[] save, bool restore, string tag, string items, string signed)
        {
            string signedText;
            List<KeyValuePair<string, string>> fields =
                AccountRequestBuilder.AccountFields(playerId, accountId, token, name, save, restore, tag, out signedText);
            Assert.AreEqual(items, string.Join("|", fields.Select(f => f.Key + "=" + f.Value).ToArray()));
            Assert.AreEqual(signed, signedText);
        }

        [Test]
        public void TheSimulatorChecksTheSignatureAndSeesTheDeviceHeadersAndRefusesAnotherKey()
        {
            var go = new GameObject("builder");
            try
            {
                AccountRequestBuilder builder = go.AddComponent<AccountRequestBuilder>();
                builder.Initialise();
                StringAssert.Contains("iPhone4,1", builder.DeviceDescription);
                Assert.AreEqual("en", builder.Languages);
                WebRequest request = builder.CreateAccountRequest("G:1", "", "", "Ann \u00e9", new byte[] { 0xfb, 0xff }, false, "");
                Assert.IsTrue(AccountWorld.RunUntil(() => request.IsDone));
                Assert.AreEqual(200, request.Status, request.Response);
                Assert.IsNotNull(builder.SessionValue, "the answer's session cookie reaches the builder");
                request.Finish();
                request.Finish();

                string saved = AccountRequestBuilder.SigningKey;
                AccountRequestBuilder.SigningKey = "another key";
                request = builder.CreateAccountRequest("G:1", "", "", "Ann", null, false, "");
                AccountRequestBuilder.SigningKey = saved;
                Assert.IsTrue(AccountWorld.RunUntil(() => request.IsDone));
                Assert.AreEqual(403, request.Status);
                request.Finish();

                List<JsonDict> lines = world.Simulator.Requests("/account/");
                Assert.AreEqual(2, lines.Count);
                JsonDict first = lines[0].GetDict("account"), second = lines[1].GetDict("account");
                Assert.IsTrue(first.GetBool("signatureValid"));
                Assert.IsTrue(first.GetBool("deviceHeaders"));
                Assert.AreEqual("pns", first.GetDict("fields").GetString("fields"));
                Assert.AreEqual("Ann \u00e9", first.GetDict("fields").GetString("name"));
                Assert.IsFalse(second.GetBool("signatureValid"));
                Assert.AreEqual("POST", lines[0].GetString("method"));
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(go);
            }
        }

        [Test]
        public void TheRequestURLIsTheServiceAddressWithThePathBetweenSlashes()
        {
            var go = new GameObject("builder");
            AccountRequestBuilder builder = go.AddComponent<AccountRequestBuilder>();
            Assert.AreEqual("https://127.0.0.1:" + world.Simulator.Port + "/account/", builder.URLOf("account"));
            Assert.AreEqual("127.0.0.1:" + world.Simulator.Port, Endpoint.ServiceURL(""));
            Assert.AreEqual("127.0.0.1:" + world.Simulator.Port + "/time/", Endpoint.ServiceURL("time"));
            // Only stack 0 is read.
            Endpoint.ServiceServers[Endpoint.ServerStackEnum.Stack1] = "elsewhere";
            Assert.AreEqual("127.0.0.1:" + world.Simulator.Port, Endpoint.ServiceServer());
            VantleEngine.Object.DestroyImmediate(go);
        }
    }
}
