#pragma once
// Nesting limits for XML read from files. A document parsed into a DOM and
// then into a node tree is walked recursively, so a file nested deep enough
// would exhaust the stack; the text is checked with a streaming pass (which
// keeps its own element stack) before it is parsed.

#include "core/VeltraneQTNodes_global.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>

namespace VLT {
namespace Interfaces {
namespace XmlDepth {

// Nodes nested inside one another; real projects stay in the tens.
constexpr int kMaxNodeDepth = 1000;
// Any elements nested inside one another (a node level takes two, its
// content a few more).
constexpr int kMaxElementDepth = 4 * kMaxNodeDepth + 64;

// False when the text nests elements deeper than kMaxElementDepth or "Child"
// elements deeper than kMaxNodeDepth. Malformed text is left for the parser
// to refuse, as far as it reads within the limits.
VELTRANEQTNODES_EXPORT bool withinLimits(const QByteArray& xml);

// Parses xml into doc only when it is within the limits: the way every XML
// file from outside is read. False when it nests too deep or does not parse.
VELTRANEQTNODES_EXPORT bool parse(const QByteArray& xml, QDomDocument& doc);

// "Child" elements enclosing e, counted up to limit + 1.
VELTRANEQTNODES_EXPORT int childDepth(const QDomElement& e, int limit = kMaxNodeDepth);

} // namespace XmlDepth
} // namespace Interfaces
} // namespace VLT
