/*
 * Feeds events to the GUI event manager and checks, as lines of text, which script callbacks run
 * and in what order. RecordingHost installs itself as the script host and logs the calls, while
 * GUITestBehaviour listeners choose their depth, their layout flag and the event type they claim
 * to use. An event is queued, then ProcessQueuedEvents runs a layout pass and an input pass over
 * the layers; the helpers filter the layout lines out. The manager has to exist before listeners
 * are added.
 */
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/GUIPlayerHooks.h"
#include "Runtime/GUI/GUIScriptHost.h"
#include "Runtime/GUI/Tests/GUIEnvironment.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/Tests/FakeScripting.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Records every script-side call as text: "<name> <event type> <a><b><c>", "windows <type>", ...
class RecordingHost : public GUIScriptHost
{
public:
    // The host is a fixture member, so it is in place before SetUp creates the manager and is
    // withdrawn after TearDown has destroyed it.
    RecordingHost() { SetGUIScriptHost(this); }
    ~RecordingHost() override { SetGUIScriptHost(nullptr); }

    bool GetUseGUILayout(Component& c) override { return static_cast<GUITestBehaviour&>(c).useLayout; }
    // The three flags are logged as digits in argument order, so "A 0 110" is listener A, event
    // type 0, with a and b true and cFlag false. Returning true tells the manager that the event
    // is used; the default usesType of -1 matches no event type sent here.
    bool DoGUI(Component& c, InputEvent& event, bool a, bool b, bool cFlag, int) override
    {
        GUITestBehaviour& behaviour = static_cast<GUITestBehaviour&>(c);
        calls.push_back(behaviour.name + " " + std::to_string(event.type) + " " + (a ? "1" : "0") +
                        (b ? "1" : "0") + (cFlag ? "1" : "0"));
        // Depth is handed over during layout, ahead of the input pass that is ordered by it.
        if (event.type == InputEvent::kLayout)
            GetGUIEventManager().SetDepth(behaviour.depth);
        if (behaviour.onGUI)
            behaviour.onGUI();
        return behaviour.usesType == event.type;
    }
    bool DoWindows(InputEvent& event) override
    {
        calls.push_back("windows " + std::to_string(event.type));
        return windowsUseType == event.type;
    }
    void BeginTabControlSearch() override { calls.push_back("begin tab"); }
    void EndTabControlSearch(int direction) override
    {
        calls.push_back("end tab " + std::to_string(direction));
    }
    void SetKeyboardControl(int id) override { calls.push_back("keyboard control " + std::to_string(id)); }

    std::vector<std::string> calls;
    int windowsUseType = -1;
};

class GUIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateGUIEventManager(); }
    // The manager goes first, while the behaviours it lists still exist. A test that destroys a
    // listener itself must take it out of made beforehand, or it would be destroyed twice here.
    // The authorization manager is global, so its state is reset for the next test.
    void TearDown() override
    {
        DestroyGUIEventManager();
        for (GUITestBehaviour* b : made)
            DestroySingleObject(b);
        GetUserAuthorizationManager().Reset();
    }

    GUITestBehaviour* Listener(const char* name, int depth = 1)
    {
        GUITestBehaviour* b = static_cast<GUITestBehaviour*>(
            Object::Produce(GUITestBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        b->name = name;
        b->depth = depth;
        made.push_back(b);
        GetGUIEventManager().AddListener(b->guiNode);
        return b;
    }
    // Delivers one event and returns the calls it made, without the layout pass.
    std::vector<std::string> Deliver(int type, uint16_t character = 0, uint32_t modifiers = 0)
    {
        InputEvent event;
        event.type = type;
        event.character = character;
        event.modifiers = modifiers;
        GetGUIEventManager().QueueEvent(event);
        host.calls.clear();
        GetGUIEventManager().ProcessQueuedEvents();
        return WithoutLayout();
    }
    std::vector<std::string> Repaint()
    {
        host.calls.clear();
        GetGUIEventManager().Repaint();
        return WithoutLayout();
    }
    // Matches on text: layout is type 8, so lines such as "A 8 110" and "windows 8" are dropped.
    // The unfiltered log stays in host.calls.
    std::vector<std::string> WithoutLayout()
    {
        std::vector<std::string> out;
        for (const std::string& c : host.calls)
            if (c.find(" 8") == std::string::npos)
                out.push_back(c);
        return out;
    }

    RecordingHost host;
    std::vector<GUITestBehaviour*> made;
};

TEST_F(GUIManagerTest, QueueingKeepsTheCurrentEventAndButtons)
{
    GUIEventManager& manager = GetGUIEventManager();
    InputEvent move;
    move.type = InputEvent::kMouseMove;
    move.mousePosition = Vector2f(3, 4);
    manager.QueueEvent(move);
    InputEvent ignore;
    ignore.mousePosition = Vector2f(9, 9);
    // Neither event enters the queue, but the move still updates the current event. The
    // default-typed one changes nothing, so the position remains (3, 4).
    manager.QueueEvent(ignore);
    EXPECT_EQ(0u, manager.GetQueuedEventCount());
    EXPECT_EQ(Vector2f(3, 4), manager.GetCurrentEvent().mousePosition);

    struct Case
    {
        int type;
        int button;
        uint32_t after;
    };
    // The rows run in sequence and share one bit mask, bit n for button n: down 0 gives 1, down 3
    // adds 8 for 9, up 0 leaves 8. Buttons 40 and -1 fall outside the mask and leave it at 8, yet
    // those events are queued too, which makes seven.
    const Case cases[] = {{InputEvent::kMouseDown, 0, 1},  {InputEvent::kMouseDown, 3, 9},
                          {InputEvent::kMouseUp, 0, 8},    {InputEvent::kMouseDown, 40, 8},
                          {InputEvent::kMouseDown, -1, 8}, {InputEvent::kMouseUp, -1, 8},
                          {InputEvent::kMouseUp, 3, 0}};
    for (const Case& c : cases)
    {
        InputEvent event;
        event.type = c.type;
        event.button = c.button;
        manager.QueueEvent(event);
        EXPECT_EQ(c.after, manager.GetButtonsDown()) << c.button;
    }
    EXPECT_EQ(7u, manager.GetQueuedEventCount());

    // A repaint carries the last mouse position; no layer sees the move itself.
    Listener("A");
    manager.ProcessQueuedEvents();
    host.calls.clear();
    manager.QueueEvent(move);
    EXPECT_THAT(Repaint(), ElementsAre("windows 7", "A 7 111"));
}

TEST_F(GUIManagerTest, CommandNamesAreCopiedWithTheEvent)
{
    InputEvent event;
    event.type = 13;
    event.SetCommandString("Copy");
    InputEvent copy = event;
    event.SetCommandString("Paste");
    EXPECT_STREQ("Copy", copy.commandString);
    copy = event;
    EXPECT_STREQ("Paste", copy.commandString);
    // Different pointers show that a copy holds its own string, so changing or destroying one
    // event leaves the other's text intact.
    EXPECT_NE(event.commandString, copy.commandString);
    GetGUIEventManager().QueueEvent(event);
    EXPECT_STREQ("Paste", GetGUIEventManager().GetCurrentEvent().commandString);
}

TEST_F(GUIManagerTest, LayersAreOfferedInputByDepthWithTheWindowsInPlace)
{
    Listener("A", 5);
    Listener("B", -1);
    Listener("C", 0);
    Listener("D", 0);
    host.calls.clear();
    InputEvent event;
    event.type = InputEvent::kMouseDown;
    GetGUIEventManager().QueueEvent(event);
    GetGUIEventManager().ProcessQueuedEvents();
    // The layout pass runs the windows once, then every layer in listener order, the last one flagged.
    EXPECT_THAT(std::vector<std::string>(host.calls.begin(), host.calls.begin() + 5),
                ElementsAre("windows 8", "A 8 110", "B 8 110", "C 8 110", "D 8 111"));
    // Input goes from the lowest depth up: B at -1, then C and D at 0 in listener order, then the
    // windows ahead of the first positive depth, then A at 5. Nobody used the mouse-down, so
    // keyboard control is reset to 0 at the end.
    EXPECT_THAT(WithoutLayout(),
                ElementsAre("B 0 110", "C 0 110", "D 0 110", "windows 0", "A 0 111", "keyboard control 0"));
    EXPECT_EQ(-1, GetGUIEventManager().GetLayers().front().depth);

    // Repaint: back to front; the windows are drawn by the layer in front of which depths are 0 or less.
    EXPECT_THAT(Repaint(), ElementsAre("windows 7", "A 7 111", "D 7 110", "C 7 110", "B 7 110"));
}

TEST_F(GUIManagerTest, WithoutPositiveDepthsTheWindowsSitBehindTheFrontLayers)
{
    Listener("A", 0);
    Listener("B", -2);
    // With no depth above 0, the windows take their turn just before the last layer, here A, which
    // also gets the third flag.
    EXPECT_THAT(Deliver(InputEvent::kMouseUp), ElementsAre("B 1 110", "windows 1", "A 1 111"));
    EXPECT_THAT(Repaint(), ElementsAre("windows 7", "A 7 111", "B 7 110"));
}

TEST_F(GUIManagerTest, UsedEventsStopTheInputPass)
{
    GUITestBehaviour* front = Listener("A", 0);
    Listener("B", 3);
    front->usesType = InputEvent::kMouseDown;
    // A is in front and uses the click, so neither the windows nor B at depth 3 are called, and
    // the keyboard control reset is left out as well.
    EXPECT_THAT(Deliver(InputEvent::kMouseDown), ElementsAre("A 0 110"));
    EXPECT_TRUE(GetGUIEventManager().GetMouseUsed());
    // Used stays set over the frame's mouse events, a key event leaves it alone, repaint clears it.
    Deliver(InputEvent::kMouseUp);
    Deliver(InputEvent::kKeyDown, 'x');
    EXPECT_TRUE(GetGUIEventManager().GetMouseUsed());
    // Passing false does not clear a flag that is already set; the repaint below does.
    GetGUIEventManager().SetMouseUsed(false);
    EXPECT_TRUE(GetGUIEventManager().GetMouseUsed());
    Repaint();
    EXPECT_FALSE(GetGUIEventManager().GetMouseUsed());

    host.windowsUseType = InputEvent::kMouseDrag;
    EXPECT_THAT(Deliver(InputEvent::kMouseDrag), ElementsAre("A 3 110", "windows 3"));
}

TEST_F(GUIManagerTest, TabStartsAndEndsATabSearch)
{
    GUITestBehaviour* a = Listener("A");
    // The direction comes from the shift modifier, not from the character: 9 with shift gives -1,
    // 25 without it gives 1. When a layer uses the key, its call is the last one and no search end
    // follows.
    EXPECT_EQ("begin tab", Deliver(InputEvent::kKeyDown, 9, InputEvent::kShift).front());
    EXPECT_EQ("end tab -1", host.calls.back());
    Deliver(InputEvent::kKeyDown, 25);
    EXPECT_EQ("end tab 1", host.calls.back());
    a->usesType = InputEvent::kKeyDown;
    Deliver(InputEvent::kKeyDown, 9);
    EXPECT_EQ("A 4 111", host.calls.back());
}

TEST_F(GUIManagerTest, ListenersWithoutLayoutAreCalledAtOnce)
{
    GUITestBehaviour* plain = Listener("P");
    plain->useLayout = false;
    // Without layout there is no layer, no windows call and no flag set; the behaviour gets the
    // event directly.
    EXPECT_THAT(Deliver(InputEvent::kMouseDown), ElementsAre("P 0 000"));
    EXPECT_TRUE(GetGUIEventManager().GetLayers().empty());

    // No listener at all: the mouse-used flag is cleared and nothing is called.
    Listener("A")->usesType = InputEvent::kMouseDown;
    Deliver(InputEvent::kMouseDown);
    EXPECT_TRUE(GetGUIEventManager().GetMouseUsed());
    // Unlinking the nodes leaves the behaviours alive, so TearDown can still destroy them through
    // made.
    for (GUITestBehaviour* b : made)
        b->guiNode.RemoveFromList();
    EXPECT_TRUE(Deliver(InputEvent::kMouseUp).empty());
    EXPECT_FALSE(GetGUIEventManager().GetMouseUsed());
}

TEST_F(GUIManagerTest, KeyboardFocusFollowsLayers)
{
    GUITestBehaviour* a = Listener("A", 2);
    GUITestBehaviour* b = Listener("B", 1);
    GUIEventManager& manager = GetGUIEventManager();
    Deliver(InputEvent::kKeyDown, 'a');
    // No script had focus, so the key event gives it to the frontmost layer, B at depth 1. Once
    // set by hand, the focus stays on A at the next key although A lies further back.
    EXPECT_EQ(b->GetInstanceID(), manager.GetKeyboardScriptInstanceID());
    manager.SetKeyboardScriptInstanceID(a->GetInstanceID());
    bool focused = false;
    // Asked from inside the callback because the answer concerns the script that is running at
    // that moment.
    a->onGUI = [&] { focused = GetGUIEventManager().CurrentScriptHasKeyboardFocus(); };
    Deliver(InputEvent::kKeyDown, 'a');
    EXPECT_TRUE(focused);
    EXPECT_EQ(a->GetInstanceID(), manager.GetKeyboardScriptInstanceID());

    // A behaviour destroyed while it has focus passes it to the frontmost layer at the next event.
    made.erase(std::find(made.begin(), made.end(), a));
    DestroySingleObject(a);
    Deliver(InputEvent::kKeyDown, 'a');
    EXPECT_EQ(b->GetInstanceID(), manager.GetKeyboardScriptInstanceID());
}

TEST_F(GUIManagerTest, ALayerDestroyedDuringTheLayoutPassIsSkipped)
{
    GUITestBehaviour* a = Listener("A");
    GUITestBehaviour* b = Listener("B");
    a->onGUI = [&]
    {
        // The callback runs again in the input pass; the lookup keeps B from being destroyed a
        // second time.
        if (std::find(made.begin(), made.end(), b) != made.end())
        {
            made.erase(std::find(made.begin(), made.end(), b));
            DestroySingleObject(b);
        }
    };
    EXPECT_THAT(Deliver(InputEvent::kMouseDown), ElementsAre("windows 0", "A 0 111", "keyboard control 0"));
    EXPECT_EQ(1u, GetGUIEventManager().GetLayers().size());
}

TEST_F(GUIManagerTest, APendingAuthorizationRequestTakesOverTheGUI)
{
    FakeScripting scripting;
    FakeScriptClass* monoBehaviour = scripting.MakeClass("VantleEngine", "MonoBehaviour");
    scripting.SetEngineClass(ClassID(MonoBehaviour), monoBehaviour);
    Object* dialogScript =
        scripting.MakeScript(scripting.MakeClass("", "UserAuthorizationDialog", monoBehaviour));
    Listener("A");

    UserAuthorizationManager& authorization = GetUserAuthorizationManager();
    AsyncOperation* request = authorization.RequestUserAuthorization(4);
    // The dialog is a GUITestBehaviour whose name was not set, hence the line that starts with a
    // space. A gets no call while the request is pending.
    EXPECT_THAT(Deliver(InputEvent::kMouseDown), ElementsAre("windows 0", " 0 111", "keyboard control 0"));
    GameObject* dialog = authorization.GetDialogGameObject();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->GetHideFlags());
    EXPECT_EQ(dialog, authorization.GetDialogGameObject());

    authorization.ReplyToUserAuthorizationRequest(true, false);
    EXPECT_EQ(nullptr, authorization.GetDialogGameObject());
    EXPECT_TRUE(request->IsDone());
    // The test holds its own reference to the request, so IsDone has to be read before this
    // release.
    request->Release();
    EXPECT_THAT(Deliver(InputEvent::kMouseDown), ElementsAre("windows 0", "A 0 111", "keyboard control 0"));
    DestroySingleObject(dialogScript);
}

