// An SPC file read by its data type's protocol, every subfile (up to 64).
#include "FuzzInput.h"

#include "spectra/GramsSpc.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QString path = FuzzInput::toFile(data, size, ".spc");
    gramsspc reader;
    if (!reader.open(QFile::encodeName(path).toStdString()))
        return 0;
    // The count is the file's own claim, so it is held between 1 and 64: 0 gives 1, 5 gives 5,
    // 1000 gives 64.
    const int subfiles = std::min(std::max(reader.getSubfileCount(), 1), 64);
    if (reader.getFileType() == 3) {
        for (int n = 1; n <= subfiles; ++n) {
            reader.readSubheader(n);
            reader.readXData(n);
            reader.readYDataXYXY(n);
        }
        return 0;
    }
    reader.getFirstX();
    reader.getLastX();
    reader.readXData(1);
    // Goes one past the count: with 5 subfiles the last call asks for a sixth, which the file does
    // not have.
    for (int n = 1; n <= subfiles + 1; ++n)
        reader.readYData(n);
    return 0;
}
