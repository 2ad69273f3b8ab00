#pragma once
// One rule for a cell without a value: the library leaves NaN where a result
// table has none (an F ratio where none belongs, a statistic of 0 / 0), and
// every table that shows result numbers shows it empty, so that it is also
// copied empty. A data matrix shows what its cells hold.

#include <QVariant>

namespace VLT { namespace Interfaces { class NodeMatrix; } }

namespace ResultCells {

// Whether matrix publishes a model's result table.
bool isResultTable(const VLT::Interfaces::NodeMatrix* matrix);

// A result number as a table shows it: empty text for NaN.
QVariant shown(double value);

// A number of source as a table shows it: empty for NaN of a result table.
QVariant shown(double value, const VLT::Interfaces::NodeMatrix* source);

} // namespace ResultCells
