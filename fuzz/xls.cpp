// An .xls workbook: what the reader process does with it (every sheet through
// FreeXL into frames), and the program's reading of those frames into grids.
#include "FuzzInput.h"

#include "XlsDump.h"
#include "import/XlsSheet.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QByteArray path = QFile::encodeName(FuzzInput::toFile(data, size, ".xls"));
    std::string answer;
    const auto collect = [&answer](const std::string& bytes) { answer += bytes; };
    XlsDump::listSheets(path.constData(), collect);
    QStringList names;
    XlsSheet::AnswerReader(&names, nullptr).feed(QByteArray::fromStdString(answer));
    for (unsigned i = 0; i < unsigned(names.size()) && i < 16; ++i) {
        answer.clear();
        XlsDump::dumpSheet(path.constData(), i, collect);
        CellGrid cells;
        XlsSheet::AnswerReader(nullptr, &cells).feed(QByteArray::fromStdString(answer));
    }
    return 0;
}
