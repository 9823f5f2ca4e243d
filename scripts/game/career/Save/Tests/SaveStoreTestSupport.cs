using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using VantleEngine;

namespace VantleHost
{
    internal static class AccountProbe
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
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GameCareerSave.Tests
{
    // The device the save tests share: a sandbox of their own (set before the file utilities first look at
    // it), the signing key, and the error lines the store logs.
    internal static class SaveWorld
    {
        public const string SigningKey = "save-store-test-key";
        public const string SandboxVariable = "VANTLE_SAVE_TEST_SANDBOX";
        private static string sandbox;
        private static bool ownSandbox;
        public static readonly List<string> Errors = new List<string>();

        public static string Sandbox
        {
            get { return sandbox; }
        }

        // The sandbox named by the environment (a child process of a test) or a fresh one.
        public static void Start()
        {
            if (sandbox == null)
                UseSandbox();
            Configure();
        }

        // Apart from everything that reads the cache folder, which the runtime may set up as soon as a method
        // that names it is compiled.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void UseSandbox()
        {
            sandbox = Environment.GetEnvironmentVariable(SandboxVariable);
            ownSandbox = string.IsNullOrEmpty(sandbox);
            if (ownSandbox)
                sandbox = Path.Combine(Path.GetTempPath(), "vantle-saves-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(sandbox);
            if (!VantleHost.AccountProbe.UseDevice("sandbox = " + sandbox + "\n"))
                throw new InvalidOperationException("bad device lines");
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void Configure()
        {
            if (!FileUtils.CacheFolder.StartsWith(sandbox + "/", StringComparison.Ordinal))
                throw new InvalidOperationException("the cache folder " + FileUtils.CacheFolder + " is outside the sandbox " + sandbox);
            AccountRequestBuilder.SigningKey = SigningKey;
            ProfileSaveStore.UseDefaultFolder();
            ProfileSaveStore.Compressed = true;
            FileUtils.AbandonWritesAfter = -1;
            Errors.Clear();
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (type == LogType.Error && text.StartsWith("ProfileSaveStore:", StringComparison.Ordinal))
                    Errors.Add(text);
            });
        }

        public static void Stop()
        {
            Application.RegisterLogCallback(null);
            FileUtils.AbandonWritesAfter = -1;
            ProfileSaveStore.UseDefaultFolder();
            ProfileSaveStore.Compressed = true;
        }

        // The end of a fixture: its own sandbox is removed.
        public static void Remove()
        {
            Stop();
            FileUtils.FinishWrites();
            if (ownSandbox && Directory.Exists(sandbox))
                Directory.Delete(sandbox, true);
        }

        // Empties the cache folder.
        public static void Clear()
        {
            FileUtils.FinishWrites();
            foreach (string entry in Directory.GetFileSystemEntries(FileUtils.CacheFolder))
            {
                if (Directory.Exists(entry))
                    Directory.Delete(entry, true);
                else
                    File.Delete(entry);
            }
            Errors.Clear();
        }

        // The file's path, once the writes queued before are on the disk.
        public static string PathOf(string name)
        {
            FileUtils.FinishWrites();
            return FileUtils.GetPath(ProfileSaveStore.DefaultFolderPrefix + name);
        }

        // The set-aside copies of a name in the default folder.
        public static string[] Rejected(string name)
        {
            string folder = Path.GetDirectoryName(PathOf(name));
            if (!Directory.Exists(folder))
                return new string[0];
            string[] found = Directory.GetFiles(folder, name + ProfileSaveStore.RejectedMarker + "*");
            Array.Sort(found, StringComparer.Ordinal);
            return found;
        }

        // Writes a file's bytes as the store would find them, compressed or not.
        public static void Plant(string name, string content, bool compressed)
        {
            string path = PathOf(name);
            Directory.CreateDirectory(Path.GetDirectoryName(path));
            if (compressed)
            {
                if (!iOS.ZLIBCompressTextToFile(path, content))
                    throw new IOException("cannot plant " + path);
            }
            else
            {
                File.WriteAllBytes(path, new System.Text.UTF8Encoding(false).GetBytes(content));
            }
        }
    }

    // Takes the process's right to write where the permissions say no away from this thread (the tests may
    // run as the superuser), and gives it back when disposed.
    internal sealed class WithoutOverride : IDisposable
    {
        [StructLayout(LayoutKind.Sequential)]
        private struct Header
        {
            public uint Version;
            public int Pid;
        }

        [StructLayout(LayoutKind.Sequential)]
        private struct Data
        {
            public uint Effective;
            public uint Permitted;
            public uint Inheritable;
        }

        private const uint Version3 = 0x20080522;
        // The overriding rights: file access checks, read and search checks, owner checks.
        private const uint Overrides = (1u << 1) | (1u << 2) | (1u << 3);

        [DllImport("libc", SetLastError = true)]
        public static extern int chmod(string path, uint mode);
        [DllImport("libc", SetLastError = true)]
        private static extern int capget(ref Header header, [In, Out] Data[] data);
        [DllImport("libc", SetLastError = true)]
        private static extern int capset(ref Header header, [In] Data[] data);

        private readonly Data[] saved = new Data[2];

        public WithoutOverride()
        {
            var header = new Header { Version = Version3 };
            if (capget(ref header, saved) != 0)
                throw new InvalidOperationException("capget failed");
            var reduced = (Data[])saved.Clone();
            reduced[0].Effective &= ~Overrides;
            header = new Header { Version = Version3 };
            if (capset(ref header, reduced) != 0)
                throw new InvalidOperationException("capset failed");
        }

        public void Dispose()
        {
            var header = new Header { Version = Version3 };
            capset(ref header, saved);
        }
    }
}
