using System.Collections.Generic;
using NUnit.Framework;

namespace GamePrompts.Tests
{
    // The order the steps come up in, on the fixtures of Content/tests/prompts.
    [TestFixture, Property("Label", "wiring-game")]
    public class GuidedStepOrderTests
    {
        private PromptWorld m_World;

        [SetUp]
        public void Begin()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
        }

        [TearDown]
        public void End()
        {
            if (m_World != null)
                m_World.Dispose();
            m_World = null;
        }

        // Once the steps before it are done, a tier's opening (its pop-up on the event list, its car advice) comes
        // up before the step that counts the tier's events, not after five of them are raced.
        [Test]
        public void EachTiersOpeningComesUpBeforeItsEventsAreCounted()
        {
            m_World = new PromptWorld("fresh");
            GuidedPromptController controller = m_World.Controller;
            List<int> completed = m_World.Profile.Data.CompletedPromptIds;
            var expected = new[] { typeof(GuidedPrompt10528), typeof(GuidedPrompt10511), typeof(GuidedPrompt1058),
                                   typeof(GuidedPrompt10525), typeof(GuidedPrompt10512), typeof(GuidedPrompt1059),
                                   typeof(GuidedPrompt10526), typeof(GuidedPrompt10513), typeof(GuidedPrompt10510),
                                   typeof(GuidedPrompt10514), typeof(GuidedPrompt1050) };
            for (int v = 0; v < (int)GuidedPromptStep.TierZeroSeries; v++)
                completed.Add(controller.prompts[v].GetId());
            foreach (System.Type step in expected)
            {
                controller.SelectCurrentStep();
                GuidedPrompt current = controller.GetCurrentPrompt();
                Assert.IsNotNull(current, step.Name);
                Assert.AreEqual(step, current.GetType());
                completed.Add(current.GetId());
            }
        }
    }
}
