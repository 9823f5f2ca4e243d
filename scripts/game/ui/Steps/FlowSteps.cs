using System;
using VantleEngine;

// Flow, waiting and navigation steps of the race-event presentation.

public class WaitStep : EffectStep
{
    public float waitTime;

    public WaitStep(RaceEventPresentation panel, float seconds) : base(panel)
    {
        waitTime = seconds;
    }

    public override bool Advance()
    {
        base.Advance();
        return waitTime < elapsed;
    }
}

// A one-button pop-up with a picture; done once its button ran, or at once when the manager refuses it.
public class ShowPopupStep : EffectStep
{
    public const string TitleKey = "PRESENTATION_POPUP_TITLE";
    public const string BodyKey = "PRESENTATION_POPUP_BODY";
    public const string ButtonKey = "PRESENTATION_POPUP_BUTTON";
    public const string CaptionKey = "PRESENTATION_POPUP_CAPTION";
    public const string PopupId = "presentation";

    public bool done;

    public ShowPopupStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        PopupData data = PopupManager.CreateOneButtonContentPopup(TitleKey, BodyKey, false, OnButton, ButtonKey,
            PopupManager.LoadContent(PopupManager.defaultContentName), CaptionKey, PopupId);
        data.belowOverlayBar = false;
        if (!PopupManager.Show(data, 0))
        {
            Debug.LogWarning("ShowPopupStep: the pop-up was refused; the presentation goes on");
            done = true;
        }
    }

    private void OnButton()
    {
        done = true;
    }

    public override bool Advance()
    {
        base.Advance();
        return done;
    }
}

// Waits for the continue button from 0.25 s on, when it waits at all.
public abstract class TapWaitStep : EffectStep
{
    public const float TapDelay = 0.25f;

    public bool waitForTap;
    public bool listening;
    public bool tapped;
    private Action m_Handler;

    protected TapWaitStep(RaceEventPresentation panel, bool wait) : base(panel)
    {
        waitForTap = wait;
        m_Handler = OnTap;
    }

    protected void StartWaiting()
    {
        tapped = false;
        listening = false;
    }

    private void OnTap()
    {
        tapped = true;
    }

    public override bool Advance()
    {
        base.Advance();
        if (!waitForTap)
            return true;
        if (!listening)
        {
            if (elapsed < TapDelay)
                return false;
            target.tapHandlers += m_Handler;
            target.ShowContinueButton();
            listening = true;
        }
        if (!tapped)
            return false;
        target.tapHandlers -= m_Handler;
        return true;
    }
}

public class RowMessageStep : TapWaitStep
{
    public int row;
    public bool style;
    public float value;
    public string text;

    public RowMessageStep(RaceEventPresentation panel, int row, bool style, float value, string text, bool wait)
        : base(panel, wait)
    {
        this.row = row;
        this.style = style;
        this.value = value;
        this.text = text;
    }

    public override void Begin()
    {
        BringToFront();
        Frame(row).ShowMessage(text, value, style);
        StartWaiting();
    }

    // The card that speaks stands in front of the other frames shown, far enough for the message tab behind its
    // own frame: its message opens over its neighbour's frame. The others go back to the farthest depth.
    public const float FrontStep = 0.3f;

    private void BringToFront()
    {
        var shown = new System.Collections.Generic.List<Transform>();
        float back = float.MinValue;
        for (int k = 0; k < target.cards.Count; k++)
        {
            GameObject frame = target.cards[k].built ? target.cards[k].GetFrameObject() : null;
            if (frame == null || !frame.active)
                continue;
            shown.Add(frame.transform);
            back = Mathf.Max(back, frame.transform.position.z);
        }
        Transform speaking = Card(row).GetFrameObject().transform;
        if (shown.Count < 2 || !shown.Contains(speaking))
            return;
        foreach (Transform frame in shown)
        {
            Vector3 p = frame.position;
            frame.position = new Vector3(p.x, p.y, frame == speaking ? back - FrontStep : back);
        }
    }
}

public class PictureCardMessageStep : TapWaitStep
{
    public string text;

