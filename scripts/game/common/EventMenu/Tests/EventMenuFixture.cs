using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }

    internal static class GraphicsProbe
    {
        // RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}

namespace GameCommon.EventMenu.Tests
{
    // The music player's tracks as they are asked for.
    public class EventMenuTestMusic : MusicPlayer
    {
        public readonly List<int> Tracks = new List<int>();
        public override void PlayTrack(int track) { Tracks.Add(track); }
    }

    // The board's owner as the event screen would be: what it was asked to open, at a fixed content offset.
    public class EventMenuTestOwner : MonoBehaviour, IEventBoardOwner
    {
        public readonly List<string> Calls = new List<string>();
        public Vector3 offset;
        public void FocusEvent(RaceEventData raceEvent, bool quiet) { Calls.Add("event " + raceEvent.Id + " " + quiet); }
        public void FocusGroup(RaceEventGroup group) { Calls.Add("group " + group.Name); }
        public void OnCounterTileTapped(int kind) { Calls.Add("counter " + kind); }
        public Vector3 GetContentOffset() { return offset; }
    }

    // The shipped start with its game data and career, the widgets made from the shipped prefabs, and the
    // career's fields a test changes put back afterwards.
    public class EventMenuFixture
    {
        protected readonly List<Object> made = new List<Object>();
        protected PlayerProfile profile;
        protected EventMenuTestMusic music;
        private MusicPlayer m_Music;
        private List<int> m_Completed;
        private List<int> m_Prompts;
        private int m_Bonus, m_Energy, m_DailyUses, m_DailyDay;
        private Account m_Account;
        private bool m_AccountMade;

        [SetUp]
        public void StartShipped()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && CompletedEvents.CurrentProfile() != null &&
                                                       RaceEventRegistry.Instance.IsLoaded);)
                VantleHost.Probe.RunFrames(1, 0.05f);
            profile = CompletedEvents.CurrentProfile();
            Assert.IsNotNull(profile, "the shipped start makes a career");
            Assert.IsTrue(RaceEventRegistry.Instance.IsLoaded, "the shipped start loads the events");
            PopupManager.Dismiss();
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            m_Completed = new List<int>(profile.Data.CompletedEventIds);
            m_Prompts = new List<int>(profile.GetCompletedPromptIds());
            m_Bonus = profile.Data.BonusRacesLeft;
            m_Energy = profile.Data.Energy;
            m_DailyUses = profile.Data.DailyUsesToday;
            m_DailyDay = profile.Data.DailyUseDay;
            AccountManager accounts = AccountManager.Instance;
            m_Account = accounts != null ? accounts.CurrentAccount : null;
            if (accounts != null && m_Account == null)
            {
                accounts.CurrentAccount = new Account();
                m_AccountMade = true;
            }
            m_Music = MusicPlayer.Instance;
            music = (EventMenuTestMusic)Keep(new GameObject("Test Music")).AddComponent(typeof(EventMenuTestMusic));
            MusicPlayer.Instance = music;
            EventCard.variantIndex = 0;
        }

        [TearDown]
        public void PutBack()
        {
            foreach (Object o in made)
                if (o)
                    Object.DestroyImmediate(o);
            made.Clear();
            MusicPlayer.Instance = m_Music;
            profile.Data.CompletedEventIds.Clear();
            profile.Data.CompletedEventIds.AddRange(m_Completed);
            profile.GetCompletedPromptIds().Clear();
            profile.GetCompletedPromptIds().AddRange(m_Prompts);
            profile.Data.BonusRacesLeft = m_Bonus;
            profile.Data.Energy = m_Energy;
            profile.Data.DailyUsesToday = m_DailyUses;
            profile.Data.DailyUseDay = m_DailyDay;
            if (m_AccountMade)
                AccountManager.Instance.CurrentAccount = m_Account;
            m_AccountMade = false;
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            EventCard.variantIndex = 0;
        }

        protected T Keep<T>(T o) where T : Object
        {
            made.Add(o);
            return o;
        }

        // A shipped prefab's instance and its component.
        protected T Prefab<T>(string resource) where T : Component
        {
            Object source = Resources.Load(resource);
            Assert.IsNotNull(source, "the shipped resource " + resource);
            var o = Keep((GameObject)Object.Instantiate(source));
            var c = (T)o.GetComponent(typeof(T));
            Assert.IsNotNull(c, resource + " has a " + typeof(T).Name);
            return c;
        }

        protected static RaceEventData Event(string name)
        {
            RaceEventData found = RaceEventRegistry.Instance.Events.Find(e => e.Name == name);
            Assert.IsNotNull(found, "the shipped event " + name);
            return found;
        }

        protected static RaceEventGroup Group(string name)
        {
            foreach (RaceEventData e in RaceEventRegistry.Instance.Events)
                if (e.Group != null && e.Group.Name == name)
                    return e.Group;
            Assert.Fail("the shipped group " + name);
            return null;
        }

        protected void Complete(params int[] ids)
        {
            foreach (int id in ids)
                if (!profile.Data.CompletedEventIds.Contains(id))
                    profile.Data.CompletedEventIds.Add(id);
            profile.Data.CompletedEventIds.Sort();
        }

        protected void SetEnergy(int energy)
        {
            profile.Data.Energy = energy;
        }

        protected static void Tap(UIPushButton button)
        {
            Assert.IsNotNull(button.changeCallback, button.name + " has tap handlers");
            button.changeCallback(button);
        }
    }
}
