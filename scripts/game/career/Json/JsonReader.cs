using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;

namespace JsonTree
{
    // The kind of the reader's current token.
    public enum JsonToken
    {
        None = 0,
        ObjectStart = 1,
        MemberName = 2,
        ObjectEnd = 3,
        ArrayStart = 4,
        ArrayEnd = 5,
        Int = 6,
        Long = 7,
        Double = 8,
        Float = 9,
        String = 10,
        Boolean = 11,
        Null = 12,
    }

    // Pull reader: each Read advances to the next token that fits the JSON grammar, driven by a
    // table-driven top-down parser over a stack of grammar symbols. Bad text never raises an error:
    // Read returns false instead. Nesting deeper than MaxDepth containers also ends the reading, so
    // that no reader above this one (documents, mapper) can be driven into unbounded recursion.
    public sealed class JsonReader
    {
        public const int MaxDepth = 100;

        private const int SymbolBase = (int)ParserToken.None;
        private const int Columns = 11;

        // Productions by grammar symbol (row) and starting token (column), row after row; null where none
        // applies.
        private static readonly int[][] parseTable;
        private const int Rows = (int)ParserToken.Empty - SymbolBase + 1;
        // The column of each input token: characters below 128, then the lexer's own tokens; -1 for none.
        private static readonly sbyte[] charColumns = new sbyte[128];
        private static readonly sbyte[] tokenColumns = new sbyte[(int)ParserToken.Empty - SymbolBase + 1];

        // The shared tables, held by each reader so that its loop reads them without static accesses.
        private readonly int[][] productions = parseTable;
        private readonly sbyte[] charColumnsOf = charColumns;
        private readonly sbyte[] tokenColumnsOf = tokenColumns;

        private int[] automatonStack = new int[64];
        private int stackCount;
        private readonly Lexer lexer;
        private TextReader reader;
        private object tokenValue;
        private int currentInput;
        private int currentSymbol;
        private bool endOfJson;
        private bool endOfInput;
        private bool parserInString;
        private bool parserReturn;
        private bool readStarted;
        private readonly bool readerIsOwned;
        private JsonToken token;

        private int depth;
        private string numberText;
        // A number read in one step by the lexer lies in its string source; its text is cut out on demand.
        private string numberSource;
        private int numberAt;
        private int numberLength;

        static JsonReader()
        {
            parseTable = new int[Rows * Columns][];
            for (int c = 0; c < charColumns.Length; c++)
            {
                charColumns[c] = (sbyte)Column(c);
            }
            for (int t = 0; t < tokenColumns.Length; t++)
            {
                tokenColumns[t] = (sbyte)Column(SymbolBase + t);
            }
            int quote = '"';
            int number = (int)ParserToken.Number, tru = (int)ParserToken.True;
            int fals = (int)ParserToken.False, nul = (int)ParserToken.Null;
            int value = (int)ParserToken.Value, array = (int)ParserToken.Array;
            int obj = (int)ParserToken.Object, str = (int)ParserToken.String;

            Add(ParserToken.Array, '[', '[', (int)ParserToken.ArrayBody);
            foreach (int start in new[] {quote, '[', '{', number, tru, fals, nul})
            {
                Add(ParserToken.ArrayBody, start, value, (int)ParserToken.ElementTail, ']');
            }
            Add(ParserToken.ArrayBody, ']', ']');
            Add(ParserToken.Object, '{', '{', (int)ParserToken.ObjectBody);
            Add(ParserToken.ObjectBody, quote, (int)ParserToken.Member, (int)ParserToken.MemberTail, '}');
            Add(ParserToken.ObjectBody, '}', '}');
            Add(ParserToken.Member, quote, str, ':', value);
            Add(ParserToken.MemberTail, ',', ',', (int)ParserToken.Member, (int)ParserToken.MemberTail);
            Add(ParserToken.MemberTail, '}', (int)ParserToken.Empty);
            Add(ParserToken.String, quote, quote, (int)ParserToken.StringText, quote);
            Add(ParserToken.Document, '[', array);
            Add(ParserToken.Document, '{', obj);
            Add(ParserToken.Value, quote, str);
            Add(ParserToken.Value, '[', array);
            Add(ParserToken.Value, '{', obj);
            Add(ParserToken.Value, number, number);
            Add(ParserToken.Value, tru, tru);
            Add(ParserToken.Value, fals, fals);
            Add(ParserToken.Value, nul, nul);
            Add(ParserToken.ElementTail, ',', ',', value, (int)ParserToken.ElementTail);
            Add(ParserToken.ElementTail, ']', (int)ParserToken.Empty);
        }

