/*
 * Gives the result windows their shared helpers: bounds-checked matrix reading, ribbon actions and
 * boxes, and the editing of mark lists. The matrix readers accept null and answer with an empty or
 * zero result, so a caller can pass a missing matrix on. The marking functions pair the point at
 * index i of a MarkSet with the GUID at i and change the caller's list in place; telling others
 * about the change is left to the caller. The suggestion helpers convert between a component count
 * from 1 and a box item from 0.
 */
#include "ResultWindowSupport.h"

#include "plots/NameLists.h"
#include "plots/NearestPoint.h"
#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QRectF>
#include <QSet>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>

using VLT::Interfaces::NodeMatrix;

namespace ResultWindow {

QIcon resIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(name));
}

// Turns a stored index into a usable one: 5 in a list of 3 gives 0, as does -1. An empty list also
// gives 0, although no item exists there.
int itemOrFirst(int stored, int count)
{
    return stored >= 0 && stored < count ? stored : 0;
}

int currentOrFirst(const QComboBox* box)
{
    // A box with nothing selected reports -1, which becomes 0 here.
    return box ? std::max(0, box->currentIndex()) : 0;
}

// A list of blanks (a matrix made without names) names nothing.
QStringList firstColNames(const NodeMatrix* matrix)
{
    return matrix && hasNames(matrix->getColNames()) ? matrix->getColNames().first() : QStringList();
}

QStringList firstRowNames(const NodeMatrix* matrix)
{
    return matrix && hasNames(matrix->getRowNames()) ? matrix->getRowNames().first() : QStringList();
}

const QStringList& rowGUIDs(const NodeMatrix* matrix)
{
    // The function returns a reference, so the null case needs a list that outlives the call.
    static const QStringList none;
    return matrix ? matrix->getRowGUIDs() : none;
}

const QStringList& colGUIDs(const NodeMatrix* matrix)
{
    static const QStringList none;
    return matrix ? matrix->getColGUIDs() : none;
}

bool hasColumn(const NodeMatrix* matrix, int col)
{
    const arma::mat* values = matrix ? matrix->getMat() : nullptr;
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // number.
    return values && col >= 0 && arma::uword(col) < values->n_cols;
}

bool hasRow(const NodeMatrix* matrix, int r)
{
    const arma::mat* values = matrix ? matrix->getMat() : nullptr;
    return values && r >= 0 && arma::uword(r) < values->n_rows;
}

arma::uword rowCount(const NodeMatrix* matrix)
{
    const arma::mat* values = matrix ? matrix->getMat() : nullptr;
    return values ? values->n_rows : 0;
}

arma::uword colCount(const NodeMatrix* matrix)
{
    const arma::mat* values = matrix ? matrix->getMat() : nullptr;
    return values ? values->n_cols : 0;
}

arma::vec column(const NodeMatrix* matrix, int col)
{
    // Copies the column, so the result does not change with the matrix afterwards.
    return hasColumn(matrix, col) ? arma::vec(matrix->getMat()->col(arma::uword(col))) : arma::vec();
}

arma::vec row(const NodeMatrix* matrix, int r)
{
    return hasRow(matrix, r) ? arma::vec(matrix->getMat()->row(arma::uword(r)).t()) : arma::vec();
}

QAction* addAction(Qtitan::RibbonGroup* group, const char* icon, const QString& text, bool checkable, bool checked)
{
    QAction* action = group->addAction(resIcon(icon), text, Qt::ToolButtonTextUnderIcon, nullptr,
                                       QToolButton::MenuButtonPopup);
    action->setCheckable(checkable);
    if (checkable)
        action->setChecked(checked);
    return action;
}

QComboBox* addComboBox(Qtitan::RibbonGroup* group, const QString& label)
{
    auto* box = new QComboBox;
    group->addWidget(QIcon(), label, box);
    return box;
}

// Leaves one of the two checked. With both off self comes back on; with both on other goes off, so
// self wins.
void keepOneOfPair(QAction* self, QAction* other)
{
    if (!self || !other)
        return;
    if (!other->isChecked())
        self->setChecked(true);
    if (self->isChecked() && other->isChecked())
        other->setChecked(false);
}

void toggle(QStringList& marked, const QString& guid)
{
    // Removes just the first occurrence, so a GUID held twice stays in the list once.
    const int at = marked.indexOf(guid);
    if (at >= 0)
        marked.removeAt(at);
    else
        marked.append(guid);
}

QPolygonF markedPoints(const QStringList& marked, const QVector<MarkSet>& sets)
{
    QPolygonF points;
    for (const MarkSet& set : sets) {
        const int n = int(std::min(set.x->n_elem, set.y->n_elem));
        QHash<QString, int> position;
        position.reserve(set.guids.size());
        // Runs backwards because insert overwrites, so the first position of a repeated GUID wins:
        // for a, b, a the entry for a ends as 0.
        for (int i = set.guids.size() - 1; i >= 0; --i)
            position.insert(set.guids.at(i), i);
        for (const QString& guid : marked) {
            // A GUID unknown to this set gives -1, and one that names a row beyond the shorter
            // vector fails the test against n; neither adds a point.
            const int i = position.value(guid, -1);
            if (i >= 0 && i < n)
                points << QPointF((*set.x)(arma::uword(i)), (*set.y)(arma::uword(i)));
        }
    }
    return points;
}

