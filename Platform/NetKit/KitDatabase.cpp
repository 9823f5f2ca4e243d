/*
 * Turns database tables and row updates into bit streams and back. The cell helpers encode one
 * value according to its type, and the table and row functions put counts, names and types around
 * them. A reader takes fields in exactly the order its writer puts them, without alignment after
 * the single flag bits, so the two must be changed together. The readers reset their result first
 * and may leave it partly filled when they return false.
 */
#include "Platform/NetKit/NetKit.h"

#include <cstring>

namespace
{
// A binary cell longer than this is refused.
const uint32_t kMaxCellData = 1 << 16;

void WriteCellValue(BitStream& out, const KitCell& cell)
{
    if (cell.type == kKitColumnNumeric)
    {
        // The double travels as its 64-bit pattern, so it comes back bit for bit.
        uint64_t bits;
        std::memcpy(&bits, &cell.number, sizeof(bits));
        out.Write(bits);
    }
    else if (cell.type == kKitColumnString)
        out.WriteString(cell.text);
    else
    {
        out.Write(uint32_t(cell.data.size()));
        out.WriteBytes(cell.data.data(), cell.data.size());
    }
}

// The caller sets cell.type beforehand, since it selects the encoding.
bool ReadCellValue(BitStream& in, KitCell& cell)
{
    if (cell.type == kKitColumnNumeric)
    {
        uint64_t bits;
        if (!in.Read(bits))
            return false;
        std::memcpy(&cell.number, &bits, sizeof(bits));
        return true;
    }
    if (cell.type == kKitColumnString)
        return in.ReadString(cell.text);
    if (cell.type != kKitColumnBinary)
        return false;
    uint32_t length;
    // The length is checked against the limit and the bits left before the resize, so a false
    // length cannot cause a large allocation.
    if (!in.Read(length) || length > kMaxCellData || length > in.GetNumberOfUnreadBits() / 8)
        return false;
    cell.data.resize(length);
    return in.ReadBytes(cell.data.data(), length);
}
} // namespace

void WriteKitTable(BitStream& out, const KitTable& table)
{
    // The count is one byte, so a table has to stay within 255 columns.
    out.Write(uint8_t(table.columns.size()));
    for (const auto& column : table.columns)
    {
        out.WriteString(column.first);
        out.Write(uint8_t(column.second));
    }
    out.Write(uint32_t(table.rows.size()));
    for (const KitTable::Row& row : table.rows)
    {
        out.Write(row.rowID);
        for (size_t c = 0; c < table.columns.size(); c++)
        {
            // A row with too few cells is filled up with unset ones, and cells beyond the columns
            // are not sent. The type comes from the column, because the reader decodes by the
            // column's type.
            KitCell cell = c < row.cells.size() ? row.cells[c] : KitCell();
            cell.type = table.columns[c].second;
            out.Write(cell.set);
            if (cell.set)
                WriteCellValue(out, cell);
        }
    }
}

bool ReadKitTable(BitStream& in, KitTable& table)
{
    table = KitTable();
    uint8_t columnCount;
    if (!in.Read(columnCount))
        return false;
    for (int c = 0; c < columnCount; c++)
    {
        std::string name;
        uint8_t type;
        if (!in.ReadString(name) || !in.Read(type) || type > kKitColumnBinary)
            return false;
        table.columns.emplace_back(name, type);
    }
    uint32_t rowCount;
    // Every row takes its identifier and one bit per cell at least.
    if (!in.Read(rowCount) || uint64_t(rowCount) * (32 + columnCount) > in.GetNumberOfUnreadBits())
        return false;
    // The test above ties the row count to the bits left: with 3 columns a row needs at least 35
    // bits, so 100 rows need 3500. It multiplies in 64 bits so that a large count cannot wrap.
    table.rows.resize(rowCount);
    for (KitTable::Row& row : table.rows)
    {
        if (!in.Read(row.rowID))
            return false;
        row.cells.resize(columnCount);
        for (int c = 0; c < columnCount; c++)
        {
            KitCell& cell = row.cells[c];
            cell.column = table.columns[c].first;
            cell.type = table.columns[c].second;
            // An unset cell takes just its flag bit and keeps the default value.
            if (!in.Read(cell.set) || (cell.set && !ReadCellValue(in, cell)))
                return false;
        }
    }
    return true;
}

void WriteKitRowUpdate(BitStream& out, const KitRowUpdate& row)
{
    out.Write(uint8_t(row.updateMode));
    out.Write(row.hasRowID);
    if (row.hasRowID)
        out.Write(row.rowID);
    out.Write(uint8_t(row.cells.size()));
    for (const KitCell& cell : row.cells)
    {
        out.WriteString(cell.column);
        out.Write(uint8_t(cell.type));
        // The set flag is not sent here, unlike in a table: the value is written regardless, and
        // ReadKitRowUpdate marks each cell it reads as set.
        WriteCellValue(out, cell);
    }
}

bool ReadKitRowUpdate(BitStream& in, KitRowUpdate& row)
{
    row = KitRowUpdate();
    uint8_t mode, count;
    // The chain reads in wire order, and the row identifier is taken only when the flag before it
    // is on.
    if (!in.Read(mode) || !in.Read(row.hasRowID) || (row.hasRowID && !in.Read(row.rowID)) || !in.Read(count))
        return false;
    row.updateMode = mode;
    row.cells.resize(count);
    for (KitCell& cell : row.cells)
    {
        uint8_t type;
        if (!in.ReadString(cell.column) || !in.Read(type) || type > kKitColumnBinary)
            return false;
        cell.type = type;
        cell.set = true;
        if (!ReadCellValue(in, cell))
            return false;
    }
    return true;
}
