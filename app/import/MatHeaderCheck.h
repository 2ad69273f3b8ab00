#pragma once
// A first pass over a MAT file before the MAT library reads it. The library
// allocates what a variable's header declares (the size of its dimensions
// list, its name, its data) before checking it against the file, so a few
// hundred bytes can make it allocate gigabytes. This pass reads only the
// top-level headers, inflating the start of compressed ones, and refuses a
// file whose headers declare more than the file can hold.

#include <QByteArray>

namespace MatHeaderCheck {

// False when a top-level header of the file at path declares sizes beyond
// the file (or, for compressed variables, beyond what zlib can pack into it),
// or when the file is neither of the level 5 nor of the level 4 form, read
// as the library reads them. Files of the HDF5-based form (version 0x0200)
// are left to the library.
bool plausible(const QByteArray& path);

} // namespace MatHeaderCheck