bool toggleNearest(const MdiChildMatrixPlot& window, QStringList& marked, const QVector<MarkSet>& sets,
                   const QPointF& pos)
{
    const QwtPlot* plot = window.plotWidget() ? window.plotWidget()->getPlot() : nullptr;
    for (const MarkSet& set : sets) {
        int index = -1;
        if (!findNearestPoint(plot, *set.x, *set.y, pos.x(), pos.y(), index))
            continue;
        // The first set with a near point decides. If that point has no GUID, nothing is toggled
        // and the later sets are not tried.
        if (index >= set.guids.size())
            return false;
        toggle(marked, set.guids.at(index));
        return true;
    }
    return false;
}

void markInRect(const MdiChildMatrixPlot& window, QStringList& marked, const QVector<MarkSet>& sets,
                const QPointF& from, const QPointF& to, bool mark)
{
    // The corners may come in any order, so a drag up and to the left works too. They are compared
    // with mapToCanvas results and so must be canvas coordinates.
    const double left = std::min(from.x(), to.x()), right = std::max(from.x(), to.x());
    const double top = std::min(from.y(), to.y()), bottom = std::max(from.y(), to.y());
    QSet<QString> inside;
    for (const MarkSet& set : sets) {
        const int n = std::min(int(std::min(set.x->n_elem, set.y->n_elem)), set.guids.size());
        for (int i = 0; i < n; ++i) {
            const QPointF p = window.mapToCanvas((*set.x)(arma::uword(i)), (*set.y)(arma::uword(i)));
            if (p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom)
                inside.insert(set.guids.at(i));
        }
    }
    if (mark) {
        QSet<QString> held(marked.cbegin(), marked.cend());
        // Walks the sets rather than the hash set, so new marks follow point order instead of an
        // arbitrary one. Updating held keeps a GUID shared by two sets from being added twice.
        for (const MarkSet& set : sets)
            for (const QString& guid : set.guids)
                if (inside.contains(guid) && !held.contains(guid)) {
                    marked.append(guid);
                    held.insert(guid);
                }
        return;
    }
    // The first occurrence of each GUID inside goes.
    QSet<QString> removed;
    QStringList kept;
    kept.reserve(marked.size());
    // With marks a, b, a and a inside the rectangle, the result is b, a.
    for (const QString& guid : qAsConst(marked)) {
        if (inside.contains(guid) && !removed.contains(guid)) {
            removed.insert(guid);
            continue;
        }
        kept.append(guid);
    }
    marked = kept;
}

// Marks a, b reversed over b, c become a, c: b loses its mark, c gains one, and a stays because
// guids does not name it.
void reverse(QStringList& marked, const QStringList& guids)
{
    // As toggling each GUID in turn, in one pass over each list.
    QHash<QString, int> first;
    first.reserve(marked.size());
    // Backwards, so that the position kept for a repeated mark is its first.
    for (int i = marked.size() - 1; i >= 0; --i)
        first.insert(marked.at(i), i);
    QVector<bool> drop(marked.size(), false);
    QStringList appended;
    QSet<QString> seen;
    for (const QString& guid : guids) {
        // A repeat flips the GUID again, this time in appended: with mark a and guids a, a the
        // first pass drops the old mark and the second appends a anew.
        if (seen.contains(guid)) {
            toggle(appended, guid);
            continue;
        }
        seen.insert(guid);
        const int at = first.value(guid, -1);
        if (at >= 0)
            drop[at] = true;
        else
            appended.append(guid);
    }
    // Surviving marks keep their order and the new ones follow them.
    QStringList out;
    out.reserve(marked.size() + appended.size());
    for (int i = 0; i < marked.size(); ++i)
        if (!drop.at(i))
            out.append(marked.at(i));
    out += appended;
    marked = out;
}

} // namespace ResultWindow

namespace ResultWindow {

QAction* addSuggestedAction(Qtitan::RibbonGroup* group, int optimal)
{
    if (!group || optimal == -1)
        return nullptr;
    return addAction(group, "modelToolBarOptimal.png", QObject::tr("Suggested PC"), false, false);
}

void showSuggestion(QAction* action, int optimal, int component, bool& follow)
{
    if (optimal == -1)
        return;
    // component counts from 0 and optimal from 1, so component 2 matches optimal 3; the action is
    // then disabled and follow becomes true. Without a suggestion the early return leaves follow
    // unchanged.
    const bool onIt = component + 1 == optimal;
    if (action)
        action->setEnabled(!onIt);
    follow = onIt;
}

int suggestedItem(int optimal, int count)
{
    // With 5 items, optimal 3 gives item 2, while 0 or 7 falls back to item 0.
    return itemOrFirst(optimal - 1, count);
}

} // namespace ResultWindow