        private static void Add(ParserToken row, int column, params int[] production)
        {
            parseTable[((int)row - SymbolBase) * Columns + Column(column)] = production;
        }

        private static int Column(int input)
        {
            switch (input)
            {
                case '"': return 0;
                case '[': return 1;
                case ']': return 2;
                case '{': return 3;
                case '}': return 4;
                case ',': return 5;
                case ':': return 6;
                case (int)ParserToken.Number: return 7;
                case (int)ParserToken.True: return 8;
                case (int)ParserToken.False: return 9;
                case (int)ParserToken.Null: return 10;
                default: return -1;
            }
        }

        public JsonReader(string jsonText)
        {
            lexer = new Lexer(jsonText);
            readerIsOwned = true;
            ResetStack();
        }

        public JsonReader(TextReader reader)
        {
            if (reader == null)
            {
                throw new ArgumentNullException("reader");
            }
            this.reader = reader;
            lexer = new Lexer(reader);
            ResetStack();
        }

        public bool CommentsAllowed
        {
            get { return lexer.CommentsAllowed; }
            set { lexer.CommentsAllowed = value; }
        }

        public bool SingleQuotesAllowed
        {
            get { return lexer.SingleQuotesAllowed; }
            set { lexer.SingleQuotesAllowed = value; }
        }

        public bool InputEnded
        {
            get { return endOfInput; }
        }

        public bool DocumentEnded
        {
            get { return endOfJson; }
        }

        public JsonToken Token
        {
            get { return token; }
        }

        public object Value
        {
            get { return tokenValue; }
        }

        // The text of the last number token, for readers that need more than its 32-bit value.
        internal string NumberText
        {
            get
            {
                if (numberText == null && numberSource != null)
                {
                    numberText = numberSource.Substring(numberAt, numberLength);
                }
                return numberText;
            }
        }

        public void Close()
        {
            if (endOfInput)
            {
                return;
            }
            endOfInput = true;
            endOfJson = true;
            if (readerIsOwned && reader != null)
            {
                reader.Close();
            }
            reader = null;
        }

        public bool Read()
        {
            if (endOfInput)
            {
                return false;
            }
            if (endOfJson)
            {
                endOfJson = false;
                ResetStack();
            }
            parserInString = false;
            parserReturn = false;
            token = JsonToken.None;
            tokenValue = null;

            if (!readStarted)
            {
                readStarted = true;
                if (!ReadToken())
                {
                    return false;
                }
            }

            // The stack is kept in locals while the loop runs and stored back whenever it leaves.
            int[] stack = automatonStack;
            int count = stackCount;
            int[][] table = productions;
            sbyte[] chars = charColumnsOf;
            sbyte[] tokens = tokenColumnsOf;
            while (true)
            {
                if (parserReturn)
                {
                    stackCount = count;
                    if (stack[count - 1] == (int)ParserToken.End)
                    {
                        endOfJson = true;
                    }
                    return true;
                }
                if (count == 0)
                {
                    stackCount = 0;
                    Close();
                    return false;
                }
                int symbol = stack[--count];
                currentSymbol = symbol;
                // Grammar rules other than Member, and the separators, set nothing when processed.
                if ((symbol < (int)ParserToken.Document || symbol == (int)ParserToken.Member) && symbol != ',' &&
                    symbol != ':' && !ProcessSymbol())
                {
                    stackCount = count;
                    Close();
                    return false;
                }
                int input = currentInput;
                if (symbol == input)
                {
                    if (!ReadToken())
                    {
                        break;
                    }
                    continue;
                }
                int row = symbol - SymbolBase;
                int column = input >= 0 && input < 128 ? chars[input]
                    : input >= SymbolBase && input - SymbolBase < tokens.Length ? tokens[input - SymbolBase]
                    : -1;
                int[] production = row >= 0 && row < Rows && column >= 0 ? table[row * Columns + column] : null;
                if (production == null)
                {
                    // Text that does not fit the grammar: the reading ends.
                    stackCount = count;
                    Close();
                    return false;
                }
                if (production[0] == (int)ParserToken.Empty)
                {
                    continue;
                }
                if (count + production.Length > stack.Length)
                {
                    Array.Resize(ref automatonStack, automatonStack.Length * 2);
                    stack = automatonStack;
                }
                for (int i = production.Length - 1; i > 0; i--)
                {
                    stack[count++] = production[i];
                }
                symbol = production[0];
                if (symbol != input)
                {
                    stack[count++] = symbol;
                    continue;
                }
                // The production starts with the input token: it is taken at once, as the next pass
                // would take it.
                currentSymbol = symbol;
                if (symbol != ',' && !ProcessSymbol())
                {
                    stackCount = count;
                    Close();
                    return false;
                }
                if (!ReadToken())
                {
                    break;
                }
            }

            stackCount = count;
            return count > 0 && stack[count - 1] == (int)ParserToken.End && parserReturn;
        }

