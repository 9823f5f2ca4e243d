using VantleEngine;

// The styled buttons a screen's prefab lays out: built in place, each calling its method on the screen.
public static class ScreenButtons
{
    public static void BuildAll(MonoBehaviour owner)
    {
        if (owner == null)
            return;
        foreach (StyledButtonSpawner button in owner.GetComponentsInChildren<StyledButtonSpawner>(true))
            Build(button, owner);
        MenuLayers.ToUILayer(owner.gameObject);
    }

    public static void Build(StyledButtonSpawner button, MonoBehaviour owner)
    {
        if (button == null)
            return;
        if (button.target == null && !string.IsNullOrEmpty(button.method))
            button.target = owner;
        button.Build();
    }
}
