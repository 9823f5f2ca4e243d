#pragma once

#include "Runtime/BaseClasses/ScriptingObjectHooks.h"
#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <deque>
#include <vector>

class Behaviour;
class Component;

// The node a script behaviour with OnGUI links into the listener list; the behaviour owns it.
typedef ListNode<Behaviour> GUIListenerNode;

// The hub between input and the immediate-mode GUI: queues input events, delivers them to the GUI layers
// in depth order with the in-game windows at their place, repaints after the cameras, and holds the
// frame's GUI state the script API reads and writes. Main thread only.
class GUIEventManager
{
public:
    struct Layer
    {
        int depth;
        int behaviourID;
        bool hasKeyboardControl;
    };

    GUIEventManager();
    ~GUIEventManager();

    void AddListener(GUIListenerNode& node);
    void QueueEvent(const InputEvent& event);
    void ProcessQueuedEvents();
    void Repaint();
    // Delivers one event to the GUI layers; true when it was used.
    bool DoGUIEvent(InputEvent& event, bool isInput);

    // State of the script API.
    int GetDepth() const { return m_CurrentDepth; }
    void SetDepth(int depth) { m_CurrentDepth = depth; }
    bool GetMouseUsed() const { return m_MouseUsed; }
    // Only while the repaint pass runs.
    void SetMouseUsed(bool used);
    bool GetDidGUIWindowsEatLastEvent() const { return m_WindowsAteLastEvent; }
    void SetDidGUIWindowsEatLastEvent(bool ate) { m_WindowsAteLastEvent = ate; }
    void SetHasKeyboardControl() { m_HasKeyboardControl = true; }
    int GetKeyboardScriptInstanceID() const { return m_KeyboardFocusScript; }
    void SetKeyboardScriptInstanceID(int id) { m_KeyboardFocusScript = id; }
    bool CurrentScriptHasKeyboardFocus() const;
    int GetKeyboardDirection() const { return m_KeyboardDirection; }
    void SetKeyboardDirection(int direction) { m_KeyboardDirection = direction; }
    bool AnyTouchesOnScreen() const { return m_ButtonsDown != 0; }
    uint32_t GetButtonsDown() const { return m_ButtonsDown; }
    float GetCursorFlashOffset() const { return m_LastInputTime; }
    bool IsInRepaintPass() const { return m_InRepaintPass; }
    const InputEvent& GetCurrentEvent() const { return m_CurrentEvent; }
    const std::vector<Layer>& GetLayers() const { return m_Layers; }
    size_t GetQueuedEventCount() const { return m_Queue.size(); }
    int GetCurrentBehaviourID() const { return m_CurrentBehaviour; }

private:
    bool DoWindows(InputEvent& event);
    bool CallLayer(const Layer& layer, InputEvent& event, bool windowsFlag);

    List<GUIListenerNode> m_Listeners;
    std::deque<InputEvent> m_Queue;
    int m_CurrentDepth = 1;
    bool m_MouseUsed = false;
    bool m_WindowsAteLastEvent = false;
    bool m_InRepaintPass = false;
    std::vector<Layer> m_Layers;
    bool m_HasKeyboardControl = false;
    int m_KeyboardDirection = 0;
    uint32_t m_ButtonsDown = 0;
    float m_LastInputTime = 0.0f;
    InputEvent m_CurrentEvent;
    int m_KeyboardFocusScript = 0;
    int m_CurrentBehaviour = 0;
};

// Engine start-up creates the manager and shutdown destroys it.
void CreateGUIEventManager();
void DestroyGUIEventManager();
GUIEventManager& GetGUIEventManager();
GUIEventManager* GetGUIEventManagerPtr();

// A control-ID list of the script API.
struct IDList
{
    struct Entry
    {
        int hint;
        int controlID;
    };
    int position = 0;
    std::vector<Entry> entries;

    int CalculateNextFromHintList(int hint);
    void SkipToControlID(int id);
    void ResetIdx() { position = 0; }
};

// The next control ID, shared by every list, and the in-game windows' list with its script object.
struct GUIIDState
{
    int nextControlID = 1;
    IDList inGameWindows;
    ScriptingObjectPtr inGameWindowsObject = nullptr;
};
GUIIDState& GetGUIIDState();
