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
}
