/*
 * Queues input events and delivers each one to the script behaviours that draw GUI, first as a
 * layout event and then as itself. The layout pass collects the depth each script chose; input
 * then walks the sorted layers from the lowest depth up and stops at the first that uses it, while
 * repaint walks them the other way so that low depths end up on top. Behaviours are held by
 * instance ID and resolved again before each call, because a script may destroy any of them. The
 * control-ID lists at the end share one counter.
 */
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/GUIScriptHost.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include <algorithm>

namespace
{
GUIScriptHost gDefaultHost;
GUIScriptHost* gHost = &gDefaultHost;
GUIEventManager* gManager = nullptr;

// A layer's behaviour while it exists.
Component* ResolveBehaviour(int instanceID)
{
    // The class is tested before the cast, since an ID may name an object that is no Component.
    Object* object = PPtrBase::Dereference(instanceID);
    return object != nullptr && object->IsDerivedFrom(ClassID(Component)) ? static_cast<Component*>(object)
                                                                          : nullptr;
}
} // namespace

void SetGUIScriptHost(GUIScriptHost* host)
{
    gHost = host != nullptr ? host : &gDefaultHost;
}

GUIScriptHost& GetGUIScriptHost()
{
    return *gHost;
}

void CreateGUIEventManager()
{
    if (gManager == nullptr)
        gManager = new GUIEventManager();
}

void DestroyGUIEventManager()
{
    delete gManager;
    // Clearing the pointer lets GetGUIEventManagerPtr report that no manager exists, while
    // GetGUIEventManager would make a new one.
    gManager = nullptr;
}

GUIEventManager& GetGUIEventManager()
{
    CreateGUIEventManager();
    return *gManager;
}

GUIEventManager* GetGUIEventManagerPtr()
{
    return gManager;
}

GUIEventManager::GUIEventManager() = default;

GUIEventManager::~GUIEventManager()
{
    m_Listeners.Clear();
}

void GUIEventManager::AddListener(GUIListenerNode& node)
{
    m_Listeners.PushBack(node);
}

void GUIEventManager::QueueEvent(const InputEvent& event)
{
    if (event.type == InputEvent::kMouseMove)
    {
        // Moves are not queued; they only refresh the event that Repaint copies, so the next
        // repaint sees the latest mouse position.
        m_CurrentEvent = event;
        return;
    }
    if (event.type == InputEvent::kIgnore)
        return;
    // Buttons outside 0..31 have no bit: the set is left alone (a negative index included).
    bool validButton = event.button >= 0 && event.button < 32;
    // Button 2 sets bit 4. The range check above matters because shifting a 32-bit value by 32 or
    // more is undefined.
    if (event.type == InputEvent::kMouseDown && validButton)
        m_ButtonsDown |= 1u << event.button;
    else if (event.type == InputEvent::kMouseUp && validButton)
        m_ButtonsDown &= ~(1u << event.button);
    // Button changes and key presses restart the cursor flash, which counts from this time.
    if (event.type == InputEvent::kMouseDown || event.type == InputEvent::kMouseUp ||
        event.type == InputEvent::kKeyDown)
    {
        TimeManager* time = GetTimeManagerPtr();
        m_LastInputTime = time != nullptr ? (float)time->GetRealtime() : 0.0f;
    }
    m_CurrentEvent = event;
    m_Queue.push_back(event);
}

void GUIEventManager::ProcessQueuedEvents()
{
    while (!m_Queue.empty())
    {
        // The event is copied and popped before delivery, so a script may queue further events
        // meanwhile; this same loop delivers them too.
        InputEvent event = m_Queue.front();
        m_Queue.pop_front();
        DoGUIEvent(event, true);
    }
}

void GUIEventManager::Repaint()
{
    GetGUIScriptHost().ClearTextFieldInput();
    // Works on a copy, so what the pass does to the event does not reach m_CurrentEvent.
    InputEvent repaint(m_CurrentEvent);
    repaint.type = InputEvent::kRepaint;
    DoGUIEvent(repaint, false);
}

void GUIEventManager::SetMouseUsed(bool used)
{
    if (m_InRepaintPass)
        m_MouseUsed = used;
}

bool GUIEventManager::CurrentScriptHasKeyboardFocus() const
{
    // The zero test is needed because both IDs start at 0 and would otherwise compare equal with
    // no script running.
    return m_CurrentBehaviour != 0 && ResolveBehaviour(m_CurrentBehaviour) != nullptr &&
           m_CurrentBehaviour == m_KeyboardFocusScript;
}

bool GUIEventManager::DoWindows(InputEvent& event)
{
    // Cleared before the call so that the flag tells only of this event.
    m_WindowsAteLastEvent = false;
    return GetGUIScriptHost().DoWindows(event);
}

bool GUIEventManager::CallLayer(const Layer& layer, InputEvent& event, bool windowsFlag)
{
    Component* behaviour = ResolveBehaviour(layer.behaviourID);
    if (behaviour == nullptr)
        return false;
    // Set before the script runs, so CurrentScriptHasKeyboardFocus answers for this layer during
    // its call.
    m_CurrentBehaviour = layer.behaviourID;
    return GetGUIScriptHost().DoGUI(*behaviour, event, true, true, windowsFlag, 0);
}

