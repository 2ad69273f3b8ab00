#pragma once
// How a dialog's own view of the project tree starts: on the node the user
// picked in the project tree (the first row when none is), its folders open
// and the node in sight; the column as wide as the longest name shown, so
// that names are not cut (the view scrolls sideways instead).

class QTreeView;

namespace DataTreeStart {

// The view shows a ProjectTreeModel already; its current index is set with
// select-and-current, as the dialogs' selection slots expect.
void apply(QTreeView& view);

} // namespace DataTreeStart
