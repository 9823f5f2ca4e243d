// The game services' ids: a member's name is its id at the service.
public enum Achievements
{
    KX_ACH_00 = 0,
    KX_ACH_01 = 1,
    KX_ACH_02 = 2,
    KX_ACH_03 = 3,
    KX_ACH_04 = 4,
    KX_ACH_05 = 5,
    KX_ACH_06 = 6,
    KX_ACH_07 = 7,
    KX_ACH_08 = 8,
    KX_ACH_09 = 9,
    KX_ACH_10 = 10,
    KX_ACH_11 = 11,
    KX_ACH_12 = 12,
    KX_ACH_13 = 13,
    KX_ACH_14 = 14,
    KX_ACH_15 = 15,
    KX_ACH_16 = 16,
    KX_ACH_17 = 17,
    KX_ACH_18 = 18,
    KX_ACH_19 = 19,
    KX_ACH_20 = 20,
    KX_ACH_21 = 21,
    KX_ACH_22 = 22,
    KX_ACH_23 = 23,
    KX_ACH_24 = 24,
    KX_ACH_25 = 25,
    KX_ACH_26 = 26,
    KX_ACH_27 = 27,
    KX_ACH_28 = 28,
    KX_ACH_29 = 29,
    KX_ACH_30 = 30,
    KX_ACH_31 = 31,
    KX_ACH_32 = 32,
    KX_ACH_33 = 33,
    KX_ACH_34 = 34,
    KX_ACH_35 = 35,
    KX_ACH_36 = 36,
    KX_ACH_37 = 37,
    KX_ACH_38 = 38,
    KX_ACH_39 = 39,
    KX_ACH_40 = 40,
    KX_ACH_41 = 41
}

// Board 0 is not submitted, 1 is the total of the ten best times, 2 a career total, then the quarter- and
// half-mile times of car tiers 0 to 4.
public enum Leaderboards
{
    KX_LB_UNUSED = 0,
    KX_LB_TOTAL_TIME = 1,
    KX_LB_CAREER_TOTAL = 2,
    KX_LB_TIER0_QUARTER = 3,
    KX_LB_TIER0_HALF = 4,
    KX_LB_TIER1_QUARTER = 5,
    KX_LB_TIER1_HALF = 6,
    KX_LB_TIER2_QUARTER = 7,
    KX_LB_TIER2_HALF = 8,
    KX_LB_TIER3_QUARTER = 9,
    KX_LB_TIER3_HALF = 10,
    KX_LB_TIER4_QUARTER = 11,
    KX_LB_TIER4_HALF = 12
}

public enum AchievementStatus
{
    Locked = 0,
    Reported = 1,
    Confirmed = 2,
}

public enum ScoreStatus
{
    NotConfirmed = 0,
    Confirmed = 1,
}
