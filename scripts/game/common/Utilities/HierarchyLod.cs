#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// Sets the shader detail limit of every material below a game object.
public static class HierarchyLod
{
    // Every descendant, depth first, children in transform order; not the root itself.
    public static void CollectDescendants(GameObject root, List<GameObject> list)
    {
        Transform transform = root.transform;
        for (int i = 0; i < transform.childCount; ++i)
        {
            GameObject child = transform.GetChild(i).gameObject;
            list.Add(child);
            CollectDescendants(child, list);
        }
    }

    public static void SetMaximumLod(GameObject root, int level)
    {
        var objects = new List<GameObject>();
        CollectDescendants(root, objects);
        var materials = new List<Material>();
        foreach (GameObject item in objects)
        {
            Renderer renderer = item.GetComponent(typeof(Renderer)) as Renderer;
            if (renderer != null)
                materials.AddRange(renderer.materials);
        }
        foreach (Material material in materials)
            if (material != null && material.shader != null)
                material.shader.maximumLOD = level;
    }
}
#endif
