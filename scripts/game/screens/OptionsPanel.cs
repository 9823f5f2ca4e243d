using Sonority;
using VantleEngine;

// The options (screen 8): music and sound effects on and off (kept in the career, saved when the panel is
// left), four information texts (version, account, social-network user, Game Center alias) and the ways to
// the picture panel, the banner, two web pages and the invites. Its shutdown and release leave the overlay
// and the spawned object as they are.
public class OptionsPanel : MenuPanel
{
    public const string MusicOffKey = "OPTIONS_MUSIC_OFF";
    public const string MusicOnKey = "OPTIONS_MUSIC_ON";
    public const string SoundOffKey = "OPTIONS_SOUND_OFF";
    public const string SoundOnKey = "OPTIONS_SOUND_ON";
    public const string VersionKey = "OPTIONS_VERSION";
    public const string VersionSeparator = " ";
    public const string NumberSeparator = " / ";
    public const string AccountPrefix = "ID: ";
    public const string SocialPrefix = "Facebook: ";
    public const string GameCenterPrefix = "Game Center: ";
    public const string SoundComponentName = AudioBankLoader.BankComponent;
    public const string FirstLink = "https://vantle.example/support";
    public const string SecondLink = "https://vantle.example/privacy";
    public const string BannerLockLabel = "OptionsPanel.Banner";

    public static bool musicOff;
    public static bool soundOff;

    public StyledButtonSpawner musicButton;
    public StyledButtonSpawner soundButton;
    public OnOffSwitch musicSwitch;
    public OnOffSwitch soundSwitch;
    public RowWidget[] optionRows;
    public SpriteText versionLabel;
    public SpriteText accountLabel;
    public SpriteText socialLabel;
    public SpriteText gameCenterLabel;

    public override ScreenID GetID()
    {
        return ScreenID.Screen08;
    }

