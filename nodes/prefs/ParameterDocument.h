#pragma once
// The files the preference and default-parameter stores are written to: a
// DOM document of type "DefaultParameterProject" whose root holds what the
// store writes, as UTF-8 text with the document type first, no XML
// declaration and two spaces of indentation. Written whole or not at all.

#include "core/VeltraneQTNodes_global.h"

#include <QString>

namespace VLT {
namespace Interfaces {

class NodeBase;

namespace ParameterDocument {

// The text of the document for store.
VELTRANEQTNODES_EXPORT QByteArray text(NodeBase& store);
// Writes it to path; false when that failed: the old file is left byte for
// byte and error (when given) receives "<path>: <the system's reason>".
VELTRANEQTNODES_EXPORT bool write(const QString& path, NodeBase& store, QString* error = nullptr);

} // namespace ParameterDocument
} // namespace Interfaces
} // namespace VLT
