using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // The editing tool's picker: records what it was shown, renames the method and answers its own target.
    public class RecordingPicker : IScriptTargetPicker
    {
        public MonoBehaviour shown;
        public string shownMethod;
        public MonoBehaviour answer;

        public MonoBehaviour PickScriptTarget(MonoBehaviour current, ref string method)
        {
            shown = current;
            shownMethod = method;
            method = "Picked";
            return answer;
        }
    }

    [TestFixture, Property("Label", "uikit-names")]
    public class EditTimeHookTests : UIFixture
    {
        [Test]
        public void EveryControlWithAScriptTargetLetsTheToolPickIt()
        {
            MonoBehaviour before = (MonoBehaviour)Made("Before").AddComponent(typeof(ButtonTarget));
            MonoBehaviour after = (MonoBehaviour)Made("After").AddComponent(typeof(ButtonTarget));
            var controls = new List<IUIControlSetup> {
                Keep(UIPushButton.Create("Push", Vector3.zero)),
                Keep(UIPushButton3D.Create("Push 3D", Vector3.zero)),
                Keep(UIRadioButton.Create("Radio", Vector3.zero)),
                Keep(UIRadioButton3D.Create("Radio 3D", Vector3.zero)),
                Keep(UITextField.Create("Field", Vector3.zero)),
                Keep(UIMultiStateButton.Create("Multi", Vector3.zero)),
                Keep(UIMultiStateButton3D.Create("Multi 3D", Vector3.zero)),
                Keep(UIPanelTab.Create("Tab", Vector3.zero)),
                Keep(UIListButton.Create("List", Vector3.zero)),
            };
            foreach (IUIControlSetup c in controls)
            {
                string what = ((Component)c).name;
                var field = c.GetType().GetField("targetScript");
                var method = c.GetType().GetField("targetMethod");
                field.SetValue(c, before);
                method.SetValue(c, "OnTap");
                c.EditorPairHook(new object(), null);
                Assert.AreSame(before, field.GetValue(c), what + ": no picker, no change");
                var picker = new RecordingPicker { answer = after };
                c.EditorPairHook(picker, null);
                Assert.AreSame(before, picker.shown, what);
                Assert.AreEqual("OnTap", picker.shownMethod, what);
                Assert.AreSame(after, field.GetValue(c), what + ": the picked script");
                Assert.AreEqual("Picked", method.GetValue(c), what + ": the rewritten method");
            }
        }

        [Test]
        public void AStateIsAddedBeforeTheDisabledOneDeletedAndRenamed()
        {
            UIMultiStateButton b = Keep(UIMultiStateButton.Create("Multi", Vector3.zero));
            string disabled = b.stateAnims[1].name;
            string firstTransition = b.stateTransitions[0].list[0].name;
            b.AddStateBeforeLast();
            b.AddStateBeforeLast();
            CollectionAssert.AreEqual(new[] { b.stateAnims[0].name, EditTimeHooks.NewStatePrefix + "1",
                                              EditTimeHooks.NewStatePrefix + "2", disabled },
                                      System.Array.ConvertAll(b.stateAnims, a => a.name));
            Assert.AreEqual(4, b.stateTransitions.Length);
            Assert.AreEqual(1, b.stateTransitions[2].list.Length);
            Assert.AreEqual(firstTransition, b.stateTransitions[2].list[0].name, "named like the first state's");
            Assert.AreEqual(UIPackage.KeepText, b.stateTexts[2]);
            b.stateTexts[1] = "one";
            b.defaultState = 3;
            b.RenameState(3, "renamed");
            Assert.AreEqual(disabled, b.stateAnims[3].name, "the last state keeps its name");
            b.RenameState(2, "two");
            Assert.AreEqual("two", b.stateAnims[2].name);
            b.DeleteState(3);
            Assert.AreEqual(4, b.stateAnims.Length, "the last state is not deleted");
            b.DeleteState(1);
            CollectionAssert.AreEqual(new[] { b.stateAnims[0].name, "two", disabled },
                                      System.Array.ConvertAll(b.stateAnims, a => a.name));
            Assert.AreEqual(3, b.stateTransitions.Length);
            Assert.AreNotEqual("one", b.stateTexts[1], "the deleted state's text goes with it");
            Assert.AreEqual(0, b.defaultState, "the default state wraps into the shorter list");
            b.DeleteState(1);
            b.DeleteState(0);
            Assert.AreEqual(2, b.stateAnims.Length, "two states are the fewest");

            UIMultiStateButton3D b3 = Keep(UIMultiStateButton3D.Create("Multi 3D", Vector3.zero));
            b3.AddStateBeforeLast();
            Assert.AreEqual(new[] { ControlLiterals.ToggleStateNames[0], EditTimeHooks.NewStatePrefix + "1",
                                    ControlLiterals.ToggleStateNames[1] }, b3.stateNames);
            b3.RenameState(1, "middle");
            b3.DeleteState(0);
            Assert.AreEqual(new[] { "middle", ControlLiterals.ToggleStateNames[1] }, b3.stateNames);
            Assert.AreEqual(2, b3.stateTransitions.Length);
        }
    }
}