TEST_F(GUIManagerTest, ThePlayerLoopDrivesTheManagerThroughItsHooks)
{
    InstallGUIPlayerHooks();
    GUIHooks& hooks = GetPlayerHooks().gui;
    // Removes the manager made by SetUp, to show that the processing hook copes with none. It must
    // be created again for the listener below and for TearDown.
    hooks.deleteGUISingletons();
    EXPECT_EQ(nullptr, GetGUIEventManagerPtr());
    hooks.processQueuedEvents();
    hooks.createGUISingletons();
    Listener("A");
    InputEvent event;
    event.type = InputEvent::kKeyDown;
    GetGUIEventManager().QueueEvent(event);
    host.calls.clear();
    hooks.processQueuedEvents();
    hooks.repaint();
    EXPECT_THAT(WithoutLayout(), ElementsAre("windows 4", "A 4 111", "windows 7", "A 7 111"));
    ResetPlayerHooks();
}

TEST_F(GUIManagerTest, ControlIDsComeFromHints)
{
    IDList list, other;
    int first = list.CalculateNextFromHintList(7);
    EXPECT_EQ(1, list.position);
    ASSERT_EQ(1u, list.entries.size());
    EXPECT_EQ(7, list.entries[0].hint);
    int second = other.CalculateNextFromHintList(7);
    EXPECT_NE(first, second);

    list.CalculateNextFromHintList(8);
    list.ResetIdx();
    EXPECT_EQ(first, list.CalculateNextFromHintList(7));
    // An entry whose control ID is 0 does not count as a match, even with the right hint. The
    // search passes over it and appends a new entry at index 3, so position ends at 4.
    list.entries.push_back({9, 0});
    list.position = 0;
    int fresh = list.CalculateNextFromHintList(9);
    EXPECT_NE(0, fresh);
    EXPECT_EQ(4u, list.entries.size());
    EXPECT_EQ(4, list.position);
    list.position = 0;
    list.SkipToControlID(list.entries[1].controlID);
    // Position lands on the found entry itself, whereas CalculateNextFromHintList leaves it one
    // past the entry it returns.
    EXPECT_EQ(1, list.position);
}
} // namespace
