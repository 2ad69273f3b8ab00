// The .xls reader process: the program starts it with a file and a request,
// under memory and time limits, and reads its answer from standard output.
//
//   VeltraneXlsReader sheets PATH
//   VeltraneXlsReader sheet PATH INDEX

#include "XlsDump.h"

#include "import/XlsFrames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Each piece leaves at once: the program may refuse a sheet on its extent
// alone, and should not wait while the cells are counted.
void write(const std::string& bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        std::exit(2);  // the program stopped reading
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "sheets") == 0) {
        XlsDump::listSheets(argv[2], write);
    } else if (argc == 4 && std::strcmp(argv[1], "sheet") == 0) {
        char* end = nullptr;
        const unsigned long index = std::strtoul(argv[3], &end, 10);
        if (!end || *end != '\0' || index > 0xFFFFul) {
            std::fputs("bad sheet index\n", stderr);
            return 1;
        }
        XlsDump::dumpSheet(argv[2], static_cast<unsigned>(index), write);
    } else {
        std::fputs("usage: VeltraneXlsReader sheets PATH | sheet PATH INDEX\n", stderr);
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
