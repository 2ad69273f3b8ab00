// An .xls workbook: every sheet read into a preview grid.
#include "FuzzInput.h"

#include "import/XlsSheet.h"

#include <freexl.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QByteArray path = QFile::encodeName(FuzzInput::toFile(data, size, ".xls"));
    const void* handle = nullptr;
    if (freexl_open(path.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return 0;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK) {
        for (unsigned int i = 0; i < count && i < 16; ++i) {
            const char* name = nullptr;
            freexl_get_worksheet_name(handle, (unsigned short)(i), &name);
            CellGrid cells;
            QString why;
            XlsSheet::read(handle, (unsigned short)(i), cells, why);
        }
    }
    freexl_close(handle);
    return 0;
}
