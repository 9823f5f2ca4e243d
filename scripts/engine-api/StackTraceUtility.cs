using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace VantleEngine
{
    // The engine's form of stack traces, one frame a line:
    //   Namespace.Class:Method(Type, Type) (at Path/File.cs:12)
    // The engine finds a message's source in the first "(at path:line" of its trace.
    public static class StackTraceUtility
    {
        private const string kLineEnd = "\n";
        private const string kNamespaceSeparator = ".";
        private const string kMemberSeparator = ":";
        private const string kParametersOpen = "(";
        private const string kParameterSeparator = ", ";
        private const string kClose = ")";
        private const string kLocationMarker = " (at ";
        private const string kTitleSeparator = ": ";
        private const string kRethrowMarker = "Rethrow as ";

        // The engine's logging class: its frames show no location, so the first location is its caller's.
        private const string kLocationlessNamespace = "VantleEngine";
        private const string kLocationlessClass = "Debug";

        private static readonly string[] kSystemPrefixes = {
            "System.", "Mono.", "Microsoft.", "mscorlib.", "VantleEngine.", "VantleEditor.",
        };

        // The class library's own form ("  at Ns.Class.Method (Type name) [0x00012] in /path/File.cs:12").
        private const string kLibraryFramePrefix = "at ";
        private const string kBracketOpen = "[0x";
        private const string kBracketClose = "]";
        private const string kUnknownFile = " in <filename unknown>:0";
        private const string kFileIntroduction = "  in ";

        // The engine's own logging entry: never part of what is shown.
        private const string kLogEntryPrefix = "VantleEngine.Debug:Internal_Log";
        // Below the runtime's entry from native code everything is the engine's.
        private const string kEngineEntryPrefix = "(wrapper runtime-invoke)";
        private const string kSystemLineCut = " (at ";
        private static readonly string[] kHiddenTexts = {
            "(wrapper managed-to-native)", "(wrapper delegate-invoke)", "(wrapper remoting-invoke-with-check)",
        };
        private const string kInvokerPrefix = "VantleEngine.SetupCoroutine";

        private static string projectFolder = "";

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder ?? "";
        }

        public static string ExtractStackTrace()
        {
            return ExtractFormattedStackTrace(new StackTrace(1, true));
        }

        public static string ExtractStringFromException(object exception)
        {
            string message, stackTrace;
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + kLineEnd + stackTrace;
        }

        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackTrace)
        {
            if (exceptionObject == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with a null exception");
            Exception exception = exceptionObject as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an object that is not an exception");

            var text = new StringBuilder(exception.StackTrace == null ? 512 : exception.StackTrace.Length * 2);
            message = "";
            string trace = "";
            for (Exception current = exception; current != null; current = current.InnerException)
            {
                trace = trace.Length == 0 ? current.StackTrace : current.StackTrace + kLineEnd + trace;
                string title = current.GetType().Name;
                if (current.Message != null && current.Message.Trim().Length != 0)
                    title = title + kTitleSeparator + current.Message;
                message = title;
                if (current.InnerException != null)
                    trace = kRethrowMarker + title + kLineEnd + trace;
            }
            text.Append(trace).Append(kLineEnd);
            text.Append(ExtractFormattedStackTrace(new StackTrace(1, true)));
            stackTrace = text.ToString();
        }

        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return string.Empty;
            string[] lines = oldString.Split('\n');
            var result = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line[0] == '\n')
                    continue;
                if (line.StartsWith(kLogEntryPrefix, StringComparison.Ordinal))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kEngineEntryPrefix, StringComparison.Ordinal))
                    break;
                if (stripEngineInternalInformation && i < lines.Length - 1 && IsSystemStacktraceType(line))
                {
                    if (IsSystemStacktraceType(lines[i + 1]))
                        continue;
                    int cut = line.IndexOf(kSystemLineCut, StringComparison.Ordinal);
                    if (cut != -1)
                        line = line.Substring(0, cut);
                }
                if (ContainsAny(line, kHiddenTexts))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kInvokerPrefix, StringComparison.Ordinal) &&
                    line.EndsWith(kClose, StringComparison.Ordinal))
                    continue;
                if (line.StartsWith(kLibraryFramePrefix, StringComparison.Ordinal))
                    line = line.Substring(kLibraryFramePrefix.Length);

                int open = line.IndexOf(kBracketOpen, StringComparison.Ordinal);
                int close = open == -1 ? -1 : line.IndexOf(kBracketClose, open, StringComparison.Ordinal);
                if (open != -1 && close != -1)
                    line = line.Remove(open, close - open + kBracketClose.Length);

                line = line.Replace(kUnknownFile, "");
                // An empty folder would make the replacement throw; there is nothing to remove then.
                if (projectFolder.Length != 0)
                    line = line.Replace(projectFolder, "");
                line = line.Replace('\\', '/');

                int file = line.LastIndexOf(kFileIntroduction, StringComparison.Ordinal);
                if (file != -1)
                {
                    line = line.Remove(file, kFileIntroduction.Length);
                    line = line.Insert(file, kLocationMarker);
                    line = line + kClose;
                }
                result.Append(line).Append(kLineEnd);
            }
            return result.ToString();
        }

        public static string ExtractFormattedStackTrace(StackTrace stackTrace)
        {
            var text = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;

                string ns = type.Namespace;
                if (!string.IsNullOrEmpty(ns))
                    text.Append(ns).Append(kNamespaceSeparator);
                text.Append(type.Name).Append(kMemberSeparator).Append(method.Name).Append(kParametersOpen);
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        text.Append(kParameterSeparator);
                    text.Append(parameters[p].ParameterType.Name);
                }
                text.Append(kClose);

                string path = frame.GetFileName();
                if (path != null && !(type.Name == kLocationlessClass && ns == kLocationlessNamespace))
                {
                    if (projectFolder.Length != 0 && path.StartsWith(projectFolder, StringComparison.Ordinal))
                        path = path.Substring(projectFolder.Length);
                    text.Append(kLocationMarker).Append(path).Append(kMemberSeparator)
                        .Append(frame.GetFileLineNumber()).Append(kClose);
                }
                text.Append(kLineEnd);
            }
            return text.ToString();
        }

        public static bool IsSystemStacktraceType(object name)
        {
            string line = (string)name;
            foreach (string prefix in kSystemPrefixes)
                if (line.StartsWith(prefix, StringComparison.Ordinal))
                    return true;
            return false;
        }

        private static bool ContainsAny(string line, string[] texts)
        {
            foreach (string text in texts)
                if (line.IndexOf(text, StringComparison.Ordinal) != -1)
                    return true;
            return false;
        }
    }

    // The current local date and time for scripts.
    public static class SystemClock
    {
        public static DateTime now
        {
            get { return DateTime.Now; }
        }
    }
}
