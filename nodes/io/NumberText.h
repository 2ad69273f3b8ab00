#pragma once
// A double as the shortest text that reads back to the same bits: every text
// export of matrix values writes its numbers this way, so a table written and
// read again holds what it held. Negative zero keeps its sign and denormals
// their last bit; NaN is "nan" and the infinities "inf" and "-inf".

#include "core/VeltraneQTNodes_global.h"

#include <QString>

namespace VLT {
namespace Interfaces {
namespace NumberText {

VELTRANEQTNODES_EXPORT QString exact(double value);

} // namespace NumberText
} // namespace Interfaces
} // namespace VLT
