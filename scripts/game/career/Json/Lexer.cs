using System;
using System.IO;
using System.Text;

namespace JsonTree
{
    // What every state handler gets: whether a token is complete, the state to run next, the lexer,
    // and the state to go back to after an escape sequence.
    public sealed class FsmContext
    {
        public bool TokenReady;
        public int FollowState;
        public Lexer L;
        public int SavedState;
    }

    // Cuts JSON text into tokens with a state machine of 28 handlers (states 1 to 28). Comments and
    // single-quoted strings are accepted while their switches are on (the default).
    public sealed class Lexer
    {
        private static readonly int[] returnTable;

        private readonly FsmContext context;
        private readonly TextReader reader;
        private readonly StringBuilder buffer;
        private string tokenText;
        private bool commentsAllowed;
        private bool singleQuotesAllowed;
        private bool inputEnded;
        private int pushedBack;
        private int inputChar;
        private int state;
        private int token;
        private int unicodeChar;

        // A string source is read directly rather than through a reader; a string without escapes is
        // then cut from it in one piece.
        private readonly string text;
        private int position;
        private string directText;
        private int numberStart = -1;
        // The text of the last token when it is a number read in one step (length -1 otherwise): cut out
        // only when asked for.
        private int numberAt;
        private int numberLength = -1;

        static Lexer()
        {
            int character = (int)ParserToken.Character;
            int number = (int)ParserToken.Number;
            int stringText = (int)ParserToken.StringText;
            int none = 0;
            returnTable = new int[]
            {
                character, none, number, number, none, number, none, number, none, none,
                (int)ParserToken.True, none, none, none, (int)ParserToken.False, none, none,
                (int)ParserToken.Null, stringText, character, none, none, stringText, character,
                none, none, none, none,
            };
        }

        public Lexer(TextReader reader) : this()
        {
            if (reader == null)
            {
                throw new ArgumentNullException("reader");
            }
            this.reader = reader;
        }

        internal Lexer(string text) : this()
        {
            this.text = text ?? "";
        }

        private Lexer()
        {
            buffer = new StringBuilder(128);
            commentsAllowed = true;
            singleQuotesAllowed = true;
            state = 1;
            context = new FsmContext();
            context.L = this;
        }

        public bool CommentsAllowed
        {
            get { return commentsAllowed; }
            set { commentsAllowed = value; }
        }

        public bool SingleQuotesAllowed
        {
            get { return singleQuotesAllowed; }
            set { singleQuotesAllowed = value; }
        }

        public bool InputEnded
        {
            get { return inputEnded; }
        }

        public int Token
        {
            get { return token; }
        }

        public string TokenText
        {
            get
            {
                if (numberLength >= 0)
                {
                    tokenText = text.Substring(numberAt, numberLength);
                    numberLength = -1;
                }
                return tokenText;
            }
        }

        // A number read in one step: where its text lies in the string source, without cutting it out.
        internal bool GetNumberSpan(out string source, out int start, out int length)
        {
            source = text;
            start = numberAt;
            length = numberLength;
            return numberLength >= 0;
        }

        // Runs handlers until one completes a token. False when a character is rejected (the state
        // stays, the character is consumed) or when the text ends (InputEnded is then set).
        public bool ScanToken()
        {
            if (text != null && buffer.Length == 0 && ScanCommonToken())
            {
                return true;
            }
            while (true)
            {
                context.TokenReady = false;
                if (!RunState(state, context))
                {
                    if (numberStart >= 0)
                    {
                        // Keep the number's text so far, without the rejected character.
                        buffer.Append(text, numberStart, position - 1 - numberStart);
                        numberStart = -1;
                    }
                    return false;
                }
                if (inputEnded)
                {
                    return false;
                }
                if (context.TokenReady)
                {
                    numberLength = -1;
                    if (directText != null)
                    {
                        tokenText = directText;
                        directText = null;
                    }
                    else if (buffer.Length == 0)
                    {
                        tokenText = string.Empty;
                    }
                    else
                    {
                        tokenText = buffer.ToString();
                        buffer.Length = 0;
                    }
                    token = returnTable[state - 1];
                    if (token == (int)ParserToken.Character)
                    {
                        token = inputChar;
                    }
                    state = context.FollowState;
                    return true;
                }
                state = context.FollowState;
            }
        }

