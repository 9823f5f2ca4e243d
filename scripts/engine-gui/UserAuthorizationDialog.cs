namespace VantleEngine
{
    // The question the engine puts when a script asks for a capability that is not granted: a window in the
    // middle of the screen naming what is asked for, with buttons that grant or refuse it.
    public sealed class UserAuthorizationDialog : MonoBehaviour
    {
        private const int kWindowID = 0x1A57;
        private const float kWidth = 300f;
        private const float kHeight = 140f;

        private void OnGUI()
        {
            Rect window = new Rect((Screen.width - kWidth) * 0.5f, (Screen.height - kHeight) * 0.5f, kWidth,
                                   kHeight);
            GUI.Window(kWindowID, window, DoDialog, "Permission");
        }

        private void DoDialog(int id)
        {
            string asked = Describe(Application.userAuthorizationRequestMode);
            GUI.Label(new Rect(10, 24, kWidth - 20, 60), "Allow access to the " + asked + "?");
            if (GUI.Button(new Rect(10, kHeight - 40, kWidth / 2 - 15, 30), "Deny"))
                Application.ReplyToUserAuthorizationRequest(false);
            if (GUI.Button(new Rect(kWidth / 2 + 5, kHeight - 40, kWidth / 2 - 15, 30), "Allow"))
                Application.ReplyToUserAuthorizationRequest(true);
        }

        // The capabilities of the mode in words; bits this system does not know are named by their value.
        internal static string Describe(int mode)
        {
            string text = "";
            if ((mode & (int)UserAuthorization.WebCam) != 0)
                text = "camera";
            if ((mode & (int)UserAuthorization.Microphone) != 0)
                text += (text.Length > 0 ? " and " : "") + "microphone";
            int other = mode & ~((int)UserAuthorization.WebCam | (int)UserAuthorization.Microphone);
            if (other != 0)
                text += (text.Length > 0 ? " and " : "") + "capabilities " + other;
            return text;
        }
    }
}
