using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    // Throws from Update an exception whose inner exception was thrown a call deeper.
    public class RethrowingScript : MonoBehaviour
    {
        public static int innerLine;
        public static int outerLine;

        void Update()
        {
            try
            {
                Fail();
            }
            catch (FormatException inner)
            {
                outerLine = StackTraceTests.NextLine();
                throw new InvalidOperationException("update failed", inner);
            }
        }

        private static void Fail()
        {
            innerLine = StackTraceTests.NextLine();
            throw new FormatException("bad number");
        }
    }

    // Fails inside the class library, whose frames carry no file.
    public class ParsingScript : MonoBehaviour
    {
        public static int parseLine;

        void Update()
        {
            parseLine = StackTraceTests.NextLine();
            int.Parse("not a number");
        }
    }

    [TestFixture, Property("Label", "engine-api-behaviour")]
    public class StackTraceTests : FrameFixture
    {
        private static readonly string thisFile = new StackTrace(true).GetFrame(0).GetFileName();
        private static int line;

        // The line after the caller's.
        public static int NextLine()
        {
            return new StackTrace(1, true).GetFrame(0).GetFileLineNumber() + 1;
        }

        private static object Internal(string name, object[] args)
        {
            MethodInfo method = typeof(StackTraceUtility).GetMethod(name, BindingFlags.NonPublic | BindingFlags.Static);
            try
            {
                return method.Invoke(null, args);
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        private static string ProjectFolder
        {
            get
            {
                return (string)typeof(StackTraceUtility)
                    .GetField("projectFolder", BindingFlags.NonPublic | BindingFlags.Static).GetValue(null);
            }
            set { Internal("SetProjectFolder", new object[] { value }); }
        }

        private static string Postprocess(string text, bool strip)
        {
            return (string)Internal("PostprocessStacktrace", new object[] { text, strip });
        }

        private static string Extract(object exception, out string trace)
        {
            object[] args = { exception, null, null };
            Internal("ExtractStringFromExceptionInternal", args);
            trace = (string)args[2];
            return (string)args[1];
        }

        private static string[] Lines(string text)
        {
            return text.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries);
        }

        private string savedFolder;

        [SetUp]
        public void SaveFolder() { savedFolder = ProjectFolder; }

        [TearDown]
        public void RestoreFolder() { ProjectFolder = savedFolder; }

        private static string NoParameters()
        {
            line = NextLine();
            return StackTraceUtility.ExtractStackTrace();
        }

        private static string WithParameters(int count, string[] names)
        {
            line = NextLine();
            return StackTraceUtility.ExtractStackTrace();
        }

        [Test]
        public void FrameLinesNameTheMethodTheParametersAndTheLocation()
        {
            ProjectFolder = "";
            string[] lines = Lines(NoParameters());
            Assert.AreEqual("VantleEngine.Tests.StackTraceTests:NoParameters() (at " + thisFile + ":" + line + ")",
                            lines[0]);
            StringAssert.StartsWith(
                "VantleEngine.Tests.StackTraceTests:FrameLinesNameTheMethodTheParametersAndTheLocation() (at " +
                thisFile + ":", lines[1]);
            lines = Lines(WithParameters(1, null));
            Assert.AreEqual("VantleEngine.Tests.StackTraceTests:WithParameters(Int32, String[]) (at " + thisFile + ":" +
                            line + ")", lines[0]);
        }

        [Test]
        public void PathsInsideTheProjectFolderAreRelativeToIt()
        {
            ProjectFolder = Path.GetDirectoryName(thisFile) + "/";
            string first = Lines(NoParameters())[0];
            Assert.AreEqual("VantleEngine.Tests.StackTraceTests:NoParameters() (at StackTraceTests.cs:" + line + ")", first);
            ProjectFolder = "/elsewhere/";
            first = Lines(NoParameters())[0];
            Assert.AreEqual("VantleEngine.Tests.StackTraceTests:NoParameters() (at " + thisFile + ":" + line + ")", first);
        }

        [Test]
        public void AFrameWithoutFileInformationHasNoLocation()
        {
            string trace = null;
            new List<int> { 1 }.ForEach(i => trace = StackTraceUtility.ExtractStackTrace());
            string[] lines = Lines(trace);
            StringAssert.Contains(" (at " + thisFile + ":", lines[0]);
            Assert.AreEqual("System.Collections.Generic.List`1:ForEach(Action`1)", lines[1]);
        }

        [Test]
        public void TheEnginesLoggingClassShowsNoLocation()
        {
            // The logging class and another one alike, compiled here with debug information.
            string folder = Path.Combine(Path.GetTempPath(), "vantle-trace-" + Process.GetCurrentProcess().Id);
            Directory.CreateDirectory(folder);
            string source = Path.Combine(folder, "Loggers.cs");
            File.WriteAllText(source,
                              "namespace VantleEngine {\n" +
                              "public static class Debug { public static string Log(System.Func<string> trace) { return trace(); } }\n" +
                              "public static class Logger { public static string Log(System.Func<string> trace) { return trace(); } }\n" +
                              "}\n");
            var parameters = new System.CodeDom.Compiler.CompilerParameters {
                IncludeDebugInformation = true, OutputAssembly = Path.Combine(folder, "Loggers.dll"),
            };
            var results = new Microsoft.CSharp.CSharpCodeProvider().CompileAssemblyFromFile(parameters, source);
            Assert.IsFalse(results.Errors.HasErrors, results.Errors.Count > 0 ? results.Errors[0].ToString() : "");
            var extract = new Func<string>(StackTraceUtility.ExtractStackTrace);
            var lines = new Dictionary<string, string>();
            foreach (string name in new[] { "Debug", "Logger" })
            {
                MethodInfo log = results.CompiledAssembly.GetType("VantleEngine." + name).GetMethod("Log");
                foreach (string line in Lines((string)log.Invoke(null, new object[] { extract })))
                    if (line.StartsWith("VantleEngine." + name + ":Log(", StringComparison.Ordinal))
                        lines[name] = line;
            }
            Directory.Delete(folder, true);

            Assert.AreEqual("VantleEngine.Debug:Log(Func`1)", lines["Debug"]);
            StringAssert.StartsWith("VantleEngine.Logger:Log(Func`1) (at ", lines["Logger"]);
            StringAssert.EndsWith("Loggers.cs:3)", lines["Logger"]);
        }

        [Test]
        public void TitlesWithoutMessageAreTheTypeName()
        {
            string trace;
            Assert.AreEqual("InvalidOperationException", Extract(new InvalidOperationException(" \t "), out trace));
            Assert.AreEqual("InvalidOperationException", Extract(new InvalidOperationException(""), out trace));
            Assert.AreEqual("FormatException: x", Extract(new FormatException("x"), out trace));
            Assert.Throws<ArgumentException>(() => Extract(null, out trace));
            Assert.Throws<ArgumentException>(() => Extract("not an exception", out trace));
        }

        [Test]
        public void TheInnerExceptionComesFirstAndTitlesTheMessage()
        {
            Exception outer = null;
            try
            {
                try
                {
                    throw new FormatException("inner text");
                }
                catch (FormatException inner)
                {
                    throw new ArgumentException("outer text", inner);
                }
            }
            catch (ArgumentException e)
            {
                outer = e;
            }
            string trace;
            string message = Extract(outer, out trace);
            Assert.AreEqual("FormatException: inner text", message);
            string expectedStart = outer.InnerException.StackTrace + "\nRethrow as ArgumentException: outer text\n" +
                                   outer.StackTrace + "\n";
            StringAssert.StartsWith(expectedStart, trace);
            // Then the call stack of the extraction itself.
            StringAssert.Contains("\nVantleEngine.Tests.StackTraceTests:Extract(Object, String&) (at " + thisFile + ":",
                                  trace.Substring(expectedStart.Length - 1));
            StringAssert.StartsWith(message + "\n" + expectedStart, StackTraceUtility.ExtractStringFromException(outer));
        }

        [Test]
        public void PostprocessingCleansTheLibrarysFormAndKeepsTheEngines()
        {
            ProjectFolder = "/project/";
            // (input, strip, output)
            object[][] cases = {
                new object[] { null, true, "" },
                new object[] { "\n   \n\t\n", false, "" },
                new object[] { "  at Game.Car.Drive (System.Single speed) [0x0001c] in /project/Assets/Car.cs:42 ", true,
                               "Game.Car.Drive (System.Single speed) (at Assets/Car.cs:42)\n" },
                new object[] { "at Game.Car.Drive () [0x00000] in C:\\other\\Car.cs:7", false,
                               "Game.Car.Drive () (at C:/other/Car.cs:7)\n" },
                new object[] { "Game.Car:Drive(Single[]) (at Assets/Car.cs:42)\nRethrow as ArgumentException: a\n", true,
                               "Game.Car:Drive(Single[]) (at Assets/Car.cs:42)\nRethrow as ArgumentException: a\n" },
                // Class-library lines: runs keep only the last, which loses its location before a script line.
                new object[] { "System.A:B() (at x.cs:1)\nSystem.C:D() (at y.cs:2)\nGame.E:F() (at Assets/E.cs:3)", true,
                               "System.C:D()\nGame.E:F() (at Assets/E.cs:3)\n" },
                new object[] { "System.A:B() (at x.cs:1)\nSystem.C:D() (at y.cs:2)\nGame.E:F() (at Assets/E.cs:3)", false,
                               "System.A:B() (at x.cs:1)\nSystem.C:D() (at y.cs:2)\nGame.E:F() (at Assets/E.cs:3)\n" },
                // Below the runtime's entry from native code nothing is shown.
                new object[] { "Game.E:F() (at Assets/E.cs:3)\n(wrapper runtime-invoke) object:runtime_invoke_void\nGame.G:H()", true,
                               "Game.E:F() (at Assets/E.cs:3)\n" },
                new object[] { "at (wrapper managed-to-native) System.Object:Invoke()\nGame.E:F()", false, "Game.E:F()\n" },
                // The engine's invoker by name is left out.
                new object[] { "Game.E:F() (at Assets/E.cs:3)\nVantleEngine.SetupCoroutine:InvokeMember(Object, String, Object)\nGame.G:H()", true,
                               "Game.E:F() (at Assets/E.cs:3)\nGame.G:H()\n" },
            };
            foreach (object[] c in cases)
                Assert.AreEqual(c[2], Postprocess((string)c[0], (bool)c[1]), (string)c[0] ?? "null");
        }

        [Test]
        public void AnEmptyProjectFolderRemovesNothing()
        {
            ProjectFolder = "";
            Assert.AreEqual("Game.E:F() (at /project/E.cs:3)\n", Postprocess("Game.E:F() (at /project/E.cs:3)", true));
        }

        [Test]
        public void AScriptExceptionIsLoggedWithTheInnerTitleTraceAndTheScriptsLine()
        {
            Probe.AddScript(Make("rethrowing"), typeof(RethrowingScript));
            Probe.TakeLoggedExceptions();
            BehaviourApiProbe.StartConsoleCapture();
            Frames(1);
            string console = BehaviourApiProbe.StopConsoleCapture();
            CollectionAssert.AreEqual(new[] { "FormatException: bad number" }, Probe.TakeLoggedExceptions());
            StringAssert.Contains("(Filename: " + thisFile + " Line: " + RethrowingScript.innerLine + ")", console);

            string[] lines = Lines(Probe.LastExceptionStackTrace());
            string at = " (at " + thisFile + ":";
            Assert.AreEqual("VantleEngine.Tests.RethrowingScript.Fail ()" + at + RethrowingScript.innerLine + ")", lines[0]);
            StringAssert.StartsWith("VantleEngine.Tests.RethrowingScript.Update ()" + at, lines[1]);
            Assert.AreEqual("Rethrow as InvalidOperationException: update failed", lines[2]);
            Assert.AreEqual("VantleEngine.Tests.RethrowingScript.Update ()" + at + RethrowingScript.outerLine + ")", lines[3]);
            // Then the call stack the engine logged from: the frames below the test's frame call.
            Assert.AreEqual("VantleHost.Probe:RunFrames(Int32, Single)", lines[4]);
        }

        [Test]
        public void AnExceptionFromTheClassLibraryIsLoggedAtTheScriptsLine()
        {
            Probe.AddScript(Make("parsing"), typeof(ParsingScript));
            Probe.TakeLoggedExceptions();
            BehaviourApiProbe.StartConsoleCapture();
            Frames(1);
            string console = BehaviourApiProbe.StopConsoleCapture();
            CollectionAssert.AreEqual(new[] { "FormatException: Input string was not in a correct format." },
                                      Probe.TakeLoggedExceptions());
            StringAssert.Contains("(Filename: " + thisFile + " Line: " + ParsingScript.parseLine + ")", console);
        }
    }
}
