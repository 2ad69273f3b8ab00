#pragma once
// Bytes gathered in memory by a writer that needs a device to write to (a PDF
// writer, a data stream), before WholeFile puts them on disk whole. Nothing
// outside nodes/io opens a device for writing itself.

#include "core/VeltraneQTNodes_global.h"

#include <QBuffer>
#include <QByteArray>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT ByteSink
{
public:
    // Open for writing, empty.
    ByteSink();
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    QIODevice& device() { return m_buffer; }
    const QByteArray& bytes() const { return m_buffer.data(); }
    // Empty again, for a writer that starts its output afresh.
    void clear();

private:
    QBuffer m_buffer;
};

} // namespace Interfaces
} // namespace VLT
