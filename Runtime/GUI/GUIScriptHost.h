#pragma once

struct InputEvent;
class Component;

// What the GUI event manager needs of the script host, the screen and the input manager; installed
// by the script host. The do-nothing default runs no script GUI.
class GUIScriptHost
{
public:
    virtual ~GUIScriptHost() {}

    // The behaviour's GUI layout flag (set unless its script turned it off).
    virtual bool GetUseGUILayout(Component&) { return true; }
    // Runs the behaviour's OnGUI with a script-side copy of the event; true when the script-side event
    // ended as used. a goes to the begin call, b and c to the end call.
    virtual bool DoGUI(Component&, InputEvent&, bool /*a*/, bool /*b*/, bool /*c*/, int /*skin*/)
    {
        return false;
    }
    // The in-game windows: the begin arguments (skin 0, no behaviour, layout on, the windows' ID list)
    // and GUI.BeginWindows; true when the script-side event ended as used.
    virtual bool DoWindows(InputEvent&) { return false; }
    // GUIUtility.BeginTabControlSearch / EndTabControlSearch, when the script API has them.
    virtual void BeginTabControlSearch() {}
    virtual void EndTabControlSearch(int /*direction*/) {}
    // GUIUtility.Internal_SetKeyboardControl.
    virtual void SetKeyboardControl(int /*controlID*/) {}

    // The screen manager's cursor lock (never locked on this platform).
    virtual bool IsCursorLocked() { return false; }
    // Clears the input manager's text-field-input flag.
    virtual void ClearTextFieldInput() {}
};

void SetGUIScriptHost(GUIScriptHost* host); // null restores the default
GUIScriptHost& GetGUIScriptHost();
