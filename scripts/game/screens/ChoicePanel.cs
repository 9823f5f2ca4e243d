using System;
using VantleEngine;

// The two-button question panel (37): a title, a body, an optional picture, a description line and up to two
// buttons, each running its own action. Callers fill the one static request with Configure, then push 37; the
// panel never closes itself, its actions decide what follows.
public class ChoicePanel : MenuPanel
{
    public static string titleText = "";
    public static string bodyText = "";
    public static string pictureName = "";
    public static string descriptionText = "";
    public static Action firstAction;
    public static string firstLabel = "";
    public static Action secondAction;
    public static string secondLabel = "";

    public SpriteText titleLabel;
    public SpriteText bodyLabel;
    public AnimatedSprite picture;
    public SpriteText descriptionLabel;
    public StyledButtonSpawner secondButton;
    public StyledButtonSpawner firstButton;

    public static void Configure(string title, string body, string pictureName, string descriptionKey, Action firstAction,
                                 string firstLabel, Action secondAction, string secondLabel, bool titleIsText, bool bodyIsText)
    {
        titleText = titleIsText ? title : UpperLocalised(title);
        bodyText = bodyIsText ? body : LocalisationManager.GetString(body);
        ChoicePanel.pictureName = pictureName;
        descriptionText = UpperLocalised(descriptionKey);
        ChoicePanel.firstAction = firstAction;
        ChoicePanel.firstLabel = firstLabel;
        ChoicePanel.secondAction = secondAction;
        ChoicePanel.secondLabel = secondLabel;
    }

    private static string UpperLocalised(string key)
    {
        return (LocalisationManager.GetString(key) ?? "").ToUpperInvariant();
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen37;
    }

    public override void OnShown(bool back)
    {
        ScreenButtons.BuildAll(this);
        ApplyRequest();
    }

    public void ApplyRequest()
    {
        if (titleLabel != null)
            titleLabel.Text = titleText ?? "";
        if (bodyLabel != null)
            bodyLabel.Text = bodyText ?? "";
        if (!string.IsNullOrEmpty(pictureName) && picture != null)
        {
            Texture2D texture = PopupManager.LoadContent(pictureName);
            if (texture != null)
            {
                picture.SetTexture(texture);
                picture.Setup(picture.width, picture.height, new Vector2(0f, texture.height),
                              new Vector2(texture.width, texture.height));
            }
            else
                Debug.LogWarning("ChoicePanel: no picture '" + pictureName + "'");
        }
        if (descriptionLabel != null)
            descriptionLabel.Text = descriptionText ?? "";
        ApplyButton(secondButton, secondAction, secondLabel);
        ApplyButton(firstButton, firstAction, firstLabel);
    }

    private static void ApplyButton(StyledButtonSpawner button, Action action, string label)
    {
        if (button == null)
            return;
        UIWidget widget = button.GetWidget();
        if (action == null)
        {
            if (widget != null)
                widget.SetState(UIWidget.Hidden);
            return;
        }
        button.SetText(label, false, true);
        if (widget != null)
            widget.SetState(UIWidget.Normal);
    }

    public void OnFirstButton()
    {
        if (firstAction != null)
            firstAction();
    }

    public void OnSecondButton()
    {
        if (secondAction != null)
            secondAction();
    }
}
