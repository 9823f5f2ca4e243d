using System;
using System.Globalization;
using System.IO;
using VantleEngine;
using EngineObject = VantleEngine.Object;

// What a screen's text should look like, drawn by the engine host on the bundle and device of a player capture,
// for the player tests that compare a region of the capture with it. Arguments: the folder for the pictures,
// the capture's width and height in pixels, then requests of eight words:
//   text NAME SCREEN CHILD TEXT R G B
// each a copy of the text object CHILD of the screen prefab SCREEN (or of the prefab at the resource path SCREEN),
// where the prefab puts it, showing TEXT, drawn alone by the UI camera over the colour (0 to 255 a channel) into
// NAME.png. Prints "-> rendered NAME" for each.
// Built with the engine host's frame calls (scripts/engine-api/Tests/Probe.cs, BehaviourProbe.cs).
public static class ScreenTextRenders
{
    private const int Layer = 31;

    public static int Main(string[] args)
    {
        VantleHost.Probe.SetUpFrames();
        for (int i = 0; i < 600 && (GameScreenNavigator.GetInstance() == null || UICamera.Instance == null); i++)
            VantleHost.Probe.RunFrames(1, 0.05f);
        if (GameScreenNavigator.GetInstance() == null || UICamera.Instance == null)
        {
            Console.WriteLine("no screen navigator and UI camera after the start");
            return 1;
        }
        VantleHost.Probe.RunFrames(2, 0.05f);
        string folder = args[0];
        int width = int.Parse(args[1], CultureInfo.InvariantCulture);
        int height = int.Parse(args[2], CultureInfo.InvariantCulture);
        for (int i = 3; i < args.Length;)
        {
            byte[] png;
            string name = args[i + 1];
            if (args[i] == "text" && i + 7 < args.Length)
            {
                png = DrawText(args[i + 2], args[i + 3], args[i + 4], Colour(args, i + 5), width, height);
                i += 8;
            }
            else
            {
                Console.WriteLine("unknown request at argument " + i + ": " + args[i]);
                return 1;
            }
            if (png == null)
                return 1;
            File.WriteAllBytes(Path.Combine(folder, name + ".png"), png);
            Console.WriteLine("-> rendered " + name);
        }
        return 0;
    }

    private static Color Colour(string[] args, int at)
    {
        var channels = new float[3];
        for (int k = 0; k < 3; ++k)
            channels[k] = int.Parse(args[at + k], CultureInfo.InvariantCulture) / 255f;
        return new Color(channels[0], channels[1], channels[2], 1f);
    }

    private static Transform FindChild(Transform parent, string name)
    {
        if (parent.name == name)
            return parent;
        for (int i = 0; i < parent.childCount; ++i)
        {
            Transform found = FindChild(parent.GetChild(i), name);
            if (found != null)
                return found;
        }
        return null;
    }

    private static void SetLayer(Transform t)
    {
        t.gameObject.layer = Layer;
        for (int i = 0; i < t.childCount; ++i)
            SetLayer(t.GetChild(i));
    }

    private static byte[] DrawText(string screen, string child, string text, Color background, int width,
                                   int height)
    {
        // A screen by its prefab's name, or any prefab by its resource path (a list row's, say).
        string path = screen.IndexOf('/') >= 0 ? screen : GameScreenNavigator.ScreenPathPrefix + screen;
        var prefab = Resources.Load(path) as GameObject;
        Transform source = prefab != null ? FindChild(prefab.transform, child) : null;
        if (source == null || source.GetComponent(typeof(SpriteText)) == null)
        {
            Console.WriteLine("no text object " + child + " in the screen " + screen);
            return null;
        }
        // The navigator parents the screen it makes where it stands: the copy takes the object's place in it.
        var copy = (GameObject)EngineObject.Instantiate(source.gameObject);
        copy.transform.position = source.position;
        copy.transform.rotation = source.rotation;
        copy.transform.localScale = source.lossyScale;
        SetLayer(copy.transform);
        ((SpriteText)copy.GetComponent(typeof(SpriteText))).Text = text;
        VantleHost.Probe.RunFrames(1, 0.05f);
        // The UI camera sees only the copy, on a target of the capture's size: a screen is as many UI units high
        // whatever its size (its clear is not put back: the host ends after its pictures).
        Camera camera = UICamera.Instance.GetComponent<Camera>();
        int mask = camera.cullingMask;
        camera.cullingMask = 1 << Layer;
        camera.clearFlags = CameraClearFlags.SolidColor;
        camera.backgroundColor = background;
        camera.aspect = (float)width / height;
        var target = new RenderTexture(width, height, 16, RenderTextureFormat.ARGB32);
        target.Create();
        camera.targetTexture = target;
        camera.Render();
        camera.targetTexture = null;
        camera.cullingMask = mask;
        byte[] png = Picture(target);
        EngineObject.DestroyImmediate(copy);
        return png;
    }

    // The target's pixels as a PNG; the target is destroyed.
    private static byte[] Picture(RenderTexture target)
    {
        int width = target.width, height = target.height;
        RenderTexture.active = target;
        var picture = new Texture2D(width, height, TextureFormat.RGB24, false);
        picture.ReadPixels(new Rect(0, 0, width, height), 0, 0);
        picture.Apply(false, false);
        RenderTexture.active = null;
        byte[] png = picture.EncodeToPNG();
        EngineObject.DestroyImmediate(picture);
        EngineObject.DestroyImmediate(target);
        return png;
    }
}