        // The tokens most text is made of, read from a string source in one step with the same outcome
        // as running the handlers: punctuation, the closing quote of a string, and a number that ends
        // before the text does. False (nothing changed) for anything else.
        private bool ScanCommonToken()
        {
            if (state == 19)
            {
                return pushedBack == 0 && ScanPlainString();
            }
            if (state == 20)
            {
                if (pushedBack != '"')
                {
                    return false;
                }
                pushedBack = 0;
                inputChar = '"';
                return CharacterToken(1);
            }
            if (state != 1)
            {
                return false;
            }
            if (pushedBack != 0)
            {
                int p = pushedBack;
                if (p != ',' && p != ']' && p != '}')
                {
                    return false;
                }
                pushedBack = 0;
                inputChar = p;
                return CharacterToken(1);
            }
            string s = text;
            int i = position;
            char c = '\0';
            while (i < s.Length)
            {
                c = s[i];
                if (c != ' ' && (c < '\t' || c > '\r'))
                {
                    break;
                }
                i++;
            }
            if (i >= s.Length)
            {
                return false;
            }
            switch (c)
            {
                case ',':
                case ':':
                case '[':
                case ']':
                case '{':
                case '}':
                    position = i + 1;
                    inputChar = c;
                    return CharacterToken(1);
                case '"':
                    position = i + 1;
                    inputChar = c;
                    return CharacterToken(19);
                default:
                    return (c == '-' || (c >= '0' && c <= '9')) && ScanCommonNumber(i);
            }
        }

        // The text of a double-quoted string without escapes up to its closing quote, which is read again
        // as the next token.
        private bool ScanPlainString()
        {
            string s = text;
            int start = position;
            int i = start;
            while (i < s.Length)
            {
                char ch = s[i];
                if (ch == '"')
                {
                    numberLength = -1;
                    tokenText = s.Substring(start, i - start);
                    position = i + 1;
                    inputChar = '"';
                    pushedBack = '"';
                    token = (int)ParserToken.StringText;
                    state = 20;
                    return true;
                }
                if (ch == '\\')
                {
                    return false;
                }
                i++;
            }
            return false;
        }

        private bool CharacterToken(int next)
        {
            numberLength = -1;
            tokenText = string.Empty;
            token = inputChar;
            state = next;
            return true;
        }

        // A number as states 2 to 8 accept it, from its first character at start, ended by white space
        // (consumed) or by , ] } (read again as the next token).
        private bool ScanCommonNumber(int start)
        {
            string s = text;
            int i = start;
            if (s[i] == '-')
            {
                i++;
            }
            if (i >= s.Length || s[i] < '0' || s[i] > '9')
            {
                return false;
            }
            if (s[i++] != '0')
            {
                while (i < s.Length && s[i] >= '0' && s[i] <= '9')
                {
                    i++;
                }
            }
            if (i < s.Length && s[i] == '.')
            {
                i++;
                if (i >= s.Length || s[i] < '0' || s[i] > '9')
                {
                    return false;
                }
                while (i < s.Length && s[i] >= '0' && s[i] <= '9')
                {
                    i++;
                }
            }
            if (i < s.Length && (s[i] == 'e' || s[i] == 'E'))
            {
                i++;
                if (i >= s.Length || !((s[i] >= '0' && s[i] <= '9') || s[i] == '+' || s[i] == '-'))
                {
                    return false;
                }
                i++;
                while (i < s.Length && s[i] >= '0' && s[i] <= '9')
                {
                    i++;
                }
            }
            if (i >= s.Length)
            {
                return false;
            }
            char end = s[i];
            if (end == ',' || end == ']' || end == '}')
            {
                pushedBack = end;
            }
            else if (!IsWhiteSpace(end))
            {
                return false;
            }
            inputChar = end;
            tokenText = null;
            numberAt = start;
            numberLength = i - start;
            position = i + 1;
            token = (int)ParserToken.Number;
            state = 1;
            return true;
        }

