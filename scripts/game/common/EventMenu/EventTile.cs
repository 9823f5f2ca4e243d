using VantleEngine;

// One race event, or one group of events, on the event board: up to three pictures, the selection overlay,
// the pin and the progress display. States: 0 after setup, 1 after selection.
public class EventTile : MonoBehaviour
{
    public const string ResourcePrefix = "ui/events/";
    public const string SelectionTexture = ResourcePrefix + "tile_selected";
    public const string FadeProperty = "_Fade";
    public const float PixelsPerUnit = 200f;

    public UIPushButton button;
    public AnimatedSprite pictureMain;
    public AnimatedSprite pictureSecond;
    public AnimatedSprite pictureThird;
    public AnimatedSprite selectionOverlay;
    public GameObject pinObject;
    public EventProgressDisplay progressDisplay;
    public RaceEventData @event;
    public RaceEventGroup group;
    public bool singleEvent;
    public bool groupTile;
    public int soundId = 1;
    public int state;
    public Vector2 layoutPair;

    public void SetupForEvent(RaceEventData raceEvent)
    {
        state = 0;
        @event = raceEvent;
        group = null;
        singleEvent = true;
        groupTile = false;
        HideSelection();
        LoadPictures(EventArt.GetTilePictures(raceEvent));
        if (progressDisplay == null)
            return;
        bool plain = raceEvent == null || !(raceEvent.IsRaceKindB() || raceEvent.IsRaceKindH());
        progressDisplay.ShowForEvent(raceEvent, plain);
        progressDisplay.SetFill(FillFor(raceEvent));
    }

    public void SetupForGroup(RaceEventGroup eventGroup)
    {
        state = 0;
        group = eventGroup;
        @event = eventGroup != null && eventGroup.Events != null && eventGroup.Events.Count > 0 ? eventGroup.Events[0] : null;
        singleEvent = false;
        groupTile = true;
        HideSelection();
        string[] names = EventArt.GetGroupPictures(eventGroup);
        LoadPictures(new[] { names[0], names[1], EventArt.NoPicture });
        if (progressDisplay == null)
            return;
        if (@event != null && @event.IsRaceKindB())
            progressDisplay.ShowForEvent(@event, false);
        else
        {
            progressDisplay.ShowForEvent(@event, true);
            progressDisplay.SetFill(0f);
        }
    }

    // A pooled tile comes back without its last selection.
    private void HideSelection()
    {
        if (selectionOverlay != null)
            selectionOverlay.Hide(true);
    }

    // Uses made today of the daily kind, else the share of its kind's events completed.
    public static float FillFor(RaceEventData raceEvent)
    {
        if (raceEvent == null || raceEvent.Kind == null)
            return 0f;
        if (raceEvent.IsRaceKindC())
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            int left = profile != null ? profile.GetDailyUsesLeft() : PlayerProfile.DailyUses;
            return (3 - left) / 3f;
        }
        int all = raceEvent.Kind.GetEventCount();
        return all > 0 ? (float)raceEvent.Kind.CountCompleted() / all : 0f;
    }

    public void LoadPictures(string[] names)
    {
        AnimatedSprite[] slots = { pictureMain, pictureSecond, pictureThird };
        for (int i = 0; i < slots.Length; i++)
        {
            AnimatedSprite sprite = slots[i];
            string name = names != null && i < names.Length ? names[i] : EventArt.NoPicture;
            if (sprite == null)
                continue;
            if (string.IsNullOrEmpty(name))
            {
                sprite.Hide(true);
                continue;
            }
            var texture = Resources.Load(ResourcePrefix + name) as Texture2D;
            if (texture == null)
            {
                Debug.LogWarning("EventTile: no picture '" + ResourcePrefix + name + "'");
                return;
            }
            float w = texture.width / PixelsPerUnit;
            float h = texture.height / PixelsPerUnit;
            if (i == 0)
                Show(sprite, texture, w, 0.5f * h);
            else
            {
                Show(sprite, texture, 0.5f * w, 0.5f * h);
                Vector2 p = i == 1 ? EventArt.GetSecondPosition(@event) : EventArt.GetThirdPosition(@event);
                sprite.transform.localPosition = new Vector3(p.x, p.y, -0.01f);
            }
            SetFade(sprite, 0f);
        }
    }

    private static void Show(AnimatedSprite sprite, Texture2D texture, float w, float h)
    {
        sprite.SetTexture(texture);
        sprite.Setup(w, h, new Vector2(0f, texture.height - 1), new Vector2(texture.width, texture.height));
        sprite.Hide(false);
    }

    public static void SetFade(SpriteRoot sprite, float value)
    {
        Renderer r = sprite != null ? sprite.renderer : null;
        if (r != null)
            r.material.SetFloat(FadeProperty, value);
    }

    public static float GetFade(SpriteRoot sprite)
    {
        Renderer r = sprite != null ? sprite.renderer : null;
        return r != null ? r.material.GetFloat(FadeProperty) : 0f;
    }

    public void Select(bool showOverlay)
    {
        state = 1;
        if (showOverlay && selectionOverlay != null)
        {
            var texture = Resources.Load(SelectionTexture) as Texture2D;
            if (texture != null)
                Show(selectionOverlay, texture, texture.width / PixelsPerUnit, texture.height / PixelsPerUnit);
            else
                Debug.LogWarning("EventTile: no selection picture '" + SelectionTexture + "'");
            Vector3 p = selectionOverlay.transform.localPosition;
            selectionOverlay.transform.localPosition = new Vector3(p.x, p.y, -0.05f);
            SetFade(selectionOverlay, 1f);
            selectionOverlay.Hide(false);
        }
        if (pinObject != null)
        {
            Vector2 pin = EventArt.GetPinPosition(@event);
            pinObject.transform.localPosition = new Vector3(pin.x, pin.y, 0.02f);
        }
        SetFade(pictureMain, 1f);
        SetFade(pictureSecond, 1f);
        SetFade(pictureThird, 1f);
        if (progressDisplay != null)
            progressDisplay.gameObject.SetActiveRecursively(true);
    }

    public void Register(EventBoard listener)
    {
        if (button == null || listener == null)
            return;
        button.AddChangeCallback(PlaySound);
        button.AddChangeCallback(listener.OnTileTapped);
    }

    public void Unregister(EventBoard listener)
    {
        if (button == null || listener == null)
            return;
        button.RemoveChangeCallback(PlaySound);
        button.RemoveChangeCallback(listener.OnTileTapped);
    }

    public void PlaySound(IUIObject control)
    {
        MusicPlayer music = MusicPlayer.Instance;
        if (!ReferenceEquals(music, null) && music != null)
            music.PlayTrack(soundId);
    }

    public void SetSize(float width, float height)
    {
        if (pictureMain != null)
            pictureMain.SetSize(width, height);
        if (button != null)
            button.SetSize(width, height);
    }

    public float GetWidth() { return pictureMain != null ? pictureMain.width : 0f; }
    public float GetHeight() { return pictureMain != null ? pictureMain.height : 0f; }
    public int GetState() { return state; }
    public bool IsSelected() { return state == 1; }
    public Vector2 GetLayoutPair() { return layoutPair; }
    public void SetLayoutPair(Vector2 pair) { layoutPair = pair; }
}
