using System.Collections;

namespace VantleEngine
{
    // The editing operations a key event can run.
    public enum TextEditOp
    {
        CaretLeft = 0,
        CaretRight = 1,
        CaretUp = 2,
        CaretDown = 3,
        CaretToLineStart = 4,
        CaretToLineEnd = 5,
        CaretToTextStart = 6,
        CaretToTextEnd = 7,
        Reserved8 = 8,
        Reserved9 = 9,
        CaretToRowStart = 10,
        CaretToRowEnd = 11,
        CaretWordLeft = 12,
        CaretWordRight = 13,
        CaretParagraphDown = 14,
        CaretParagraphUp = 15,
        CaretToNextWordStart = 16,
        CaretToPreviousWordEnd = 17,
        ExtendLeft = 18,
        ExtendRight = 19,
        ExtendUp = 20,
        ExtendDown = 21,
        ExtendToTextStart = 22,
        ExtendToTextEnd = 23,
        Reserved24 = 24,
        Reserved25 = 25,
        GrowToRowStart = 26,
        GrowToRowEnd = 27,
        ExtendToRowStart = 28,
        ExtendToRowEnd = 29,
        ExtendWordLeft = 30,
        ExtendWordRight = 31,
        ExtendToPreviousWordEnd = 32,
        ExtendToNextWordStart = 33,
        ExtendParagraphUp = 34,
        ExtendParagraphDown = 35,
        DeleteForward = 36,
        DeleteBackward = 37,
        DeleteWordBackward = 38,
        DeleteWordForward = 39,
        Cut = 40,
        Copy = 41,
        Paste = 42,
        SelectAll = 43,
        SelectNone = 44,
    }

    // Key events to operations: the process-wide binding table and the dispatch of an operation.
    public partial class TextEditor
    {
        // Runs the operation bound to the key event; false when the key is not bound.
        public bool ApplyKeyEvent(Event e)
        {
            BuildKeyTable();
            EventModifiers modifiers = e.modifiers;
            e.modifiers = (EventModifiers)((int)modifiers & ~32);
            object operation = keyTable[e];
            if (operation != null)
            {
                RunOperation((TextEditOp)operation);
                e.modifiers = modifiers;
                return true;
            }
            e.modifiers = modifiers;
            return false;
        }

        // Runs one operation; true when it changed the text.
        public bool RunOperation(TextEditOp operation)
        {
            switch (operation)
            {
            case TextEditOp.CaretLeft: CaretLeft(); break;
            case TextEditOp.CaretRight: CaretRight(); break;
            case TextEditOp.CaretUp: CaretUp(); break;
            case TextEditOp.CaretDown: CaretDown(); break;
            case TextEditOp.CaretToLineStart: CaretToLineStart(); break;
            case TextEditOp.CaretToLineEnd: CaretToLineEnd(); break;
            case TextEditOp.CaretToTextStart: CaretToTextStart(); break;
            case TextEditOp.CaretToTextEnd: CaretToTextEnd(); break;
            case TextEditOp.CaretToRowStart: CaretToRowStart(); break;
            case TextEditOp.CaretToRowEnd: CaretToRowEnd(); break;
            case TextEditOp.CaretWordLeft: CaretWordLeft(); break;
            case TextEditOp.CaretWordRight: CaretWordRight(); break;
            case TextEditOp.CaretParagraphDown: CaretParagraphDown(); break;
            case TextEditOp.CaretParagraphUp: CaretParagraphUp(); break;
            case TextEditOp.CaretToNextWordStart: CaretToNextWordStart(); break;
            case TextEditOp.CaretToPreviousWordEnd: CaretToPreviousWordEnd(); break;
            case TextEditOp.ExtendLeft: ExtendLeft(); break;
            case TextEditOp.ExtendRight: ExtendRight(); break;
            case TextEditOp.ExtendUp: ExtendUp(); break;
            case TextEditOp.ExtendDown: ExtendDown(); break;
            case TextEditOp.ExtendToTextStart: ExtendToTextStart(); break;
            case TextEditOp.ExtendToTextEnd: ExtendToTextEnd(); break;
            case TextEditOp.GrowToRowStart: GrowToRowStart(); break;
            case TextEditOp.GrowToRowEnd: GrowToRowEnd(); break;
            case TextEditOp.ExtendToRowStart: ExtendToRowStart(); break;
            case TextEditOp.ExtendToRowEnd: ExtendToRowEnd(); break;
            case TextEditOp.ExtendWordLeft: ExtendWordLeft(); break;
            case TextEditOp.ExtendWordRight: ExtendWordRight(); break;
            case TextEditOp.ExtendToPreviousWordEnd: ExtendToPreviousWordEnd(); break;
            case TextEditOp.ExtendToNextWordStart: ExtendToNextWordStart(); break;
            case TextEditOp.ExtendParagraphUp: ExtendParagraphUp(); break;
            case TextEditOp.ExtendParagraphDown: ExtendParagraphDown(); break;
            case TextEditOp.DeleteForward: return DeleteForward();
            case TextEditOp.DeleteBackward: return DeleteBackward();
            case TextEditOp.DeleteWordBackward: return DeleteWordBackward();
            case TextEditOp.DeleteWordForward: return DeleteWordForward();
            case TextEditOp.Cut: return Cut();
            case TextEditOp.Copy: Copy(); break;
            case TextEditOp.Paste: return Paste();
            case TextEditOp.SelectAll: SelectAll(); break;
            case TextEditOp.SelectNone: SelectNone(); break;
            default:
                Debug.Log("Text edit operation not implemented: " + operation);
                break;
            }
            return false;
        }

