using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using VantleEngine;

namespace GameCareerSave.Tests
{
    // An account manager that sends nothing (no network) with a current account, a request queue that
    // keeps what is posted, the profile manager under test, and the lines they log.
    internal sealed class ManagerWorld : IDisposable
    {
        public readonly GameObject Host;
        public readonly AccountManager Accounts;
        public readonly ServerRequestQueue Queue;
        public PlayerProfileManager Profiles;
        public readonly List<string> Lines = new List<string>();
        public readonly List<string> Errors = new List<string>();

        // clear: start from an empty cache folder (false keeps what a test put there first).
        public ManagerWorld(string accountId, bool clear = true)
        {
            SaveWorld.Start();
            if (clear)
                SaveWorld.Clear();
            VantleHost.Probe.SetUpFrames();
            VantleHost.AccountProbe.SetReachability(0);
            ReachabilityMonitor.Refresh();
            PlayerProfileManager.Instance = null;
            AccountManager.Instance = null;
            Host = new GameObject("ManagerWorld");
            Host.AddComponent<AccountRequestBuilder>();
            Accounts = Host.AddComponent<AccountManager>();
            Queue = Host.AddComponent<ServerRequestQueue>();
            Accounts.SetCurrentAccount(Account(accountId));
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (text.StartsWith("PlayerProfileManager:", StringComparison.Ordinal))
                    Lines.Add(text);
                if (type == LogType.Error)
                    Errors.Add(text);
            });
            Profiles = Host.AddComponent<PlayerProfileManager>();
        }

        public static Account Account(string id)
        {
            return new Account { AccountId = id, AccountToken = "token" };
        }

        public static void Raise(Type owner, string name)
        {
            var handler = (Delegate)owner.GetField(name, BindingFlags.NonPublic | BindingFlags.Static).GetValue(null);
            if (handler != null)
                handler.DynamicInvoke();
        }

        public static void Frame()
        {
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        public int Count(string part)
        {
            return Lines.FindAll(line => line.Contains(part)).Count;
        }

        // The value of the last report waiting in the request queue, or none.
        public string LastReport()
        {
            FieldInfo field = typeof(ServerRequestQueue).GetField("queue", BindingFlags.NonPublic | BindingFlags.Instance);
            string value = null;
            foreach (QueuedServerRequest record in (List<QueuedServerRequest>)field.GetValue(Queue))
                if (record.Path == SaveSync.PostValuePath)
                    record.Fields.TryGetValue(SaveSync.PostValueField, out value);
            return value;
        }

        public static string[] Rejected(string name)
        {
            return SaveWorld.Rejected(name);
        }

        public void Dispose()
        {
            Application.RegisterLogCallback(null);
            VantleEngine.Object.DestroyImmediate(Host);
            PlayerProfileManager.Instance = null;
            AccountManager.Instance = null;
            ProfileSaveStore.UseDefaultFolder();
            SaveWorld.Stop();
        }
    }
}