    public PictureCardMessageStep(RaceEventPresentation panel, string text) : base(panel, true)
    {
        this.text = text;
    }

    public override void Begin()
    {
        GameScreens.TipBubble bubble = target.GetTipBubble();
        if (bubble != null && bubble.frame != null)
            bubble.frame.ShowMessage(text, 0f, true);
        StartWaiting();
    }
}

public class LeavePresentationStep : EffectStep
{
    public LeavePresentationStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override bool Advance()
    {
        base.Advance();
        return true;
    }

    public override void End()
    {
        ScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        if (target.exitToScreen)
        {
            CarOfferPanel.offerTier = target.exitArgument;
            navigator.ReplaceTop(ScreenID.Screen35);
        }
        else
            navigator.PopScreen();
    }
}

public class GoToScreen46Step : EffectStep
{
    public GoToScreen46Step(RaceEventPresentation panel) : base(panel)
    {
    }

    public override bool Advance()
    {
        base.Advance();
        return true;
    }

    public override void End()
    {
        ScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.ReplaceTop(ScreenID.Screen46);
    }
}

public class GoToScreen21Step : EffectStep
{
    public GoToScreen21Step(RaceEventPresentation panel) : base(panel)
    {
    }

    public override bool Advance()
    {
        base.Advance();
        return true;
    }

    public override void End()
    {
        FullScreenPicturePanel.Screen21EntryFlag = true;
        ScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.ReplaceTop(ScreenID.Screen21);
    }
}

// A step whose work is all in Begin and that is done in its first frame.
public abstract class InstantStep : EffectStep
{
    protected InstantStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override bool Advance()
    {
        base.Advance();
        return true;
    }
}

public class EnableWidgetAStep : InstantStep
{
    public EnableWidgetAStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        target.ShowDoneButton();
    }
}

public class EnableWidgetBStep : InstantStep
{
    public EnableWidgetBStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        target.ShowBackButton();
    }
}

public class ClearRowsStep : InstantStep
{
    public ClearRowsStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        foreach (GameScreens.EventCard card in target.cards)
            card.SetAllItemsAlpha(0f);
    }
}

public class HideRowElementsStep : InstantStep
{
    public int row;

    public HideRowElementsStep(RaceEventPresentation panel, int row) : base(panel)
    {
        this.row = row;
    }

    public override void Begin()
    {
        for (int i = 0; i <= GameScreens.EventCard.ItemCount; i++)
            Card(row).SetItemVisible(i, false);
    }
}

public class HideLastRowPartStep : InstantStep
{
    public HideLastRowPartStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        GameObject title = Card(4).title.gameObject;
        title.active = false;
        title.SetActiveRecursively(false);
    }
}

// The tip bubble: made under the strip, built with its picture, transparent, beside the first anchor.
public class ShowPictureCardStep : InstantStep
{
    public ShowPictureCardStep(RaceEventPresentation panel) : base(panel)
    {
    }

    public override void Begin()
    {
        var prefab = Resources.Load(RaceEventPresentation.TipBubblePrefabName) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("ShowPictureCardStep: no prefab '" + RaceEventPresentation.TipBubblePrefabName + "'");
            return;
        }
        var made = (GameObject)VantleEngine.Object.Instantiate(prefab);
        made.transform.parent = target.GetStripAnchor();
        made.transform.localScale = Vector3.one;
        made.name = RaceEventPresentation.TipBubbleName;
        var bubble = (GameScreens.TipBubble)made.GetComponent(typeof(GameScreens.TipBubble));
        var texture = Resources.Load(RaceEventPresentation.TipPictureName) as Texture2D;
        if (bubble == null)
            return;
        if (bubble.frame != null)
            bubble.frame.Setup(texture, target);
        bubble.SetFrameAlpha(0f, 0f);
        bubble.SetPictureAlpha(0f);
        float w = UIScale.GetUnitsPerScreenWidth();
        made.transform.position =
            Round(target.GetFirstAnchor().position + new Vector3(w * 0.5f, 0f, 0f) + target.Scaled(-0.8f, -0.12f, 0f));
    }
}
