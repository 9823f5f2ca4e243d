using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameScreens.Tests
{
    // The pop-up window's buttons from the start-up's UI object pool, in the player's start on the shipped bundle.
    [TestFixture, Property("Label", "game-frames-4")]
    public class PopupPoolTests
    {
        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 120 && !(GameReset.Ready && PopupManager.GetInstance() != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(GameReset.Ready, "the player's start-up is up; not ready: " + GameReset.FirstNotReady());
            PopupManager.Dismiss();
        }

        private static int[] Layers(GameObject root)
        {
            var layers = new List<int>();
            foreach (Transform t in root.GetComponentsInChildren<Transform>(true))
                layers.Add(t.gameObject.layer);
            return layers.ToArray();
        }

        // A one-button window, then a two-button one: each takes its three buttons from the pool (the second the
        // same objects), the button hidden in the first shown in the second as in a fresh window, all on the
        // manager's layer; dismissing gives each back, put away with its prefab's layers.
        [Test]
        public void AWindowTakesItsButtonsFromThePoolAndGivesThemBackAsTheyCame()
        {
            UIObjectPool pool = UIObjectPool.Instance;
            Assert.IsTrue(pool != null && pool.entries != null, "the start-up's pool");
            PopupManager manager = PopupManager.GetInstance();
            var taken = new List<GameObject>();
            PopupData[] shown = {
                PopupManager.CreateOneButtonPopup("T", "B", false, null, "TEXT_BUTTON_OK", "pool one"),
                PopupManager.CreateTwoButtonPopup("T", "B", false, null, null, "TEXT_BUTTON_OK", "TEXT_BUTTON_OK", "pool two")
            };
            for (int round = 0; round < shown.Length; round++)
            {
                Assert.IsTrue(PopupManager.Show(shown[round], 0), "round " + round);
                PopupView window = manager.GetShownWindow();
                Assert.IsNotNull(window, "round " + round);
                StyledButtonSpawner[] buttons = { window.firstButton, window.secondButton, window.thirdButton };
                var entries = new List<UIObjectPoolEntry>();
                for (int b = 0; b < buttons.Length; b++)
                {
                    string what = "round " + round + ", button " + b;
                    string path = ButtonPrefabNames.FolderPrefix + buttons[b].GetStyleName();
                    UIObjectPoolEntry entry = pool.entries[path];
                    entries.Add(entry);
                    GameObject button = buttons[b].instance;
                    Assert.IsTrue(entry.takenSingly.Contains(button), what + " came from the pool");
                    if (round == 0)
                        taken.Add(button);
                    else
                        Assert.AreSame(taken[b], button, what + " is the pool's own again");
                    Assert.AreEqual(buttons[b].transform, button.transform.parent, what);
                    foreach (int layer in Layers(button))
                        Assert.AreEqual(manager.gameObject.layer, layer, what + " is drawn on the manager's layer");
                }
                // A one-button window's button is its second.
                Assert.AreEqual(round == 0 ? UIWidget.Hidden : UIWidget.Normal, window.firstButton.GetWidget().GetState(),
                                "round " + round + ": the first button");
                Assert.AreEqual(round == 1, window.firstButton.GetControl().gameObject.active,
                                "round " + round + ": the first button's control");
                Assert.AreEqual(UIWidget.Normal, window.secondButton.GetWidget().GetState());
                Assert.AreEqual("OK", window.secondButton.GetLabelButton().label.Text);
                Assert.AreEqual(UIWidget.Hidden, window.thirdButton.GetWidget().GetState());

                PopupManager.Dismiss();
                for (int b = 0; b < taken.Count; b++)
                {
                    string what = "round " + round + ", button " + b + " given back";
                    Assert.IsFalse(entries[b].takenSingly.Contains(taken[b]), what);
                    Assert.Contains(taken[b], entries[b].free.ToArray(), what);
                    Assert.AreEqual(entries[b].transform, taken[b].transform.parent, what);
                    Assert.IsFalse(taken[b].active, what + " is put away");
                    var prefab = (GameObject)Resources.Load(entries[b].resourceName);
                    Assert.AreEqual(Layers(prefab), Layers(taken[b]), what + " has its prefab's layers");
                }
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }
    }
}
