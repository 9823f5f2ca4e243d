// Runs the NUnit 2.6 tests of one test assembly through NUnit's own engine.
//
//   vantle-nunit-runner.exe [--lib DIR]... ASSEMBLY --list
//       prints each fixture's full name, its ctest labels (comma-separated) and "serial" when the fixture
//       paces itself by the clock (no busy test may run beside it), tab-separated, one a line; a fixture's
//       labels are its [Property("Label", ...)] values and its NUnit categories; [Property("Serial", "true")]
//       marks it serial
//   vantle-nunit-runner.exe [--lib DIR]... ASSEMBLY [--fixture NAME]...
//       runs the named fixtures (all when none is named), prints one line per test and a closing
//       "N passed, N failed[, N skipped]" line; exits 0 only when nothing failed and something ran.
//   vantle-nunit-runner.exe [--lib DIR]... ASSEMBLY [--fixture NAME]... --results DIR
//       the same in one run, and each fixture's output, its lines and its closing line, then "status 0"
//       or "status 1", into DIR/<fixture>.result when the fixture ends (support/managed-result.sh reads it)
//
// --lib names folders where the assemblies under test are looked up (the bundle's Data/Managed).
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using NUnit.Core;
using NUnit.Core.Filters;

namespace Vantle.TestRunner
{
    internal sealed class Options
    {
        public readonly List<string> LibDirs = new List<string>();
        public readonly List<string> Fixtures = new List<string>();
        public string Assembly;
        public string Results;
        public bool List;

        public static Options Parse(string[] args)
        {
            var options = new Options();
            for (int i = 0; i < args.Length; i++)
            {
                string arg = args[i];
                if (arg == "--list")
                {
                    options.List = true;
                }
                else if (arg == "--results" && i + 1 < args.Length && options.Results == null)
                {
                    options.Results = args[++i];
                }
                else if ((arg == "--lib" || arg == "--fixture") && i + 1 < args.Length)
                {
                    (arg == "--lib" ? options.LibDirs : options.Fixtures).Add(args[++i]);
                }
                else if (!arg.StartsWith("--") && options.Assembly == null)
                {
                    options.Assembly = Path.GetFullPath(arg);
                }
                else
                {
                    return null;
                }
            }
            return options.Assembly == null ? null : options;
        }
    }

    internal sealed class Tally
    {
        public int Passed;
        public int Failed;
        public int Skipped;
    }

    // Echoes what the tests print, so a failing fixture's output shows in ctest's log.
    // With a results folder, each fixture's output and result also go to its own file when it ends.
    internal sealed class OutputListener : EventListener
    {
        public int UnhandledExceptions;
        private readonly string results;
        private StringWriter fixtureOutput;
        private TextWriter standardOut;
        private TextWriter standardError;
        private int fixtureUnhandled;

        public OutputListener(string results)
        {
            this.results = results;
        }

        public void RunStarted(string name, int testCount) {}
        public void RunFinished(TestResult result) {}
        public void RunFinished(Exception exception)
        {
            Console.WriteLine("run aborted: " + exception);
            UnhandledExceptions++;
        }
        public void SuiteStarted(TestName testName)
        {
            if (results != null && fixtureOutput == null && IsFixture(testName))
            {
                fixtureOutput = new StringWriter();
                fixtureUnhandled = 0;
                // What the fixture prints goes to both, as it would alone.
                standardOut = Console.Out;
                standardError = Console.Error;
                Console.SetOut(new TeeWriter(standardOut, fixtureOutput));
                Console.SetError(new TeeWriter(standardError, fixtureOutput));
            }
        }
        public void SuiteFinished(TestResult result)
        {
            if (fixtureOutput == null || !IsFixture(result.Test.TestName))
            {
                return;
            }
            Console.SetOut(standardOut);
            Console.SetError(standardError);
            var tally = new Tally();
            Program.Report(result, tally, fixtureOutput);
            tally.Failed += fixtureUnhandled;
            Program.WriteTally(tally, fixtureOutput);
            fixtureOutput.WriteLine(tally.Failed == 0 && tally.Passed + tally.Skipped > 0 ? "status 0" : "status 1");
            // Written whole under another name first: a reader never sees half a result.
            string path = Path.Combine(results, result.Test.TestName.FullName + ".result");
            File.WriteAllText(path + ".part", fixtureOutput.ToString());
            File.Move(path + ".part", path);
            fixtureOutput = null;
        }
        public void TestStarted(TestName testName) {}
        public void TestFinished(TestResult result) {}
        public void TestOutput(TestOutput testOutput)
        {
            Console.Write(testOutput.Text);
            if (fixtureOutput != null)
            {
                fixtureOutput.Write(testOutput.Text);
            }
        }
        public void UnhandledException(Exception exception)
        {
            Console.WriteLine("unhandled exception: " + exception);
            UnhandledExceptions++;
            if (fixtureOutput != null)
            {
                fixtureOutput.WriteLine("unhandled exception: " + exception);
                fixtureUnhandled++;
            }
        }

        private readonly HashSet<string> fixtures = new HashSet<string>();
        public void AddFixtures(ITest test)
        {
            if (test.TestType == "TestFixture")
            {
                fixtures.Add(test.TestName.FullName);
            }
            else if (test.Tests != null)
            {
                foreach (ITest child in test.Tests)
                {
                    AddFixtures(child);
                }
            }
        }
        private bool IsFixture(TestName name)
        {
            return fixtures.Contains(name.FullName);
        }
    }

    internal sealed class TeeWriter : TextWriter
    {
        private readonly TextWriter first;
        private readonly TextWriter second;

        public TeeWriter(TextWriter first, TextWriter second)
        {
            this.first = first;
            this.second = second;
        }

