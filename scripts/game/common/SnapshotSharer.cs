#if VANTLE_ENGINE_API
using System;
using System.Collections;
using System.IO;
using VantleEngine;

// Takes a screenshot into the persistent-data folder, offers it for a tweet when the device can tweet,
// copies it to the photo album and calls the caller back once both are over. One share at a time: a
// request while one runs is answered at once.
public class SnapshotSharer : MonoBehaviour
{
    public const string FolderName = "Snapshots";
    public const string FileName = "Snapshot.png";
    public const string TitleKey = "SNAPSHOT_SAVED_TITLE";
    public const string MessageKey = "SNAPSHOT_SAVED_TEXT";
    public const string ButtonKey = "TEXT_BUTTON_OK";
    public const string PopupId = "SnapshotSaved";
    public const float FirstWait = 0.05f;
    public const float CheckWait = 0.2f;
    public const float GiveUpSeconds = 5f;
    public const float SettleWait = 1f;
    public const string CaptureRoutineName = "CaptureRoutine";

    private static SnapshotSharer s_Instance;

    public string relativePath;
    public Action onFinished;
    public string fullPath;
    public bool busy;
    public float timer;
    public bool awaitingCopy;
    public bool awaitingTweet;

    private Action m_CopyFinished;
    private Action m_CopyFailed;
    private Action m_TweetFinished;

    public static SnapshotSharer Instance
    {
        get { return s_Instance; }
        set { s_Instance = value; }
    }

    // Where the snapshot is written.
    public static string SnapshotFolder
    {
        get { return Path.Combine(Application.persistentDataPath, FolderName); }
    }

    public static string SnapshotPath
    {
        get { return Path.Combine(SnapshotFolder, FileName); }
    }

    public void Awake()
    {
        Instance = this;
        relativePath = FolderName + "/" + FileName;
        string folder = SnapshotFolder;
        try
        {
            if (!Directory.Exists(folder))
                Directory.CreateDirectory(folder);
        }
        catch (Exception e)
        {
            Debug.LogError("SnapshotSharer: cannot create " + folder + ": " + e.Message);
        }
        fullPath = Path.Combine(folder, FileName);
    }

    public void OnDestroy()
    {
        if (busy)
            Unsubscribe();
        if (Instance == this)
            Instance = null;
    }

    public void Share(Action callback)
    {
        if (busy)
        {
            if (callback != null)
                callback();
            return;
        }
        onFinished = callback;
        busy = true;
        timer = 0f;
        awaitingTweet = true;
        awaitingCopy = true;
        if (m_CopyFinished == null)
        {
            m_CopyFinished = OnCopyFinished;
            m_CopyFailed = OnCopyFailed;
            m_TweetFinished = OnTweetFinished;
        }
        iOSEvents.OnApplicationDidFinishCopyingSnapshotToCameraRoll += m_CopyFinished;
        iOSEvents.OnApplicationDidFailCopyingSnapshotToCameraRoll += m_CopyFailed;
        iOSEvents.OnApplicationDidFinishWithTweetComposer += m_TweetFinished;
        try
        {
            if (File.Exists(fullPath))
                File.Delete(fullPath);
        }
        catch (Exception e)
        {
            Debug.LogError("SnapshotSharer: cannot remove the old snapshot " + fullPath + ": " + e.Message);
        }
        StopCoroutine(CaptureRoutineName);
        StartCoroutine(CaptureRoutineName);
    }

    public IEnumerator CaptureRoutine()
    {
        yield return new WaitForSeconds(FirstWait);
        Application.CaptureScreenshot(relativePath);
        while (!File.Exists(fullPath))
        {
            timer += CheckWait;
            if (timer >= GiveUpSeconds)
            {
                Debug.LogWarning("SnapshotSharer: no snapshot at " + fullPath + " after " + timer + " s");
                Finish();
                yield break;
            }
            yield return new WaitForSeconds(CheckWait);
        }
        // The mark goes on the file itself, now that it is there.
        iOS.AddSkipBackupAttributeToItem(fullPath);
        yield return new WaitForSeconds(SettleWait);
        if (!busy)
            yield break;
        if (iOS.CanSendTweet())
        {
            // A post that shows no composer never answers: only the copy is waited for then.
            if (!SocialNetworkManager.PostSnapshot(false))
                awaitingTweet = false;
        }
        else
            awaitingTweet = false;
        if (!iOS.CopyImageToCameraRoll(fullPath))
        {
            Debug.LogError("SnapshotSharer: the snapshot could not be copied to the photo album");
            Finish();
        }
    }

    public void OnTweetFinished()
    {
        awaitingTweet = false;
        CheckDone();
    }

    public void OnCopyFailed()
    {
        Finish();
    }

    public void OnCopyFinished()
    {
        awaitingCopy = false;
        CheckDone();
    }

    public void CheckDone()
    {
        if (awaitingTweet || awaitingCopy)
            return;
        Finish();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        ScreenID current = navigator != null ? navigator.GetCurrentScreenID() : ScreenID.None;
        if (current == ScreenID.Screen05 || current == ScreenID.Screen32 || current == ScreenID.Screen16)
            PopupManager.ShowOneButtonPopup(TitleKey, MessageKey, false, null, ButtonKey, 0, PopupId);
    }

    public void Finish()
    {
        busy = false;
        Unsubscribe();
        Action callback = onFinished;
        onFinished = null;
        if (callback != null)
            callback();
    }

    private void Unsubscribe()
    {
        if (m_CopyFinished == null)
            return;
        iOSEvents.OnApplicationDidFinishCopyingSnapshotToCameraRoll -= m_CopyFinished;
        iOSEvents.OnApplicationDidFailCopyingSnapshotToCameraRoll -= m_CopyFailed;
        iOSEvents.OnApplicationDidFinishWithTweetComposer -= m_TweetFinished;
    }
}
#endif
