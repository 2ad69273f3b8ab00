/*
 * Keeps an in-memory device open for writing and rewinds it for reuse.
 */
#include "io/ByteSink.h"

namespace VLT {
namespace Interfaces {

ByteSink::ByteSink()
{
    m_buffer.open(QIODevice::WriteOnly);
}

void ByteSink::clear()
{
    m_buffer.buffer().clear();
    // The write position is separate from the bytes, so emptying them needs this too.
    m_buffer.seek(0);
}

} // namespace Interfaces
} // namespace VLT
