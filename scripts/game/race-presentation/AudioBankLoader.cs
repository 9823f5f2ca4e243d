#if VANTLE_ENGINE_API
using VantleEngine;

// Loads the game's audio bank from its asset bundle at start and hands it to the audio-event middleware.
public class AudioBankLoader : MonoBehaviour
{
    public const string BankName = "audio_bank";
    public const string BankRoot = "Banks";
    public const string BankParent = Sonority.Texts.RootPrefix + Sonority.Texts.Separator + BankRoot;
    // The bank's own root (the bundle's main object), by path once the loader has registered it.
    public const string BankComponent = BankParent + Sonority.Texts.Separator + "AudioBank";
    public const string NoBankLine = "AudioBankLoader: the audio bank bundle holds no bank object";

    public static AudioBankLoader Instance;

    public void Awake()
    {
        if (Instance == null)
            Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void Start()
    {
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (requests == null)
        {
            Debug.Log("AudioBankLoader: no asset request manager");
            return;
        }
        requests.RequestAsset(BankName, OnBankLoaded, this);
    }

    public void OnBankLoaded(string name, AssetBundle bundle, FileLoadResult result, object owner)
    {
        GameObject stored = bundle != null ? bundle.mainAsset as GameObject : null;
        Debug.Log(bundle != null ? bundle.name : name);
        Debug.Log(result);
        if (stored == null)
            Debug.Log(NoBankLine);
        if (Sonority.AudioComponentManager.FindInstance())
        {
            Sonority.AudioComponentManager components = Sonority.AudioComponentManager.GetInstance();
            // One bank for the whole run: a menu loaded again does not add another copy of it.
            bool attached = components.GetComponentByName(BankComponent) != null;
            // The bundle's object is an asset: the tree that plays is a copy in the scene.
            GameObject bank = stored != null && !attached ? Instantiate(stored) as GameObject : null;
            if (attached)
                OptionsPanel.ApplySoundOff(OptionsPanel.soundOff);
            else
            {
                components.AttachComponentToGameObject(bank, BankParent);
                // Found by path from now on, and silent at once when the player has switched the sound off.
                Sonority.SoundComponent root = bank != null ? bank.GetComponent<Sonority.SoundComponent>() : null;
                if (root != null && root.transform.parent != null)
                {
                    components.RegisterTree(root, BankParent);
                    OptionsPanel.ApplySoundOff(OptionsPanel.soundOff);
                }
            }
        }
        else
            Debug.Log("AudioBankLoader: no audio component manager");
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (requests != null)
            requests.ReleaseAsset(name, owner);
    }
}
#endif
