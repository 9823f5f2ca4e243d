using System.Globalization;
using VantleEngine;

// Freezes the race of the pause test level through the pause guard at a set frame, as the HUD's pause control
// does, and reports where the pause panel put its buttons, the restart label and the entry-cost icon (UI
// units, the UI camera's space).
public class PauseTestDriver : MonoBehaviour
{
    public const string Prefix = "pause-test ";

    public int PauseFrame = 40;
    public int ReportFrame = 50;

    private int frame;

    private static string F(float v)
    {
        return v.ToString("0.000", CultureInfo.InvariantCulture);
    }

    public void Update()
    {
        frame++;
        if (frame == PauseFrame)
        {
            Debug.Log(Prefix + "freeze at frame " + Time.frameCount);
            TimeScaleGuard.Pause(true);
        }
        if (frame == ReportFrame)
            Report();
    }

    private static void ReportButton(string name, StyledButtonSpawner button)
    {
        ButtonWidget widget = button != null ? button.buttonPart : null;
        if (widget == null || widget.control == null)
        {
            Debug.Log(Prefix + "button " + name + " missing");
            return;
        }
        Vector3 p = widget.control.transform.position;
        Debug.Log(Prefix + "button " + name + " " + F(p.x) + " " + F(p.y) + " " + F(widget.control.width) + " " +
                  F(widget.control.height) + " state " + widget.GetState() + " active " +
                  (widget.gameObject.active ? 1 : 0));
    }

    private void Report()
    {
        Debug.Log(Prefix + "frozen " + (TimeScaleGuard.Paused ? 1 : 0) + " time scale " + F(Time.timeScale));
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        Debug.Log(Prefix + "screen " + (navigator != null ? (int)navigator.GetCurrentScreenID() : -1));
        RacePausePanel panel = (RacePausePanel)Object.FindObjectOfType(typeof(RacePausePanel));
        if (panel == null)
        {
            Debug.Log(Prefix + "no pause panel");
            return;
        }
        Debug.Log(Prefix + "hud " + (RacePausePanel.raceHud != null && RacePausePanel.raceHud.active ? "shown" : "hidden"));
        ReportButton("resume", panel.resumeButton);
        ReportButton("restart", panel.restartButton);
        ReportButton("quit", panel.quitButton);
        LabelButton labelled = panel.restartButton != null ? panel.restartButton.GetLabelButton() : null;
        if (labelled != null && labelled.label != null && panel.entryCostIcon != null)
        {
            Vector3 l = labelled.label.transform.position;
            Vector3 i = panel.entryCostIcon.transform.position;
            Debug.Log(Prefix + "restart line label " + F(l.x) + " " + F(l.y) + " width " + F(Mathf.Abs(labelled.label.TotalWidth)) +
                      " icon " + F(i.x) + " " + F(i.y) + " width " + F(Mathf.Abs(panel.entryCostIcon.width)) + " active " +
                      (panel.entryCostIcon.gameObject.active ? 1 : 0));
        }
    }
}
