/*
 * Runs a packet-style networking interface on top of ENet. A background thread services the
 * transport while the application calls in from its own thread; the two share one mutex and one
 * queue of finished packets. Per-connection state hangs on the ENet peer's data pointer, and
 * application data passes only after a handshake on the control channel has been accepted.
 * Received data and connection events alike enter the queue as packets whose first byte is an id,
 * then pass the plug-ins and the remote call table when the application polls. Startup has to
 * succeed before connecting or sending, and Shutdown stops the thread before it takes the host
 * apart.
 */
#include "Platform/NetKit/NetKit.h"

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
// ENet channels: the three delivery kinds, then the layer's own frames.
enum
{
    kChannelOrdered = 0,
    kChannelReliable = 1,
    kChannelUnreliable = 2,
    kChannelControl = 3,
    kChannelCount = 4,
};

// Control frames.
enum
{
    kFrameHandshake = 1,
    kFrameAccept = 2,
    kFrameRefuse = 3,
    kFramePing = 4,
    kFramePong = 5,
};

// Travels as the data value of an ENet disconnect, so the other side can tell a deliberate close
// from a link that timed out, for which ENet reports 0.
enum
{
    kDisconnectNotified = 1,
};

// An established link that hears nothing for this long is lost.
const enet_uint32 kLinkTimeoutMinimumMs = 2000;
const enet_uint32 kLinkTimeoutMaximumMs = 5000;

// Opens each unconnected ping and pong, so the interceptor can pick them out of the traffic on the
// shared socket.
const uint8_t kUnconnectedMagic[4] = {'V', 'N', 'K', 'P'};

// An accept frame moves Connecting to Established, and a valid handshake does the same for
// AwaitingHandshake. Closing has no way back: the link waits there until it is freed.
enum class LinkState
{
    Connecting,        // ours, before the handshake's answer
    AwaitingHandshake, // theirs, before their handshake
    Established,
    Closing,
};

// Allocated by Connect for our own attempts and by the connect event for incoming ones, and owned
// through ENetPeer::data. Whoever deletes it must also null that pointer, because a non-null
// pointer is taken for a live link.
struct Link
{
    SystemAddress address;
    uint64_t guid = 0;
    LinkState state = LinkState::Connecting;
    bool outgoing = false;
    bool reported = false; // a refusal was already posted
    // Sent in our handshake once ENet has connected; stays empty on incoming links.
    std::string password;
    // Added to a time on the remote clock to get local time; 0 until the first pong arrives.
    int64_t clockOffset = 0;
    // Local time in milliseconds of the last ping sent, which paces PingLinks.
    uint64_t lastPing = 0;
};

// Both fields are copied without byte swapping, so binaryAddress keeps ENet's network order and
// the port stays in host order. Connect and Ping copy them back the same way.
SystemAddress ToSystemAddress(const ENetAddress& address)
{
    SystemAddress out;
    out.binaryAddress = address.host;
    out.port = address.port;
    return out;
}

// ENet is initialised once per process, by the first NetPeer constructed. If that fails,
// gEnetReady stays false and each later Startup returns false.
std::once_flag gEnetOnce;
bool gEnetReady = false;

bool EqualConstantTime(const std::string& a, const std::string& b)
{
    // The length is compared as part of the difference so that no early exit reveals it.
    size_t diff = a.size() ^ b.size();
    // The loop runs over the longer string and reads missing bytes as 0. For "ab" against "abc"
    // the length difference already makes diff 3 ^ 2 = 1, so padding can never make strings of
    // different length equal.
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; i++)
    {
        const uint8_t x = i < a.size() ? uint8_t(a[i]) : 0;
        const uint8_t y = i < b.size() ? uint8_t(b[i]) : 0;
        diff |= size_t(x ^ y);
    }
    return diff == 0;
}

// Copies the payload, so the source buffer may be released at once. The packet and its data are
// two allocations that DeallocatePacket frees together. An empty payload still gets one byte,
// which keeps data non-null.
KitPacket* MakePacket(const uint8_t* data, size_t length, const SystemAddress& from, uint64_t guid)
{
    KitPacket* packet = new KitPacket;
    packet->systemAddress = from;
    packet->guid = guid;
    packet->length = uint32_t(length);
    packet->bitSize = uint32_t(length * 8);
    packet->data = new uint8_t[length ? length : 1];
    if (length)
        memcpy(packet->data, data, length);
    return packet;
}

// Zero is never returned, since packets from an address without a known identity, such as
// unconnected pongs, carry guid 0.
uint64_t RandomGuid()
{
    std::random_device device;
    std::uniform_int_distribution<uint64_t> pick;
    uint64_t guid = 0;
    while (guid == 0)
        guid = pick(device);
    return guid;
}
} // namespace

struct NetPeer::Impl
{
    ENetHost* host = nullptr;
    std::thread thread;
    std::atomic<bool> running{false};
    // Guards the ENet host, the links, the incoming queue and the password, as ENet itself does no
    // locking. It is not recursive: code that runs under it, such as HandleEvent and what it
    // calls, must not use the public methods that lock it again.
    mutable std::mutex mutex;
    // Owns its packets until one is popped; from then on the receiver has to free it.
    std::deque<KitPacket*> incoming;
    std::string incomingPassword;
    int sleepMs = 30;
    NetPeer* owner = nullptr;
    std::vector<KitPlugin*> plugins;

