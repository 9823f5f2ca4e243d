using System;
using System.Diagnostics;
using System.Text;

namespace VantleEngine
{
    // Turns the runtime's stack traces into the engine's form, one frame a line:
    //   Namespace.Class:Method(Arguments) (at Path/File.cs:12)
    // with paths inside the project folder made relative to it.
    public static class StackTraceUtility
    {
        private static string projectFolder = "";

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder ?? "";
        }

        public static string ExtractStackTrace()
        {
            return PostprocessStacktrace(new StackTrace(1, true).ToString(), true);
        }

        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackTrace)
        {
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");

            message = Describe(exception);
            var trace = new StringBuilder();
            for (Exception current = exception; current != null; current = current.InnerException)
            {
                if (current != exception)
                    trace.Append("Rethrow as ").Append(Describe(current)).Append('\n');
                if (current.StackTrace != null)
                    trace.Append(current.StackTrace).Append('\n');
            }
            stackTrace = trace.ToString();
        }

        private static string Describe(Exception exception)
        {
            string type = exception.GetType().Name;
            return string.IsNullOrEmpty(exception.Message) ? type : type + ": " + exception.Message;
        }

        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return string.Empty;
            var result = new StringBuilder(oldString.Length);
            foreach (string rawLine in oldString.Split('\n'))
            {
                string line = rawLine.Trim();
                if (line.Length == 0)
                    continue;
                if (line.StartsWith("Rethrow as "))
                {
                    result.Append(line).Append('\n');
                    continue;
                }
                if (line.StartsWith("at "))
                    line = line.Substring(3);
                if (line.StartsWith("(wrapper "))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith("VantleEngine.StackTraceUtility"))
                    continue;

                string location = null;
                int offset = line.IndexOf(" [0x", StringComparison.Ordinal);
                int inAt = line.IndexOf("] in ", StringComparison.Ordinal);
                if (offset >= 0)
                {
                    if (inAt > offset)
                        location = line.Substring(inAt + 5).Trim();
                    line = line.Substring(0, offset);
                }
                else if ((inAt = line.IndexOf(" in ", StringComparison.Ordinal)) >= 0)
                {
                    location = line.Substring(inAt + 4).Trim();
                    line = line.Substring(0, inAt);
                }
                result.Append(FormatFrame(line));
                if (location != null && !location.StartsWith("<filename unknown>"))
                {
                    location = location.Replace('\\', '/');
                    if (projectFolder.Length > 0 && location.StartsWith(projectFolder))
                        location = location.Substring(projectFolder.Length);
                    result.Append(" (at ").Append(location).Append(')');
                }
                result.Append('\n');
            }
            return result.ToString();
        }

        // "Namespace.Class.Method (Arguments)" as "Namespace.Class:Method(Arguments)".
        private static string FormatFrame(string frame)
        {
            int paren = frame.IndexOf(" (", StringComparison.Ordinal);
            string method = paren >= 0 ? frame.Substring(0, paren) : frame;
            string arguments = paren >= 0 ? frame.Substring(paren + 1) : "";
            int dot = method.LastIndexOf('.');
            if (dot > 0 && method[dot - 1] == '.')
                dot--; // ".ctor"
            if (dot > 0)
                method = method.Substring(0, dot) + ":" + method.Substring(dot + 1);
            return method + arguments;
        }
    }
}
