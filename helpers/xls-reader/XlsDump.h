#pragma once
// The .xls reader's work: FreeXL reads the workbook, and what the program
// needs leaves as frames (app/import/XlsFrames.h). Runs in the reader
// process, where a crash or an allocation that FreeXL makes for a crafted
// file costs only that process.

#include <functional>
#include <string>

namespace XlsDump {

// Receives the answer in pieces, the magic first.
using Sink = std::function<void(const std::string& bytes)>;

// One SheetName frame per sheet, then End; or Failure.
void listSheets(const char* path, const Sink& out);

// Dimensions, Present, the cells that hold a value, End; or Failure.
void dumpSheet(const char* path, unsigned index, const Sink& out);

} // namespace XlsDump
