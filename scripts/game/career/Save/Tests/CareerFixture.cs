using System;
using System.Collections.Generic;
using System.Reflection;
using VantleEngine;

namespace GameCareerSave.Tests
{
    // A career record with a distinct value in every saved field, two plated garage cars, a car and an
    // upgrade delivery and game-services records; and the document the writer makes of it.
    internal static class CareerFixture
    {
        public static PlayerProfileData FullRecord()
        {
            var data = new PlayerProfileData();
            int i = 0;
            foreach (CareerMember member in CareerDocumentTable.Members)
            {
                ++i;
                FieldInfo field = typeof(PlayerProfileData).GetField(member.Field);
                if (field.FieldType == typeof(int))
                    field.SetValue(data, 1000 + i);
                else if (field.FieldType == typeof(float))
                    field.SetValue(data, i + 0.25f);
                else if (field.FieldType == typeof(bool))
                    field.SetValue(data, i % 2 == 0);
                else if (field.FieldType == typeof(string))
                    field.SetValue(data, "text" + i);
                else if (field.FieldType == typeof(DateTime))
                    field.SetValue(data, new DateTime(2021, 1, 1).AddHours(i));
            }
            data.LadderProgressText = null;
            for (int tier = 0; tier < PlayerProfileData.TierCount; tier++)
                data.SetTierSpecialState(tier, tier % 3);
            data.CompletedEventIds = new List<int> { 3, 10, 11 };
            data.CompletedPromptIds = new List<int> { 10521 };
            data.SeenEventIds = new List<int>();
            data.PurchaseLog = new List<string> { "bought coupe", "" };
            data.Garage = new List<CarGarageInstance> { Car("coupe", "plate-one", 2), Car("roadster", "plate-two", 3) };
            data.PendingArrivals = new List<Arrival>
            {
                new Arrival { CarId = "roadster", NotificationId = 12, DelaySeconds = 90.5f, ArrivalTime = new DateTime(2024, 5, 6, 7, 8, 9),
                              Kind = Arrival.CarKind, DeliveryParameter = 4 },
                new Arrival { CarId = "coupe", Arrived = true, ArrivalTime = new DateTime(2024, 5, 7), Kind = Arrival.UpgradeKind,
                              Enabled = false, UpgradeType = (int)eUpgradeType.Nitrous },
            };
            data.AchievementProgress = new List<Kobrix_GameCenterController.AchievementData>
            {
                new Kobrix_GameCenterController.AchievementData { Id = Achievements.KX_ACH_00 },
                new Kobrix_GameCenterController.AchievementData { Id = Achievements.KX_ACH_05, Status = AchievementStatus.Confirmed },
            };
            data.LeaderboardScores = new List<Kobrix_GameCenterController.ScoreData>
            {
                new Kobrix_GameCenterController.ScoreData { Value = 1234, Leaderboard = Leaderboards.KX_LB_TIER3_HALF, Status = ScoreStatus.Confirmed },
            };
            return data;
        }

        private static CarGarageInstance Car(string key, string plate, int level)
        {
            var car = new CarGarageInstance();
            car.CarKey = key;
            car.FinalDrive = 3.5f;
            car.TuningValue = 0.5f;
            car.BestTimeA = 11.75f;
            car.CounterA = level;
            car.Upgrades[2].OwnedLevel = level;
            car.Upgrades[2].FittedLevel = level - 1;
            car.Tags = new List<string> { "gift" };
            car.GearRatios = new[] { 3.25f, 1.5f };
            car.Tier = (eCarTier)level;
            car.Plate = new NumberPlate();
            car.Plate.text = plate;
            car.Plate.textColour = new Color(0.5f, 0.25f, 0.125f, 1f);
            car.PaintIndex = level;
            car.DecalName = level == 2 ? key + "_stripes" : "";
            return car;
        }

