#include "Platform/NetKit/BitStream.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Network/StatePacker.h"

#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> gSent, gReceived;

// The sender's state as a network view packs it (delta against the previous send's recorded state), then
// read into the receiver: the changed flag, the bits sent, the read's ok flag. Repeated calls keep each
// side's recorded state, as a view does between sends.
MonoArray* SendScriptState(MonoObject* sender, MonoObject* receiver)
{
    std::vector<uint8_t>& sent = gSent;
    std::vector<uint8_t>& received = gReceived;
    Component* from = static_cast<Component*>(ManagedObjectToEngineObjectOfClass(sender, ClassID(MonoBehaviour)));
    Component* to = static_cast<Component*>(ManagedObjectToEngineObjectOfClass(receiver, ClassID(MonoBehaviour)));
    int values[3] = {-1, 0, 0};
    if (from && to)
    {
        BitStream stream;
        NetworkMessageInfo info;
        info.timestamp = 2.5;
        info.sender = 1;
        const std::vector<uint8_t> previousSent = sent;
        sent.clear();
        StatePacker write(stream, &sent, previousSent.data(), previousSent.size(), false);
        values[0] = SerializeObservedState(GetObservedKind(from), *from, write, info) ? 1 : 0;
        values[1] = int(stream.GetNumberOfBitsUsed());
        stream.ResetReadPointer();
        const std::vector<uint8_t> previousReceived = received;
        received.clear();
        StatePacker read(stream, &received, previousReceived.data(), previousReceived.size(), true);
        SerializeObservedState(GetObservedKind(to), *to, read, info);
        values[2] = read.IsOk() ? 1 : 0;
    }
    return ManagedArrayFromPOD(values, 3, mono_get_int32_class(), sizeof(int));
}

// Both sides forget their recorded states: the next send is compared against nothing.
void ForgetScriptStates()
{
    gSent.clear();
    gReceived.clear();
}
} // namespace

void RegisterNetworkProbes()
{
    mono_add_internal_call("VantleHost.NetworkProbe::SendScriptState",
                           reinterpret_cast<const void*>(&SendScriptState));
    mono_add_internal_call("VantleHost.NetworkProbe::ForgetScriptStates",
                           reinterpret_cast<const void*>(&ForgetScriptStates));
}
