using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The achievements the purchase, the current car and the tier reward report, on a career of the test's
    // own with game services switched off.
    [TestFixture, Property("Label", "career-rewards")]
    public class AchievementCallerTests
    {
        private GameObject holder;
        private PlayerProfile career;

        [SetUp]
        public void FreshCareer()
        {
            Kobrix_GameCenterController.SetGameServicesDisabled(true);
            holder = new GameObject("services");
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            career = new PlayerProfile("career");
            career.CreateNewData();
            PlayerProfileManager.Instance.Current = career;
            holder.AddComponent<Kobrix_GameCenterController>();
            CarDatabase.Instance = null;
            CarDatabase cars = holder.AddComponent<CarDatabase>();
            int tier = 0;
            foreach (string key in new[] { "starter", "hatch", "coupe", "muscle", "supercar" })
            {
                CarInfo car = ScriptableObject.CreateInstance<CarInfo>();
                car.Key = car.AssetName = key;
                car.Tier = (eCarTier)tier++;
                cars.Cars.Add(car);
            }
            cars.DefaultCar = cars.Cars[0];
            cars.IsLoaded = true;
        }

        [TearDown]
        public void Clean()
        {
            Kobrix_GameCenterController.SetGameServicesDisabled(false);
            PlayerProfileManager.Instance = null;
            CarDatabase.Instance = null;
            Object.DestroyImmediate(holder);
        }

        private bool Unlocked(int id)
        {
            return career.Data.AchievementProgress[id].Status != AchievementStatus.Locked;
        }

        private int UnlockedCount()
        {
            int n = 0;
            for (int id = 0; id < career.Data.AchievementProgress.Count; id++)
                n += Unlocked(id) ? 1 : 0;
            return n;
        }

        [Test]
        public void ABoughtCarReportsThePurchaseAndItsMake()
        {
            AchievementTriggers.OnCarBought("UNDEFINED", 0);
            Assert.IsTrue(Unlocked(31));
            Assert.AreEqual(1, UnlockedCount(), "a key that names no make adds nothing");
            AchievementTriggers.OnCarBought("ARDEN", 0);
            Assert.IsTrue(Unlocked(34), "the second make");
            AchievementTriggers.OnCarBought(null, 0);
            Assert.AreEqual(2, UnlockedCount());
        }

        [Test]
        public void AnotherCurrentCarIsCheckedForEveryUpgrade()
        {
            career.AddCarToGarage("hatch", 0);
            career.SetCurrentCar("hatch");
            CarGarageInstance hatch = career.FindGarageCar("hatch");
            for (int t = 0; t < hatch.Upgrades.Length; t++)
                hatch.Upgrades[t].OwnedLevel = CarUpgradeData.LevelsPerType;
            hatch.Upgrades[3].OwnedLevel -= 1;
            AchievementTriggers.OnCurrentCarChanged(0);
            Assert.IsFalse(Unlocked(22), "one level short");
            hatch.Upgrades[3].OwnedLevel += 1;
            AchievementTriggers.OnCurrentCarChanged(0);
            Assert.IsTrue(Unlocked(22));
        }

        [Test]
        public void CarsOfFourTiersFillTheGarageRule()
        {
            foreach (string key in new[] { "starter", "hatch", "coupe" })
                career.AddCarToGarage(key, 0);
            AchievementTriggers.CheckGarage();
            Assert.IsFalse(Unlocked(23), "three tiers");
            career.AddCarToGarage("supercar", 0);
            AchievementTriggers.CheckGarage();
            Assert.IsTrue(Unlocked(23), "tiers 0, 1, 2 and 4");
            Assert.IsFalse(Unlocked(24), "four cars of eighteen");
        }

        [Test]
        public void TheTiersRewardCarReportsItsAchievementOnceGranted()
        {
            var reward = new RewardCarRecord { CarKey = "hatch", Text = "", Value = 0 };
            Assert.IsTrue(NotificationIdList.GrantRewardCar(reward, null));
            Assert.IsTrue(Unlocked(39));
            Assert.IsTrue(career.OwnsCar("hatch"));

            career.Data.AchievementProgress[39].Status = AchievementStatus.Locked;
            Assert.IsFalse(NotificationIdList.GrantRewardCar(reward, null), "a car owned already is no reward");
            Assert.IsFalse(Unlocked(39));
        }
    }
}
