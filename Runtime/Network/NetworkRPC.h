#pragma once

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkView.h"

#include <string>
#include <vector>

class Component;

// The managed parameter kinds a script remote call can take, in the order of the argument stream.
enum RPCArgumentKind
{
    kRPCBool = 0,
    kRPCInt,
    kRPCFloat,
    kRPCString,
    kRPCByteArray,
    kRPCPlayer,
    kRPCViewID,
    kRPCVector3,
    kRPCQuaternion,
    kRPCMessageInfo,
    kRPCUnsupported
};

// One decoded argument; the member its kind names holds the value.
struct RPCArgument
{
    int kind = kRPCUnsupported;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
    std::vector<uint8_t> bytes;
    NetworkViewID viewID;
    Vector3f vector;
    Quaternionf rotation;
    NetworkMessageInfo info;
};

// Reads one value per kind from the stream; false on an unsupported kind or a failed read.
bool DecodeRPCArguments(BitStream& stream, const std::vector<int>& kinds, const NetworkMessageInfo& info,
                        std::vector<RPCArgument>& out);
// Writes values in the same forms (the message info writes nothing).
void EncodeRPCArguments(BitStream& stream, const std::vector<RPCArgument>& arguments);

// The head of a script call's argument stream: view ID, 3 mode bits, the relay bit with mode 3 and the
// target player when relayed.
void WriteRPCHeader(BitStream& stream, const NetworkViewID& viewID, int mode, bool relay = false,
                    int targetPlayer = -1);

// What the script host lends remote calls.
struct NetworkScriptCalls
{
    enum Lookup
    {
        kNoScript = -1,   // the slot holds no script
        kNotLoaded = -2,  // the script's class is not loaded
        kMissing = 0,     // no such method
        kNoAttribute = 1, // found without the remote-call attribute
        kFound = 2        // found with it; the parameter kinds are filled
    };
    // The method of a script component by name; the class name goes to the text.
    int (*lookup)(Component& script, const char* method, std::vector<int>& kinds,
                  std::string& className) = nullptr;
    // Invokes it with decoded values; false on a managed exception. A returned enumerator runs as a
    // coroutine.
    bool (*invoke)(Component& script, const char* method,
                   const std::vector<RPCArgument>& arguments) = nullptr;
};
NetworkScriptCalls& GetNetworkScriptCalls();

// Names of script methods marked as remote calls; every network manager's peer handles them.
void RegisterRPCName(const char* name);
const std::vector<std::string>& GetRegisteredRPCNames();

// Decodes the arguments of the named method and invokes it; failures are logged.
bool UnpackAndInvokeRPC(Component& script, const char* method, BitStream& stream,
                        const NetworkMessageInfo& info);
// The same for a method already looked up, with its parameter kinds; the values are decoded into the
// given buffer.
bool UnpackAndInvokeRPC(Component& script, const char* method, const std::vector<int>& kinds,
                        const std::string& className, BitStream& stream, const NetworkMessageInfo& info,
                        std::vector<RPCArgument>& arguments);