        public override System.Text.Encoding Encoding
        {
            get { return first.Encoding; }
        }
        public override void Write(char value)
        {
            first.Write(value);
            second.Write(value);
        }
        public override void Write(string value)
        {
            first.Write(value);
            second.Write(value);
        }
        public override void Flush()
        {
            first.Flush();
        }
    }

    internal static class Program
    {
        private static int Main(string[] args)
        {
            Options options = Options.Parse(args);
            if (options == null)
            {
                Console.Error.WriteLine("usage: vantle-nunit-runner.exe [--lib DIR]... ASSEMBLY [--list | --fixture NAME...]");
                return 2;
            }
            if (!File.Exists(options.Assembly))
            {
                Console.Error.WriteLine("no test assembly at " + options.Assembly);
                return 2;
            }
            InstallResolver(options.LibDirs);

            CoreExtensions.Host.InitializeService();
            var runner = new SimpleTestRunner();
            if (!runner.Load(new TestPackage(options.Assembly)))
            {
                Console.Error.WriteLine("NUnit could not load " + options.Assembly);
                return 2;
            }
            if (options.List)
            {
                ListFixtures(runner.Test);
                return 0;
            }

            ITestFilter filter = options.Fixtures.Count == 0
                ? TestFilter.Empty
                : new SimpleNameFilter(options.Fixtures.ToArray());
            if (options.Results != null && !Directory.Exists(options.Results))
            {
                Console.Error.WriteLine("no results folder at " + options.Results);
                return 2;
            }
            var listener = new OutputListener(options.Results);
            listener.AddFixtures(runner.Test);
            TestResult result = runner.Run(listener, filter, false, LoggingThreshold.Off);
            var tally = new Tally();
            if (result != null)
            {
                Report(result, tally, Console.Out);
            }
            tally.Failed += listener.UnhandledExceptions;
            WriteTally(tally, Console.Out);
            if (tally.Passed + tally.Failed + tally.Skipped == 0)
            {
                Console.WriteLine("no test matched " + string.Join(", ", options.Fixtures.ToArray()));
                return 1;
            }
            return tally.Failed == 0 ? 0 : 1;
        }

        private static void InstallResolver(List<string> libDirs)
        {
            AppDomain.CurrentDomain.AssemblyResolve += (sender, e) =>
            {
                string name = new AssemblyName(e.Name).Name;
                foreach (string dir in libDirs)
                {
                    foreach (string ext in new[] {".dll", ".exe"})
                    {
                        string path = Path.Combine(dir, name + ext);
                        if (File.Exists(path))
                        {
                            return Assembly.LoadFrom(path);
                        }
                    }
                }
                return null;
            };
        }

        public static void WriteTally(Tally tally, TextWriter output)
        {
            output.WriteLine("{0} passed, {1} failed{2}", tally.Passed, tally.Failed,
                tally.Skipped > 0 ? ", " + tally.Skipped + " skipped" : "");
        }

        private static void ListFixtures(ITest test)
        {
            if (test.TestType == "TestFixture")
            {
                var labels = new List<string>();
                object property = test.Properties != null ? test.Properties["Label"] : null;
                if (property is IList)
                {
                    foreach (object label in (IList)property)
                    {
                        labels.Add(label.ToString());
                    }
                }
                else if (property != null)
                {
                    labels.Add(property.ToString());
                }
                if (test.Categories != null)
                {
                    foreach (object category in test.Categories)
                    {
                        labels.Add(category.ToString());
                    }
                }
                object serial = test.Properties != null ? test.Properties["Serial"] : null;
                bool alone = serial != null && serial.ToString() == "true";
                Console.WriteLine(test.TestName.FullName + "\t" + string.Join(",", labels.ToArray()) +
                                  (alone ? "\tserial" : ""));
                return;
            }
            if (test.Tests == null)
            {
                return;
            }
            foreach (ITest child in test.Tests)
            {
                ListFixtures(child);
            }
        }

        // Counts the test cases of a result tree and prints one line for each; a suite that failed
        // without any failing case below it (a fixture that could not be built) counts as one failure.
        public static void Report(TestResult result, Tally tally, TextWriter output)
        {
            if (!result.Test.IsSuite)
            {
                switch (result.ResultState)
                {
                    case ResultState.Success:
                        tally.Passed++;
                        output.WriteLine("  ok    " + result.FullName);
                        break;
                    case ResultState.Ignored:
                    case ResultState.Skipped:
                    case ResultState.Inconclusive:
                        tally.Skipped++;
                        output.WriteLine("  skip  " + result.FullName + ": " + result.Message);
                        break;
                    default:
                        tally.Failed++;
                        PrintFailure(result, output);
                        break;
                }
                return;
            }
            int failedBefore = tally.Failed;
            if (result.Results != null)
            {
                foreach (TestResult child in result.Results)
                {
                    Report(child, tally, output);
                }
            }
            bool suiteFailed = result.ResultState == ResultState.Failure ||
                               result.ResultState == ResultState.Error ||
                               result.ResultState == ResultState.NotRunnable;
            if (suiteFailed && tally.Failed == failedBefore)
            {
                tally.Failed++;
                PrintFailure(result, output);
            }
        }

        private static void PrintFailure(TestResult result, TextWriter output)
        {
            output.WriteLine("  FAIL  " + result.FullName + " (" + result.ResultState + ")");
            if (!string.IsNullOrEmpty(result.Message))
            {
                output.WriteLine("        " + result.Message.Replace("\n", "\n        "));
            }
            if (!string.IsNullOrEmpty(result.StackTrace))
            {
                output.WriteLine("        " + result.StackTrace.Replace("\n", "\n        "));
            }
        }
    }
}
