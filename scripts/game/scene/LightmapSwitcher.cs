#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;

// Installs a piece of scenery's baked lightmaps, replacing the scene's or after them, and points every
// renderer below its parent at its lightmap in the set.
public class LightmapSwitcher : MonoBehaviour
{
    public List<int> Indices;
    public List<Texture2D> NearMaps;
    public List<Texture2D> FarMaps;
    public List<int> RendererLightmapIndices;
    public List<Vector4> RendererTilingOffsets;
    [NonSerialized] public List<LightmapSwitcherData> Entries;
    public int EntryCount;
    public int LightmapsMode;
    public bool Append;
    public int AppendOffset;

    public void SetData(LightmapSwitcherData[] data, int mode)
    {
        EntryCount = data.Length;
        LightmapsMode = mode;
        if (Indices == null)
            Indices = new List<int>();
        if (NearMaps == null)
            NearMaps = new List<Texture2D>();
        if (FarMaps == null)
            FarMaps = new List<Texture2D>();
        Indices.Clear();
        NearMaps.Clear();
        FarMaps.Clear();
        foreach (LightmapSwitcherData entry in data)
        {
            Indices.Add(entry.Index);
            NearMaps.Add(entry.Near);
            FarMaps.Add(entry.Far);
        }
    }

    public void CaptureRenderers()
    {
        if (RendererLightmapIndices == null)
            RendererLightmapIndices = new List<int>();
        if (RendererTilingOffsets == null)
            RendererTilingOffsets = new List<Vector4>();
        foreach (Renderer renderer in GetRenderers())
        {
            RendererLightmapIndices.Add(renderer.lightmapIndex);
            RendererTilingOffsets.Add(renderer.lightmapTilingOffset);
        }
    }

    // Every renderer below this object's parent (below this object when it has none), inactive ones too.
    public List<Renderer> GetRenderers()
    {
        Transform parent = transform.parent != null ? transform.parent : transform;
        return new List<Renderer>(parent.GetComponentsInChildren<Renderer>(true));
    }

    public void Start()
    {
        Apply();
    }

    public void Apply()
    {
        Entries = new List<LightmapSwitcherData>();
        int stored = Math.Min(EntryCount, Math.Min(Count(Indices), Math.Min(Count(NearMaps), Count(FarMaps))));
        if (stored != EntryCount)
            Debug.LogError("LightmapSwitcher: " + name + " lists " + EntryCount + " lightmaps but stores " + stored);
        for (int i = 0; i < stored; i++)
            Entries.Add(new LightmapSwitcherData(Indices[i], NearMaps[i], FarMaps[i]));
        var built = new List<LightmapData>();
        foreach (LightmapSwitcherData entry in Entries)
        {
            var data = new LightmapData();
            data.lightmap = entry.Far;
            data.indirectLightmap = entry.Near;
            built.Add(data);
        }
        LightmapSettings.lightmapsMode = (VantleEngine.LightmapsMode)LightmapsMode;
        int offset = 0;
        var lightmaps = built;
        if (Append)
        {
            LightmapData[] current = LightmapSettings.lightmaps;
            if (current != null)
            {
                offset = current.Length;
                AppendOffset = current.Length;
                lightmaps = new List<LightmapData>(current);
                lightmaps.AddRange(built);
            }
        }
        LightmapSettings.lightmaps = lightmaps.ToArray();

        List<Renderer> renderers = GetRenderers();
        int indices = Count(RendererLightmapIndices);
        int offsets = Count(RendererTilingOffsets);
        if (renderers.Count != indices || renderers.Count != offsets)
            Debug.LogError("LightmapSwitcher: " + name + " finds " + renderers.Count + " renderers but stores " +
                           indices + " lightmap entries; the others keep theirs");
        int count = Math.Min(renderers.Count, Math.Min(indices, offsets));
        for (int j = 0; j < count; j++)
        {
            // A renderer without a lightmap (a negative index) keeps none.
            int index = RendererLightmapIndices[j];
            renderers[j].lightmapIndex = index < 0 ? index : index + offset;
            renderers[j].lightmapTilingOffset = RendererTilingOffsets[j];
        }
    }

    private static int Count<T>(List<T> list)
    {
        return list != null ? list.Count : 0;
    }

    public void OnDestroy()
    {
        if (Indices != null)
            Indices.Clear();
        if (NearMaps != null)
            NearMaps.Clear();
        if (FarMaps != null)
            FarMaps.Clear();
        if (RendererLightmapIndices != null)
            RendererLightmapIndices.Clear();
        if (RendererTilingOffsets != null)
            RendererTilingOffsets.Clear();
    }
}
#endif
