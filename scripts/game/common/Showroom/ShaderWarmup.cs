using System.Collections.Generic;
using VantleEngine;

// Has the engine prepare every shader once from the frame after the scene's first (which draws all it shows
// for the first time), a few combinations a frame so that no frame stalls on all of them, then removes its
// whole object.
public class ShaderWarmup : MonoBehaviour
{
    public const int CombinationsPerFrame = 4;

    public List<Object> items = new List<Object>();
    private bool started;
    private bool firstFrameSeen;

    public void Start()
    {
        if (items != null)
            items.Clear();
        items = null;
    }

    public void Update()
    {
        if (!firstFrameSeen)
        {
            firstFrameSeen = true;
            return;
        }
        bool restart = !started;
        started = true;
        if (!Shader.WarmupShadersStep(CombinationsPerFrame, restart))
        {
            enabled = false;
            Destroy(gameObject);
        }
    }
}