    Link* LinkOf(ENetPeer* peer) { return static_cast<Link*>(peer->data); }

    void Post(const uint8_t* data, size_t length, const SystemAddress& from, uint64_t guid)
    {
        incoming.push_back(MakePacket(data, length, from, guid));
    }
    void PostID(uint8_t id, const SystemAddress& from, uint64_t guid) { Post(&id, 1, from, guid); }

    // The caller holds the mutex. Links in both directions count, but those still connecting,
    // awaiting a handshake or closing do not.
    unsigned EstablishedCount() const
    {
        unsigned count = 0;
        if (host == nullptr)
            return 0;
        for (size_t i = 0; i < host->peerCount; i++)
        {
            const Link* link = static_cast<const Link*>(host->peers[i].data);
            if (link && link->state == LinkState::Established)
                count++;
        }
        return count;
    }

    // Links being closed are not found.
    ENetPeer* PeerFor(const SystemAddress& address, bool establishedOnly) const
    {
        // The caller holds the mutex. Skipping closing links lets Connect open a fresh link to an
        // address while the old one is still winding down.
        if (host == nullptr)
            return nullptr;
        for (size_t i = 0; i < host->peerCount; i++)
        {
            ENetPeer& peer = host->peers[i];
            const Link* link = static_cast<const Link*>(peer.data);
            if (link == nullptr || link->address != address || link->state == LinkState::Closing)
                continue;
            if (!establishedOnly || link->state == LinkState::Established)
                return &peer;
        }
        return nullptr;
    }

    // The frame is only queued here and leaves with the next service or flush. ENet takes over the
    // packet when the send succeeds; on failure it still belongs to us and has to be destroyed.
    void SendControl(ENetPeer* peer, const BitStream& frame)
    {
        ENetPacket* packet =
            enet_packet_create(frame.GetData(), frame.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(peer, kChannelControl, packet) != 0)
            enet_packet_destroy(packet);
    }

    // The frame carries our own clock, which the other side echoes back, so no table of
    // outstanding pings is needed to measure the round trip.
    void SendPing(ENetPeer* peer, Link& link)
    {
        BitStream frame;
        frame.Write(uint8_t(kFramePing));
        frame.Write(uint64_t(GetTime()));
        link.lastPing = GetTime();
        SendControl(peer, frame);
    }

    // The delayed disconnect lets the queued refusal go out first; an immediate one would discard
    // it and the other side would never learn the reason. The disconnect event later frees the
    // link and posts nothing, since the link is neither established nor outgoing.
    void Refuse(ENetPeer* peer, Link& link, uint8_t reason)
    {
        BitStream frame;
        frame.Write(uint8_t(kFrameRefuse));
        frame.Write(reason);
        SendControl(peer, frame);
        link.state = LinkState::Closing;
        enet_peer_disconnect_later(peer, 0);
    }

