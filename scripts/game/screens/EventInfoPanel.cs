using VantleEngine;

// The event information panel over the modal cover; until it is built it shows only the waiting message's
// text, or the event's name.
public class EventInfoPanel : MonoBehaviour
{
    public SpriteText messageText;
    public string shownKey;
    public RaceEventData shownEvent;

    public void ShowWaiting(string key)
    {
        shownKey = key;
        shownEvent = null;
        if (messageText != null)
            messageText.Text = LocalisationManager.GetString(key);
    }

    public void ShowEvent(RaceEventData raceEvent)
    {
        shownKey = null;
        shownEvent = raceEvent;
        if (messageText != null)
            messageText.Text = raceEvent != null ? raceEvent.Name : "";
    }
}
