using System;
using VantleEngine;

// A camera through which the UI manager casts its pointer rays.
[Serializable]
public class UICameraEntry
{
    public Camera camera;
}

// The UI manager singleton: its UI cameras give sprites their fallback render camera.
public class UIManager : MonoBehaviour
{
    private static UIManager s_Instance;

    public UICameraEntry[] uiCameras = new UICameraEntry[0];
    // The font definition and material a text without its own takes.
    public TextAsset defaultFont;
    public Material defaultFontMaterial;

    public static UIManager instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = FindObjectOfType(typeof(UIManager)) as UIManager;
            return s_Instance;
        }
    }

    public static bool Exists()
    {
        return instance != null;
    }
}
