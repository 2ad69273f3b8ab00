#pragma once
// Helpers shared by the model result windows: safe reads of result matrices,
// stored indexes checked against the items they name, ribbon controls, the
// styled point sets, and the marking rules on GUID lists.

#include <QAction>
#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <armadillo>

#include <memory>

class MdiChildMatrixPlot;
class QComboBox;
class QIcon;
class QObject;
class QwtPlotEx;
class SymbolCurve;
class InternalScatterColProperty;
namespace Qtitan { class RibbonGroup; }
namespace VLT { namespace Interfaces { class NodeMatrix; } }

namespace ResultWindow {

QIcon resIcon(const char* name);

// A stored index when it names one of count items, else the first item.
int itemOrFirst(int stored, int count);
// The combo box's index, 0 while it has none, so that no -1 reaches a node.
int currentOrFirst(const QComboBox* box);

// First name list of a matrix's column (row) names; empty without a matrix.
QStringList firstColNames(const VLT::Interfaces::NodeMatrix* matrix);
QStringList firstRowNames(const VLT::Interfaces::NodeMatrix* matrix);
const QStringList& rowGUIDs(const VLT::Interfaces::NodeMatrix* matrix);
const QStringList& colGUIDs(const VLT::Interfaces::NodeMatrix* matrix);

// A column (row) of a matrix's values; empty when the matrix or the index is missing.
arma::vec column(const VLT::Interfaces::NodeMatrix* matrix, int col);
arma::vec row(const VLT::Interfaces::NodeMatrix* matrix, int row);
// Whether the matrix has the column (row).
bool hasColumn(const VLT::Interfaces::NodeMatrix* matrix, int col);
bool hasRow(const VLT::Interfaces::NodeMatrix* matrix, int row);
// How many rows (columns) the matrix has; 0 without a matrix.
arma::uword rowCount(const VLT::Interfaces::NodeMatrix* matrix);
arma::uword colCount(const VLT::Interfaces::NodeMatrix* matrix);

// Ribbon controls with the text under the icon.
QAction* addAction(Qtitan::RibbonGroup* group, const char* icon, const QString& text, bool checkable, bool checked);
QComboBox* addComboBox(Qtitan::RibbonGroup* group, const QString& label);
// A checkable action whose trigger calls the window's slot, then redraws it.
template <class Window, class Slot>
QAction* addToggle(Qtitan::RibbonGroup* group, Window* window, const char* icon, const QString& text, bool checked,
                   Slot slot)
{
    QAction* action = addAction(group, icon, text, true, checked);
    QObject::connect(action, &QAction::triggered, window, slot);
    QObject::connect(action, &QAction::triggered, window, &Window::updatePlot);
    return action;
}
// One action of a pair that must keep exactly one checked was triggered.
void keepOneOfPair(QAction* self, QAction* other);

// The drawn points of one set, point i named by guids[i].
struct MarkSet
{
    const arma::vec* x;
    const arma::vec* y;
    QStringList guids;
};

// Removes the first occurrence of guid, else appends it.
void toggle(QStringList& marked, const QString& guid);
// The drawn positions of the marked GUIDs, set by set in list order.
QPolygonF markedPoints(const QStringList& marked, const QVector<MarkSet>& sets);
// Toggles the point nearest to a click (canvas pixels), the first set
// searched first; false when no point is near.
bool toggleNearest(const MdiChildMatrixPlot& window, QStringList& marked, const QVector<MarkSet>& sets,
                   const QPointF& pos);
// Appends (mark) or removes (unmark) every point inside the rectangle
// spanned by two canvas corners, borders included.
void markInRect(const MdiChildMatrixPlot& window, QStringList& marked, const QVector<MarkSet>& sets,
                const QPointF& from, const QPointF& to, bool mark);
// Toggles every GUID of the list in marked.
void reverse(QStringList& marked, const QStringList& guids);

} // namespace ResultWindow

namespace ResultWindow {

// "Suggested PC" in a group, or null when the model suggests no count.
QAction* addSuggestedAction(Qtitan::RibbonGroup* group, int optimal);
// The action greys out while the suggested count (from 1) is shown, and the
// node's follow flag says whether it is; untouched without a suggestion.
void showSuggestion(QAction* action, int optimal, int component, bool& follow);
// The selector's item for a suggested count, the first item when it names none.
int suggestedItem(int optimal, int count);

} // namespace ResultWindow