        private void ResetStack()
        {
            stackCount = 0;
            automatonStack[stackCount++] = (int)ParserToken.End;
            automatonStack[stackCount++] = (int)ParserToken.Document;
            depth = 0;
        }

        // Next lexer token. A rejected character ends the reading like the end of the text does.
        private bool ReadToken()
        {
            if (endOfInput)
            {
                return false;
            }
            if (!lexer.ScanToken())
            {
                Close();
                return false;
            }
            currentInput = lexer.Token;
            return true;
        }

        // False when the text nests deeper than MaxDepth or holds a number that reads as nothing.
        private bool ProcessSymbol()
        {
            switch (currentSymbol)
            {
                case '[':
                    token = JsonToken.ArrayStart;
                    parserReturn = true;
                    return ++depth <= MaxDepth;
                case ']':
                    token = JsonToken.ArrayEnd;
                    parserReturn = true;
                    depth--;
                    return true;
                case '{':
                    token = JsonToken.ObjectStart;
                    parserReturn = true;
                    return ++depth <= MaxDepth;
                case '}':
                    token = JsonToken.ObjectEnd;
                    parserReturn = true;
                    depth--;
                    return true;
                case '"':
                    if (parserInString)
                    {
                        parserInString = false;
                        parserReturn = true;
                    }
                    else
                    {
                        if (token == JsonToken.None)
                        {
                            token = JsonToken.String;
                        }
                        parserInString = true;
                    }
                    return true;
                case (int)ParserToken.StringText:
                    tokenValue = lexer.TokenText;
                    return true;
                case (int)ParserToken.False:
                    token = JsonToken.Boolean;
                    tokenValue = false;
                    parserReturn = true;
                    return true;
                case (int)ParserToken.True:
                    token = JsonToken.Boolean;
                    tokenValue = true;
                    parserReturn = true;
                    return true;
                case (int)ParserToken.Null:
                    token = JsonToken.Null;
                    parserReturn = true;
                    return true;
                case (int)ParserToken.Number:
                    parserReturn = true;
                    string source;
                    int start, length;
                    if (lexer.GetNumberSpan(out source, out start, out length))
                    {
                        numberText = null;
                        numberSource = source;
                        numberAt = start;
                        numberLength = length;
                        return ProcessNumber(source, start, start + length);
                    }
                    numberText = lexer.TokenText;
                    numberSource = null;
                    return ProcessNumber(numberText, 0, numberText.Length);
                case (int)ParserToken.Member:
                    token = JsonToken.MemberName;
                    return true;
                default:
                    return true;
            }
        }