        // The handler of a state.
        private static bool RunState(int state, FsmContext ctx)
        {
            switch (state)
            {
                case 1: return State1(ctx);
                case 2: return State2(ctx);
                case 3: return State3(ctx);
                case 4: return State4(ctx);
                case 5: return State5(ctx);
                case 6: return State6(ctx);
                case 7: return State7(ctx);
                case 8: return State8(ctx);
                case 9: return State9(ctx);
                case 10: return State10(ctx);
                case 11: return State11(ctx);
                case 12: return State12(ctx);
                case 13: return State13(ctx);
                case 14: return State14(ctx);
                case 15: return State15(ctx);
                case 16: return State16(ctx);
                case 17: return State17(ctx);
                case 18: return State18(ctx);
                case 19: return State19(ctx);
                case 20: return State20(ctx);
                case 21: return State21(ctx);
                case 22: return State22(ctx);
                case 23: return State23(ctx);
                case 24: return State24(ctx);
                case 25: return State25(ctx);
                case 26: return State26(ctx);
                case 27: return State27(ctx);
                default: return State28(ctx);
            }
        }

        public static int HexValue(int digit)
        {
            if (digit >= '0' && digit <= '9')
            {
                return digit - '0';
            }
            if (digit >= 'a' && digit <= 'f')
            {
                return digit - 'a' + 10;
            }
            return digit - 'A' + 10;
        }

        public static char ProcessEscChar(int escChar)
        {
            switch (escChar)
            {
                case 'b': return '\b';
                case 'f': return '\f';
                case 'n': return '\n';
                case 'r': return '\r';
                case 't': return '\t';
                default: return (char)escChar; // ", ', / and \ stand for themselves
            }
        }

        private bool GetChar()
        {
            if (pushedBack != 0)
            {
                inputChar = pushedBack;
                pushedBack = 0;
                return true;
            }
            if (text != null)
            {
                if (position < text.Length)
                {
                    inputChar = text[position++];
                    return true;
                }
            }
            else
            {
                int c = reader.Read();
                if (c != -1)
                {
                    inputChar = c;
                    return true;
                }
            }
            inputEnded = true;
            return false;
        }

        // A number read from a string source is cut from it when it ends; from a reader its characters
        // are collected in the buffer.
        private void StartNumber()
        {
            if (text != null)
            {
                numberStart = position - 1;
            }
            else
            {
                buffer.Append((char)inputChar);
            }
        }

        private void NumberChar(int c)
        {
            if (numberStart < 0)
            {
                buffer.Append((char)c);
            }
        }

        private static bool FinishNumber(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (l.numberStart >= 0)
            {
                // The character that ended the number has been read already.
                l.directText = l.text.Substring(l.numberStart, l.position - 1 - l.numberStart);
                l.numberStart = -1;
            }
            return Finish(ctx);
        }

        // Skips a run of digits of a string source in one go.
        private void AppendDigitRun()
        {
            if (numberStart < 0 || pushedBack != 0)
            {
                return;
            }
            int i = position;
            while (i < text.Length && text[i] >= '0' && text[i] <= '9')
            {
                i++;
            }
            position = i;
        }

        private void UngetChar()
        {
            pushedBack = inputChar;
        }

        private static bool IsWhiteSpace(int c)
        {
            return c == ' ' || (c >= '\t' && c <= '\r');
        }

        private static bool IsHex(int c)
        {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        }

        // White space ends a number; so do , ] and }, which are then read again as the next token.
        private static bool EndsNumberHere(Lexer l, int c)
        {
            if (IsWhiteSpace(c))
            {
                return true;
            }
            if (c == ',' || c == ']' || c == '}')
            {
                l.UngetChar();
                return true;
            }
            return false;
        }

        private static bool Finish(FsmContext ctx)
        {
            ctx.TokenReady = true;
            ctx.FollowState = 1;
            return true;
        }

        private static bool Go(FsmContext ctx, int next)
        {
            ctx.FollowState = next;
            return true;
        }

        // Between tokens.
        private static bool State1(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (l.pushedBack == 0 && l.text != null)
            {
                string s = l.text;
                int i = l.position;
                while (i < s.Length && IsWhiteSpace(s[i]))
                {
                    i++;
                }
                l.position = i;
            }
            while (l.GetChar())
            {
                int c = l.inputChar;
                if (IsWhiteSpace(c))
                {
                    continue;
                }
                if (c >= '1' && c <= '9')
                {
                    l.StartNumber();
                    return Go(ctx, 3);
                }
                switch (c)
                {
                    case '0':
                        l.StartNumber();
                        return Go(ctx, 4);
                    case '-':
                        l.StartNumber();
                        return Go(ctx, 2);
                    case '"':
                        ctx.TokenReady = true;
                        return Go(ctx, 19);
                    case '\'':
                        if (!l.singleQuotesAllowed)
                        {
                            return false;
                        }
                        l.inputChar = '"';
                        ctx.TokenReady = true;
                        return Go(ctx, 23);
                    case ',':
                    case ':':
                    case '[':
                    case ']':
                    case '{':
                    case '}':
                        return Finish(ctx);
                    case '/':
                        if (!l.commentsAllowed)
                        {
                            return false;
                        }
                        return Go(ctx, 25);
                    case 't':
                        return Go(ctx, 9);
                    case 'f':
                        return Go(ctx, 12);
                    case 'n':
                        return Go(ctx, 16);
                    default:
                        return false;
                }
            }
            return true;
        }

