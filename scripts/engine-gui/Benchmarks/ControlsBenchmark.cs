// The controls' figures, run by LayoutBenchmark's Main in the same engine host:
// - a recorded run of key events (moves, selections, typed characters, deletes) through TextEditor on a text of
//   2,000 characters, against the same edits made directly on a StringBuilder;
// - a repaint of a scroll view over 500 labels against the same 500 labels drawn without it.
// Both runs of a figure are timed in turn in each of N rounds; the ratio is the median of the rounds'.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Text;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUIBenchmarks
{
    public static class ControlsBenchmark
    {
        // What a recorded key does, for the direct edits.
        private enum Edit
        {
            Left,
            Right,
            ExtendLeft,
            ExtendRight,
            WordRight,
            Backspace,
            Delete,
            Type,
        }

        private struct Key
        {
            public Event e;
            public Edit edit;
            public char typed;
        }

        private static List<Key> Record()
        {
            var keys = new List<Key>();
            Action<string, Edit> bound = (text, edit) => keys.Add(new Key {e = Event.KeyboardEvent(text), edit = edit});
            Action<char> typed = c =>
            {
                Event e = Event.KeyboardEvent(c.ToString());
                keys.Add(new Key {e = e, edit = Edit.Type, typed = c});
            };
            for (int i = 0; i < 150; ++i)
            {
                for (int k = 0; k < 5; ++k)
                    bound("right", Edit.Right);
                for (int k = 0; k < 3; ++k)
                    bound("#right", Edit.ExtendRight);
                typed('x');
                bound("left", Edit.Left);
                bound("left", Edit.Left);
                bound("backspace", Edit.Backspace);
                bound("&right", Edit.WordRight);
                bound("delete", Edit.Delete);
                bound("#left", Edit.ExtendLeft);
                typed('y');
            }
            return keys;
        }

        private static string Sample()
        {
            var text = new StringBuilder();
            while (text.Length < 2000)
                text.Append("lorem ipsum dolor sit amet, ");
            return text.ToString(0, 2000);
        }

        // The run through the editor: bound keys by the key table, other keys typed.
        private static string ThroughEditor(List<Key> keys, string text)
        {
            var editor = new TextEditor();
            editor.textContent = new GUIContent(text);
            foreach (Key key in keys)
                if (!editor.ApplyKeyEvent(key.e))
                    editor.InsertChar(key.typed);
            return editor.textContent.text;
        }

        private static bool IsWordChar(char c)
        {
            return char.IsLetterOrDigit(c) || c == '\'';
        }

        // The same edits straight on a StringBuilder with a caret and a selection end.
        private static string Direct(List<Key> keys, string text)
        {
            var sb = new StringBuilder(text);
            int caret = 0, select = 0;
            foreach (Key key in keys)
            {
                int min = Math.Min(caret, select), max = Math.Max(caret, select);
                switch (key.edit)
                {
                case Edit.Left:
                    caret = select = caret != select ? min : Math.Max(caret - 1, 0);
                    break;
                case Edit.Right:
                    caret = select = caret != select ? max : Math.Min(caret + 1, sb.Length);
                    break;
                case Edit.ExtendLeft:
                    caret = Math.Max(caret - 1, 0);
                    break;
                case Edit.ExtendRight:
                    caret = Math.Min(caret + 1, sb.Length);
                    break;
                case Edit.WordRight:
                    int p = max;
                    while (p < sb.Length && !IsWordChar(sb[p]))
                        p++;
                    while (p < sb.Length && IsWordChar(sb[p]))
                        p++;
                    caret = select = p;
                    break;
                case Edit.Backspace:
                case Edit.Delete:
                    if (caret != select)
                    {
                        sb.Remove(min, max - min);
                        caret = select = min;
                    }
                    else if (key.edit == Edit.Backspace && caret > 0)
                    {
                        sb.Remove(caret - 1, 1);
                        caret = select = caret - 1;
                    }
                    else if (key.edit == Edit.Delete && caret < sb.Length)
                        sb.Remove(caret, 1);
                    break;
                case Edit.Type:
                    sb.Remove(min, max - min);
                    sb.Insert(min, key.typed);
                    caret = select = min + 1;
                    break;
                }
            }
            return sb.ToString();
        }

        private static double Seconds(int repeat, Action run)
        {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < repeat; ++i)
                run();
            return watch.Elapsed.TotalSeconds / repeat;
        }

        // The two runs timed in turn each round (so that both see the same load): the best time of each and
        // the median of the rounds' ratios.
        private static double[] Compare(int rounds, int repeat, Action a, Action b)
        {
            a();
            b();
            double bestA = double.MaxValue, bestB = double.MaxValue;
            var ratios = new List<double>();
            for (int r = 0; r < rounds; ++r)
            {
                double ta = Seconds(repeat, a), tb = Seconds(repeat, b);
                bestA = Math.Min(bestA, ta);
                bestB = Math.Min(bestB, tb);
                ratios.Add(ta / tb);
            }
            ratios.Sort();
            return new[] {bestA, bestB, ratios[ratios.Count / 2]};
        }

        private const int kLabels = 500;
        private static IDList s_List;

        private static void Pass(EventType type, Action gui)
        {
            Event e = new Event();
            e.type = type;
            GUIUtility.SetBeginGUIArguments(e, 0, 3, false, s_List);
            GUIUtility.BeginGUI();
            gui();
            GUIUtility.EndGUI(false, false, s_List);
        }

        private static void Labels()
        {
            for (int i = 0; i < kLabels; ++i)
                GUI.Label(new Rect(0, i * 20, 100, 18), "Label");
        }

        private static void ScrolledLabels()
        {
            GUI.BeginScrollView(new Rect(0, 0, 320, 480), new Vector2(0, 200), new Rect(0, 0, 300, kLabels * 20));
            Labels();
            GUI.EndScrollView();
        }

        public static void Run(int rounds)
        {
            List<Key> keys = Record();
            string text = Sample();
            string edited = ThroughEditor(keys, text);
            if (edited != Direct(keys, text))
                Console.WriteLine("The editor's run and the direct edits differ");
            double[] edits = Compare(rounds, 20, () => ThroughEditor(keys, text), () => Direct(keys, text));
            Console.WriteLine("{0} key events on 2000 characters: TextEditor {1:F1} us, StringBuilder {2:F1} us; " +
                                  "ratio {3:F2} (median of {4} rounds)",
                              keys.Count, edits[0] * 1e6, edits[1] * 1e6, edits[2], rounds);

            s_List = GUIProbe.NewIDList();
            double[] views = Compare(rounds, 10, () =>
            {
                Pass(EventType.Layout, ScrolledLabels);
                Pass(EventType.Repaint, ScrolledLabels);
            }, () =>
            {
                Pass(EventType.Layout, Labels);
                Pass(EventType.Repaint, Labels);
            });
            Console.WriteLine("{0} labels: in a scroll view {1:F1} us per layout and repaint, without {2:F1} us; " +
                                  "ratio {3:F2} (median of {4} rounds)",
                              kLabels, views[0] * 1e6, views[1] * 1e6, views[2], rounds);
        }
    }
}
