/*
 * Turns a workbook that FreeXL opens into a stream of frames passed to a sink. Both entry points
 * open the workbook through one helper, which sends the magic first and reports its own failure,
 * so its callers just return. A listing then sends the sheet names in order; a dump sends the
 * extent, the count of filled cells and the cells in batches. An End frame closes a complete
 * answer and a Failure frame a broken one, also when memory runs out halfway.
 */
#include "XlsDump.h"

#include "import/XlsFrames.h"

#include <freexl.h>

#include <cstring>
#include <new>

namespace XlsDump {

namespace {

using namespace XlsFrames;

// Closes the workbook however the reading ends.
struct Workbook
{
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

void fail(const Sink& out, std::uint32_t code)
{
    std::string payload;
    putU32(payload, code);
    std::string frame;
    appendFrame(frame, Failure, payload);
    out(frame);
}

// The magic leaves before the file is touched, so even a failed open gives an answer that starts
// with it. A result of FREEXL_OK without a handle is reported as NoWorkbook.
bool open(const char* path, Workbook& book, const Sink& out)
{
    out(std::string(kMagic, kMagicSize));
    const int result = freexl_open(path, &book.handle);
    if (result == FREEXL_OK && book.handle)
        return true;
    if (result == FREEXL_INSUFFICIENT_MEMORY)
        fail(out, OutOfMemory);
    else
        fail(out, result == FREEXL_OK ? NoWorkbook : CannotOpen);
    return false;
}

// Cells go out in batches: one write per cell would cost a system call each.
class Batch
{
public:
    explicit Batch(const Sink& out) : m_out(out) {}
    ~Batch() { flush(); }
    void add(Type type, const std::string& payload)
    {
        appendFrame(m_bytes, type, payload);
        // Checked after the append, so a batch can pass 65,536 bytes by part of one frame.
        if (m_bytes.size() >= (1u << 16))
            flush();
    }
    void flush()
    {
        if (!m_bytes.empty())
            m_out(m_bytes);
        m_bytes.clear();
    }

private:
    // A reference: the sink has to outlive the batch, whose destructor still writes to it.
    const Sink& m_out;
    std::string m_bytes;
};

// Each payload starts with row and column, four bytes each, which is the 8 taken off the limit for
// texts.
void addCell(Batch& batch, unsigned row, unsigned col, const FreeXL_CellValue& cell)
{
    std::string payload;
    putU32(payload, row);
    putU32(payload, col);
    switch (cell.type) {
    case FREEXL_CELL_NULL:
        return;
    case FREEXL_CELL_INT:
        // The cast keeps the bits: -1 leaves as 0xFFFFFFFF.
        putU32(payload, static_cast<std::uint32_t>(cell.value.int_value));
        batch.add(IntCell, payload);
        return;
    case FREEXL_CELL_DOUBLE: {
        char bytes[sizeof(double)];
        std::memcpy(bytes, &cell.value.double_value, sizeof bytes);
        payload.append(bytes, sizeof bytes);
        batch.add(RealCell, payload);
        return;
    }
    // Takes the types not named above, dates and times among them, which FreeXL hands over as
    // text. A null text is sent as an empty one.
    default: {
        const char* text = cell.value.text_value ? cell.value.text_value : "";
        const std::size_t length = std::strlen(text);
        // A text no sheet can hold is cut rather than sent past the frame limit.
        payload.append(text, length < kMaxPayload - 8 ? length : kMaxPayload - 8);
        batch.add(TextCell, payload);
        return;
    }
    }
}

void dump(const char* path, unsigned index, const Sink& out)
{
    Workbook book;
    if (!open(path, book, out))
        return;
    unsigned int count = 0;
    // The index is held to 16 bits before the cast: 65536 would become 0 and select the first
    // sheet.
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || index >= count
        || index > 0xFFFFu
        || freexl_select_active_worksheet(book.handle, static_cast<unsigned short>(index)) != FREEXL_OK) {
        fail(out, NoSuchSheet);
        return;
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(book.handle, &rows, &cols) != FREEXL_OK) {
        fail(out, NoSuchSheet);
        return;
    }
    std::string frame, payload;
    putU32(payload, rows);
    putU32(payload, cols);
    appendFrame(frame, Dimensions, payload);
    out(frame);

    // The program sizes its grid by the cells present, so they are counted
    // before any is sent; it stops this process when it refuses the sheet.
    // A sheet without rows or without columns holds no cell, however many of
    // the other it claims.
    std::uint64_t present = 0;
    for (unsigned int i = 0; cols > 0 && i < rows; ++i)
        for (unsigned short j = 0; j < cols; ++j) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book.handle, i, j, &cell) == FREEXL_OK && cell.type != FREEXL_CELL_NULL)
                ++present;
        }
    frame.clear();
    payload.clear();
    // The count is 64 bits wide and goes as two halves, the high one first: 5 is sent as 0, then
    // 5.
    putU32(payload, static_cast<std::uint32_t>(present >> 32));
    putU32(payload, static_cast<std::uint32_t>(present & 0xFFFFFFFFu));
    appendFrame(frame, Present, payload);
    out(frame);

    {
        // This scope ends before End is sent, because the destructor sends the cells still waiting
        // in the batch.
        Batch batch(out);
        for (unsigned int i = 0; present > 0 && i < rows; ++i)
            for (unsigned short j = 0; j < cols; ++j) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(book.handle, i, j, &cell) == FREEXL_OK)
                    addCell(batch, i, j, cell);
            }
    }
    frame.clear();
    appendFrame(frame, End, std::string());
    out(frame);
}

} // namespace

void listSheets(const char* path, const Sink& out)
{
    try {
        Workbook book;
        if (!open(path, book, out))
            return;
        unsigned int count = 0;
        // An unreadable count is taken as 0, and the answer is then End alone.
        if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            count = 0;
        std::string frames;
        for (unsigned int i = 0; i < count && i <= 0xFFFFu; ++i) {
            const char* name = nullptr;
            // A sheet without a readable name still gets a frame, so that a name's position in the
            // answer stays the index of its sheet.
            if (freexl_get_worksheet_name(book.handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
                name = "";
            const std::size_t length = std::strlen(name);
            appendFrame(frames, SheetName, std::string(name, length < kMaxPayload ? length : kMaxPayload));
        }
        appendFrame(frames, End, std::string());
        out(frames);
    } catch (const std::bad_alloc&) {
        fail(out, OutOfMemory);
    }
}

void dumpSheet(const char* path, unsigned index, const Sink& out)
{
    try {
        dump(path, index, out);
    } catch (const std::bad_alloc&) {
        fail(out, OutOfMemory);
    }
}

} // namespace XlsDump
