// An .xlsx workbook: the package, then every sheet's cells as the preview reads them.
#include "FuzzInput.h"

#include "import/GridLimits.h"
#include "xlsx/XlsxDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    QXlsx::Document document(FuzzInput::toFile(data, size, ".xlsx"));
    if (!document.isLoadPackage())
        return 0;
    for (const QString& name : document.sheetNames()) {
        const QXlsx::Worksheet* sheet = document.sheet(name);
        if (!sheet)
            continue;
        // Asked before the extent is used, because the loops below make one read for each position
        // in it.
        if (!GridLimits::refusal(*sheet).isEmpty())
            continue;
        const QXlsx::CellRange range = sheet->dimension();
        // An invalid range gives 0 and no reads. Both loops start at 1 whatever the range's first
        // cell is: B3:D5 reads rows 1 to 5 and columns 1 to 4, 20 cells.
        const int rows = range.isValid() ? range.lastRow() : 0;
        const int cols = range.isValid() ? range.lastColumn() : 0;
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j)
                (void)sheet->read(i, j);
    }
    return 0;
}