    void HandleControl(ENetPeer* peer, Link& link, const uint8_t* data, size_t length)
    {
        BitStream frame(data, length);
        uint8_t kind = 0;
        if (!frame.Read(kind))
            return;
        switch (kind)
        {
        case kFrameHandshake:
        {
            uint64_t guid;
            std::string password;
            // The state test lets a link shake hands once: a repeated handshake cannot change the
            // guid of an established link. The parser gets the whole frame because it reads the
            // kind byte again itself.
            if (link.state != LinkState::AwaitingHandshake ||
                !ParseKitHandshake(data, length, guid, password))
                return;
            link.guid = guid;
            // The password is checked before the free places, so a wrong password is reported as
            // such even on a full host.
            if (!EqualConstantTime(password, incomingPassword))
            {
                Refuse(peer, link, kKitInvalidPassword);
                return;
            }
            // This link is not yet counted, as it still awaits its handshake. With a maximum of 2
            // and two links established, the count is 2 and the third is refused.
            if (EstablishedCount() >= owner->m_MaxConnections)
            {
                Refuse(peer, link, kKitNoFreeIncomingConnections);
                return;
            }
            link.state = LinkState::Established;
            // A limit of 0 selects ENet's default; the other two values bound how long reliable
            // data may go unacknowledged before the peer is dropped.
            enet_peer_timeout(peer, 0, kLinkTimeoutMinimumMs, kLinkTimeoutMaximumMs);
            BitStream answer;
            answer.Write(uint8_t(kFrameAccept));
            answer.Write(owner->m_Guid);
            SendControl(peer, answer);
            SendPing(peer, link);
            PostID(kKitNewIncomingConnection, link.address, link.guid);
            return;
        }
        case kFrameAccept:
        {
            uint64_t guid;
            // An accept counts only on a link we opened that is still waiting. One arriving on an
            // incoming or already established link is ignored.
            if (link.state != LinkState::Connecting || !link.outgoing || !frame.Read(guid))
                return;
            link.guid = guid;
            link.state = LinkState::Established;
            // Replaces the timeout that Connect derived from the number of attempts, which was
            // meant for the connecting phase alone.
            enet_peer_timeout(peer, 0, kLinkTimeoutMinimumMs, kLinkTimeoutMaximumMs);
            SendPing(peer, link);
            PostID(kKitConnectionAccepted, link.address, link.guid);
            return;
        }
        case kFrameRefuse:
        {
            uint8_t reason;
            if (link.state != LinkState::Connecting || !link.outgoing || !frame.Read(reason))
                return;
            // The reason byte becomes the id of a packet for the application. Limiting it to known
            // refusals keeps the remote side from posting an arbitrary id, such as a false
            // connection event.
            if (reason != kKitInvalidPassword && reason != kKitNoFreeIncomingConnections &&
                reason != kKitConnectionBanned)
                reason = kKitConnectionAttemptFailed;
            // Without this the disconnect event that follows would post a second failure for the
            // same attempt.
            link.reported = true;
            link.state = LinkState::Closing;
            PostID(reason, link.address, link.guid);
            return;
        }
        case kFramePing:
        {
            uint64_t sent;
            if (!frame.Read(sent))
                return;
            BitStream answer;
            answer.Write(uint8_t(kFramePong));
            // The sender's time goes back unchanged, followed by our own clock.
            answer.Write(sent);
            answer.Write(uint64_t(GetTime()));
            SendControl(peer, answer);
            return;
        }
        case kFramePong:
        {
            uint64_t sent, remote;
            if (!frame.Read(sent) || !frame.Read(remote))
                return;
            const uint64_t now = GetTime();
            // An echoed time later than now would wrap the unsigned subtraction below.
            if (sent > now)
                return;
            // The remote clock read half way through the round trip.
            const int64_t middle = int64_t(sent + (now - sent) / 2);
            // Assumes both directions take equally long. With sent 1000, now 1100 and remote 5000,
            // the middle is 1050 and the offset -3950, so a remote time of 5000 maps to 1050
            // locally.
            link.clockOffset = middle - int64_t(remote);
            return;
        }
        default:
            return;
        }
    }

    void HandleReceive(ENetPeer* peer, Link& link, uint8_t channel, const uint8_t* data, size_t length)
    {
        if (channel == kChannelControl)
        {
            HandleControl(peer, link, data, length);
            return;
        }
        // An empty payload is dropped because it has no id byte, which is read just below.
        if (link.state != LinkState::Established || length == 0)
            return;
        KitPacket* packet = MakePacket(data, length, link.address, link.guid);
        // A time stamp from the sender's clock becomes local time.
        if (packet->data[0] == kKitTimestamp && length >= 9)
        {
            // The time fills bytes 1 to 8 after the id, hence the minimum length of 9. Working on
            // the packet's own copy leaves ENet's buffer untouched.
            BitStream stamp(packet->data + 1, 8);
            uint64_t remote = 0;
            stamp.Read(remote);
            const uint64_t local = uint64_t(int64_t(remote) + link.clockOffset);
            // Written back most significant byte first: i = 0 takes the value shifted by 56, i = 7
            // the lowest byte.
            for (int i = 0; i < 8; i++)
                packet->data[1 + i] = uint8_t(local >> (8 * (7 - i)));
        }
        incoming.push_back(packet);
    }

    void HandleEvent(ENetEvent& event)
    {
        ENetPeer* peer = event.peer;
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
        {
            Link* link = LinkOf(peer);
            // A link already on the peer means Connect started this connection, so it is our turn
            // to send the handshake. Otherwise the other side connected to us, and it gets a new
            // link that waits for theirs.
            if (link && link->outgoing)
            {
                BitStream frame;
                BuildKitHandshake(frame, owner->m_Guid, link->password);
                SendControl(peer, frame);
                return;
            }
            link = new Link;
            link->address = ToSystemAddress(peer->address);
            link->state = LinkState::AwaitingHandshake;
            peer->data = link;
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE:
        {
            if (Link* link = LinkOf(peer))
                HandleReceive(peer, *link, event.channelID, event.packet->data, event.packet->dataLength);
            // A received packet belongs to us whether or not a link was found; the payload was
            // copied where it was kept.
            enet_packet_destroy(event.packet);
            return;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
        {
            Link* link = LinkOf(peer);
            if (link == nullptr)
                return;
            // An established link ends as notified or lost, depending on the data value. An
            // outgoing attempt that never got that far is posted as failed, unless a refusal or
            // our own close has already marked it reported. The rest, such as refused incoming
            // links, end silently.
            if (link->state == LinkState::Established)
                PostID(event.data == kDisconnectNotified ? kKitDisconnectionNotification : kKitConnectionLost,
                       link->address, link->guid);
            else if (link->outgoing && !link->reported)
                PostID(kKitConnectionAttemptFailed, link->address, link->guid);
            delete link;
            peer->data = nullptr;
            return;
        }
        default:
            return;
        }
    }

    // Repeats the clock measurement about every two seconds for each established link. SendPing
    // updates lastPing, so a link pinged on entering Established waits its full interval.
    void PingLinks()
    {
        const uint64_t now = GetTime();
        for (size_t i = 0; i < host->peerCount; i++)
        {
            Link* link = LinkOf(&host->peers[i]);
            if (link && link->state == LinkState::Established && now - link->lastPing >= 2000)
                SendPing(&host->peers[i], *link);
        }
    }

    void Service()
    {
        ENetEvent event;
        // A timeout of 0 makes this poll without waiting, which matters because the mutex is held.
        // The loop drains whatever events are ready.
        while (host && enet_host_service(host, &event, 0) > 0)
            HandleEvent(event);
        if (host && owner->m_OccasionalPing)
            PingLinks();
        // Pushes out answers and pings queued above now, rather than at the next round.
        if (host)
            enet_host_flush(host);
    }

    void Run()
    {
        while (running.load())
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                Service();
            }
            // Sleeping outside the lock gives other threads their chance at the mutex. Sent data
            // is only queued, so this interval also bounds how long it usually waits. Zero or less
            // becomes 1 ms to avoid a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs > 0 ? sleepMs : 1));
        }
    }

    void DestroyLinks()
    {
        if (host == nullptr)
            return;
        for (size_t i = 0; i < host->peerCount; i++)
        {
            delete LinkOf(&host->peers[i]);
            host->peers[i].data = nullptr;
        }
    }
};

