using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VantleEngine;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace GamePrompts.Tests
{
    // The pop-up rig of the prompts' test bundle with a career read from one of its fixtures, an account with a
    // server grant, the shipped pop-up manager, an event hub writing its events to the log (captured here) and
    // a controller with its 32 steps.
    internal sealed class PromptWorld : IDisposable
    {
        public const int Grant = 500;
        public static readonly string[] Fixtures = { "fresh", "first-car", "done-534", "done-535" };

        private static GameObject s_Popups;

        public readonly GameObject Host;
        public readonly PlayerProfile Profile;
        public readonly PlayerProfileManager Profiles;
        public readonly EventHub Hub;
        public readonly List<string> Events = new List<string>();
        public GuidedPromptController Controller;
        private readonly Application.LogCallback m_Capture;

        public PromptWorld(string fixture, bool withController = true)
        {
            if (s_Popups == null)
            {
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
                Object.DontDestroyOnLoad(s_Popups);
            }
            PopupManager.SetInstance((PopupManager)s_Popups.GetComponent(typeof(PopupManager)));
            PopupManager.Dismiss();
            Host = new GameObject("Prompt World");
            Profiles = Host.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = Profiles;
            Profile = new PlayerProfile("prompts-" + fixture);
            Profile.Data = Career(fixture);
            var accounts = Host.AddComponent<AccountManager>();
            AccountManager.Instance = accounts;
            accounts.CurrentAccount = new Account { GrantedPrimaryCurrency = Grant };
            // After the account: a new current account makes the manager change careers.
            Profiles.Current = Profile;
            Hub = Host.AddComponent<EventHub>();
            Hub.consoleEnabled = true;
            Hub.servicesEnabled = false;
            Hub.logFileEnabled = false;
            Hub.analyticsEnabled = false;
            EventHub.Instance = Hub;
            m_Capture = (text, stack, type) => {
                if (text.StartsWith("Event "))
                    Events.Add(text);
            };
            Application.RegisterLogCallback(m_Capture);
            if (withController)
                Controller = Host.AddComponent<GuidedPromptController>();
            Profiles.SaveRequested = false;
        }

        // The career record of a fixture of Content/tests/prompts.
        public static PlayerProfileData Career(string fixture)
        {
            var text = (TextAsset)Resources.Load("tests/prompts/" + fixture);
            if (text == null)
                throw new InvalidOperationException("no career fixture " + fixture);
            PlayerProfileData data = PlayerProfileSerializer.FromText(text.text);
            if (data == null)
                throw new InvalidOperationException("the career fixture " + fixture + " does not read");
            return data;
        }

        public int Count(int id)
        {
            string head = "Event " + EventHub.EventName(id) + ":";
            int n = 0;
            foreach (string e in Events)
                if (e.StartsWith(head))
                    ++n;
            return n;
        }

        public string Last(int id)
        {
            string head = "Event " + EventHub.EventName(id) + ":";
            for (int i = Events.Count - 1; i >= 0; --i)
                if (Events[i].StartsWith(head))
                    return Events[i];
            return null;
        }

        public void Dispose()
        {
            Application.RegisterLogCallback(null);
            PopupManager.Dismiss();
            if (ReferenceEquals(GuidedPromptController.instance, Controller))
                GuidedPromptController.instance = null;
            EventHub.Instance = null;
            AccountManager.Instance = null;
            PlayerProfileManager.Instance = null;
            Object.DestroyImmediate(Host);
        }

        public static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }

        // Input scripts give points from the top-left; the device file's screen scale is 2.
        public static void Tap(Vector3 world)
        {
            Vector2 s = UICamera.Instance.WorldToScreen(world);
            if (!VantleHost.Probe.FeedInput("touch-began 0 " + s.x / 2f + " " + (Screen.height - s.y) / 2f))
                throw new InvalidOperationException("the touch was not taken");
            Frames(1);
            VantleHost.Probe.FeedInput("touch-ended 0");
            Frames(1);
        }
    }

    // A step of a fake list: its ID and status are set by the test.
    public class FakePrompt : GuidedPrompt
    {
        public int id;
        public GuidedPromptStatus status;
        public int shown;

        public override int GetId() { return id; }
        public override GuidedPromptStatus GetStatus() { return status; }
        public override void OnScreenShown(ScreenID screen) { ++shown; }

        // The IDs of the steps asked to mark the board, and whether the board's focus was armed then.
        public static readonly List<int> Marked = new List<int>();
        public static readonly List<bool> Armed = new List<bool>();

        public override void ApplyToEventLayout(EventBoard layout, int tier)
        {
            Marked.Add(id);
            Armed.Add(layout.focusNext && layout.focusedTile == null);
            layout.focusNext = false;
        }
    }

    // Of the upgrade step's class but not that class: the skip rule passes it by.
    public class DerivedUpgradePrompt : GuidedPrompt1052
    {
    }
}
