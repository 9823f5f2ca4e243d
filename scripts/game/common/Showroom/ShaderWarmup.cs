using System.Collections.Generic;
using VantleEngine;

// Has the engine prepare every shader once when the scene starts, then removes its whole object.
public class ShaderWarmup : MonoBehaviour
{
    public List<Object> items = new List<Object>();

    public void Start()
    {
        Shader.WarmupAllShaders();
        if (items != null)
            items.Clear();
        items = null;
        Destroy(gameObject);
    }
}
