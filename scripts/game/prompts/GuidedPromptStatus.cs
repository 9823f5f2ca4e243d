// What a guided prompt step says of its goal.
public enum GuidedPromptStatus
{
    Done = 0,
    Pending = 1,
    // The step cannot judge itself; it is completed once its determined neighbours are done.
    Undetermined = 2,
}
