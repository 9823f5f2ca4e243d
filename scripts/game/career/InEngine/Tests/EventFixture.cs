using JsonTree;

namespace GameCareer.Tests
{
    // A small event tree: tier 0 with every kind (three kind E ladders, three car ladders), tier 1 with a
    // ladder, a daily race and a challenge; events with a reward unless said otherwise.
    internal static class EventFixture
    {
        public const string Json = @"{
 ""TierSet0"": {
  ""KindA"": {""Groups"": [{""Name"": ""A0"", ""Events"": [{""Id"": 10, ""Reward"": {}}, {""Id"": 20, ""Reward"": {}}, {""Id"": 30, ""Reward"": {}},
                                                      {""Id"": 31}, {""Id"": 32, ""IsHalfMile"": true, ""Reward"": {}}]}]},
  ""KindE"": {""Groups"": [
    {""Name"": ""E0"", ""Events"": [{""Id"": 40, ""LadderIndex"": 0}, {""Id"": 41, ""LadderIndex"": 1}, {""Id"": 42, ""LadderIndex"": 2}]},
    {""Name"": ""E1"", ""Events"": [{""Id"": 43, ""LadderIndex"": 1}, {""Id"": 44, ""LadderIndex"": 0}]},
    {""Name"": ""E2"", ""Events"": [{""Id"": 45, ""LadderIndex"": 0}, {""Id"": 46, ""LadderIndex"": 1}]}]},
  ""KindC"": {""Groups"": [{""Events"": [{""Id"": 50, ""Reward"": {}}]}]},
  ""KindD"": {""Groups"": [{""Events"": [{""Id"": 60}, {""Id"": 61}]}]},
  ""KindH"": {""Groups"": [{""Events"": [{""Id"": 70, ""Reward"": {}}]}]},
  ""KindF"": {""Groups"": [
    {""Name"": ""F0"", ""Events"": [{""Id"": 80, ""OpponentCarKey"": ""starter""}, {""Id"": 81, ""OpponentCarKey"": ""starter""}]},
    {""Name"": ""F1"", ""Events"": [{""Id"": 82, ""OpponentCarKey"": ""hatch""}, {""Id"": 83, ""OpponentCarKey"": ""hatch""}]},
    {""Name"": ""F2"", ""Events"": [{""Id"": 84, ""OpponentCarKey"": ""coupe""}, {""Id"": 85, ""OpponentCarKey"": ""coupe""}]}]},
  ""KindG"": {""Groups"": [{""Events"": [{""Id"": 90, ""OpponentCarKey"": ""starter""}]}]},
  ""KindB"": {""Groups"": [{""Events"": [{""Id"": 95}]}]},
  ""ExtraEvent"": {""Id"": 900, ""Reward"": {}}
 },
 ""TierSet1"": {
  ""KindA"": {""Groups"": [{""Events"": [{""Id"": 110, ""Reward"": {}}]}]},
  ""KindC"": {""Groups"": [{""Events"": [{""Id"": 150}]}]},
  ""KindB"": {""Groups"": [{""Events"": [{""Id"": 195}]}]},
  ""ValueC"": 111
 },
 ""TierSet2"": {}, ""TierSet3"": {}, ""TierSet4"": {},
 ""ExtraEventA"": {""Id"": 990}, ""ExtraEventB"": {""Id"": 991}
}";

        public static RaceEventTiers Linked()
        {
            RaceEventTiers tiers = JsonMapper.ToObject<RaceEventTiers>(Json);
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            registry.Tiers = tiers;
            registry.OnDataLoaded();
            return tiers;
        }
    }
}
