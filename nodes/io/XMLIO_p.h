#pragma once
// Helpers shared by the serialiser sources; not part of the library's interface.

#include <QByteArray>
#include <QDomElement>
#include <QString>

namespace VLT {
namespace Interfaces {
namespace XMLIOPrivate {

// True while a project of the old all-XML form is being read.
bool isOldForm();

[[noreturn]] void failRead();

// Integer attribute; missing or malformed text reads as 0.
qint64 attrInt(const QDomElement& e, const QString& name);
// Like attrInt, but a value outside [0, 2^32 - 1] is a damaged file.
qint64 attrCount(const QDomElement& e, const QString& name);

// a * b, or a damaged file when the product does not fit comfortably.
qint64 checkedMul(qint64 a, qint64 b);

// Appends bytes to the project write file and records Start/Length on e.
void writeBlock(QDomElement& e, const void* data, qint64 bytes);

// The bytes of an array element: base64 text in the old form, otherwise the
// block at Start/Length, checked against the read file. When `expected` is
// not negative the array must hold exactly that many bytes (old form: at
// least that many; only the first `expected` are returned).
QByteArray readArray(const QDomElement& e, qint64 expected);

// Number of child elements (used to bound grids declared by a file).
qint64 childElementCount(const QDomElement& e);

} // namespace XMLIOPrivate
} // namespace Interfaces
} // namespace VLT