        private static void BuildKeyTable()
        {
            if (keyTable != null)
                return;
            keyTable = new Hashtable();
            BindKey("left", TextEditOp.CaretLeft);
            BindKey("right", TextEditOp.CaretRight);
            BindKey("up", TextEditOp.CaretUp);
            BindKey("down", TextEditOp.CaretDown);
            BindKey("#left", TextEditOp.ExtendLeft);
            BindKey("#right", TextEditOp.ExtendRight);
            BindKey("#up", TextEditOp.ExtendUp);
            BindKey("#down", TextEditOp.ExtendDown);
            BindKey("delete", TextEditOp.DeleteForward);
            BindKey("backspace", TextEditOp.DeleteBackward);
            BindKey("#backspace", TextEditOp.DeleteBackward);
            int platform = (int)Application.platform;
            if (platform == 2 || platform == 5 || platform == 7)
                BindDesktopKeys();
            else
                BindDeviceKeys();
        }

        // The bindings of every platform but the desktop ones.
        private static void BindDeviceKeys()
        {
            BindKey("%left", TextEditOp.CaretToRowStart);
            BindKey("%right", TextEditOp.CaretToRowEnd);
            BindKey("&left", TextEditOp.CaretWordLeft);
            BindKey("&right", TextEditOp.CaretWordRight);
            BindKey("&up", TextEditOp.CaretParagraphUp);
            BindKey("&down", TextEditOp.CaretParagraphDown);
            BindKey("^left", TextEditOp.CaretToRowStart);
            BindKey("^right", TextEditOp.CaretToRowEnd);
            BindKey("%up", TextEditOp.CaretToTextStart);
            BindKey("%down", TextEditOp.CaretToTextEnd);
            BindKey("#%up", TextEditOp.ExtendToTextStart);
            BindKey("#%down", TextEditOp.ExtendToTextEnd);
            BindKey("#%left", TextEditOp.GrowToRowStart);
            BindKey("#%right", TextEditOp.GrowToRowEnd);
            BindKey("#&up", TextEditOp.ExtendParagraphUp);
            BindKey("#&down", TextEditOp.ExtendParagraphDown);
            BindKey("#&left", TextEditOp.ExtendWordLeft);
            BindKey("#&right", TextEditOp.ExtendWordRight);
            BindKey("#^up", TextEditOp.ExtendParagraphUp);
            BindKey("#^down", TextEditOp.ExtendParagraphDown);
            BindKey("#^left", TextEditOp.GrowToRowStart);
            BindKey("#^right", TextEditOp.GrowToRowEnd);
            BindKey("#home", TextEditOp.ExtendToTextStart);
            BindKey("#end", TextEditOp.ExtendToTextEnd);
            BindKey("%a", TextEditOp.SelectAll);
            BindKey("%x", TextEditOp.Cut);
            BindKey("%c", TextEditOp.Copy);
            BindKey("%v", TextEditOp.Paste);
            BindKey("^d", TextEditOp.DeleteForward);
            BindKey("^h", TextEditOp.DeleteBackward);
            BindKey("^b", TextEditOp.CaretLeft);
            BindKey("^f", TextEditOp.CaretRight);
            BindKey("^a", TextEditOp.CaretToLineStart);
            BindKey("^e", TextEditOp.CaretToLineEnd);
            BindKey("&delete", TextEditOp.DeleteWordForward);
            BindKey("&backspace", TextEditOp.DeleteWordBackward);
        }

        // The bindings of the desktop platforms.
        private static void BindDesktopKeys()
        {
            BindKey("home", TextEditOp.CaretToRowStart);
            BindKey("end", TextEditOp.CaretToRowEnd);
            BindKey("^left", TextEditOp.CaretWordLeft);
            BindKey("^right", TextEditOp.CaretWordRight);
            BindKey("%up", TextEditOp.CaretParagraphUp);
            BindKey("%down", TextEditOp.CaretParagraphDown);
            BindKey("%left", TextEditOp.CaretToPreviousWordEnd);
            BindKey("%right", TextEditOp.CaretToNextWordStart);
            BindKey("^up", TextEditOp.CaretParagraphUp);
            BindKey("^down", TextEditOp.CaretParagraphDown);
            BindKey("#%left", TextEditOp.ExtendToPreviousWordEnd);
            BindKey("#%right", TextEditOp.ExtendToNextWordStart);
            BindKey("#&up", TextEditOp.ExtendParagraphUp);
            BindKey("#&down", TextEditOp.ExtendParagraphDown);
            BindKey("#%up", TextEditOp.ExtendToRowStart);
            BindKey("#%down", TextEditOp.ExtendToRowEnd);
            BindKey("^delete", TextEditOp.DeleteWordForward);
            BindKey("^backspace", TextEditOp.DeleteWordBackward);
            BindKey("^a", TextEditOp.SelectAll);
            BindKey("^x", TextEditOp.Cut);
            BindKey("^c", TextEditOp.Copy);
            BindKey("^v", TextEditOp.Paste);
            BindKey("#delete", TextEditOp.Cut);
            BindKey("^insert", TextEditOp.Copy);
            BindKey("#insert", TextEditOp.Paste);
        }

        private static void BindKey(string key, TextEditOp operation)
        {
            keyTable[Event.KeyboardEvent(key)] = operation;
        }
    }
}