        // After a minus.
        private static bool State2(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            int c = l.inputChar;
            if (c >= '1' && c <= '9')
            {
                l.NumberChar(c);
                return Go(ctx, 3);
            }
            if (c == '0')
            {
                l.NumberChar('0');
                return Go(ctx, 4);
            }
            return false;
        }

        // Integer digits.
        private static bool State3(FsmContext ctx)
        {
            Lexer l = ctx.L;
            l.AppendDigitRun();
            while (l.GetChar())
            {
                int c = l.inputChar;
                if (c >= '0' && c <= '9')
                {
                    l.NumberChar(c);
                    continue;
                }
                if (EndsNumberHere(l, c))
                {
                    return FinishNumber(ctx);
                }
                if (c == '.')
                {
                    l.NumberChar('.');
                    return Go(ctx, 5);
                }
                if (c == 'e' || c == 'E')
                {
                    l.NumberChar(c);
                    return Go(ctx, 7);
                }
                return false;
            }
            return true;
        }

        // After a leading zero.
        private static bool State4(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            int c = l.inputChar;
            if (EndsNumberHere(l, c))
            {
                return FinishNumber(ctx);
            }
            if (c == '.')
            {
                l.NumberChar('.');
                return Go(ctx, 5);
            }
            if (c == 'e' || c == 'E')
            {
                l.NumberChar(c);
                return Go(ctx, 7);
            }
            return false;
        }

        // After the decimal point.
        private static bool State5(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            int c = l.inputChar;
            if (c >= '0' && c <= '9')
            {
                l.NumberChar(c);
                return Go(ctx, 6);
            }
            return false;
        }

        // Fraction digits.
        private static bool State6(FsmContext ctx)
        {
            Lexer l = ctx.L;
            l.AppendDigitRun();
            while (l.GetChar())
            {
                int c = l.inputChar;
                if (c >= '0' && c <= '9')
                {
                    l.NumberChar(c);
                    continue;
                }
                if (EndsNumberHere(l, c))
                {
                    return FinishNumber(ctx);
                }
                if (c == 'e' || c == 'E')
                {
                    l.NumberChar(c);
                    return Go(ctx, 7);
                }
                return false;
            }
            return true;
        }

        // After the exponent letter.
        private static bool State7(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            int c = l.inputChar;
            if ((c >= '0' && c <= '9') || c == '+' || c == '-')
            {
                l.NumberChar(c);
                return Go(ctx, 8);
            }
            return false;
        }

        // Exponent digits.
        private static bool State8(FsmContext ctx)
        {
            Lexer l = ctx.L;
            l.AppendDigitRun();
            while (l.GetChar())
            {
                int c = l.inputChar;
                if (c >= '0' && c <= '9')
                {
                    l.NumberChar(c);
                    continue;
                }
                if (EndsNumberHere(l, c))
                {
                    return FinishNumber(ctx);
                }
                return false;
            }
            return true;
        }

        // One expected letter of a literal, then the next state (or the end of the literal).
        private static bool Letter(FsmContext ctx, char expected, int next)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            if (l.inputChar != expected)
            {
                return false;
            }
            return next == 0 ? Finish(ctx) : Go(ctx, next);
        }

        private static bool State9(FsmContext ctx) { return Letter(ctx, 'r', 10); }
        private static bool State10(FsmContext ctx) { return Letter(ctx, 'u', 11); }
        private static bool State11(FsmContext ctx) { return Letter(ctx, 'e', 0); }
        private static bool State12(FsmContext ctx) { return Letter(ctx, 'a', 13); }
        private static bool State13(FsmContext ctx) { return Letter(ctx, 'l', 14); }
        private static bool State14(FsmContext ctx) { return Letter(ctx, 's', 15); }
        private static bool State15(FsmContext ctx) { return Letter(ctx, 'e', 0); }
        private static bool State16(FsmContext ctx) { return Letter(ctx, 'u', 17); }
        private static bool State17(FsmContext ctx) { return Letter(ctx, 'l', 18); }
        private static bool State18(FsmContext ctx) { return Letter(ctx, 'l', 0); }

