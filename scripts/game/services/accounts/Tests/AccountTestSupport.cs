using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.CompilerServices;
using System.Threading;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }

    internal static class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDevice(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetReachability(int status);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PumpRunLoop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void InitCallbacks();
    }
}

namespace GameServices.Tests
{
    // A test's own service simulator in a folder of its own, stopped when disposed.
    internal sealed class ServiceSimulator : IDisposable
    {
        public readonly string Folder;
        public readonly int Port;
        private readonly Process process;

        public ServiceSimulator(string folder)
        {
            Folder = folder;
            Directory.CreateDirectory(folder);
            string program = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(ServiceSimulator).Assembly.Location), "..", "tools",
                                                           "vantle-service-simulator"));
            // Its output goes nowhere: a child holding the test's own output would keep ctest waiting.
            process = Process.Start(new ProcessStartInfo("/bin/sh", "-c \"exec '" + program + "' '" + folder + "' >/dev/null 2>&1\"")
            {
                UseShellExecute = false,
            });
            string portFile = Path.Combine(folder, "port");
            var watch = Stopwatch.StartNew();
            while (Port == 0 && watch.Elapsed.TotalSeconds < 60 && !process.HasExited)
            {
                int port;
                if (File.Exists(portFile) && int.TryParse(File.ReadAllText(portFile).Trim(), out port))
                    Port = port;
                else
                    Thread.Sleep(20);
            }
            if (Port == 0)
            {
                Dispose();
                throw new InvalidOperationException("the service simulator did not start: " + program);
            }
        }

        public string Url(string path)
        {
            return "https://127.0.0.1:" + Port + path;
        }

        public string Authority
        {
            get { return Path.Combine(Folder, "ca.pem"); }
        }

        // Replaces one of the simulator's files (rules.txt, accounts.txt, store.txt) at once.
        public void WriteFile(string name, string text)
        {
            string path = Path.Combine(Folder, name);
            File.WriteAllText(path + ".tmp", text);
            File.Copy(path + ".tmp", path, true);
            File.Delete(path + ".tmp");
            // The simulator sees a changed file by its time; make the next change a new time.
            Thread.Sleep(10);
        }

        public List<JsonDict> Requests(string path)
        {
            var lines = new List<JsonDict>();
            string file = Path.Combine(Folder, "requests.jsonl");
            if (!File.Exists(file))
                return lines;
            foreach (string line in File.ReadAllLines(file))
            {
                var record = new JsonDict();
                if (line.Length > 0 && record.Parse(line) && (path == null || record.GetString("path") == path))
                    lines.Add(record);
            }
            return lines;
        }

        public void ForgetRequests()
        {
            File.Delete(Path.Combine(Folder, "requests.jsonl"));
        }

        public void Dispose()
        {
            try
            {
                if (!process.HasExited)
                    process.Kill();
                process.WaitForExit(5000);
            }
            catch (InvalidOperationException)
            {
            }
        }
    }

    // The device, the folders and the simulator the account tests share within a fixture.
    internal sealed class AccountWorld : IDisposable
    {
        public const string SigningKey = "test-signing-key";
        public readonly string Root;
        public readonly ServiceSimulator Simulator;

        private VantleEngine.GameObject menuMode;

        public AccountWorld()
        {
            Root = Path.Combine(Path.GetTempPath(), "vantle-accounts-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(Root);
            Simulator = new ServiceSimulator(Path.Combine(Root, "simulator"));
            try
            {
                Simulator.WriteFile("accounts.txt", "signingKey = " + SigningKey + "\n");
                UseDevice();
                VantleHost.Probe.SetUpFrames();
                Endpoint.ServiceServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + Simulator.Port;
                AccountRequestBuilder.SigningKey = SigningKey;
                // The game is idle in its menus: the menu level is loaded ...
                menuMode = new VantleEngine.GameObject("Menu Mode");
                GameModeState.Instance = null;
                GameModeState mode = menuMode.AddComponent<GameModeState>();
                mode.LoadedMode = GameMode.MenuScene;
                mode.LevelLoaded = true;
                // ... and its start-up has run.
                GameRoot.GetInstance().StartupComplete = true;
            }
            catch
            {
                Dispose();
                throw;
            }
        }

        public string Keychain
        {
            get { return Path.Combine(Root, "Keychain"); }
        }

        // A fresh device: reachable, empty keychain and caches.
        public void UseDevice()
        {
            if (File.Exists(Keychain))
            {
                // The last test's queued keychain writes land first, or one could make the old keychain again.
                FileUtils.FinishWrites();
                File.Delete(Keychain);
            }
            string lines = "machine = iPhone4,1\nsandbox = " + Path.Combine(Root, "Sandbox") + "\nkeychain = " + Keychain +
                           "\ntrustedCertificates = " + Simulator.Authority + "\nstoreServer = https://127.0.0.1:" + Simulator.Port + "\n";
            if (!VantleHost.AccountProbe.UseDevice(lines))
                throw new InvalidOperationException("bad device lines");
            ReachabilityMonitor.Refresh();
            FileUtils.FinishWrites();
            foreach (string entry in Directory.GetFileSystemEntries(FileUtils.CacheFolder))
            {
                if (Directory.Exists(entry))
                    Directory.Delete(entry, true);
                else
                    File.Delete(entry);
            }
        }

        public void SetReachability(int status)
        {
            VantleHost.AccountProbe.SetReachability(status);
            ReachabilityMonitor.Refresh();
        }

        // An object with the request builder, a synchronised account manager and the request queue.
        public static GameObject SynchronisedAccounts()
        {
            var holder = new GameObject("accounts");
            holder.AddComponent<AccountRequestBuilder>();
            AccountManager manager = holder.AddComponent<AccountManager>();
            holder.AddComponent<ServerRequestQueue>();
            Assert.IsTrue(RunUntil(() => manager.IsSynchronised));
            return holder;
        }

        // Frames of 0.02 s with the run loop turned, until the condition holds (false after the time out).
        public static bool RunUntil(Func<bool> condition, double seconds = 10.0)
        {
            var watch = Stopwatch.StartNew();
            while (!condition())
            {
                if (watch.Elapsed.TotalSeconds > seconds)
                    return false;
                VantleHost.Probe.RunFrames(1, 0.02f);
                VantleHost.AccountProbe.PumpRunLoop();
            }
            return true;
        }

        public void Dispose()
        {
            if (menuMode != null)
                VantleEngine.Object.DestroyImmediate(menuMode);
            GameModeState.Instance = null;
            if (GameRoot.RootObject != null)
                VantleEngine.Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.Instance = null;
            Simulator.Dispose();
            FileUtils.FinishWrites();
            try
            {
                Directory.Delete(Root, true);
            }
            catch (IOException)
            {
            }
        }
    }
}
