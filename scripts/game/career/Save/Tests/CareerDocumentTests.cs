using System;
using System.Collections.Generic;
using System.Reflection;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameCareerSave.Tests
{
    // The career document: what an empty object reads as, a full record against its fixture, and the
    // members that read as neutral, are skipped or make the whole text no record.
    [TestFixture, Property("Label", "career-save")]
    public class CareerDocumentTests
    {
        private static FieldInfo FieldOf(CareerMember member)
        {
            FieldInfo field = typeof(PlayerProfileData).GetField(member.Field);
            Assert.IsNotNull(field, member.Field + " is a field of the career record");
            return field;
        }

        [Test]
        public void EveryMemberCarriesItsOwnFieldUnderItsOwnKey()
        {
            var keys = new HashSet<string>();
            var fields = new HashSet<string>();
            foreach (CareerMember member in CareerDocumentTable.Members)
            {
                FieldOf(member);
                Assert.IsTrue(keys.Add(member.Key), "key " + member.Key + " used once");
                Assert.IsTrue(fields.Add(member.Field), "field " + member.Field + " carried once");
                Assert.That(member.Key.Length >= 1 && member.Key.Length <= 8, member.Key);
            }
            foreach (FieldInfo field in typeof(PlayerProfileData).GetFields(BindingFlags.Public | BindingFlags.Instance))
                Assert.AreEqual(field.Name != "TransientFlag", fields.Contains(field.Name), field.Name + " is saved unless transient");
        }

        [Test]
        public void AnEmptyObjectReadsNeutralValuesAndTheFallbacks()
        {
            DateTime before = DateTime.UtcNow.AddSeconds(-1);
            PlayerProfileData data = PlayerProfileSerializer.FromText("{}");
            DateTime after = DateTime.UtcNow.AddSeconds(1);
            Assert.IsNotNull(data);
            var now = new HashSet<string> { "SavedDateB", "AdWindowStart", "SpecialOfferTime" };
            var fallbacks = new Dictionary<string, object>
            {
                { "SaveVersion", CareerDocumentTable.NoVersion }, { "Energy", 10 }, { "ComebackRaceCount", 10 },
                { "SpecialOfferActive", true },
            };
            Assert.AreEqual(5, CareerDocumentTable.NoVersion.Length);
            foreach (CareerMember member in CareerDocumentTable.Members)
            {
                FieldInfo field = FieldOf(member);
                object value = field.GetValue(data);
                string label = member.Field;
                if (fallbacks.ContainsKey(member.Field))
                    Assert.AreEqual(fallbacks[member.Field], value, label);
                else if (field.FieldType == typeof(DateTime) && now.Contains(member.Field))
                    Assert.That((DateTime)value >= before && (DateTime)value <= after, label + " is now");
                else if (field.FieldType == typeof(DateTime))
                    Assert.AreEqual(default(DateTime), value, label);
                else if (field.FieldType == typeof(string))
                    Assert.AreEqual("", value, label);
                else if (field.FieldType == typeof(int))
                    Assert.AreEqual(0, value, label);
                else if (field.FieldType == typeof(float))
                    Assert.AreEqual(0f, value, label);
                else if (field.FieldType == typeof(bool))
                    Assert.AreEqual(false, value, label);
            }
            foreach (object list in new object[] { data.CompletedEventIds, data.CompletedPromptIds, data.SeenEventIds, data.PurchaseLog })
                Assert.AreEqual(0, ((System.Collections.ICollection)list).Count);
            Assert.IsNull(data.Garage, "no garage list");
            Assert.IsNull(data.PendingArrivals);
            Assert.IsNull(data.AchievementProgress);
            Assert.IsNull(data.LeaderboardScores);
            Assert.AreEqual(0, data.GetTierSpecialState(3));
        }

        [Test]
        public void AFullRecordIsItsFixtureAndReadsBackUnchanged()
        {
            PlayerProfileData data = CareerFixture.FullRecord();
            string text = PlayerProfileSerializer.ToText(data);
            Assert.AreEqual(CareerFixture.FullRecordText, text);

            PlayerProfileData back = PlayerProfileSerializer.FromText(text);
            Assert.IsNotNull(back);
            Assert.AreEqual(text, PlayerProfileSerializer.ToText(back));
            foreach (CareerMember member in CareerDocumentTable.Members)
            {
                FieldInfo field = FieldOf(member);
                if (field.FieldType.IsValueType || field.FieldType == typeof(string))
                    Assert.AreEqual(field.GetValue(data), field.GetValue(back), member.Field);
            }
            Assert.IsNull(back.LadderProgressText, "a null text reads back as null");
            Assert.AreEqual(2, back.Garage.Count);
            Assert.AreEqual("plate-two", back.Garage[1].Plate.text);
            Assert.AreEqual(new Color(0.5f, 0.25f, 0.125f, 1f), back.Garage[1].Plate.textColour);
            Assert.AreEqual(2, back.Garage[0].Upgrades[2].OwnedLevel);
            Assert.AreEqual(eCarTier.Tier3, back.Garage[1].Tier);
            Assert.AreEqual(Arrival.UpgradeKind, back.PendingArrivals[1].Kind);
            Assert.AreEqual((int)eUpgradeType.Nitrous, back.PendingArrivals[1].UpgradeType);
            Assert.AreEqual(new DateTime(2024, 5, 6, 7, 8, 9), back.PendingArrivals[0].ArrivalTime);
            Assert.AreEqual(Achievements.KX_ACH_05, back.AchievementProgress[1].Id);
            Assert.AreEqual(AchievementStatus.Confirmed, back.AchievementProgress[1].Status);
            Assert.AreEqual(Leaderboards.KX_LB_TIER3_HALF, back.LeaderboardScores[0].Leaderboard);
            Assert.AreEqual(1234, back.LeaderboardScores[0].Value);
            Assert.AreEqual((int)TierSpecialState.Claimed, back.GetTierSpecialState(2));
        }

        [Test]
        public void TheSavedMarkerIsAlwaysWrittenTrue()
        {
            var data = new PlayerProfileData();
            data.WrittenByCurrentFormat = false;
            var document = new JsonDict();
            PlayerProfileSerializer.WriteDocument(data, document);
            Assert.IsTrue(document.GetBool("ok"));
            Assert.IsTrue(PlayerProfileSerializer.FromText(document.ToString()).WrittenByCurrentFormat);
        }

        [Test]
        public void OddMembersReadAsNeutralOrAreSkipped()
        {
            PlayerProfileData data = PlayerProfileSerializer.FromText(
                "{\"t2\":\"Claimd\",\"t3\":\"Claimed\",\"ach\":[{\"i\":999,\"s\":2},{\"i\":7,\"s\":9}],\"lbs\":[{\"v\":5,\"b\":40,\"s\":1}]," +
                "\"garage\":[{\"carKey\":\"a\"},7,{\"carKey\":\"b\",\"appearance\":{}},{\"carKey\":\"c\",\"tier\":\"Tier9\"}]," +
                "\"arrivals\":[\"x\",{\"c\":\"car\",\"k\":1,\"u\":\"Turbo\"}],\"en\":\"ten\",\"lv\":1.5}");
            Assert.IsNotNull(data);
            Assert.AreEqual(0, data.GetTierSpecialState(2), "a misspelt kind reads as the value-0 member");
            Assert.AreEqual((int)TierSpecialState.Claimed, data.GetTierSpecialState(3));
            Assert.AreEqual(Achievements.KX_ACH_00, data.AchievementProgress[0].Id, "999 names no achievement");
            Assert.AreEqual(AchievementStatus.Confirmed, data.AchievementProgress[0].Status);
            Assert.AreEqual(AchievementStatus.Locked, data.AchievementProgress[1].Status);
            Assert.AreEqual(Leaderboards.KX_LB_UNUSED, data.LeaderboardScores[0].Leaderboard, "40 names no board");
            Assert.AreEqual(new[] { "a", "b", "c" }, data.Garage.ConvertAll(car => car.CarKey).ToArray(), "the number is skipped");
            Assert.IsNull(data.Garage[0].Plate, "no plate member, no plate");
            Assert.AreEqual("", data.Garage[1].Plate.text, "an empty plate object");
            Assert.AreEqual(new Color(0f, 0f, 0f, 0f), data.Garage[1].Plate.backgroundColour);
            Assert.AreEqual(eCarTier.Tier0, data.Garage[2].Tier);
            Assert.AreEqual(1, data.PendingArrivals.Count);
            Assert.AreEqual("car", data.PendingArrivals[0].CarId);
            Assert.AreEqual((int)eUpgradeType.Turbo, data.PendingArrivals[0].UpgradeType);
            Assert.AreEqual(10, data.Energy, "a mistyped energy reads its fallback");
            Assert.AreEqual(0, data.Level, "a mistyped count reads 0");
        }

        [Test]
        public void ADateOrListTheGettersCannotTakeMakesTheTextNoRecord()
        {
            foreach (string text in new[]
                     {
                         "{\"ls\":\"yesterday\"}", "{\"ls\":null}", "{\"ce\":[1,\"two\"]}", "{\"ce\":5}", "{\"pl\":[\"a\",3]}",
                         "{\"arrivals\":[{\"t\":\"soon\"}]}", "{\"garage\":[{\"gearRatios\":[\"x\"]}]}", "{\"garage\":{}}",
                         "not json", "[1,2]", "", "{\"o\":\"a\"",
                     })
                Assert.IsNull(PlayerProfileSerializer.FromText(text), text);
            Assert.IsNull(PlayerProfileSerializer.FromText(null));
        }
    }
}
