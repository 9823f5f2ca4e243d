using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The device clock check's pop-ups name texts both shipped tables hold.
    [TestFixture, Property("Label", "career-rewards")]
    public class ClockPopupTextTests
    {
        [Test]
        public void BothTablesHoldTheClockPopupsTitlesTextsAndButton()
        {
            var cases = new[] {
                new { languages = "en", ok = "OK", title = "Clock changed", penalty = "Clock changed again" },
                new { languages = "de-DE,en", ok = "OK", title = "Uhr verstellt", penalty = "Uhr wieder verstellt" },
            };
            using (var world = new CommonWorld())
            {
                foreach (var c in cases)
                {
                    LocalisationManager.ClearCurrentTable();
                    LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
                    world.UseLanguages(c.languages);
                    world.StartAssets();
                    LocalisationManager.LoadLanguage();
                    Assert.IsTrue(CommonWorld.RunUntil(() => LocalisationManager.IsLoaded), c.languages);
                    foreach (string key in new[] { ClockCheck.WarningTitle, ClockCheck.WarningText, ClockCheck.PenaltyTitle,
                                                   ClockCheck.PenaltyText, ClockCheck.ButtonLabel })
                        Assert.IsTrue(LocalisationManager.HasString(key), c.languages + ": " + key);
                    Assert.AreEqual(c.ok, LocalisationManager.GetString(ClockCheck.ButtonLabel), c.languages);
                    Assert.AreEqual(c.title, LocalisationManager.GetString(ClockCheck.WarningTitle), c.languages);
                    Assert.AreEqual(c.penalty, LocalisationManager.GetString(ClockCheck.PenaltyTitle), c.languages);
                }
                LocalisationManager.ClearCurrentTable();
            }
        }
    }
}
