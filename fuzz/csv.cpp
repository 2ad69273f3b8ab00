// Delimited text read with delimiter detection and with a fixed delimiter.
#include "FuzzInput.h"

#include "import/DelimitedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QString path = FuzzInput::toFile(data, size, ".csv");
    CellGrid cells;
    QVector<int> fields;
    int decided = -1;
    QString why;
    // The fields, the decided index and the message come back through these arguments; decided
    // starts at -1, which is no position in the candidate list.
    DelimitedText::readDetecting(path, {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(' ')},
                                 cells, fields, decided, &why);
    // The second read uses a delimiter of two characters and gets the cells and fields as the
    // first read left them.
    DelimitedText::read(path, QStringLiteral("ab"), cells, fields, &why);
    return 0;
}