    private static PlayerProfile CurrentProfile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return profiles != null ? profiles.Current : null;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
#if DEVELOPMENT_BUILD
        AddDeveloperButton();
#endif
        PanelButtons.Build(this, "OpenBannerPanel");
        PlayerProfile profile = CurrentProfile();
        if (profile != null)
        {
            musicOff = profile.Data.musicOff;
            soundOff = profile.Data.soundOff;
        }
        ShowMusic();
        ShowSound();
        if (musicSwitch != null)
            musicSwitch.AlignToRow();
        if (soundSwitch != null)
            soundSwitch.AlignToRow();
        if (optionRows != null)
            foreach (RowWidget row in optionRows)
                if (row != null)
                    row.AlignToRow();
        SetLabel(versionLabel, LocalisationManager.GetString(VersionKey) + VersionSeparator +
                                   AssetDatabaseClient.GetManifestTextA() + NumberSeparator +
                                   AssetDatabaseClient.GetManifestNumber().ToString(System.Globalization.CultureInfo.InvariantCulture));
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        SetLabel(accountLabel, AccountPrefix + (account != null ? account.AccountId : ""));
        string user = SocialNetworkManager.userText;
        SetLabel(socialLabel, SocialNetworkManager.isSignedIn && user != null ? SocialPrefix + user : "");
        Kobrix_GameCenterController gameCenter = Kobrix_GameCenterController.Instance;
        SetLabel(gameCenterLabel, gameCenter != null && gameCenter.IsPlayerAuthenticated()
                                      ? GameCenterPrefix + gameCenter.PlayerAlias()
                                      : "");
        ShowFilledRows();
    }

    // A row's bullet only beside a text: the social and Game Center rows stay empty while signed out.
    private void ShowFilledRows()
    {
        if (optionRows == null)
            return;
        foreach (RowWidget row in optionRows)
            if (row != null && row.rowObject != null)
                row.rowObject.SetActiveRecursively(row.label != null && !string.IsNullOrEmpty(row.label.Text));
    }

    private static void SetLabel(SpriteText label, string text)
    {
        if (label != null)
            label.SetText(text);
    }

    // The switch's button spans its whole row, the switch's picture included.
    private static void SetButton(StyledButtonSpawner button, string key)
    {
        if (button == null)
            return;
        button.Build();
        button.SetText(key, false, true);
    }

    private void ShowMusic()
    {
        SetButton(musicButton, musicOff ? MusicOffKey : MusicOnKey);
        if (musicSwitch != null)
            musicSwitch.SetOn(!musicOff);
    }

    private void ShowSound()
    {
        SetButton(soundButton, soundOff ? SoundOffKey : SoundOnKey);
        if (soundSwitch != null)
            soundSwitch.SetOn(!soundOff);
    }

    public void ToggleMusic()
    {
        musicOff = !musicOff;
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.SetMuted(musicOff);
        PlayerProfile profile = CurrentProfile();
        if (profile != null)
            profile.Data.musicOff = musicOff;
        ShowMusic();
    }

    public void ToggleSound()
    {
        soundOff = !soundOff;
        ApplySoundOff(soundOff);
        PlayerProfile profile = CurrentProfile();
        if (profile != null)
            profile.Data.soundOff = soundOff;
        ShowSound();
    }

    // The sound effects' mute: the audio bank's root, once the bank is in, and in a race the race level's own
    // sound roots.
    public static void ApplySoundOff(bool off)
    {
        if (!MuteSoundRoot(off))
            Debug.LogWarning("OptionsPanel: no sound component " + SoundComponentName);
    }

    private static bool MuteSoundRoot(bool off)
    {
        if (!AudioComponentManager.FindInstance())
            return true;
        SoundComponent component = AudioComponentManager.GetInstance().GetComponentByName(SoundComponentName);
        if (component != null)
            component.SetMute(off);
        return MuteRaceSoundRoots(off) || component != null;
    }

    // The race level's own sound roots, when its manager is the one found; false when there are none.
    public static bool MuteRaceSoundRoots(bool off)
    {
        if (!AudioComponentManager.FindInstance())
            return false;
        bool found = false;
        foreach (string root in CarSoundNames.RaceRoots)
        {
            SoundComponent race = AudioComponentManager.GetInstance().GetComponentByName(root);
            if (race != null)
            {
                race.SetMute(off);
                found = true;
            }
        }
        return found;
    }

    // The career's stored settings, as soon as the career is in and again when the game is restored: the music
    // player's mute and the bank's (which the bank's loader applies itself when the bank arrives later).
    public static void ApplyStoredSettings()
    {
        PlayerProfile profile = CurrentProfile();
        if (profile == null)
            return;
        musicOff = profile.Data.musicOff;
        soundOff = profile.Data.soundOff;
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.ApplyMusicSetting();
        MuteSoundRoot(soundOff);
    }

    public void OpenPicturePanel()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            FullScreenPicturePanel.OpenCredits(navigator);
    }

    public void OpenBannerPanel()
    {
        if (InputLock.TryLock(BannerLockLabel))
            Push(ScreenID.Screen25);
    }

    public void OpenFirstLink()
    {
        Application.OpenURL(FirstLink);
    }

    public void OpenSecondLink()
    {
        Application.OpenURL(SecondLink);
    }

    public void OpenInvitePanel()
    {
        Push(ScreenID.Screen31);
    }

    public void OnNothing()
    {
    }

#if DEVELOPMENT_BUILD
    // The development build's way to the developer menu (screen 43): a button from its own resources.
    public const string DeveloperButtonResource = "ui/dev/options_developer";
    public const string DeveloperButtonName = "Options Button OpenDeveloperMenu";

    public void AddDeveloperButton()
    {
        if (transform.Find(DeveloperButtonName) != null)
            return;
        GameObject prefab = Resources.Load(DeveloperButtonResource) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("OptionsPanel: no developer button '" + DeveloperButtonResource + "'");
            return;
        }
        var button = (GameObject)Object.Instantiate(prefab);
        button.name = DeveloperButtonName;
        Vector3 position = prefab.transform.localPosition;
        button.transform.parent = transform;
        button.transform.localPosition = position;
    }

    public void OpenDeveloperMenu()
    {
        Push(ScreenID.Screen43);
    }
#endif

    public override void OnBack()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles != null && profiles.Current != null)
            profiles.SaveRequested = true;
        base.OnBack();
    }

    public override void DestroySpawned()
    {
    }

    public override void Release()
    {
    }

    private static void Push(ScreenID id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(id);
    }
}