namespace
{
std::mutex gHostsMutex;
// ENet passes its interceptor only the host, so this map leads back to the Impl that owns it.
std::map<ENetHost*, NetPeer::Impl*> gHosts;

NetPeer::Impl* ImplOfHost(ENetHost* host)
{
    std::lock_guard<std::mutex> lock(gHostsMutex);
    auto found = gHosts.find(host);
    return found == gHosts.end() ? nullptr : found->second;
}

// Unconnected pings share the socket with the transport; their datagrams never reach ENet.
int InterceptUnconnected(ENetHost* host, ENetEvent*)
{
    // 4 bytes of magic, 1 of kind and 8 of time make 13. Returning 0 hands the datagram on to
    // ENet; returning 1 tells ENet it has been dealt with, which also holds for an unknown kind.
    if (host->receivedDataLength != 13 || memcmp(host->receivedData, kUnconnectedMagic, 4) != 0)
        return 0;
    NetPeer::Impl* impl = ImplOfHost(host);
    const uint8_t kind = host->receivedData[4];
    if (kind == kFramePing)
    {
        // The answer is the same datagram with the kind changed, so the asker gets its own time
        // back and can work out the delay.
        uint8_t answer[13];
        memcpy(answer, host->receivedData, 13);
        answer[4] = kFramePong;
        ENetBuffer buffer = {answer, sizeof(answer)};
        enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
    }
    else if (kind == kFramePong && impl)
    {
        uint8_t pong[9];
        pong[0] = kKitPong;
        memcpy(pong + 1, host->receivedData + 5, 8);
        // Posts without locking: this runs inside enet_host_service, where the service thread
        // already holds the mutex and Shutdown has already joined that thread.
        impl->Post(pong, sizeof(pong), ToSystemAddress(host->receivedAddress), 0);
    }
    return 1;
}
} // namespace

NetPeer::NetPeer() : m_Impl(new Impl)
{
    m_Impl->owner = this;
    m_Guid = RandomGuid();
    std::call_once(gEnetOnce, [] { gEnetReady = enet_initialize() == 0; });
}

NetPeer::~NetPeer()
{
    // Shutdown returns early when no host was started, yet InjectPacket may still have queued
    // packets, so the queue is emptied here as well.
    Shutdown(0);
    for (KitPacket* packet : m_Impl->incoming)
        DeallocatePacket(packet);
    m_Impl->incoming.clear();
}

bool NetPeer::Startup(unsigned maxConnections, int threadSleepMs, uint16_t port, const char* bindHost)
{
    // A second Startup without a Shutdown in between is refused.
    if (!gEnetReady || m_Impl->host)
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (bindHost && enet_address_set_host_ip(&address, bindHost) != 0)
        return false;
    // Room for outgoing links (master server, facilitator, proxy) beside the incoming ones.
    const size_t slots = maxConnections + 8;
    // The two zeros leave the bandwidth unlimited in both directions.
    ENetHost* host = enet_host_create(&address, slots, kChannelCount, 0, 0);
    if (host == nullptr)
        return false;
    host->intercept = &InterceptUnconnected;
    {
        std::lock_guard<std::mutex> lock(gHostsMutex);
        // The map entry, the host and the settings have to be in place before the thread starts,
        // since the thread uses them from its first round.
        gHosts[host] = m_Impl.get();
    }
    m_Impl->host = host;
    m_Impl->sleepMs = threadSleepMs;
    m_MaxConnections = maxConnections;
    m_Impl->running = true;
    m_Impl->thread = std::thread([this] { m_Impl->Run(); });
    return true;
}

