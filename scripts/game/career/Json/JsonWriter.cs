using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace JsonTree
{
    // What a writer call is about to do, for validation.
    internal enum Condition
    {
        ArrayEnd = 0,
        ObjectEnd = 1,
        ContainerStart = 2,
        MemberName = 3,
        Value = 4,
    }

    // One open container (and one for the top level).
    internal sealed class WriterContext
    {
        public int Count;
        public bool InArray;
        public bool InObject;
        public bool ExpectingValue;
        public int Padding;
    }

    // Writes JSON text token by token: commas, colons, quotes and escapes, optional pretty-printing,
    // and (with CheckStructure on) refusal of calls that would make malformed text.
    public sealed class JsonWriter
    {
        private static readonly NumberFormatInfo numberFormat = NumberFormatInfo.InvariantInfo;

        private WriterContext context;
        private readonly Stack<WriterContext> contextStack;
        private readonly char[] hexSeq;
        private readonly StringBuilder ownedBuilder;
        private readonly TextWriter writer;
        private bool hasReachedEnd;
        private int indentation;
        private int indentValue;
        private bool prettyPrint;
        private bool validate;

        // Where the text goes when the sink is a string writer: appended to its buffer directly.
        private readonly StringBuilder sink;

        public JsonWriter() : this(new StringBuilder()) {}

        public JsonWriter(StringBuilder sb)
            : this(new StringWriter(sb, CultureInfo.InvariantCulture), sb) {}

        public JsonWriter(TextWriter writer)
        {
            if (writer == null)
            {
                throw new ArgumentNullException("writer");
            }
            this.writer = writer;
            var stringWriter = writer as StringWriter;
            sink = stringWriter != null ? stringWriter.GetStringBuilder() : null;
            contextStack = new Stack<WriterContext>();
            hexSeq = new char[4];
            indentValue = 4;
            validate = true;
            Reset();
        }

        private JsonWriter(TextWriter writer, StringBuilder owned) : this(writer)
        {
            ownedBuilder = owned;
        }

        public bool Indented
        {
            get { return prettyPrint; }
            set { prettyPrint = value; }
        }

        public bool CheckStructure
        {
            get { return validate; }
            set { validate = value; }
        }

        public int IndentStep
        {
            get { return indentValue; }
            set
            {
                indentation = (indentation / indentValue) * value;
                indentValue = value;
            }
        }

        public TextWriter OutputText
        {
            get { return writer; }
        }

        public void Reset()
        {
            hasReachedEnd = false;
            contextStack.Clear();
            context = new WriterContext();
            contextStack.Push(context);
            indentation = 0;
            if (ownedBuilder != null)
            {
                ownedBuilder.Length = 0;
            }
        }

        public override string ToString()
        {
            return ownedBuilder == null ? string.Empty : ownedBuilder.ToString();
        }

        public void WriteObjectStart()
        {
            CheckNesting();
            DoValidation(Condition.ContainerStart);
            PutNewline();
            Put('{');
            context = new WriterContext();
            context.InObject = true;
            contextStack.Push(context);
            Indent();
        }

        public void WriteArrayStart()
        {
            CheckNesting();
            DoValidation(Condition.ContainerStart);
            PutNewline();
            Put('[');
            context = new WriterContext();
            context.InArray = true;
            contextStack.Push(context);
            Indent();
        }

        public void WriteObjectEnd()
        {
            DoValidation(Condition.ObjectEnd);
            CloseContainer('}');
        }

        public void WriteArrayEnd()
        {
            DoValidation(Condition.ArrayEnd);
            CloseContainer(']');
        }

        public void WriteMemberName(string name)
        {
            if (name == null)
            {
                throw new ArgumentNullException("name");
            }
            DoValidation(Condition.MemberName);
            PutNewline();
            PutIndentation();
            WriteStringLiteral(name);
            if (prettyPrint)
            {
                if (name.Length > context.Padding)
                {
                    context.Padding = name.Length;
                }
                for (int i = context.Padding - name.Length; i >= 0; i--)
                {
                    RawWrite(' ');
                }
                RawWrite(": ");
            }
            else
            {
                RawWrite(':');
            }
            context.ExpectingValue = true;
        }

        public void Write(bool boolean)
        {
            WriteValueText(boolean ? "true" : "false");
        }

        public void Write(int number)
        {
            WriteValueText(number.ToString(numberFormat));
        }

        public void Write(long number)
        {
            WriteValueText(number.ToString(numberFormat));
        }

        public void Write(ulong number)
        {
            WriteValueText(number.ToString(numberFormat));
        }

        public void Write(decimal number)
        {
            WriteValueText(number.ToString(numberFormat));
        }

        // Up to 15 significant digits; ".0" is added when the text has neither a point nor an
        // exponent, so that the value reads back as a fractional number. JSON has no NaN or infinity:
        // those are written as null rather than as text no reader accepts.
        public void Write(double number)
        {
            WriteValueText(FormatDouble(number));
        }

        public void Write(string str)
        {
            DoValidation(Condition.Value);
            PutNewline();
            PutIndentation();
            if (str == null)
            {
                RawWrite("null");
            }
            else
            {
                WriteStringLiteral(str);
            }
            context.ExpectingValue = false;
        }

        internal static string FormatDouble(double number)
        {
            if (double.IsNaN(number) || double.IsInfinity(number))
            {
                return "null";
            }
            string text = DoubleDigits(number);
            if (text.IndexOf('.') == -1 && text.IndexOf('E') == -1)
            {
                text += ".0";
            }
            return text;
        }

        // 15 significant digits, unless they round past the double range (double.MaxValue becomes
        // 1.79769313486232E+308, which no reader takes): then the fewest digits that read back finite.
        internal static string DoubleDigits(double number)
        {
            string text = number.ToString("G15", numberFormat);
            if (Math.Abs(number) < 1e308)
            {
                return text;
            }
            for (int digits = 16; !ReadsBackFinite(text) && digits <= 17; digits++)
            {
                text = number.ToString("G" + digits.ToString(numberFormat), numberFormat);
            }
            return text;
        }

        private static bool ReadsBackFinite(string text)
        {
            double d;
            return double.TryParse(text, NumberStyles.Float, numberFormat, out d) && !double.IsInfinity(d);
        }

        // Containers open now, the top level not counted.
        internal int OpenContainers
        {
            get { return contextStack.Count - 1; }
        }

        // The reader takes no text nested deeper than it allows, so none is written, validation or not.
        private void CheckNesting()
        {
            if (contextStack.Count > JsonReader.MaxDepth)
            {
                throw new JsonException(string.Format(CultureInfo.InvariantCulture,
                    "Can't nest more than {0} containers", JsonReader.MaxDepth));
            }
        }

        // Where a caller's export started, so that a failed export can take back what it wrote.
        // Only a string sink can be taken back; Mark answers false for any other.
        internal struct Position
        {
            internal int Length;
            internal int Depth;
            internal int Count;
            internal bool ExpectingValue;
            internal bool ReachedEnd;
            internal int Indentation;
        }

        internal bool Mark(out Position position)
        {
            position = new Position();
            if (sink == null)
            {
                return false;
            }
            writer.Flush();
            position.Length = sink.Length;
            position.Depth = contextStack.Count;
            position.Count = context.Count;
            position.ExpectingValue = context.ExpectingValue;
            position.ReachedEnd = hasReachedEnd;
            position.Indentation = indentation;
            return true;
        }

        internal void Rollback(Position position)
        {
            sink.Length = position.Length;
            while (contextStack.Count > position.Depth)
            {
                contextStack.Pop();
            }
            context = contextStack.Peek();
            context.Count = position.Count;
            context.ExpectingValue = position.ExpectingValue;
            hasReachedEnd = position.ReachedEnd;
            indentation = position.Indentation;
        }

        private void WriteValueText(string text)
        {
            DoValidation(Condition.Value);
            PutNewline();
            PutIndentation();
            RawWrite(text);
            context.ExpectingValue = false;
        }

        private void CloseContainer(char bracket)
        {
            PutNewline(false);
            if (contextStack.Count == 1)
            {
                // Nothing open (only possible with validation off): just the bracket.
                Put(bracket);
                return;
            }
            contextStack.Pop();
            if (contextStack.Count == 1)
            {
                hasReachedEnd = true;
                context = contextStack.Peek();
            }
            else
            {
                context = contextStack.Peek();
                context.ExpectingValue = false;
            }
            Unindent();
            Put(bracket);
        }

        private void DoValidation(Condition cond)
        {
            if (!context.ExpectingValue)
            {
                context.Count++;
            }
            if (!validate)
            {
                return;
            }
            if (hasReachedEnd)
            {
                throw new JsonException("A complete JSON symbol has already been written");
            }
            switch (cond)
            {
                case Condition.ArrayEnd:
                    if (!context.InArray)
                    {
                        throw new JsonException("Can't close an array here");
                    }
                    break;
                case Condition.ObjectEnd:
                    if (!context.InObject || context.ExpectingValue)
                    {
                        throw new JsonException("Can't close an object here");
                    }
                    break;
                case Condition.ContainerStart:
                    if (context.InObject && !context.ExpectingValue)
                    {
                        throw new JsonException("Expected a member name");
                    }
                    break;
                case Condition.MemberName:
                    if (!context.InObject || context.ExpectingValue)
                    {
                        throw new JsonException("Can't add a member name here");
                    }
                    break;
                case Condition.Value:
                    if (!context.InArray && (!context.InObject || !context.ExpectingValue))
                    {
                        throw new JsonException("Can't add a value here");
                    }
                    break;
            }
        }

        private void Indent()
        {
            if (prettyPrint)
            {
                indentation += indentValue;
            }
        }

        private void Unindent()
        {
            if (prettyPrint)
            {
                indentation -= indentValue;
            }
        }

        // Comma and line break before an item. The top level's first item starts the text, so no
        // line break comes before it.
        private void PutNewline(bool addComma = true)
        {
            if (context.ExpectingValue)
            {
                return;
            }
            if (addComma && context.Count > 1)
            {
                RawWrite(',');
            }
            if (prettyPrint && (contextStack.Count > 1 || context.Count > 1))
            {
                RawWrite('\n');
            }
        }

        private void PutIndentation()
        {
            if (prettyPrint && !context.ExpectingValue)
            {
                for (int i = 0; i < indentation; i++)
                {
                    RawWrite(' ');
                }
            }
        }

        private void Put(char c)
        {
            PutIndentation();
            RawWrite(c);
        }

        private void RawWrite(char c)
        {
            if (sink != null)
            {
                sink.Append(c);
            }
            else
            {
                writer.Write(c);
            }
        }

        private void RawWrite(string s)
        {
            if (sink != null)
            {
                sink.Append(s);
            }
            else
            {
                writer.Write(s);
            }
        }

        private void WriteStringLiteral(string str)
        {
            if (sink != null)
            {
                JsonStringWriter.Append(sink, str, hexSeq);
            }
            else
            {
                JsonStringWriter.Write(writer, str, hexSeq);
            }
        }
    }
}
