using System;

// The garage's standing prompts (sign-in offer, car offer, periodic prompt, affordable-upgrade advice); until
// they are built none shows a pop-up.
public static class UpgradeAdvice
{
    public static bool TryOfferSignIn(Action onAccepted)
    {
        return false;
    }

    public static bool TryOfferCar()
    {
        return false;
    }

    public static bool TryPeriodicPrompt()
    {
        return false;
    }

    public static bool TryShowAffordableUpgrade()
    {
        return false;
    }

    // Picks the cheapest upgrades the advice offers next; nothing to pick until the advice is built.
    public static void FindCheapestUpgrades()
    {
    }

    // Whether the unbalanced-upgrades advice showed its pop-up; it never does until it is built.
    public static bool ShowIfUnbalanced()
    {
        return false;
    }
}