bool NetPeer::Connect(const char* host, uint16_t port, const char* password, int passwordLength,
                      unsigned attempts, unsigned attemptIntervalMs)
{
    if (host == nullptr || !IsActive())
        return false;
    SystemAddress target;
    if (!target.FromString(host, port) || port == 0)
        return false;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    // Any link to this address that is not closing counts, even one still connecting. The call
    // then succeeds and the outcome arrives as a packet.
    if (m_Impl->PeerFor(target, false))
    {
        m_Impl->PostID(kKitAlreadyConnected, target, 0);
        return true;
    }
    ENetAddress address;
    address.host = target.binaryAddress;
    address.port = port;
    ENetPeer* peer = enet_host_connect(m_Impl->host, &address, kChannelCount, 0);
    if (peer == nullptr)
        return false;
    // ENet does its own retries, so the attempts are turned into one time window: 6 attempts at
    // 1000 ms give up after about 6000 ms.
    const unsigned limit = attempts * attemptIntervalMs;
    enet_peer_timeout(peer, 0, limit, limit);
    Link* link = new Link;
    link->address = target;
    link->outgoing = true;
    link->state = LinkState::Connecting;
    if (password && passwordLength > 0)
        link->password.assign(password, size_t(passwordLength));
    peer->data = link;
    return true;
}

void NetPeer::Shutdown(unsigned blockDurationMs, uint8_t, int)
{
    if (m_Impl->host == nullptr)
        return;
    m_Impl->running = false;
    // Joined without holding the mutex, because the thread needs it to finish its round; holding
    // it here would deadlock. After the join this method has the host to itself.
    if (m_Impl->thread.joinable())
        m_Impl->thread.join();
    ENetHost* host = m_Impl->host;
    for (size_t i = 0; i < host->peerCount; i++)
        if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_disconnect(&host->peers[i], kDisconnectNotified);
    enet_host_flush(host);
    const uint64_t end = GetTime() + blockDurationMs;
    ENetEvent event;
    // Gives the disconnects up to blockDurationMs to be acknowledged, in steps of at most 5 ms,
    // and stops early once no peer is open. With 0 the flush above is all they get. Payloads
    // arriving now are discarded.
    while (blockDurationMs > 0 && GetTime() < end)
    {
        bool open = false;
        for (size_t i = 0; i < host->peerCount; i++)
            open |= host->peers[i].state != ENET_PEER_STATE_DISCONNECTED;
        if (!open)
            break;
        if (enet_host_service(host, &event, 5) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    // The links must go before the host, whose destruction frees the peer array that points to
    // them.
    m_Impl->DestroyLinks();
    {
        std::lock_guard<std::mutex> lock(gHostsMutex);
        gHosts.erase(host);
    }
    enet_host_destroy(host);
    m_Impl->host = nullptr;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    for (KitPacket* packet : m_Impl->incoming)
        DeallocatePacket(packet);
    m_Impl->incoming.clear();
}

void NetPeer::CloseConnection(const SystemAddress& target, bool notify, uint8_t, int)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    ENetPeer* peer = m_Impl->PeerFor(target, false);
    if (peer == nullptr)
        return;
    Link* link = m_Impl->LinkOf(peer);
    // A link still connecting has no one to notify: the transport would drop it without an event.
    if (notify && peer->state == ENET_PEER_STATE_CONNECTED)
    {
        // Our own side reports nothing for a link it closes.
        link->state = LinkState::Closing;
        link->reported = true;
        enet_peer_disconnect_later(peer, kDisconnectNotified);
    }
    else
    {
        delete link;
        peer->data = nullptr;
        // A reset drops the peer without telling the other side and raises no event here, which is
        // why the link had to be freed by hand.
        enet_peer_reset(peer);
    }
}

bool NetPeer::IsActive() const
{
    return m_Impl->host != nullptr;
}

bool NetPeer::IsConnected(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->PeerFor(address, true) != nullptr;
}

unsigned NetPeer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->EstablishedCount();
}

// The password is compared when a handshake arrives, so a change leaves established links alone.
void NetPeer::SetIncomingPassword(const char* password, int length)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    if (password && length > 0)
        m_Impl->incomingPassword.assign(password, size_t(length));
    else
        m_Impl->incomingPassword.clear();
}

std::string NetPeer::GetIncomingPassword() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->incomingPassword;
}

bool NetPeer::Ping(const char* host, uint16_t port)
{
    SystemAddress target;
    if (!IsActive() || !target.FromString(host, port))
        return false;
    // Same layout as the interceptor expects: magic, kind, then our time with the most significant
    // byte first. No link is needed, and the answer arrives as a kKitPong packet holding that
    // time.
    uint8_t datagram[13];
    memcpy(datagram, kUnconnectedMagic, 4);
    datagram[4] = kFramePing;
    const uint64_t now = GetTime();
    for (int i = 0; i < 8; i++)
        datagram[5 + i] = uint8_t(now >> (8 * (7 - i)));
    ENetAddress address;
    address.host = target.binaryAddress;
    address.port = port;
    ENetBuffer buffer = {datagram, sizeof(datagram)};
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return enet_socket_send(m_Impl->host->socket, &address, &buffer, 1) == int(sizeof(datagram));
}

bool NetPeer::Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
                   const SystemAddress& target, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel,
                target, broadcast);
}

