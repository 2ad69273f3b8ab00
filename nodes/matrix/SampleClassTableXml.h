#pragma once
// XML form of a matrix's sample class tables (the "SampleClassTable" element),
// which also carries the matrix's creation time.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/ClassProperty.h"

#include <QDomDocument>
#include <QDomElement>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT SampleClassTableXml
{
public:
    static const QString& elementName();

    // Appends the element to the node element; written even without tables.
    static void save(QDomDocument& doc, QDomElement& nodeElement,
                     const SampleClassTableMap& tables, const QString& createTime);

    // Reads the first such element below the node element. Returns false, leaving
    // both outputs untouched, when there is none.
    static bool read(const QDomElement& nodeElement, SampleClassTableMap& tables,
                     QString& createTime);
};

} // namespace Interfaces
} // namespace VLT
