using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static partial class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDevice(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetReachability(int status);
    }

    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DeliverDeviceToken(byte[] token);
    }
}

namespace GameCareer.Tests
{
    // A device of the tests' own (sandbox and keychain in a fresh folder, no network), an account manager
    // that sends nothing, a current profile with a new career and the error lines logged.
    internal sealed class CareerWorld : IDisposable
    {
        public const string SigningKey = "career-test-key";
        public readonly string Root;
        public readonly GameObject Host;
        public readonly AccountManager Accounts;
        public readonly PlayerProfileManager Profiles;
        public readonly List<string> Errors = new List<string>();
        public PlayerProfile Profile;
        public Account Account;

        public CareerWorld(bool withAccount = true)
        {
            VantleHost.Probe.SetUpFrames();
            Root = Path.Combine(Path.GetTempPath(), "vantle-career-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(Root);
            if (!VantleHost.AccountProbe.UseDevice("sandbox = " + Path.Combine(Root, "Sandbox") + "\nkeychain = " +
                                                   Path.Combine(Root, "Keychain") + "\n"))
                throw new InvalidOperationException("bad device lines");
            VantleHost.AccountProbe.SetReachability(0);
            ReachabilityMonitor.Refresh();
            AccountRequestBuilder.SigningKey = SigningKey;
            ProfileSaveStore.UseDefaultFolder();
            ProfileSaveStore.Compressed = true;
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (type == LogType.Error)
                    Errors.Add(text);
            });
            Host = new GameObject("CareerWorld");
            AccountManager.Instance = null;
            Host.AddComponent<AccountRequestBuilder>();
            Accounts = Host.AddComponent<AccountManager>();
            Account = new Account { AccountId = "career", AccountToken = "token" };
            Accounts.SetCurrentAccount(withAccount ? Account : null);
            Profiles = Host.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = Profiles;
            Profile = NewProfile("career");
            Profiles.Current = Profile;
            Errors.Clear();
        }

        public static PlayerProfile NewProfile(string id)
        {
            var profile = new PlayerProfile(id);
            profile.CreateNewData();
            return profile;
        }

        // The save's path, once the writes queued before are on the disk.
        public string SavePath(string name)
        {
            FileUtils.FinishWrites();
            return FileUtils.GetPath(ProfileSaveStore.DefaultFolderPrefix + name);
        }

        public string[] Rejected(string name)
        {
            string folder = Path.GetDirectoryName(SavePath(name));
            if (!Directory.Exists(folder))
                return new string[0];
            return Directory.GetFiles(folder, name + ProfileSaveStore.RejectedMarker + "*");
        }

        // Every file under the sandbox's cache folder.
        public string[] CacheFiles()
        {
            string folder = FileUtils.CacheFolder;
            return Directory.Exists(folder) ? Directory.GetFiles(folder, "*", SearchOption.AllDirectories) : new string[0];
        }

        public void Dispose()
        {
            Application.RegisterLogCallback(null);
            PlayerProfile.UtcClock = () => DateTime.UtcNow;
            PlayerProfileManager.Instance = null;
            VantleEngine.Object.DestroyImmediate(Host);
            AccountManager.Instance = null;
            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = null;
            setup.NoRecords = false;
            setup.SkipKindTest = false;
            FileUtils.FinishWrites();
            if (Directory.Exists(Root))
                Directory.Delete(Root, true);
        }
    }
}
