#if VANTLE_ENGINE_API
using VantleEngine;

// The network test level's remote calls: one of every argument kind, and a method without the attribute.
public class RemoteCallProbe : MonoBehaviour
{
    [RPC]
    void Every(bool flag, int count, float ratio, string text, byte[] data, NetworkPlayer player, NetworkViewID view,
               Vector3 position, NetworkMessageInfo info, Quaternion rotation)
    {
        Debug.Log("Every " + flag + " " + count + " " + ratio + " " + text + " " + data.Length + ":" + data[0] + " " +
                  player + " " + position.x + "," + position.y + "," + position.z + " " + rotation.w + " from " +
                  info.sender + " at " + info.timestamp);
    }

    void Plain(int count)
    {
        Debug.Log("Plain " + count);
    }
}

// The network test level's script-observed view: its fields travel in the view's state, and the peer that
// reads them counts the states it read.
public class NetworkStateProbe : MonoBehaviour
{
    public bool boosted;
    public int score;
    public float speed;
    public Vector3 position;
    public int statesRead;

    void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
    {
        stream.SerializeBool(ref boosted);
        stream.SerializeInt(ref score);
        stream.SerializeFloat(ref speed, 0.01f);
        stream.SerializeVector3(ref position);
        if (stream.isReading)
            statesRead++;
    }
}
#endif