bool NetPeer::Send(const uint8_t* data, size_t length, int, int reliability, uint8_t,
                   const SystemAddress& target, bool broadcast)
{
    if (data == nullptr || length == 0)
        return false;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    ENetHost* host = m_Impl->host;
    if (host == nullptr)
        return false;
    // Reliability picks both the flag and the channel. ENet keeps order within a channel, so
    // ordered and merely reliable traffic do not hold each other up. Any other value is sent
    // unreliably.
    enet_uint32 flags = 0;
    enet_uint8 channel = kChannelUnreliable;
    if (reliability == kKitReliableOrdered)
    {
        flags = ENET_PACKET_FLAG_RELIABLE;
        channel = kChannelOrdered;
    }
    else if (reliability == kKitReliable)
    {
        flags = ENET_PACKET_FLAG_RELIABLE;
        channel = kChannelReliable;
    }
    bool sent = false;
    for (size_t i = 0; i < host->peerCount; i++)
    {
        ENetPeer& peer = host->peers[i];
        const Link* link = m_Impl->LinkOf(&peer);
        if (link == nullptr || link->state != LinkState::Established)
            continue;
        // When broadcasting, target is the one address to leave out, as when passing on a message
        // to all but its sender. Otherwise it is the one address to reach.
        if (broadcast ? link->address == target : link->address != target)
            continue;
        // A packet is created per peer, so a failed send can destroy its own without touching
        // another's.
        ENetPacket* packet = enet_packet_create(data, length, flags);
        if (enet_peer_send(&peer, channel, packet) != 0)
            enet_packet_destroy(packet);
        else
            sent = true;
    }
    // A broadcast counts as successful even if nobody was connected to hear it.
    return sent || broadcast;
}

void NetPeer::RegisterRemoteCall(const char* name, KitRemoteCallHandler handler)
{
    if (name && handler)
        m_Calls[name] = handler;
}

void NetPeer::UnregisterRemoteCall(const char* name)
{
    if (name)
        m_Calls.erase(name);
}

bool NetPeer::HasRemoteCall(const char* name) const
{
    return name && m_Calls.count(name) != 0;
}

bool NetPeer::BuildRemoteCall(BitStream& out, const char* name, const BitStream* arguments,
                              uint64_t timestamp)
{
    // The length travels in a single byte, hence the limit of 255.
    const size_t nameLength = name ? strlen(name) : 0;
    if (nameLength == 0 || nameLength > 255)
        return false;
    out.Write(uint8_t(kKitRemoteCall));
    out.Write(uint8_t(nameLength));
    out.WriteBytes(name, nameLength);
    // A timestamp of 0 means none: the flag tells the reader whether the 8 bytes follow.
    out.Write(timestamp != 0);
    if (timestamp != 0)
        out.Write(timestamp);
    // The arguments are counted in bits, so a stream ending in the middle of a byte keeps its
    // exact length.
    const uint32_t bits = arguments ? uint32_t(arguments->GetNumberOfBitsUsed()) : 0;
    out.Write(bits);
    if (arguments)
        out.WriteStreamBits(arguments->GetData(), bits);
    return true;
}

bool NetPeer::RemoteCall(const char* name, const BitStream* arguments, int priority, int reliability,
                         uint8_t orderingChannel, const SystemAddress& target, bool broadcast,
                         uint64_t timestamp)
{
    BitStream call;
    if (!BuildRemoteCall(call, name, arguments, timestamp))
        return false;
    return Send(call, priority, reliability, orderingChannel, target, broadcast);
}

bool NetPeer::RemoteCallThroughProxy(const char* name, const BitStream* arguments, int priority,
                                     int reliability, uint8_t orderingChannel, const SystemAddress& proxy,
                                     uint64_t timestamp, const SystemAddress& finalTarget)
{
    BitStream call;
    if (!BuildRemoteCall(call, name, arguments, timestamp))
        return false;
    // The finished call follows the final target's address whole, so a relay can forward it
    // without parsing it.
    BitStream relayed;
    relayed.Write(uint8_t(134));
    relayed.Write(finalTarget);
    relayed.WriteBytes(call.GetData(), call.GetNumberOfBytesUsed());
    return Send(relayed, priority, reliability, orderingChannel, proxy, false);
}