        // The number in s from begin to end; its text is NumberText.
        private bool ProcessNumber(string s, int begin, int end)
        {
            bool fractional = false;
            for (int i = begin; i < end; i++)
            {
                char c = s[i];
                if (c == '.' || c == 'e' || c == 'E')
                {
                    fractional = true;
                    break;
                }
            }
            if (fractional)
            {
                double d;
                if (TryParseShortDecimal(s, begin, end, out d) ||
                    double.TryParse(NumberText, NumberStyles.Float, CultureInfo.InvariantCulture, out d))
                {
                    float f = (float)d;
                    // A 32-bit float only within its range; a non-zero value that would vanish, or
                    // one beyond the range, is kept as a 64-bit float.
                    if (!float.IsInfinity(f) && (f != 0 || d == 0))
                    {
                        token = JsonToken.Float;
                        tokenValue = f;
                        return true;
                    }
                    token = JsonToken.Double;
                    tokenValue = d;
                    return true;
                }
            }
            else
            {
                int n;
                if (TryParseInt(s, begin, end, out n))
                {
                    token = JsonToken.Int;
                    tokenValue = n;
                    return true;
                }
                long l;
                if (long.TryParse(NumberText, NumberStyles.Integer, CultureInfo.InvariantCulture, out l))
                {
                    token = JsonToken.Long;
                    tokenValue = l;
                    return true;
                }
                // An integer beyond 64 bits keeps its magnitude as a 64-bit float.
                double big;
                if (double.TryParse(NumberText, NumberStyles.Float, CultureInfo.InvariantCulture, out big))
                {
                    token = JsonToken.Double;
                    tokenValue = big;
                    return true;
                }
            }
            // Text the lexer let through that is no number ("1e+"): the reading ends.
            return false;
        }

        private static readonly double[] powersOfTen =
        {
            1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
            1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
        };

        // Numbers of up to 15 significant digits and a small exponent, exactly: the mantissa and the
        // power of ten are both exact doubles, so one multiplication or division rounds correctly.
        // Anything else is left to the platform's parser.
        private static bool TryParseShortDecimal(string s, int begin, int end, out double value)
        {
            value = 0;
            int i = begin;
            bool negative = s[begin] == '-';
            if (negative)
            {
                i++;
            }
            long mantissa = 0;
            int digits = 0;
            int scale = 0;
            bool seenPoint = false;
            for (; i < end; i++)
            {
                char c = s[i];
                if (c >= '0' && c <= '9')
                {
                    if (mantissa != 0 || c != '0')
                    {
                        if (++digits > 15)
                        {
                            return false;
                        }
                    }
                    mantissa = mantissa * 10 + (c - '0');
                    if (seenPoint)
                    {
                        scale--;
                    }
                }
                else if (c == '.' && !seenPoint)
                {
                    seenPoint = true;
                }
                else
                {
                    break;
                }
            }
            if (i < end)
            {
                // Exponent: e or E, an optional sign, at least one digit.
                i++;
                bool expNegative = false;
                if (i < end && (s[i] == '+' || s[i] == '-'))
                {
                    expNegative = s[i] == '-';
                    i++;
                }
                if (i >= end)
                {
                    return false;
                }
                int exponent = 0;
                for (; i < end; i++)
                {
                    int d = s[i] - '0';
                    if (d < 0 || d > 9 || exponent > 1000)
                    {
                        return false;
                    }
                    exponent = exponent * 10 + d;
                }
                scale += expNegative ? -exponent : exponent;
            }
            if (scale < -22 || scale > 22)
            {
                return false;
            }
            double result = mantissa;
            result = scale < 0 ? result / powersOfTen[-scale] : result * powersOfTen[scale];
            value = negative ? -result : result;
            return true;
        }

        // Plain decimal digits with an optional minus, as the lexer delivers them.
        private static bool TryParseInt(string s, int begin, int end, out int value)
        {
            value = 0;
            int i = begin;
            bool negative = false;
            if (end > begin && s[begin] == '-')
            {
                negative = true;
                i++;
            }
            if (i >= end || end - i > 10)
            {
                return false;
            }
            long acc = 0;
            for (; i < end; i++)
            {
                int d = s[i] - '0';
                if (d < 0 || d > 9)
                {
                    return false;
                }
                acc = acc * 10 + d;
            }
            if (negative)
            {
                acc = -acc;
            }
            if (acc < int.MinValue || acc > int.MaxValue)
            {
                return false;
            }
            value = (int)acc;
            return true;
        }
    }
}
