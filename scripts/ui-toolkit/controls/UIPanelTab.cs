using System;
using VantleEngine;

// A radio button tied to a panel: turning it on brings the panel in, turning it off dismisses it; in
// toggle mode each firing shows or hides the panel and the value follows.
public class UIPanelTab : UIRadioButton
{
    public UIPanelSwitcher navigator;
    public UIPanelBase panel;
    public bool togglesPanel;
    public bool startShown = true;
    [NonSerialized] public bool panelShown = true;
    [NonSerialized] public bool handlingInput;

    public static new UIPanelTab Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UIPanelTab Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIPanelTab>(name, position, rotation);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        if (Application.isPlaying)
        {
            if (navigator == null && panel != null)
                navigator = panel.Container as UIPanelSwitcher;
            panelShown = startShown;
            Value = startShown;
        }
        if (managed && hidden)
            Hide(true);
    }

    public override bool Value
    {
        get { return base.Value; }
        set
        {
            base.Value = value;
            if (handlingInput && (togglesPanel || value == panelShown))
                return;
            if (panel != null)
            {
                if (navigator != null)
                {
                    if (value)
                        navigator.BringIn(panel, 0);
                    else if (navigator.CurrentPanel == panel)
                        navigator.Dismiss(2);
                }
                else if (value)
                    panel.BringIn();
                else
                    panel.Dismiss();
            }
            panelShown = value;
        }
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        handlingInput = true;
        try
        {
            base.OnPointer(ref pointer);
            if (inputEnabled && !hidden && panel != null && pointer.@event == invokeOn)
                TogglePanel();
        }
        finally
        {
            handlingInput = false;
        }
    }

    private void TogglePanel()
    {
        if (!togglesPanel)
        {
            if (navigator != null)
                navigator.BringIn(panel, 0);
            else
                panel.BringIn();
            return;
        }
        if (navigator != null)
        {
            if (navigator.CurrentPanel == panel)
            {
                navigator.Dismiss(0);
                panelShown = false;
            }
            else
            {
                navigator.BringIn(panel, 2);
                panelShown = true;
            }
        }
        else
        {
            if (panelShown)
                panel.Dismiss();
            else
                panel.BringIn();
            panelShown = !panelShown;
        }
        base.Value = panelShown;
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIPanelTab t = s as UIPanelTab;
        if (t == null)
            return;
        if ((flags & CopyParts.CopyOptions) != 0)
        {
            togglesPanel = t.togglesPanel;
            navigator = t.navigator;
            panel = t.panel;
            startShown = t.startShown;
        }
        if ((flags & CopyParts.CopyStatus) != 0)
            Value = t.Value;
    }
}