// Returns null on success, otherwise an error text. The text for an unknown name lives in
// m_CallError and lasts until the next such failure overwrites it.
const char* NetPeer::HandleRemoteCallPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender,
                                            void* userData)
{
    if (data == nullptr || length == 0)
        return "Remote call packet is empty";
    BitStream in(data, length);
    uint8_t id = 0, nameLength = 0;
    bool stamped = false;
    uint64_t timestamp = 0;
    uint32_t bits = 0;
    in.Read(id);
    if (id != kKitRemoteCall || !in.Read(nameLength) || nameLength == 0)
        return "Malformed remote call packet";
    std::string name(nameLength, '\0');
    // Checking the bit count against what is really left comes before any buffer is sized, so a
    // false count cannot demand a huge allocation.
    if (!in.ReadBytes(name.data(), nameLength) || !in.Read(stamped) || (stamped && !in.Read(timestamp)) ||
        !in.Read(bits) || bits > in.GetNumberOfUnreadBits())
        return "Malformed remote call packet";
    // The arguments of the usual small call are read onto the stack.
    uint8_t inlineArguments[256];
    std::vector<uint8_t> heapArguments;
    // Rounds up to whole bytes and adds one that stays zero after the arguments. For 11 bits that
    // is 18 / 8 = 2, plus 1, so 3 bytes.
    const size_t argumentBytes = (bits + 7) / 8 + 1;
    uint8_t* arguments = inlineArguments;
    if (argumentBytes > sizeof(inlineArguments))
    {
        heapArguments.resize(argumentBytes);
        arguments = heapArguments.data();
    }
    std::memset(arguments, 0, argumentBytes);
    in.ReadBits(arguments, bits);
    auto found = m_Calls.find(name);
    if (found == m_Calls.end())
    {
        m_CallError = "Unknown remote call '" + name + "' from " + sender.ToString();
        return m_CallError.c_str();
    }
    // Turns the sender's clock into ours; for a sender without an established link the offset is 0
    // and the time stays as sent.
    if (stamped)
        timestamp = uint64_t(int64_t(timestamp) + GetClockOffset(sender));
    // Bits of a partial last byte were taken right-aligned; put them back at the top.
    if (bits & 7)
        arguments[bits / 8] = uint8_t(arguments[bits / 8] << (8 - (bits & 7)));
    // The input and the parameters live only for the duration of the call, so a handler has to
    // copy what it wants to keep. It runs without the mutex held and may therefore send or close
    // connections.
    KitRemoteCallParameters parameters;
    parameters.functionName = found->first.c_str();
    parameters.input = arguments;
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.remoteTimestamp = timestamp;
    parameters.userData = userData;
    found->second(&parameters);
    return nullptr;
}

KitPacket* NetPeer::ReceiveIgnoreRemoteCalls()
{
    // The plug-ins see every packet first, whichever way it is received.
    for (;;)
    {
        // The lock covers just the pop. Plug-ins run outside it because they may call back into
        // the peer, as the NAT client does with InjectPacket, and would otherwise deadlock.
        KitPacket* packet = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_Impl->mutex);
            if (m_Impl->incoming.empty())
                return nullptr;
            packet = m_Impl->incoming.front();
            m_Impl->incoming.pop_front();
        }
        // Plug-ins are asked in the order they were attached, and the first to consume a packet
        // ends the round. The packet is then freed and the next one tried; one nobody consumes
        // goes to the caller, who must free it.
        bool consumed = false;
        for (size_t i = 0; i < m_Impl->plugins.size() && !consumed; ++i)
            consumed = m_Impl->plugins[i]->OnReceive(*packet);
        if (!consumed)
            return packet;
        DeallocatePacket(packet);
    }
}

// Remote calls are run here, on the polling thread, and never returned. One call may therefore run
// several handlers before it finds a packet for the caller or empties the queue.
KitPacket* NetPeer::Receive()
{
    while (KitPacket* packet = ReceiveIgnoreRemoteCalls())
    {
        if (packet->length == 0 || packet->data[0] != kKitRemoteCall)
            return packet;
        HandleRemoteCallPacket(packet->data, packet->length, packet->systemAddress);
        DeallocatePacket(packet);
    }
    return nullptr;
}

void NetPeer::DeallocatePacket(KitPacket* packet)
{
    if (packet == nullptr)
        return;
    delete[] packet->data;
    delete packet;
}

SystemAddress NetPeer::GetInternalID() const
{
    SystemAddress out;
    if (m_Impl->host == nullptr)
        return out;
    ENetAddress address;
    if (enet_socket_get_address(m_Impl->host->socket, &address) != 0)
        return out;
    // A socket bound to every interface reports the loopback address as its own.
    if (address.host == ENET_HOST_ANY)
        enet_address_set_host_ip(&address, "127.0.0.1");
    return ToSystemAddress(address);
}

// The plug-in is not owned and has to outlive its attachment. Attaching it twice has no effect.
// The list is used without the mutex, so attaching, detaching and receiving belong on one thread.
void NetPeer::AttachPlugin(KitPlugin* plugin)
{
    if (plugin == nullptr)
        return;
    for (KitPlugin* p : m_Impl->plugins)
        if (p == plugin)
            return;
    m_Impl->plugins.push_back(plugin);
    plugin->OnAttach(*this);
}

void NetPeer::DetachPlugin(KitPlugin* plugin)
{
    for (size_t i = 0; i < m_Impl->plugins.size(); i++)
        if (m_Impl->plugins[i] == plugin)
        {
            m_Impl->plugins.erase(m_Impl->plugins.begin() + long(i));
            plugin->OnDetach();
            return;
        }
}

void NetPeer::Sleep(unsigned ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A steady clock never jumps when the system time is set, but its starting point differs between
// machines, which is why remote times need the clock offset.
uint64_t NetPeer::GetTime()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

int64_t NetPeer::GetClockOffset(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    ENetPeer* peer = m_Impl->PeerFor(address, true);
    return peer ? m_Impl->LinkOf(peer)->clockOffset : 0;
}

// Queues a copy as if it had arrived from the network, so it passes the plug-ins and the remote
// call table like any other packet.
void NetPeer::InjectPacket(const uint8_t* data, size_t length, const SystemAddress& from, uint64_t guid)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->Post(data, length, from, guid);
}

