#pragma once

#include "Platform/NetKit/NetKit.h"

#include <string>
#include <vector>

// A master server for the tests on 127.0.0.1: a table per game type made by its first row, rows added,
// updated and removed by the peer that added them (or dropped when that peer goes), queries answered with
// the four columns of its own, the eight host columns and a system identifier.
class TestMasterServer
{
public:
    explicit TestMasterServer(const std::string& password = "");
    bool Start();
    uint16_t GetPort() const { return m_Port; }
    // Handles every waiting request.
    void Serve();

    struct Row
    {
        uint32_t rowID = 0;
        std::string table;
        SystemAddress owner;
        uint64_t ownerGuid = 0;
        std::vector<KitCell> cells; // the eight host columns, in their order
    };
    const std::vector<Row>& GetRows() const { return m_Rows; }
    // The engine's three bytes of every query and update, in arrival order.
    const std::vector<std::vector<uint8_t>>& GetRequestValues() const { return m_RequestValues; }
    // Rows removed by their owner's request (not by its going away).
    int GetRemovedByRequest() const { return m_RemovedByRequest; }
    // Every request's identifier, in arrival order.
    const std::vector<int>& GetRequests() const { return m_Requests; }
    static const std::vector<std::pair<std::string, int>>& HostColumns();

    NetPeer peer;

private:
    void Handle(KitPacket& packet);
    void Answer(uint8_t id, const SystemAddress& to);

    std::string m_Password;
    uint16_t m_Port = 0;
    uint32_t m_NextRowID = 1;
    int m_RemovedByRequest = 0;
    std::vector<std::string> m_Tables;
    std::vector<Row> m_Rows;
    std::vector<std::vector<uint8_t>> m_RequestValues;
    std::vector<int> m_Requests;
};
