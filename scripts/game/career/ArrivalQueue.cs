using System.Collections.Generic;

// The pending deliveries: the career record's list, in ascending arrival time. Every operation reads the
// list afresh from the current profile; without one the queue is empty and changes nothing.
public class ArrivalQueue
{
    private static readonly List<Arrival> None = new List<Arrival>();

    private static List<Arrival> List()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return None;
        if (profile.GetPendingArrivals() == null)
            profile.SetPendingArrivals(new List<Arrival>());
        return profile.GetPendingArrivals();
    }

    public int Count
    {
        get { return List().Count; }
    }

    public Arrival GetAt(int index)
    {
        List<Arrival> list = List();
        return index < 0 || index >= list.Count ? null : list[index];
    }

    // After the last element due at or before it; equal times keep first-come order.
    public void InsertByTime(Arrival arrival)
    {
        List<Arrival> list = List();
        if (ReferenceEquals(list, None))
            return;
        for (int i = list.Count - 1; i >= 0; i--)
        {
            if (list[i].ArrivalTime <= arrival.ArrivalTime)
            {
                list.Insert(i + 1, arrival);
                return;
            }
        }
        list.Insert(0, arrival);
    }

    public Arrival FirstNotArrived()
    {
        List<Arrival> list = List();
        for (int i = 0; i < list.Count; i++)
            if (!list[i].Arrived)
                return list[i];
        return null;
    }

    public Arrival PopFirst()
    {
        List<Arrival> list = List();
        if (list.Count == 0)
            return null;
        Arrival first = list[0];
        list.RemoveAt(0);
        return first;
    }

    // The last matching element's index, or -1.
    public int IndexOf(Arrival arrival)
    {
        List<Arrival> list = List();
        for (int i = list.Count - 1; i >= 0; i--)
            if (list[i].Matches(arrival))
                return i;
        return -1;
    }

    public Arrival Remove(Arrival arrival)
    {
        int index = IndexOf(arrival);
        if (index < 0)
            return null;
        List<Arrival> list = List();
        Arrival removed = list[index];
        list.RemoveAt(index);
        return removed;
    }

    public List<Arrival> GetArrived()
    {
        return Select(true);
    }

    public List<Arrival> GetPending()
    {
        return Select(false);
    }

    private List<Arrival> Select(bool arrived)
    {
        var result = new List<Arrival>();
        foreach (Arrival a in List())
            if (a.Arrived == arrived)
                result.Add(a);
        return result;
    }

    public void Clear()
    {
        List().Clear();
    }
}