void BuildKitHandshake(BitStream& out, uint64_t guid, const std::string& password)
{
    out.Write(uint8_t(kFrameHandshake));
    out.Write(guid);
    out.WriteString(password);
}

// Reads the fields in the order BuildKitHandshake wrote them. When it returns false, guid and
// password may already have been partly filled and must not be used.
bool ParseKitHandshake(const uint8_t* data, size_t length, uint64_t& guid, std::string& password)
{
    BitStream in(data, length);
    uint8_t kind = 0;
    return in.Read(kind) && kind == kFrameHandshake && in.Read(guid) && in.ReadString(password, 255);
}

// True means only that the request was queued; the result comes later as a packet. The early
// failure is injected as one too, so callers can handle both in the same place.
bool NatPunchthroughClient::OpenNAT(uint64_t targetGuid, const SystemAddress& facilitator)
{
    if (m_Peer == nullptr)
        return false;
    BitStream request;
    request.Write(uint8_t(kKitNatOpenRequest));
    request.Write(targetGuid);
    if (m_Peer->IsConnected(facilitator) &&
        m_Peer->Send(request, kKitHighPriority, kKitReliableOrdered, 0, facilitator, false))
        return true;
    // No facilitator to ask: nothing was sent, and the failure arrives as [73][1 bit: we initiated].
    const uint8_t failed[2] = {kKitNatPunchthroughFailed, 0x80};
    m_Peer->InjectPacket(failed, sizeof(failed), facilitator);
    return false;
}

bool NatPunchthroughClient::RequestNatType(const SystemAddress& facilitator)
{
    if (m_Peer == nullptr)
        return false;
    const uint8_t request[1] = {kKitNatTypeRequest};
    return m_Peer->Send(request, sizeof(request), kKitHighPriority, kKitReliableOrdered, 0, facilitator,
                        false);
}

// Turns the facilitator's answer into the success packet the application waits for, sent as if
// from the other side and carrying its guid. Returning true consumes the answer, so the
// application never sees it.
bool NatPunchthroughClient::OnReceive(KitPacket& packet)
{
    if (m_Peer == nullptr || packet.length == 0 || packet.data[0] != kKitNatConnectAt)
        return false;
    BitStream in(packet.data, packet.length);
    uint8_t id = 0;
    bool initiator = false;
    uint64_t guid = 0;
    std::string host;
    uint16_t port = 0;
    if (!in.Read(id) || !in.Read(initiator) || !in.Read(guid) || !in.ReadString(host) || !in.Read(port))
        return true; // a broken answer is dropped
    SystemAddress other;
    if (!other.FromString(host.c_str(), port))
        return true;
    // [74][1 bit: we initiated], from the other side's address.
    const uint8_t succeeded[2] = {kKitNatPunchthroughSucceeded, uint8_t(initiator ? 0x80 : 0)};
    m_Peer->InjectPacket(succeeded, sizeof(succeeded), other, guid);
    return true;
}

namespace
{
// Null names and passwords are written as empty strings, which keeps both fields present and the
// rest of the request in its place.
void WriteTableHeader(BitStream& out, uint8_t id, const char* table, const char* password)
{
    out.Write(id);
    out.WriteString(table ? table : "");
    out.WriteString(password ? password : "");
}
} // namespace

void LightweightDatabaseClient::QueryTable(const char* tableName, const char* password,
                                           const uint8_t extra[3], const SystemAddress& server)
{
    if (m_Peer == nullptr)
        return;
    BitStream out;
    WriteTableHeader(out, kKitDatabaseQueryRequest, tableName, password);
    out.WriteBytes(extra, 3);
    m_Peer->Send(out, kKitHighPriority, kKitReliableOrdered, 0, server, false);
}

void LightweightDatabaseClient::UpdateRow(const char* tableName, const char* password, const uint8_t extra[3],
                                          const BitStream& row, const SystemAddress& server)
{
    if (m_Peer == nullptr)
        return;
    BitStream out;
    WriteTableHeader(out, kKitDatabaseUpdateRow, tableName, password);
    out.WriteBytes(extra, 3);
    // The exact bit count goes first, so the reader can tell where the row ends even when it does
    // not fill its last byte.
    out.Write(uint32_t(row.GetNumberOfBitsUsed()));
    out.WriteStreamBits(row.GetData(), row.GetNumberOfBitsUsed());
    m_Peer->Send(out, kKitHighPriority, kKitReliableOrdered, 0, server, false);
}

void LightweightDatabaseClient::RemoveRow(const char* tableName, const char* password, uint32_t rowID,
                                          const SystemAddress& server)
{
    if (m_Peer == nullptr)
        return;
    BitStream out;
    WriteTableHeader(out, kKitDatabaseRemoveRow, tableName, password);
    out.Write(rowID);
    m_Peer->Send(out, kKitHighPriority, kKitReliableOrdered, 0, server, false);
}
