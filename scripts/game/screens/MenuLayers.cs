using VantleEngine;

// Puts a menu object and everything under it (the rows and buttons built from shared prefabs too) on the UI
// layer, which only the UI camera draws.
public static class MenuLayers
{
    public static void ToUILayer(GameObject root)
    {
        if (root == null)
            return;
        int layer = LayerMask.NameToLayer(UIMaterialNames.UILayer);
        if (layer < 0)
            return;
        foreach (Transform t in root.GetComponentsInChildren<Transform>(true))
            t.gameObject.layer = layer;
    }
}
