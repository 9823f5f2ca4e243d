using VantleEngine;

// Builds the styled buttons laid out in a panel's prefab, each calling its handler on the panel, and puts
// the panel with the built buttons on the UI layer. A button is built once. The buttons of the handlers named
// take the input lock in their handler, so their widgets leave it to them.
public static class PanelButtons
{
    public static void Build(MonoBehaviour panel, params string[] lockingHandlers)
    {
        if (panel == null)
            return;
        foreach (StyledButtonSpawner button in panel.GetComponentsInChildren<StyledButtonSpawner>(true))
        {
            button.target = panel;
            button.Build();
            if (button.buttonPart != null && System.Array.IndexOf(lockingHandlers, button.method) >= 0)
                button.buttonPart.IgnoreInputLock();
        }
        MenuLayers.ToUILayer(panel.gameObject);
    }

    // The panel's pooled buttons go back to the UI object pool before the panel goes.
    public static void GiveBack(MonoBehaviour panel)
    {
        if (panel == null)
            return;
        foreach (StyledButtonSpawner button in panel.GetComponentsInChildren<StyledButtonSpawner>(true))
            button.GiveBack();
    }
}
