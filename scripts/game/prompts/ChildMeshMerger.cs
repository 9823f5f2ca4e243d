using VantleEngine;

// Merges a group of small meshes into one new mesh object with one material, so the group draws in one call.
public class ChildMeshMerger : MonoBehaviour
{
    public const string UILayerName = "UI";

    public GameObject[] sources;
    public Material material;

    public void Start()
    {
        Combine(sources, material, UILayerName, transform);
        Object.Destroy(this);
    }

    // The pieces' vertices end up in world space, so the merged object draws them where they were; the
    // sources are deactivated and destroyed, null entries are left alone.
    public static GameObject Combine(GameObject[] sourceObjects, Material mergeMaterial, string layerName,
                                     Transform parent)
    {
        int count = sourceObjects != null ? sourceObjects.Length : 0;
        CombineInstance[] parts = new CombineInstance[count];
        for (int i = 0; i < count; ++i)
        {
            GameObject source = sourceObjects[i];
            if (source == null)
                continue;
            MeshFilter filter = source.GetComponent(typeof(MeshFilter)) as MeshFilter;
            if (filter != null)
            {
                parts[i].mesh = filter.sharedMesh;
                parts[i].transform = filter.transform.localToWorldMatrix;
            }
            source.active = false;
        }
        GameObject merged = new GameObject("Merged Mesh");
        merged.transform.parent = parent;
        int layer = LayerMask.NameToLayer(layerName);
        if (layer >= 0)
            merged.layer = layer;
        MeshFilter mergedFilter = (MeshFilter)merged.AddComponent(typeof(MeshFilter));
        MeshRenderer mergedRenderer = (MeshRenderer)merged.AddComponent(typeof(MeshRenderer));
        mergedRenderer.sharedMaterial = mergeMaterial;
        Mesh mesh = new Mesh();
        mergedFilter.mesh = mesh;
        mesh.CombineMeshes(parts);
        mesh.Optimize();
        for (int i = 0; i < count; ++i)
            if (sourceObjects[i] != null)
                Object.Destroy(sourceObjects[i]);
        return merged;
    }
}