        // Written by the writer from FullRecord; pins the members' keys, order and forms.
        public const string FullRecordText =
            "{\"o\":\"text1\",\"ok\":true,\"ls\":\"2021-01-01 03:00:00\",\"v\":\"text4\",\"bq\":5.25,\"bh\":6.25," +
            "\"td\":7.25,\"mp\":1008,\"m5\":1009,\"f1\":10.25,\"ps\":1011,\"pe\":1012,\"se\":1013,\"ss\":1014," +
            "\"xp\":1015,\"du\":1016,\"dd\":1017,\"er\":1018,\"sc\":1019,\"t0\":\"Start\"," +
            "\"t1\":\"RewardWaiting\",\"t2\":\"Claimed\",\"t3\":\"Start\",\"t4\":\"RewardWaiting\",\"fA\":false," +
            "\"fB\":true,\"es\":\"2021-01-02 03:00:00\",\"fC\":true,\"rr\":1029,\"mr\":1030,\"ic\":1031," +
            "\"ds\":1032,\"lp\":null,\"bu\":1034,\"rw\":1035,\"ca\":1036,\"cb\":1037,\"sa\":1038,\"sb\":1039," +
            "\"c0\":1040,\"c1\":1041,\"c2\":1042,\"a0\":\"text43\",\"a1\":\"text44\",\"a2\":\"text45\"," +
            "\"a3\":\"text46\",\"a4\":\"text47\",\"b0\":\"text48\",\"b1\":\"text49\",\"b2\":\"text50\"," +
            "\"b3\":\"text51\",\"b4\":\"text52\",\"fa\":false,\"fb\":true,\"c3\":1055,\"bf\":true," +
            "\"cd\":\"2021-01-03 09:00:00\",\"c4\":1058,\"bl\":1059,\"hs\":1060,\"ie\":1061,\"if\":1062," +
            "\"ig\":1063,\"hc\":true,\"cc\":1065,\"hu\":true,\"da\":\"2021-01-03 19:00:00\"," +
            "\"la\":\"2021-01-03 20:00:00\",\"car\":\"text69\",\"cD\":1070,\"lv\":1071," +
            "\"lb\":\"2021-01-04 00:00:00\",\"en\":1073,\"cE\":1074,\"pc\":1075,\"lc\":\"2021-01-04 04:00:00\"," +
            "\"pg\":false,\"pr\":1078,\"ce\":[3,10,11],\"ag\":1080,\"garage\":[{\"carKey\":\"coupe\"," +
            "\"finalDrive\":3.5,\"tuning\":0.5,\"acquired\":0,\"definitionText\":null,\"bestTimeA\":11.75," +
            "\"bestTimeB\":0.0,\"runningTotal\":0.0,\"races\":2,\"wins\":0,\"upgradeSpend\":0," +
            "\"upgradesBought\":0,\"bestValueC\":0.0,\"counterE\":0,\"upgrades\":[{\"owned\":0,\"fitted\":0}," +
            "{\"owned\":0,\"fitted\":0},{\"owned\":2,\"fitted\":1},{\"owned\":0,\"fitted\":0},{\"owned\":0," +
            "\"fitted\":0},{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0}],\"tags\":[\"gift\"]," +
            "\"gearRatios\":[3.25,1.5],\"definitionNumber\":0,\"tier\":\"Tier2\"," +
            "\"appearance\":{\"name\":\"plate-one\",\"colour0\":[0.96,0.96,0.96,1.0],\"colour1\":[0.5,0.25,0.125," +
            "1.0],\"colour2\":[0.1,0.1,0.1,1.0]},\"paintIndex\":2,\"decalName\":\"coupe_stripes\"},{\"carKey\":\"roadster\",\"finalDrive\":3.5,\"tuning\":0.5," +
            "\"acquired\":0,\"definitionText\":null,\"bestTimeA\":11.75,\"bestTimeB\":0.0,\"runningTotal\":0.0," +
            "\"races\":3,\"wins\":0,\"upgradeSpend\":0,\"upgradesBought\":0,\"bestValueC\":0.0,\"counterE\":0," +
            "\"upgrades\":[{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0},{\"owned\":3,\"fitted\":2}," +
            "{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0},{\"owned\":0," +
            "\"fitted\":0}],\"tags\":[\"gift\"],\"gearRatios\":[3.25,1.5],\"definitionNumber\":0," +
            "\"tier\":\"Tier3\",\"appearance\":{\"name\":\"plate-two\",\"colour0\":[0.96,0.96,0.96,1.0]," +
            "\"colour1\":[0.5,0.25,0.125,1.0],\"colour2\":[0.1,0.1,0.1,1.0]},\"paintIndex\":3," +
            "\"decalName\":\"\"}],\"cp\":[10521],\"sv\":[]," +
            "\"arrivals\":[{\"n\":12,\"a\":false,\"w\":90.5,\"t\":\"2024-05-06 07:08:09\",\"k\":1," +
            "\"c\":\"roadster\",\"p\":4,\"u\":\"Engine\",\"e\":true},{\"n\":-1,\"a\":true,\"w\":0.0," +
            "\"t\":\"2024-05-07 00:00:00\",\"k\":2,\"c\":\"coupe\",\"p\":0,\"u\":\"Nitrous\",\"e\":false}]," +
            "\"ach\":[{\"i\":0,\"s\":0},{\"i\":5,\"s\":2}],\"lbs\":[{\"v\":1234,\"b\":10,\"s\":1}],\"cr\":1087," +
            "\"db\":\"2021-01-04 16:00:00\",\"aw\":\"2021-01-04 17:00:00\",\"as\":1090,\"ih\":1091,\"kc\":1092," +
            "\"ot\":\"2021-01-04 21:00:00\",\"on\":1094,\"ky\":\"text95\",\"oa\":true,\"pa\":false,\"pb\":true," +
            "\"va\":1099,\"vb\":1100,\"wa\":1101,\"wA\":\"2021-01-05 06:00:00\",\"wb\":1103," +
            "\"wB\":\"2021-01-05 08:00:00\",\"wc\":1105,\"wC\":\"2021-01-05 10:00:00\",\"of\":false,\"wd\":1108," +
            "\"wD\":\"2021-01-05 13:00:00\",\"we\":1110,\"wE\":\"2021-01-05 15:00:00\",\"r0\":true,\"r2\":false," +
            "\"sd\":\"2021-01-05 18:00:00\",\"qa\":false,\"qb\":true,\"sS\":117.25,\"qc\":true," +
            "\"pl\":[\"bought coupe\",\"\"],\"kt\":1120,\"kb\":1121,\"kv\":1122,\"kd\":\"2021-01-06 03:00:00\"," +
            "\"lcp\":1124,\"dy\":false,\"ms\":1126}";
    }
}
