using VantleEngine;

// The behaviour of the pop-up window prefab: fills the window from a pop-up's data and runs the data's
// callbacks when the window's buttons call its handlers by name. Every element may be missing.
public class PopupView : MonoBehaviour
{
    // The picture card's child that shows the numbered text.
    public const string NumberLabelName = "Number Label";
    public const float FrameDepth = -0.3544779f;

    public SpriteText title;
    public SpriteText body;
    public StyledButtonSpawner firstButton;
    public StyledButtonSpawner secondButton;
    public StyledButtonSpawner thirdButton;
    public GameObject thirdButtonExtra;
    public UIPushButton optionB;
    public UIPushButton optionA;
    public SpriteText secondDetail;
    public SpriteText firstDetail;
    public Component detailObject;
    public GameObject movable;
    public AnimatedSprite picture;
    public Component firstExtra;
    public Component secondExtra;
    public CardMessageFrame pictureCard;
    // A window framed by a message frame round its own picture.
    public CardMessageFrame plainFrame;
    public Texture2D plainFrameTexture;
    public NineSpriteFrame frame;
    public SpriteText caption;
    public PopupData shownData;
    public bool centreSingleButton;
    public bool restoreLayout;
    public Vector3 movableRest;
    public Vector3 bodyRest;
    // The window's close control: shown whenever the pop-up has a close callback (by default the dismissal).
    public GameObject closeControl;

    public void Setup(PopupData data)
    {
        shownData = data;
        if (title != null)
            title.SetText((data.titleIsText ? data.titleKey : LocalisationManager.GetString(data.titleKey)).ToUpper());
        if (body != null)
            body.SetText(data.bodyIsText ? data.bodyKey : LocalisationManager.GetString(data.bodyKey));
        SetupButton(firstButton, data.button1Label, secondButton);
        SetupButton(secondButton, data.button2Label, firstButton);
        SetupThirdButton(data);
        if (closeControl != null)
            closeControl.SetActiveRecursively(data.closeCallback != null);
        if (SocialNetworkManager.FirstChannelDisabled && optionA != null)
            optionA.SetButtonState(ButtonState.Disabled);
        if (SocialNetworkManager.SecondChannelDisabled && optionB != null)
            optionB.SetButtonState(ButtonState.Disabled);
        if (firstDetail != null)
            firstDetail.SetText(data.extraText1);
        if (secondDetail != null)
            secondDetail.SetText(data.extraText2);
        if (detailObject != null)
            detailObject.gameObject.SetActiveRecursively(data.showExtra);
        SetupPicture(data);
        if (plainFrame != null)
            plainFrame.Setup(plainFrameTexture, null);
        if (secondExtra != null)
        {
            float offset = 0f;
            if (data.belowOverlayBar)
            {
                UIOverlay overlay = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetOverlay() : null;
                if (overlay != null)
                    offset = overlay.GetContentOffset();
            }
            secondExtra.transform.localPosition = new Vector3(0f, -offset, FrameDepth);
        }
    }

    // Builds the button; without a label it is hidden and, when asked, the other button moves to the middle.
    private void SetupButton(StyledButtonSpawner button, string label, StyledButtonSpawner other)
    {
        if (button == null)
            return;
        button.target = this;
        button.Build();
        if (string.IsNullOrEmpty(label))
        {
            UIWidget control = button.GetWidget();
            if (control != null)
                control.SetState(UIWidget.Hidden);
            if (centreSingleButton && other != null)
                UIUtils.SetLocalX(other.gameObject, 0f);
        }
        else
            button.SetText(label, false, true);
    }

    private void SetupThirdButton(PopupData data)
    {
        if (thirdButton == null)
            return;
        thirdButton.target = this;
        thirdButton.Build();
        if (data.button3Callback != null)
            return;
        UIWidget control = thirdButton.GetWidget();
        if (control != null)
            control.SetState(UIWidget.Hidden);
        if (thirdButtonExtra != null)
            thirdButtonExtra.SetActiveRecursively(false);
        if (!restoreLayout)
            return;
        if (movable != null)
            movable.transform.localPosition = movableRest;
        if (body != null)
            body.transform.localPosition = bodyRest;
    }

    private void SetupPicture(PopupData data)
    {
        if (pictureCard != null)
        {
            pictureCard.Setup(data.image, null);
            Transform card = pictureCard.transform;
            card.localPosition = new Vector3(-0.94f, 0f, -0.48f);
            Transform label = card.Find(NumberLabelName);
            if (label == null)
                return;
            SpriteText text = (SpriteText)label.GetComponent(typeof(SpriteText));
            if (text != null)
                text.SetText(Localisation.GetNumberedText(data.number));
            label.gameObject.active = true;
            label.localPosition = new Vector3(0f, -0.9f, 0f);
            return;
        }
        if (picture == null || data.image == null)
            return;
        picture.SetTexture(data.image);
        // Pixel rows count from the top: the lower-left pixel of the whole picture is in its last row.
        picture.Setup(picture.width, picture.height, new Vector2(0f, data.image.height - 1),
                      new Vector2(data.image.width, data.image.height));
        // A picture without a caption key has no caption line (the missing-text mark would show).
        if (caption != null)
            caption.SetText(string.IsNullOrEmpty(data.imageCaptionKey)
                                ? "" : LocalisationManager.GetString(data.imageCaptionKey).ToUpper());
    }

    // The identifier of the pop-up shown; null before the first one.
    public string GetShownPopupId()
    {
        return shownData != null ? shownData.popupId : null;
    }

    public void OnFirstButton()
    {
        if (shownData != null && shownData.button1Callback != null && !string.IsNullOrEmpty(shownData.button1Label))
            shownData.button1Callback();
    }

    public void OnSecondButton()
    {
        if (shownData != null && shownData.button2Callback != null && !string.IsNullOrEmpty(shownData.button2Label))
            shownData.button2Callback();
    }

    public void OnThirdButton()
    {
        if (shownData != null && shownData.button3Callback != null)
            shownData.button3Callback();
    }

    public void OnClose()
    {
        if (shownData != null && shownData.closeCallback != null)
            shownData.closeCallback();
    }

    public void HideFirstExtra()
    {
        if (firstExtra != null)
            firstExtra.gameObject.active = false;
    }

    public void HideSecondExtra()
    {
        if (secondExtra != null)
            secondExtra.gameObject.active = false;
    }

    // The buttons taken from the UI object pool go back to it before the window goes.
    public void GiveBackButtons()
    {
        if (firstButton != null)
            firstButton.GiveBack();
        if (secondButton != null)
            secondButton.GiveBack();
        if (thirdButton != null)
            thirdButton.GiveBack();
    }

    // Only hides: destroying or reusing the window is the pop-up manager's business.
    public void Close()
    {
        if (frame != null)
            frame.Hide();
        gameObject.SetActiveRecursively(false);
    }
}
