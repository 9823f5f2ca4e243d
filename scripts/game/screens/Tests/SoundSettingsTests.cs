using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace GameScreens.Tests
{
    // The player's music and sound settings: read from the fields the options panel writes, and the sound
    // setting put on the audio bank's root by the options and by the sign-in screen's set-up.
    [TestFixture, Property("Label", "game-sound")]
    public class SoundSettingsTests
    {
        private readonly List<Object> m_Made = new List<Object>();
        private PlayerProfileManager m_Profiles;
        private AudioComponentManager m_Components;
        private PlayerProfile m_Profile;
        private SoundComponent m_Banks;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            PopupManager.Dismiss();
            m_Profiles = PlayerProfileManager.Instance;
            var manager = (PlayerProfileManager)Keep(new GameObject("Sound Test Profiles"))
                              .AddComponent(typeof(PlayerProfileManager));
            PlayerProfileManager.Instance = manager;
            m_Profile = new PlayerProfile("sound");
            m_Profile.CreateNewData();
            manager.Current = m_Profile;

            // A component manager with the banks' root as the start-up makes it and the audio bank below it.
            m_Components = AudioComponentManager.instance;
            GameObject audio = Keep(new GameObject("Sound Test Audio"));
            var banks = new GameObject(AudioBankLoader.BankRoot);
            banks.AddComponent<SoundComponent>();
            banks.transform.parent = audio.transform;
            var bank = new GameObject("AudioBank");
            bank.AddComponent<GroupComponent>();
            bank.transform.parent = banks.transform;
            var components = audio.AddComponent<AudioComponentManager>();
            components.keepAcrossLevels = false;
            components.Startup();
            m_Banks = components.GetComponentByName(OptionsPanel.SoundComponentName);
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            foreach (Object o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            PlayerProfileManager.Instance = m_Profiles;
            AudioComponentManager.instance = m_Components;
            OptionsPanel.musicOff = OptionsPanel.soundOff = false;
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private T Keep<T>(T o) where T : Object
        {
            m_Made.Add(o);
            return o;
        }

        private T Screen<T>(string resource) where T : UIComponent
        {
            var prefab = (GameObject)Resources.Load(resource);
            Assert.IsNotNull(prefab, resource + " is a resource");
            var made = Keep((GameObject)Object.Instantiate(prefab));
            var screen = (T)made.GetComponentInChildren(typeof(T));
            Assert.IsNotNull(screen, resource + " holds a " + typeof(T).Name);
            screen.enabled = false;
            return screen;
        }

        // The music-off field, an unrelated flag of the record beside it, whether the player is muted.
        [TestCase(true, false, true)]
        [TestCase(false, true, false)]
        [TestCase(true, true, true)]
        public void TheMusicSettingIsTheMusicOffFieldAlone(bool musicOff, bool flagA, bool muted)
        {
            GameObject o = Keep(new GameObject("Sound Test Music"));
            var music = (MusicPlayer)o.AddComponent(typeof(MusicPlayer));
            music.MainSource = (AudioSource)o.AddComponent(typeof(AudioSource));
            music.enabled = false;
            music.SetMuted(!muted);
            m_Profile.Data.musicOff = musicOff;
            m_Profile.Data.FlagA = flagA;
            music.ApplyMusicSetting();
            Assert.AreEqual(muted, music.Muted);
            Assert.AreEqual(muted ? 0f : 1f, music.MainSource.volume);
        }

        [Test]
        public void TheSoundSwitchMutesTheBanksRootAndStoresTheField()
        {
            Assert.IsNotNull(m_Banks, "the bank's root is found under " + OptionsPanel.SoundComponentName);
            m_Profile.Data.soundOff = false;
            var options = Screen<OptionsPanel>("ui/screens/screen08_prefab");
            options.OnShown(false);
            options.ToggleSound();
            Assert.IsTrue(m_Banks.GetMute());
            Assert.IsTrue(m_Profile.Data.soundOff);
            // A group's mute silences what hangs below it.
            var context = new PlaybackContext();
            context.Reset();
            m_Banks.UpdateTree(context);
            Assert.AreEqual(0f, m_Banks.context.volume, "the bank's context is silent");
            options.ToggleSound();
            Assert.IsFalse(m_Banks.GetMute());
            Assert.IsFalse(m_Profile.Data.soundOff);
        }

        // In a race the race level's own manager is the one found: the switch silences its sound roots as well.
        [Test]
        public void TheSoundSwitchSilencesTheRaceLevelsOwnSoundRoots()
        {
            GameObject audio = Keep(new GameObject("Sound Test Race Audio"));
            var roots = new List<GroupComponent>();
            foreach (string path in CarSoundNames.RaceRoots)
            {
                var root = new GameObject(path.Substring(path.LastIndexOf('/') + 1));
                roots.Add(root.AddComponent<GroupComponent>());
                root.transform.parent = audio.transform;
            }
            var components = audio.AddComponent<AudioComponentManager>();
            components.keepAcrossLevels = false;
            components.Startup();
            foreach (string path in CarSoundNames.RaceRoots)
                Assert.IsNotNull(components.GetComponentByName(path), path);

            OptionsPanel.ApplySoundOff(true);
            var context = new PlaybackContext();
            foreach (GroupComponent root in roots)
            {
                Assert.IsTrue(root.GetMute(), root.name);
                context.Reset();
                root.UpdateTree(context);
                Assert.AreEqual(0f, root.context.volume, root.name + " is silent");
            }
            OptionsPanel.ApplySoundOff(false);
            foreach (GroupComponent root in roots)
                Assert.IsFalse(root.GetMute(), root.name);
        }

        // The stored sound setting, whether the screen is shown again; the root's mute after the set-up.
        [TestCase(true, false, true)]
        [TestCase(false, false, false)]
        [TestCase(true, true, false)]
        public void TheSignInScreensFirstSetUpPutsTheStoredSoundSettingOnTheBanksRoot(bool soundOff, bool reshown,
                                                                                     bool muted)
        {
            bool disabled = SocialController.socialDisabled;
            SocialController.socialDisabled = true;
            try
            {
                m_Profile.Data.soundOff = soundOff;
                m_Banks.SetMute(false);
                var screen = Screen<SocialSignInScreen>("ui/screens/screen28_prefab");
                VantleHost.Probe.RunFrames(1, 0.02f);
                screen.OnShown(reshown);
                Assert.AreEqual(muted, m_Banks.GetMute());
            }
            finally
            {
                SocialController.socialDisabled = disabled;
            }
        }
    }
}
