using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    public class HeldBalanceBar : CurrencyBar
    {
        public static int primary = 1000, secondary = 20;
        protected override bool ReadBalances(out int p, out int s)
        {
            p = primary;
            s = secondary;
            return true;
        }
    }

    public class CountingGauge : ServerValueGauge
    {
        public static int reads;
        public static int value = 5;
        protected override int CurrentValue()
        {
            ++reads;
            return value;
        }
    }

    [TestFixture, Property("Label", "game-ui-services")]
    public class ServiceBehaviourTests : ScreenFixture
    {
        private SpriteText Text(string name, Transform parent)
        {
            var go = Keep(new GameObject(name));
            go.transform.parent = parent;
            return (SpriteText)go.AddComponent(typeof(SpriteText));
        }

        [Test]
        public void ASpendOf250ShowsTheChangeAndCountsDownInAbout1Point02Seconds()
        {
            var barObject = Keep(new GameObject("Bar"));
            barObject.active = false;
            var bar = (HeldBalanceBar)barObject.AddComponent(typeof(HeldBalanceBar));
            bar.primaryText = Text("Primary", barObject.transform);
            bar.secondaryText = Text("Secondary", barObject.transform);
            var change = Keep(new GameObject("Primary Change"));
            bar.primaryChangeAnim = (Animation)change.AddComponent(typeof(Animation));
            bar.primaryChangeText = Text("Primary Change Text", change.transform);
            HeldBalanceBar.primary = 1000;
            barObject.active = true;
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.AreEqual(1000, bar.primaryShown, "the first balance arrives at once");
            Assert.IsFalse(bar.primaryCounting);

            HeldBalanceBar.primary = 750;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(bar.primaryCounting);
            Assert.AreEqual(UIUtils.FormatCloseBrace(250), bar.primaryChangeText.Text);
            Assert.IsTrue(change.active, "the change object is on");
            Assert.AreEqual(1.0194f, bar.primaryDuration, 1e-3f);
            VantleHost.Probe.RunFrames(50, 0.02f);
            Assert.IsTrue(bar.primaryCounting, "1.0 s: still counting");
            Assert.Greater(bar.primaryShown, 750);
            Assert.Less(bar.primaryShown, 1000);
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.IsFalse(bar.primaryCounting, "done after about 1.02 s");
            Assert.AreEqual(750, bar.primaryShown);
            Assert.AreEqual(UIUtils.FormatCloseBrace(750), bar.primaryText.Text);

            bar.SetVisible(false);
            Assert.IsFalse(change.active, "hiding turns the change object off");
        }

        [Test]
        public void AFrozenBalanceIgnoresTheProfileUntilUnfrozen()
        {
            var bar = (HeldBalanceBar)Keep(new GameObject("Bar")).AddComponent(typeof(HeldBalanceBar));
            HeldBalanceBar.primary = 100;
            VantleHost.Probe.RunFrames(1, 0.02f);
            bar.SetPrimaryFrozen(true);
            HeldBalanceBar.primary = 300;
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(100, bar.primaryTarget);
            bar.SetPrimaryFrozen(false);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(300, bar.primaryTarget);
            Assert.IsTrue(bar.primaryGlowOn, "a gain lights the glow");
        }

        [Test]
        public void ADestroyedGaugeGetsNoLaterEvent()
        {
            var manager = (EnergyManager)Keep(new GameObject("Energy")).AddComponent(typeof(EnergyManager));
            var gaugeObject = new GameObject("Gauge");
            var gauge = (CountingGauge)gaugeObject.AddComponent(typeof(CountingGauge));
            gauge.Subscribe(manager);
            CountingGauge.reads = 0;
            manager.Add(1, false);
            Assert.Greater(CountingGauge.reads, 0, "a live gauge hears the change");
            VantleEngine.Object.DestroyImmediate(gaugeObject);
            CountingGauge.reads = 0;
            VantleHost.Probe.ClearLog();
            manager.Add(1, false);
            Assert.AreEqual(0, CountingGauge.reads);
            Assert.AreEqual(0, Log().FindAll(l => l.Contains("Exception")).Count);
        }

        [Test]
        public void HidingTheGaugeClearsTheChangeAndShowingItDoesNotBringItBack()
        {
            var gaugeObject = Keep(new GameObject("Gauge"));
            var gauge = (CountingGauge)gaugeObject.AddComponent(typeof(CountingGauge));
            gauge.changeLabel = Text("Change", gaugeObject.transform);
            gauge.changeLabel.Text = "-2";
            gauge.SetVisible(false);
            Assert.AreEqual("", gauge.changeLabel.Text);
            gauge.SetVisible(true);
            Assert.IsFalse(gauge.changeLabel.gameObject.active, "the gauge was hidden: no old label");
        }

        // The value is written under the icon as it counts, and a change label that no animation takes off goes
        // after its own time instead of staying under the gauge.
        [Test]
        public void TheCountFollowsTheValueAndTheChangeLabelGoesAfterItsTime()
        {
            var gaugeObject = Keep(new GameObject("Gauge"));
            var gauge = (CountingGauge)gaugeObject.AddComponent(typeof(CountingGauge));
            gauge.countLabel = Text("Count", gaugeObject.transform);
            gauge.changeLabel = Text("Change", gaugeObject.transform);
            gauge.visible = true;
            CountingGauge.value = 10;
            gauge.ShowValue(true);
            Assert.AreEqual("10", gauge.countLabel.Text);

            gauge.lastValue = 10;
            CountingGauge.value = 8;
            gauge.OnValueChanging();
            gauge.ShowChange();
            Assert.AreEqual("-2", gauge.changeLabel.Text);
            gauge.Step(0.2f);
            Assert.AreEqual("9", gauge.countLabel.Text, "halfway through the count");
            gauge.Step(0.3f);
            Assert.AreEqual("8", gauge.countLabel.Text);
            Assert.IsTrue(gauge.changeLabel.gameObject.active, "the change still shown");
            for (int i = 0; i < 12; i++)
                gauge.Step(0.1f);
            Assert.IsFalse(gauge.changeLabel.gameObject.active, "gone after its time");
            Assert.AreEqual("8", gauge.countLabel.Text, "the count stays");
            CountingGauge.value = 5;
        }

        // The allowance's status comes each second its countdown moves: with the value unchanged the gauge neither
        // counts nor hides its tip, which stays there to be tapped; a changed value counts and hides it.
        [Test]
        public void TheCountdownsTickKeepsTheTipAndOnlyAChangedValueCounts()
        {
            var gaugeObject = Keep(new GameObject("Gauge"));
            var gauge = (CountingGauge)gaugeObject.AddComponent(typeof(CountingGauge));
            gauge.visible = true;
            CountingGauge.value = 2;
            gauge.ShowValue(true);
            var tip = (GameUI.TipBubble)Keep(new GameObject("Tip")).AddComponent(typeof(GameUI.TipBubble));
            tip.state = 2;
            gauge.tip = tip;
            for (int second = 0; second < 3; second++)
            {
                gauge.OnValueChanging();
                gauge.Step(1f);
            }
            Assert.AreEqual(2, tip.state, "the tip is still shown");
            Assert.IsFalse(gauge.counting);
            CountingGauge.value = 3;
            gauge.OnValueChanging();
            Assert.AreEqual(3, tip.state, "a new value hides the tip");
            Assert.IsTrue(gauge.counting);
            Assert.AreEqual(3, gauge.countTarget);
            CountingGauge.value = 5;
        }

        [Test]
        public void ASpendOfTwoFromFiveSpawnsTwoChainedTokens()
        {
            var gaugeObject = Keep(new GameObject("Gauge"));
            var gauge = (CountingGauge)gaugeObject.AddComponent(typeof(CountingGauge));
            var prefab = Keep(new GameObject("Token"));
            prefab.AddComponent(typeof(GaugeToken));
            gauge.tokenPrefabHigh = prefab;
            gauge.tokenPrefabLow = prefab;
            gauge.tokenParent = Keep(new GameObject("Tokens"));
            gauge.visible = true;
            gauge.lastValue = 5;
            CountingGauge.value = 3;
            gauge.RebuildTokens();
            Assert.AreEqual(2, gauge.tokens.Count);
            Assert.AreEqual(0.16f, gauge.tokens[0].transform.localPosition.x, 1e-6f);
            Assert.AreEqual(0.12f, gauge.tokens[1].transform.localPosition.x, 1e-6f);
            Assert.AreEqual(3, gauge.lastValue, "the change label took the new value");
            foreach (GaugeToken token in gauge.tokens)
                Keep(token.gameObject);
            CountingGauge.value = 5;
        }
    }
}
