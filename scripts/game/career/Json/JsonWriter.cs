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
            string text = number.ToString("G15", numberFormat);
            if (text.IndexOf('.') == -1 && text.IndexOf('E') == -1)
            {
                text += ".0";
            }
            return text;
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
