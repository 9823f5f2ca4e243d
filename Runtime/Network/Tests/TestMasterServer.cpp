#include "Runtime/Network/Tests/TestMasterServer.h"

#include <algorithm>

namespace
{
KitCell MasterColumnCell(const char* name, int type)
{
    KitCell cell;
    cell.column = name;
    cell.type = type;
    cell.set = true;
    return cell;
}
} // namespace

TestMasterServer::TestMasterServer(const std::string& password) : m_Password(password) {}

const std::vector<std::pair<std::string, int>>& TestMasterServer::HostColumns()
{
    static const std::vector<std::pair<std::string, int>> columns = {
        {"NAT", kKitColumnNumeric},
        {"Game name", kKitColumnString},
        {"Connected players", kKitColumnNumeric},
        {"Player limit", kKitColumnNumeric},
        {"Password protected", kKitColumnNumeric},
        {"IP address", kKitColumnBinary},
        {"Port", kKitColumnNumeric},
        {"Comment", kKitColumnString},
    };
    return columns;
}

bool TestMasterServer::Start()
{
    if (!peer.Startup(8, 0, 0, "127.0.0.1"))
        return false;
    peer.SetMaximumIncomingConnections(8);
    m_Port = peer.GetInternalID().port;
    return true;
}

void TestMasterServer::Serve()
{
    while (KitPacket* packet = peer.ReceiveIgnoreRemoteCalls())
    {
        Handle(*packet);
        peer.DeallocatePacket(packet);
    }
}

void TestMasterServer::Answer(uint8_t id, const SystemAddress& to)
{
    peer.Send(&id, 1, kKitHighPriority, kKitReliableOrdered, 0, to, false);
}

void TestMasterServer::Handle(KitPacket& packet)
{
    if (packet.length == 0)
        return;
    const int id = packet.data[0];
    const SystemAddress& from = packet.systemAddress;
    if (id == kKitDisconnectionNotification || id == kKitConnectionLost)
    {
        m_Rows.erase(
            std::remove_if(m_Rows.begin(), m_Rows.end(), [&](const Row& r) { return r.owner == from; }),
            m_Rows.end());
        return;
    }
    if (id != kKitDatabaseQueryRequest && id != kKitDatabaseUpdateRow && id != kKitDatabaseRemoveRow)
        return;
    m_Requests.push_back(id);
    BitStream in(packet.data + 1, packet.length - 1);
    std::string table, password;
    if (!in.ReadString(table) || !in.ReadString(password))
        return;
    if (password != m_Password)
        return Answer(kKitDatabaseIncorrectPassword, from);
    if (id == kKitDatabaseRemoveRow)
    {
        uint32_t rowID;
        if (!in.Read(rowID))
            return;
        const size_t before = m_Rows.size();
        m_Rows.erase(std::remove_if(m_Rows.begin(), m_Rows.end(),
                                    [&](const Row& r)
                                    { return r.rowID == rowID && r.table == table && r.owner == from; }),
                     m_Rows.end());
        m_RemovedByRequest += int(before - m_Rows.size());
        return;
    }
    std::vector<uint8_t> value(3);
    if (!in.ReadBytes(value.data(), 3))
        return;
    m_RequestValues.push_back(value);
    const bool known = std::find(m_Tables.begin(), m_Tables.end(), table) != m_Tables.end();
    if (id == kKitDatabaseQueryRequest)
    {
        if (!known)
            return Answer(kKitDatabaseUnknownTable, from);
        KitTable reply;
        reply.columns = {{"Row ID", kKitColumnNumeric},
                         {"System address", kKitColumnString},
                         {"System port", kKitColumnNumeric},
                         {"Table", kKitColumnString}};
        for (const auto& column : HostColumns())
            reply.columns.push_back(column);
        reply.columns.push_back({"System identifier", kKitColumnString});
        for (const Row& row : m_Rows)
        {
            if (row.table != table)
                continue;
            KitTable::Row out;
            out.rowID = row.rowID;
            out.cells.push_back(MasterColumnCell("Row ID", kKitColumnNumeric));
            out.cells.back().number = row.rowID;
            out.cells.push_back(MasterColumnCell("System address", kKitColumnString));
            out.cells.back().text = row.owner.ToString(false);
            out.cells.push_back(MasterColumnCell("System port", kKitColumnNumeric));
            out.cells.back().number = row.owner.port;
            out.cells.push_back(MasterColumnCell("Table", kKitColumnString));
            out.cells.back().text = row.table;
            for (const KitCell& cell : row.cells)
                out.cells.push_back(cell);
            out.cells.push_back(MasterColumnCell("System identifier", kKitColumnString));
            out.cells.back().text = std::to_string((unsigned long long)row.ownerGuid);
            reply.rows.push_back(out);
        }
        BitStream answer;
        answer.Write(uint8_t(kKitDatabaseQueryReply));
        WriteKitTable(answer, reply);
        peer.Send(answer, kKitHighPriority, kKitReliableOrdered, 0, from, false);
        return;
    }
    uint32_t bits;
    if (!in.Read(bits) || bits > in.GetNumberOfUnreadBits())
        return;
    BitStream rowBits;
    for (uint32_t i = 0; i < bits; i++)
    {
        bool bit = false;
        in.ReadBit(bit);
        rowBits.WriteBit(bit);
    }
    KitRowUpdate update;
    if (!ReadKitRowUpdate(rowBits, update))
        return;
    // The host columns by name; cells of other names are not kept.
    std::vector<KitCell> cells;
    for (const auto& column : HostColumns())
    {
        KitCell cell;
        cell.column = column.first;
        cell.type = column.second;
        for (const KitCell& given : update.cells)
            if (given.column == column.first && given.type == column.second)
                cell = given;
        cells.push_back(cell);
    }
    if (update.hasRowID)
    {
        for (Row& row : m_Rows)
            if (row.rowID == update.rowID && row.table == table && row.owner == from)
                row.cells = cells;
        return;
    }
    if (!known)
        m_Tables.push_back(table);
    Row row;
    row.rowID = m_NextRowID++;
    row.table = table;
    row.owner = from;
    row.ownerGuid = packet.guid;
    row.cells = cells;
    m_Rows.push_back(row);
    BitStream answer;
    answer.Write(uint8_t(200));
    answer.Write(row.rowID);
    peer.Send(answer, kKitHighPriority, kKitReliableOrdered, 0, from, false);
}
