using NUnit.Framework;

namespace JsonTree.Tests
{
    public class CaseTwins
    {
        public int Speed;
        public int speed;
        private int shout;

        public int SPEED
        {
            get { return shout; }
            set { shout = value; }
        }
    }

    public struct CaseTwinsValue
    {
        public float Grip;
        public float grip;
    }

    // The mapper's accessors are made once per type and member: members whose names differ only in
    // case each keep their own, for reading and for writing.
    [TestFixture, Property("Label", "performance")]
    public class JsonAccessorTests
    {
        [Test]
        public void MembersDifferingOnlyInCaseKeepTheirOwnAccessors()
        {
            for (int round = 0; round < 2; round++) // the second round runs on the cached accessors
            {
                var twins = JsonMapper.ToObject<CaseTwins>("{\"speed\":2,\"SPEED\":3,\"Speed\":1}");
                Assert.AreEqual(1, twins.Speed);
                Assert.AreEqual(2, twins.speed);
                Assert.AreEqual(3, twins.SPEED);
                Assert.AreEqual("{\"SPEED\":3,\"Speed\":1,\"speed\":2}", JsonMapper.ToJson(twins));
                Assert.Throws<JsonException>(() => JsonMapper.ToObject<CaseTwins>("{\"sPeed\":4}"));

                var value = JsonMapper.ToObject<CaseTwinsValue>("{\"grip\":0.25,\"Grip\":0.5}");
                Assert.AreEqual(0.5f, value.Grip);
                Assert.AreEqual(0.25f, value.grip);
                Assert.AreEqual("{\"Grip\":0.5,\"grip\":0.25}", JsonMapper.ToJson(value));
            }
        }
    }
}
