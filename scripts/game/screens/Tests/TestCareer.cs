using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // A new career of a test's own: an account and a fresh profile made current, with the account and profile managers
    // made where the start has none. End puts back what was current before and destroys what Begin made.
    internal sealed class TestCareer
    {
        private AccountManager m_PreviousAccounts;
        private Account m_PreviousAccount;
        private GameObject m_Accounts;
        private PlayerProfileManager m_PreviousProfiles;
        private PlayerProfile m_PreviousProfile;
        private GameObject m_Profiles;

        public PlayerProfile Profile { get; private set; }

        public static TestCareer Begin(string id)
        {
            var career = new TestCareer();
            career.m_PreviousAccounts = AccountManager.Instance;
            if (career.m_PreviousAccounts == null)
            {
                career.m_Accounts = new GameObject("Accounts");
                AccountManager.Instance = career.m_Accounts.AddComponent<AccountManager>();
            }
            career.m_PreviousAccount = AccountManager.Instance.CurrentAccount;
            AccountManager.Instance.SetCurrentAccount(new Account { AccountId = id });
            career.m_PreviousProfiles = PlayerProfileManager.Instance;
            if (career.m_PreviousProfiles == null)
            {
                career.m_Profiles = new GameObject("Profiles");
                PlayerProfileManager.Instance = career.m_Profiles.AddComponent<PlayerProfileManager>();
            }
            career.m_PreviousProfile = PlayerProfileManager.Instance.Current;
            career.Profile = new PlayerProfile(id);
            career.Profile.CreateNewData();
            PlayerProfileManager.Instance.Current = career.Profile;
            return career;
        }

        // The profile first, then the account, as a career is left.
        public void EndProfile()
        {
            PlayerProfileManager.Instance.Current = m_PreviousProfile;
            if (m_Profiles != null)
            {
                PlayerProfileManager.Instance = m_PreviousProfiles;
                Object.DestroyImmediate(m_Profiles);
                m_Profiles = null;
            }
        }

        public void EndAccount()
        {
            if (AccountManager.Instance != null)
                AccountManager.Instance.SetCurrentAccount(m_PreviousAccount);
            if (m_Accounts != null)
            {
                AccountManager.Instance = m_PreviousAccounts;
                Object.DestroyImmediate(m_Accounts);
                m_Accounts = null;
            }
        }
    }
}
