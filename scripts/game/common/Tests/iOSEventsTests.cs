using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;

namespace GameCommon.Tests
{
    [TestFixture, Property("Label", "integration")]
    public class iOSEventsTests
    {
        // Each method the native side calls, with its arguments, and the one event it raises.
        private static readonly object[][] Methods =
        {
            new object[] { "ApplicationDidEnterBackground", "OnApplicationDidEnterBackground", new object[0] },
            new object[] { "ApplicationWillEnterForeground", "OnApplicationWillEnterForeground", new object[0] },
            new object[] { "ApplicationDidBecomeActive", "OnApplicationDidBecomeActive", new object[0] },
            new object[] { "ApplicationWillResignActive", "OnApplicationWillResignActive", new object[0] },
            new object[] { "ApplicationDidRecieveMemoryWarning", "OnApplicationDidRecieveMemoryWarning", new object[0] },
            new object[] { "fbDidLogin", "OnFbDidLogin", new object[] { "token", "31-12-2012" } },
            new object[] { "fbDidLogout", "OnFbDidLogout", new object[0] },
            new object[] { "fbGotUserInfo", "OnFbGotUserInfo", new object[] { "{\"id\":1}" } },
            new object[] { "fbGotFriendInfo", "OnFbGotFriendInfo", new object[] { "{\"id\":2}" } },
            new object[] { "fbGotFriends", "OnFbGotFriends", new object[] { "{\"data\":[]}" } },
            new object[] { "SocialSignInFailed", "OnSocialSignInFailed", new object[] { "status 400" } },
            new object[] { "ApplicationDidFinishWithTweetComposer", "OnApplicationDidFinishWithTweetComposer", new object[0] },
            new object[] { "ApplicationDidFailCopyingSnapshotToCameraRoll", "OnApplicationDidFailCopyingSnapshotToCameraRoll", new object[0] },
            new object[] { "ApplicationDidFinishCopyingSnapshotToCameraRoll", "OnApplicationDidFinishCopyingSnapshotToCameraRoll", new object[0] },
        };

        private readonly List<string> heard = new List<string>();
        private readonly List<KeyValuePair<EventInfo, Delegate>> subscribed = new List<KeyValuePair<EventInfo, Delegate>>();

        // A handler for the event that records its name and arguments.
        private Delegate Recorder(EventInfo e)
        {
            string name = e.Name;
            Type type = e.EventHandlerType;
            if (type == typeof(Action))
                return (Action)(() => heard.Add(name));
            if (type == typeof(Action<string>))
                return (Action<string>)(a => heard.Add(name + " " + a));
            if (type == typeof(Action<string, string>))
                return (Action<string, string>)((a, b) => heard.Add(name + " " + a + " " + b));
            Assert.Fail("unexpected handler type of " + name + ": " + type);
            return null;
        }

        private void SubscribeAll()
        {
            foreach (EventInfo e in typeof(iOSEvents).GetEvents(BindingFlags.Public | BindingFlags.Static))
            {
                Delegate handler = Recorder(e);
                e.AddEventHandler(null, handler);
                subscribed.Add(new KeyValuePair<EventInfo, Delegate>(e, handler));
            }
        }

        private static void Call(string method, object[] arguments)
        {
            MethodInfo m = typeof(iOSEvents).GetMethod(method, BindingFlags.Public | BindingFlags.Static);
            Assert.IsNotNull(m, method);
            m.Invoke(null, arguments);
        }

        [TearDown]
        public void Unsubscribe()
        {
            foreach (KeyValuePair<EventInfo, Delegate> s in subscribed)
                s.Key.RemoveEventHandler(null, s.Value);
            subscribed.Clear();
            heard.Clear();
        }

        [Test]
        public void ThereAreFourteenEventsEachRaisedByItsOwnMethodOnly()
        {
            Assert.AreEqual(14, typeof(iOSEvents).GetEvents(BindingFlags.Public | BindingFlags.Static).Length);
            SubscribeAll();
            foreach (object[] row in Methods)
            {
                heard.Clear();
                var arguments = (object[])row[2];
                Call((string)row[0], arguments);
                string expected = (string)row[1];
                foreach (object a in arguments)
                    expected += " " + a;
                CollectionAssert.AreEqual(new[] { expected }, heard, (string)row[0]);
            }
        }

        [Test]
        public void RaisingWithoutSubscribersDoesNothingAndARemovedHandlerIsNotCalled()
        {
            foreach (object[] row in Methods)
                Call((string)row[0], (object[])row[2]);
            int calls = 0;
            Action first = () => calls += 1;
            Action second = () => calls += 10;
            iOSEvents.OnApplicationDidEnterBackground += first;
            iOSEvents.OnApplicationDidEnterBackground += second;
            iOSEvents.ApplicationDidEnterBackground();
            Assert.AreEqual(11, calls);
            iOSEvents.OnApplicationDidEnterBackground -= first;
            iOSEvents.ApplicationDidEnterBackground();
            Assert.AreEqual(21, calls);
            iOSEvents.OnApplicationDidEnterBackground -= second;
            iOSEvents.ApplicationDidEnterBackground();
            Assert.AreEqual(21, calls);
        }

        [Test]
        public void AThrowingHandlerAbortsTheRaiseAndLaterHandlersDoNotRun()
        {
            bool later = false;
            Action thrower = () => { throw new InvalidOperationException("handler"); };
            Action after = () => later = true;
            iOSEvents.OnApplicationWillResignActive += thrower;
            iOSEvents.OnApplicationWillResignActive += after;
            try
            {
                Assert.Throws<InvalidOperationException>(() => iOSEvents.ApplicationWillResignActive());
                Assert.IsFalse(later);
            }
            finally
            {
                iOSEvents.OnApplicationWillResignActive -= thrower;
                iOSEvents.OnApplicationWillResignActive -= after;
            }
        }
    }
}