        // String content up to the closing quote (double quote for state 19, apostrophe for 23).
        private static bool StringBody(FsmContext ctx, char quote, int self, int closing)
        {
            Lexer l = ctx.L;
            while (true)
            {
                if (l.pushedBack == 0 && l.text != null)
                {
                    // Copy the run of plain characters in one go.
                    string s = l.text;
                    int start = l.position;
                    int i = start;
                    while (i < s.Length)
                    {
                        char ch = s[i];
                        if (ch == quote || ch == '\\')
                        {
                            break;
                        }
                        i++;
                    }
                    if (i < s.Length && s[i] == quote && l.buffer.Length == 0)
                    {
                        l.directText = s.Substring(start, i - start);
                        l.position = i;
                    }
                    else if (i > start)
                    {
                        l.buffer.Append(s, start, i - start);
                        l.position = i;
                    }
                }
                if (!l.GetChar())
                {
                    return true;
                }
                int c = l.inputChar;
                if (c == quote)
                {
                    l.UngetChar();
                    ctx.TokenReady = true;
                    return Go(ctx, closing);
                }
                if (c == '\\')
                {
                    ctx.SavedState = self;
                    return Go(ctx, 21);
                }
                l.buffer.Append((char)c);
            }
        }

        private static bool State19(FsmContext ctx) { return StringBody(ctx, '"', 19, 20); }

        // The closing double quote.
        private static bool State20(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            if (l.inputChar != '"')
            {
                return false;
            }
            return Finish(ctx);
        }

        // After a backslash.
        private static bool State21(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            switch (l.inputChar)
            {
                case 'u':
                    return Go(ctx, 22);
                case '"':
                case '\'':
                case '/':
                case '\\':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    l.buffer.Append(ProcessEscChar(l.inputChar));
                    return Go(ctx, ctx.SavedState);
                default:
                    return false;
            }
        }

        // The four hex digits of a \u escape.
        private static bool State22(FsmContext ctx)
        {
            Lexer l = ctx.L;
            int multiplier = 4096;
            l.unicodeChar = 0;
            for (int counter = 0; counter < 4; counter++)
            {
                if (!l.GetChar())
                {
                    return true;
                }
                if (!IsHex(l.inputChar))
                {
                    return false;
                }
                l.unicodeChar += HexValue(l.inputChar) * multiplier;
                multiplier /= 16;
            }
            l.buffer.Append((char)l.unicodeChar);
            return Go(ctx, ctx.SavedState);
        }

        private static bool State23(FsmContext ctx) { return StringBody(ctx, '\'', 23, 24); }

        // The closing apostrophe, handed on as a double quote.
        private static bool State24(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            if (l.inputChar != '\'')
            {
                return false;
            }
            l.inputChar = '"';
            return Finish(ctx);
        }

        // After a slash.
        private static bool State25(FsmContext ctx)
        {
            Lexer l = ctx.L;
            if (!l.GetChar())
            {
                return true;
            }
            if (l.inputChar == '*')
            {
                return Go(ctx, 27);
            }
            if (l.inputChar == '/')
            {
                return Go(ctx, 26);
            }
            return false;
        }

        // Comment text up to the character that ends it (or may end it), then the next state.
        private static bool SkipUntil(FsmContext ctx, int end, int next)
        {
            Lexer l = ctx.L;
            while (l.GetChar())
            {
                if (l.inputChar == end)
                {
                    return Go(ctx, next);
                }
            }
            return true;
        }

        // Line comment.
        private static bool State26(FsmContext ctx) { return SkipUntil(ctx, '\n', 1); }

        // Block comment.
        private static bool State27(FsmContext ctx) { return SkipUntil(ctx, '*', 28); }

        // After an asterisk inside a block comment.
        private static bool State28(FsmContext ctx)
        {
            Lexer l = ctx.L;
            while (l.GetChar())
            {
                if (l.inputChar == '*')
                {
                    continue;
                }
                return Go(ctx, l.inputChar == '/' ? 1 : 27);
            }
            return true;
        }
    }
}
