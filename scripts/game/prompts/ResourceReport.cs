using System;
using System.Collections;
using System.Text;
using VantleEngine;

// Debug: three seconds after it starts, releases unused assets and logs what stays loaded: the meshes by name,
// the renderers by object, and the textures wider than 256 with their sizes.
public class ResourceReport : MonoBehaviour
{
    public const float Delay = 3.0f;
    public const int WideTexture = 256;

    public static ResourceReport instance;

    public void Start()
    {
        instance = this;
        Debug.Log("ResourceReport: reporting loaded resources in " + Delay + " s");
        StartCoroutine(WaitThenReport());
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    private IEnumerator WaitThenReport()
    {
        yield return new WaitForSeconds(Delay);
        StartCoroutine(ReleaseThenReport());
    }

    private IEnumerator ReleaseThenReport()
    {
        AsyncOperation release = Resources.UnloadUnusedAssets();
        while (release != null && !release.isDone)
            yield return null;
        GC.Collect();
        LogLoadedResources();
    }

    public static void LogLoadedResources()
    {
        VantleEngine.Object[] meshes = Resources.FindObjectsOfTypeAll(typeof(Mesh));
        VantleEngine.Object[] renderers = Resources.FindObjectsOfTypeAll(typeof(Renderer));
        VantleEngine.Object[] textures = Resources.FindObjectsOfTypeAll(typeof(Texture2D));
        var text = new StringBuilder();
        text.Append("ResourceReport: ").Append(meshes.Length).Append(" meshes, ").Append(renderers.Length)
            .Append(" renderers, ").Append(textures.Length).Append(" textures");
        foreach (VantleEngine.Object mesh in meshes)
            text.Append("\n  mesh ").Append(mesh.name);
        foreach (VantleEngine.Object renderer in renderers)
            text.Append("\n  renderer on ").Append(((Component)renderer).gameObject.name);
        foreach (VantleEngine.Object o in textures)
        {
            var texture = (Texture2D)o;
            if (texture.width > WideTexture)
                text.Append("\n  texture ").Append(texture.name).Append(' ').Append(texture.width).Append('x')
                    .Append(texture.height);
        }
        Debug.Log(text.ToString());
    }
}
