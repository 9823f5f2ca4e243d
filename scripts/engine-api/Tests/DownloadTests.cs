using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class BundleFetcher : MonoBehaviour
    {
        public string url;
        public string loaded;
        public bool resumed;
        public bool doneWhenResumed;

        IEnumerator Fetch()
        {
            WWW www = new WWW(url);
            yield return www;
            resumed = true;
            doneWhenResumed = www.isDone;
            AssetBundle bundle = www.assetBundle;
            TextAsset asset = bundle != null ? (TextAsset)bundle.Load("greeting", typeof(TextAsset)) : null;
            loaded = asset != null ? asset.text : "(nothing: " + www.error + ")";
            if (bundle != null)
                bundle.Unload(true);
            www.Dispose();
        }
    }

    [TestFixture, Property("Label", "shell-downloads")]
    public class DownloadTests : FrameFixture
    {
        private static string folder;
        private static int port;

        [TestFixtureTearDown]
        public void RemoveServedFiles()
        {
            if (folder != null && Directory.Exists(folder))
                Directory.Delete(folder, true);
        }

        private static string Serve(string name)
        {
            if (folder == null)
            {
                folder = Path.Combine(Path.GetTempPath(), "vantle-download-files-" + System.Diagnostics.Process.GetCurrentProcess().Id);
                Directory.CreateDirectory(folder);
                DownloadProbe.InstallDownloads();
                port = DownloadProbe.StartDownloadServer(folder);
                Assert.Greater(port, 0);
            }
            return "http://127.0.0.1:" + port + "/" + name;
        }

        [Test]
        public void ACoroutineYieldsADownloadedContainerAndLoadsItsAsset()
        {
            foreach (bool compressed in new[] { true, false })
            {
                string name = compressed ? "greeting.vantle3d" : "greeting-raw.vantle3d";
                Serve("");
                Assert.IsTrue(DownloadProbe.WriteBundleContainer(Path.Combine(folder, name), "CustomAssetBundle-greeting",
                                                                 "greeting", "hello from the bundle", compressed));
                var fetcher = (BundleFetcher)Probe.AddScript(Make("fetcher"), typeof(BundleFetcher));
                fetcher.url = Serve("files/" + name);
                Assert.IsNotNull(Probe.StartCoroutine(fetcher, "Fetch", null));
                for (int i = 0; i < 1000 && !fetcher.resumed; i++)
                {
                    DownloadProbe.PumpRunLoop();
                    Frames(1);
                }
                Assert.IsTrue(fetcher.resumed, "the coroutine went on once the download was done");
                Assert.IsTrue(fetcher.doneWhenResumed);
                Assert.AreEqual("hello from the bundle", fetcher.loaded);
                Probe.DestroyImmediate(fetcher);
            }
        }

        [Test]
        public void ABundleRequestGivesTheBundleItHoldsOnceDone()
        {
            Serve("");
            Assert.IsTrue(DownloadProbe.WriteBundleContainer(Path.Combine(folder, "request.vantle3d"),
                                                             "CustomAssetBundle-request", "greeting", "from the request", true));
            WWW www = new WWW(Serve("files/request.vantle3d"));
            for (int i = 0; i < 1000 && !www.isDone; i++)
                DownloadProbe.PumpRunLoop();
            AssetBundle bundle = www.assetBundle;
            Assert.IsNotNull(bundle, www.error);
            TextAsset asset = (TextAsset)bundle.Load("greeting", typeof(TextAsset));

            AssetBundleCreateRequest request = DownloadProbe.CreateBundleRequest(bundle, true);
            Assert.IsTrue(request.isDone);
            Assert.AreSame(bundle, request.assetBundle);
            Assert.AreEqual("from the request", ((TextAsset)request.assetBundle.Load("greeting", typeof(TextAsset))).text);

            AssetBundleCreateRequest pending = DownloadProbe.CreateBundleRequest(bundle, false);
            Assert.IsFalse(pending.isDone);
            Assert.IsNull(pending.assetBundle, "no bundle before it is made");
            Assert.IsNull(DownloadProbe.CreateBundleRequest(asset, true).assetBundle, "a text asset is no bundle");
            Assert.IsNull(new AssetBundleCreateRequest().assetBundle, "a script-made request holds nothing");

            bundle.Unload(true);
            Assert.IsNull(request.assetBundle, "an unloaded bundle is gone");
            www.Dispose();
        }

        [Test]
        public void TextBeforeDoneRaisesAndADisposedDownloadAnswersCancelled()
        {
            WWW www = new WWW(Serve("drip"));
            Assert.IsFalse(www.isDone);
            Assert.Throws<VantleException>(delegate { string t = www.text; });
            Assert.Throws<VantleException>(delegate { var h = www.responseHeaders; });
            Assert.AreEqual(0, www.bytes.Length, "bytes before the end are an empty array");
            www.Dispose();
            www.Dispose(); // the second release finds nothing
            Assert.AreEqual("WWW request was cancelled", www.error);
            var e = Assert.Throws<NullReferenceException>(delegate { bool d = www.isDone; });
            Assert.AreEqual("WWW class has already been disposed.", e.Message);
            Assert.Throws<NullReferenceException>(delegate { byte[] b = www.bytes; });
            Assert.Throws<NullReferenceException>(delegate { var b = www.assetBundle; });
            Assert.Throws<NullReferenceException>(delegate { string s = www.responseHeadersString; });
        }

        [Test]
        public void APlainDownloadGivesItsTextAndA404IsData()
        {
            WWW hello = new WWW(Serve("hello"));
            WWW missing = new WWW(Serve("missing"));
            for (int i = 0; i < 1000 && !(hello.isDone && missing.isDone); i++)
                DownloadProbe.PumpRunLoop();
            Assert.AreEqual("hello world", hello.text);
            Assert.IsNull(hello.error);
            Assert.AreEqual("no such page", missing.text);
            Assert.IsNull(missing.assetBundle, "plain data is no bundle");
            hello.Dispose();
            missing.Dispose();
        }

        [Test]
        public void UrlEscapingRows()
        {
            var rows = new[] {
                new { text = "a b", escaped = "a+b" },
                new { text = "", escaped = "" },
                new { text = "x\u007fy", escaped = "x%7Fy" },
                new { text = "\u00e9", escaped = "%C3%A9" },
                new { text = "a/b?c=d&e", escaped = "a%2Fb%3Fc%3Dd%26e" },
                new { text = "tab\there", escaped = "tab%09here" },
            };
            foreach (var row in rows)
                Assert.AreEqual(row.escaped, WWW.EscapeURL(row.text), row.text);
            Assert.IsNull(WWW.EscapeURL(null));

            string plain = "nothing to undo";
            Assert.AreSame(plain, WWW.UnEscapeURL(plain));
            var unescape = new[] {
                new { text = "a+b", plain = "a b" },
                new { text = "%41", plain = "A" },
                new { text = "%4a%4A", plain = "JJ" },
                new { text = "%G1", plain = "?" },
                new { text = "x%4", plain = "x%4" },
                new { text = "x%", plain = "x%" },
                new { text = "%C3%A9", plain = "\u00e9" },
                new { text = "%2", plain = "%2" },
            };
            foreach (var row in unescape)
                Assert.AreEqual(row.plain, WWW.UnEscapeURL(row.text), row.text);
            Assert.IsNull(WWW.UnEscapeURL(null));
        }

        [Test]
        public void ResponseHeadersAreKeyedInUpperCase()
        {
            Dictionary<string, string> headers =
                Parse("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset='utf-8' \r\nno separator\nX-Two: a: b");
            Assert.AreEqual("HTTP/1.1 200 OK", headers["STATUS"]);
            Assert.AreEqual("text/plain; charset='utf-8' ", headers["CONTENT-TYPE"]);
            Assert.AreEqual("a: b", headers["X-TWO"]);
            Assert.AreEqual(3, headers.Count);
            var e = Assert.Throws<System.Reflection.TargetInvocationException>(delegate { Parse(null); });
            Assert.IsInstanceOf<ArgumentException>(e.InnerException);
            // This platform fills no response headers.
            WWW hello = new WWW(Serve("hello"));
            for (int i = 0; i < 1000 && !hello.isDone; i++)
                DownloadProbe.PumpRunLoop();
            Assert.AreEqual("", hello.responseHeadersString);
            Assert.AreEqual(0, hello.responseHeaders.Count);
            hello.Dispose();
        }

        private static Dictionary<string, string> Parse(string block)
        {
            var method = typeof(WWW).GetMethod("ParseResponseHeaders",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            return (Dictionary<string, string>)method.Invoke(null, new object[] { block });
        }
    }

    [TestFixture, Property("Label", "shell-downloads")]
    public class ApplicationTests : FrameFixture
    {
        private static List<string> LoggedContaining(string part)
        {
            var found = new List<string>();
            for (int i = 0; i < Probe.LogCount(); i++)
                if (Probe.LogMessageAt(i).Contains(part))
                    found.Add(Probe.LogMessageAt(i));
            return found;
        }

        [Test]
        public void TheEightLevelFormsPassNameOrIndex()
        {
            Probe.ClearLog();
            Application.LoadLevel("by name");
            Application.LoadLevel(31);
            Assert.IsNull(Application.LoadLevelAsync("async name"));
            Assert.IsNull(Application.LoadLevelAsync(32));
            Assert.IsNull(Application.LoadLevelAdditiveAsync("additive async"));
            Assert.IsNull(Application.LoadLevelAdditiveAsync(33));
            Application.LoadLevelAdditive("additive");
            Application.LoadLevelAdditive(34);
            List<string> logged = LoggedContaining("couldn't be loaded because it has not been added");
            Assert.AreEqual(8, logged.Count);
            string[] starts = { "Level 'by name' (-1)", "Level '' (31)", "Level 'async name' (-1)", "Level '' (32)",
                                "Level 'additive async' (-1)", "Level '' (33)", "Level 'additive' (-1)", "Level '' (34)" };
            for (int i = 0; i < starts.Length; i++)
                StringAssert.StartsWith(starts[i], logged[i]);
            Assert.IsFalse(Application.CanStreamedLevelBeLoaded(-1));
            Assert.IsFalse(Application.CanStreamedLevelBeLoaded(Application.levelCount));
            Assert.AreEqual(0.0f, Application.GetStreamProgressForLevel(-1));
            Assert.AreEqual(1.0f, Application.GetStreamProgressForLevel("no such level"));
        }

        [Test]
        public void ExternalCallTextsAreLogged()
        {
            Probe.ClearLog();
            Application.ExternalCall("f");
            Application.ExternalCall("g", 1, "a\"b", null, 0.5f, new int[] { 1, 2 }, 'c', '"', true, 5L);
            Application.ExternalEval("go()");
            Application.ExternalEval("stop();");
            Application.ExternalEval("");
            List<string> logged = LoggedContaining("External Call: ");
            CollectionAssert.AreEqual(new[] {
                "External Call: f();",
                "External Call: g(1, \"a\\\"b\", null, 0.5, new Array(1, 2), \"c\", \"\\\"\", \"True\", \"5\");",
                "External Call: go();",
                "External Call: stop();",
                "External Call: ",
            }, logged);
            Assert.Throws<NullReferenceException>(delegate { Application.ExternalCall("h", null); });
        }

        [Test]
        public void LogCallbacksSeeMainThreadMessagesAndOthersInOrderOnTheMainThread()
        {
            var seen = new List<string>();
            int mainThread = System.Threading.Thread.CurrentThread.ManagedThreadId;
            Application.LogCallback handler = delegate (string message, string trace, LogType type)
            {
                if (message.StartsWith("probe "))
                    seen.Add(message + "|" + type + "|" + (System.Threading.Thread.CurrentThread.ManagedThreadId == mainThread));
            };
            try
            {
                Application.RegisterLogCallback(handler);
                Debug.Log("probe main");
                Debug.LogWarning("probe warning");
                DownloadProbe.LogFromOtherThread("probe ignored");
                Frames(1);
                CollectionAssert.AreEqual(new[] { "probe main|Log|True", "probe warning|Warning|True" }, seen);

                seen.Clear();
                Application.RegisterLogCallbackThreaded(handler);
                DownloadProbe.LogFromOtherThread("probe first");
                DownloadProbe.LogFromOtherThread("probe second");
                Assert.AreEqual(0, seen.Count, "other threads' messages wait for the main thread");
                Frames(1);
                CollectionAssert.AreEqual(new[] { "probe first|Log|True", "probe second|Log|True" }, seen);

                seen.Clear();
                Application.RegisterLogCallback(null);
                Debug.Log("probe after");
                Frames(1);
                Assert.AreEqual(0, seen.Count);
            }
            finally
            {
                Application.RegisterLogCallback(null);
                Probe.SetUpFrames();
            }
        }

        [Test]
        public void PlayerFacts()
        {
            Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
            Assert.IsFalse(Application.isEditor);
            Assert.IsTrue(Application.isPlayer);
            Assert.IsFalse(Application.isWebPlayer);
            Assert.AreEqual("", Application.webSecurityHostUrl);
            Assert.AreEqual(0, Application.streamedBytes);
            StringAssert.EndsWith("Data", Application.dataPath);
            Assert.AreEqual(Path.Combine(Application.dataPath, "Raw"), Application.streamingAssetsPath);
            Assert.IsTrue(Application.HasUserAuthorization((UserAuthorization)0));
            Assert.IsNotEmpty(Application.vantleVersion);
        }
    }
}
