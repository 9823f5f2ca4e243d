using VantleEngine;

// Shows the player's current car at its own transform in the showroom.
public class ShowroomCarDisplay : MonoBehaviour
{
    public string ShownResource;

    // The current car of the player's profile; none before the profile is loaded.
    public static string CurrentCarKey()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetCurrentCarKey() : null;
    }

    public void Show(string resource)
    {
        ShownResource = resource;
    }
}
