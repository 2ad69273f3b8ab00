#pragma once
// How a dialog's own view of the project tree starts: on the node the user
// picked in the project tree (the first row when none is), its folders open
// and the node in sight; the column as wide as the longest name shown, so
// that names are not cut (the view scrolls sideways instead).

#include <functional>

class QTreeView;

namespace VLT { namespace Interfaces { class NodeBase; } }

namespace DataTreeStart {

// The view shows a ProjectTreeModel already; its current index is set with
// select-and-current, as the dialogs' selection slots expect.
void apply(QTreeView& view);

// As apply, for a dialog that takes data from its tree: the picked node is a
// start only where it is data (a matrix, data reference, sub-set, row set or
// column set) or alsoTakes accepts it. The picked node follows the window in
// front, often a plot deep in a model's folders: the view then starts on the
// first row, at the top, with the data tables in sight.
void applyAtData(QTreeView& view, const std::function<bool(VLT::Interfaces::NodeBase*)>& alsoTakes = {});

} // namespace DataTreeStart