bool GUIEventManager::DoGUIEvent(InputEvent& event, bool isInput)
{
    GUIScriptHost& host = GetGUIScriptHost();
    Component* dialog = GetUserAuthorizationManager().GetDialogBehaviour();
    if (m_Listeners.IsEmpty() && dialog == nullptr)
    {
        m_MouseUsed = false;
        return false;
    }
    // With the cursor locked, the mouse is put far off screen so that it hits no control.
    if (host.IsCursorLocked())
        event.mousePosition = Vector2f(-10000.0f, -10000.0f);

    // The layout pass overwrites the type, so the real one is kept to be restored afterwards.
    const int typeOnArrival = event.type;
    int tabDirection = 0;
    if (event.type == InputEvent::kKeyDown && (event.character == 9 || event.character == 25))
    {
        tabDirection = (event.modifiers & InputEvent::kShift) != 0 ? -1 : 1;
        host.BeginTabControlSearch();
    }

    // An authorization dialog takes the event alone: no listener is called while it is there.
    std::vector<int> ids;
    if (dialog != nullptr)
        ids.push_back(dialog->GetInstanceID());
    else
    {
        ListWalker<GUIListenerNode> walker(m_Listeners);
        while (walker.Next())
        {
            Behaviour* behaviour = walker.GetCurrentNode()->GetData();
            if (behaviour == nullptr)
                continue;
            if (host.GetUseGUILayout(*behaviour))
                ids.push_back(behaviour->GetInstanceID());
            else
            {
                // A behaviour without GUI layout runs at once with the event as it came; it joins
                // no layer and its result does not count as use.
                m_CurrentDepth = 1;
                m_HasKeyboardControl = false;
                host.DoGUI(*behaviour, event, false, false, false, 0);
            }
        }
    }
    if (ids.empty())
        return false;

    // Layout pass.
    event.type = InputEvent::kLayout;
    DoWindows(event);
    m_Layers.clear();
    size_t called = 0;
    for (int id : ids)
    {
        Component* behaviour = ResolveBehaviour(id);
        if (behaviour == nullptr)
            continue;
        // Both are reset before each script, which may change them through the script API; what
        // they hold after the call goes into its layer.
        m_CurrentDepth = 1;
        m_HasKeyboardControl = false;
        ++called;
        host.DoGUI(*behaviour, event, true, true, called == ids.size(), 0);
        m_Layers.push_back(Layer{m_CurrentDepth, id, m_HasKeyboardControl});
    }
    // The stable sort keeps listener order among layers of equal depth.
    std::stable_sort(m_Layers.begin(), m_Layers.end(),
                     [](const Layer& a, const Layer& b) { return a.depth < b.depth; });

    // Keyboard focus stays with its script only while that script exists and has a layer;
    // otherwise the layer with the lowest depth gets it.
    bool focusKept = false;
    if (ResolveBehaviour(m_KeyboardFocusScript) != nullptr)
        for (const Layer& layer : m_Layers)
            focusKept |= layer.behaviourID == m_KeyboardFocusScript;
    if (!focusKept)
        m_KeyboardFocusScript = m_Layers.empty() ? 0 : m_Layers.front().behaviourID;

    event.type = typeOnArrival;
    // The layers as they stand; a pass may not change the list under the walk.
    const std::vector<Layer> layers = m_Layers;
    const size_t n = layers.size();
    bool used = false;
    if (isInput)
    {
        bool windowsDone = false;
        for (size_t i = 0; i < n; ++i)
        {
            bool windowsFlag = false;
            // Windows get the event just before the first layer of positive depth, or before the
            // last layer when there is none. With depths -1, 1 and 5 the order is layer -1,
            // windows, layer 1, layer 5.
            if (!windowsDone && (i + 1 == n || layers[i].depth > 0))
            {
                if (DoWindows(event))
                {
                    used = true;
                    break;
                }
                windowsDone = true;
                windowsFlag = true;
            }
            if (CallLayer(layers[i], event, windowsFlag))
            {
                used = true;
                break;
            }
        }
        // A press that nothing used takes keyboard control away from the focused control.
        if (typeOnArrival == InputEvent::kMouseDown && !used)
            host.SetKeyboardControl(0);
        // Use adds up over presses and releases until the next repaint clears it.
        if (typeOnArrival == InputEvent::kMouseDown || typeOnArrival == InputEvent::kMouseUp)
            m_MouseUsed = m_MouseUsed || used;
    }
    else
    {
        m_InRepaintPass = true;
        m_MouseUsed = false;
        DoWindows(event);
        // The windows are drawn by the backmost layer whose front neighbour has depth 0 or less.
        size_t flagged = 0;
        // With depths -1, 1 and 5 the walk finds -1 in front of index 1, so the layer of depth 1
        // is flagged.
        for (size_t i = n; i-- > 1;)
            if (layers[i - 1].depth <= 0)
            {
                flagged = i;
                break;
            }
        for (size_t i = n; i-- > 0;)
            CallLayer(layers[i], event, i == flagged);
        m_InRepaintPass = false;
        used = false;
    }

    if (tabDirection != 0 && !used)
        host.EndTabControlSearch(tabDirection);
    return used;
}

// Searches onward from position, so repeated hints match successive entries in call order. With
// hints 5, 7, 5 and position 0, asking for 7 returns the second ID and moves to 2; asking for 5
// then returns the third. A miss appends an entry with a new ID and moves position to the end.
int IDList::CalculateNextFromHintList(int hint)
{
    for (size_t i = (size_t)std::max(position, 0); i < entries.size(); ++i)
    {
        if (entries[i].hint != hint)
            continue;
        position = (int)i + 1;
        if (entries[i].controlID != 0)
            return entries[i].controlID;
        break;
    }
    int id = GetGUIIDState().nextControlID++;
    entries.push_back(Entry{hint, id});
    position = (int)entries.size();
    return id;
}

void IDList::SkipToControlID(int id)
{
    for (size_t i = (size_t)std::max(position, 0); i < entries.size(); ++i)
        if (entries[i].controlID == id)
        {
            // Position lands on the entry, not past it, so the next lookup can still return it; an
            // unknown ID leaves position alone.
            position = (int)i;
            return;
        }
}

GUIIDState& GetGUIIDState()
{
    static GUIIDState state;
    return state;
}
