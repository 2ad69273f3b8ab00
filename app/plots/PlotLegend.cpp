/*
 * Lays out a legend through one spacer per entry and puts label widgets only on the spacers near
 * the visible part. updateLegend() keeps the spacers in step with the data and invalidates the
 * grid; the layout pass that follows calls placeLabels(), which hands out labels and has fill()
 * load them. The spacer pointer is the key that ties it together: m_places leads from it to item
 * and index, while m_shown and m_labelPlaces are inverses and must change together. Signals go the
 * other way, from label to spacer to item. Exports use the same grid but draw through m_probe.
 */
#include "PlotLegend.h"

#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>

#include <qwt_dyngrid_layout.h>
#include <qwt_legend_label.h>
#include <qwt_painter.h>
#include <qwt_plot.h>
#include <qwt_plot_item.h>
#include <qwt_text.h>

#include <algorithm>
#include <cmath>

namespace {

// Null means that the variant holds no plot item; updateLegend() and labelsOf() then leave the
// entry to the base class.
const QwtPlotItem* itemOf(const QVariant& itemInfo)
{
    return itemInfo.canConvert<QwtPlotItem*>() ? qvariant_cast<QwtPlotItem*>(itemInfo) : nullptr;
}

// The variant must hold the non-const pointer type, the one that itemOf() and receivers of the
// signals ask for.
QVariant infoOf(const QwtPlotItem* item)
{
    return QVariant::fromValue(const_cast<QwtPlotItem*>(item));
}

} // namespace

// Qwt's grid of the legend's entries, which tells the legend once it has laid
// out the places, so that the labels follow at once.
class PlotLegend::PlacingLayout : public QwtDynGridLayout
{
public:
    PlacingLayout(PlotLegend* legend, QWidget* contents) : QwtDynGridLayout(contents), m_legend(legend) {}
    void setGeometry(const QRect& rect) override
    {
        // The base call comes first because placeLabels() reads the geometry it gives to the
        // spacers.
        QwtDynGridLayout::setGeometry(rect);
        m_legend->placeLabels();
    }

private:
    PlotLegend* m_legend;
};

PlotLegend::PlotLegend(QWidget* parent) : QwtLegend(parent)
{
    // The same grid as Qwt's legend makes, with the places in it.
    QWidget* contents = contentsWidget();
    auto* grid = qobject_cast<QwtDynGridLayout*>(contents->layout());
    const Qt::Alignment alignment = grid ? grid->alignment() : Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop);
    const QMargins margins = grid ? grid->contentsMargins() : QMargins();
    const uint columns = grid ? grid->maxColumns() : 0;
    const Qt::Orientations expanding = grid ? grid->expandingDirections() : Qt::Orientations();
    // A widget takes no second layout while it has one, so the old grid goes first, after its
    // settings have been read.
    delete grid;
    m_layout = new PlacingLayout(this, contents);
    m_layout->setAlignment(alignment);
    m_layout->setContentsMargins(margins);
    m_layout->setMaxColumns(columns);
    m_layout->setExpandingDirections(expanding);

    // The probe is a child of the contents widget, so it inherits the same font and style as the
    // labels, but it is never added to the grid.
    m_probe = new QwtLegendLabel(contents);
    m_probe->hide();
    // Scrolling moves the contents widget without a new layout pass, so setGeometry() alone would
    // leave newly exposed places bare.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PlotLegend::placeLabels);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PlotLegend::placeLabels);
}

// The places belong to the grid and the labels to the contents widget.
PlotLegend::~PlotLegend() = default;

QList<QwtLegendData> PlotLegend::dataOf(const QVariant& itemInfo) const
{
    const QwtPlotItem* item = itemOf(itemInfo);
    return item ? m_entries.value(item).data : QList<QwtLegendData>();
}

QList<QWidget*> PlotLegend::labelsOf(const QVariant& itemInfo) const
{
    const QwtPlotItem* item = itemOf(itemInfo);
    if (!item)
        return legendWidgets(itemInfo);
    QList<QWidget*> labels;
    // Entries out of sight are skipped, so a position in the result is not an entry index: with
    // entry 0 scrolled away and entry 1 in sight, the list holds just the label of entry 1.
    for (QSpacerItem* place : m_entries.value(item).places)
        if (QwtLegendLabel* label = m_shown.value(place, nullptr))
            labels << label;
    return labels;
}

QWidget* PlotLegend::labelOf(const QwtAbstractLegend* legend, const QVariant& itemInfo)
{
    // This test must precede the one for QwtLegend, which a PlotLegend passes too: the base class
    // is never told of entries that belong to plot items.
    if (const auto* own = qobject_cast<const PlotLegend*>(legend))
        return own->labelsOf(itemInfo).value(0, nullptr);
    if (const auto* plain = qobject_cast<const QwtLegend*>(legend))
        return plain->legendWidget(itemInfo);
    return nullptr;
}

bool PlotLegend::isChecked(const QVariant& itemInfo) const
{
    const QwtPlotItem* item = itemOf(itemInfo);
    return item && m_entries.value(item).checked.value(0, false);
}

void PlotLegend::setChecked(const QVariant& itemInfo, bool on)
{
    const QwtPlotItem* item = itemOf(itemInfo);
    const auto found = item ? m_entries.find(item) : m_entries.end();
    if (found == m_entries.end())
        return;
    Entry& entry = found.value();
    for (int i = 0; i < entry.places.size(); ++i) {
        // The stored state is set for each entry, with or without a label; fill() applies it when
        // a label is next assigned.
        entry.checked[i] = on;
        if (QwtLegendLabel* label = m_shown.value(entry.places[i], nullptr))
            label->setChecked(on);
    }
}

void PlotLegend::checkOnly(QwtAbstractLegend* legend, const QwtPlot* plot, const QwtPlotItem* checked)
{
    if (!legend || !plot)
        return;
    auto* own = qobject_cast<PlotLegend*>(legend);
    const auto* plain = qobject_cast<const QwtLegend*>(legend);
    // Only curves are visited, so entries of other item types keep their check state.
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const QVariant info = plot->itemToInfo(item);
        if (own)
            own->setChecked(info, item == checked);
        else if (auto* label = plain ? qobject_cast<QwtLegendLabel*>(plain->legendWidget(info)) : nullptr)
            label->setChecked(item == checked);
    }
}

bool PlotLegend::isEmpty() const
{
    return m_entries.isEmpty() && QwtLegend::isEmpty();
}

// The one probe is reused for all entries, so the mode has to be set on each call; a clickable or
// checkable label asks for more room than a read-only one.
QSize PlotLegend::labelSize(const QwtLegendData& data) const
{
    // As Qwt's legend styles a label it makes.
    m_probe->setItemMode(defaultItemMode());
    m_probe->setData(data);
    if (!data.value(QwtLegendData::ModeRole).isValid())
        m_probe->setItemMode(defaultItemMode());
    // The probe stays hidden, and Qt otherwise polishes a widget only when it is first shown; a
    // font from a style sheet would be missing from the size.
    m_probe->ensurePolished();
    return m_probe->sizeHint();
}

// The label may come from m_idle with the text, mode and check state of another entry, so all
// three are set anew. An unknown place leaves the label as it is.
void PlotLegend::fill(QwtLegendLabel* label, const Place& place) const
{
    const auto found = m_entries.constFind(place.item);
    if (found == m_entries.constEnd() || place.index >= found.value().data.size())
        return;
    const QwtLegendData& data = found.value().data[place.index];
    label->setData(data);
    if (!data.value(QwtLegendData::ModeRole).isValid())
        label->setItemMode(defaultItemMode());
    label->setChecked(found.value().checked.value(place.index, false));
}

// Surplus places go from the end, then the rest are updated or appended. Going from three data to
// two drops index 2 and keeps 0 and 1 with their check states; empty data drops all places and the
// entry itself.
void PlotLegend::updateLegend(const QVariant& itemInfo, const QList<QwtLegendData>& data)
{
    const QwtPlotItem* item = itemOf(itemInfo);
    if (!item) {
        QwtLegend::updateLegend(itemInfo, data);
        return;
    }
    auto found = m_entries.find(item);
    if (found == m_entries.end()) {
        if (data.isEmpty())
            return;
        found = m_entries.insert(item, Entry());
    }
    Entry& entry = found.value();
    bool moved = false;
    while (entry.places.size() > data.size()) {
        QSpacerItem* place = entry.places.takeLast();
        entry.checked.removeLast();
        // The label is released and the place struck from the maps before the delete: they are
        // keyed by address, and a later spacer could get the same one.
        if (QwtLegendLabel* label = m_shown.take(place)) {
            label->hide();
            m_labelPlaces.remove(label);
            m_idle << label;
        }
        m_places.remove(place);
        m_layout->removeItem(place);
        // removeItem() only detaches the spacer from the grid, so it is deleted here.
        delete place;
        moved = true;
    }
    // Stored before the loop because fill() reads the data back from m_entries.
    entry.data = data;
    for (int i = 0; i < data.size(); ++i) {
        const QSize size = labelSize(data[i]);
        if (i == entry.places.size()) {
            auto* place = new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
            // New places join the end of the grid, so an entry that an item gains later stands
            // after all those already there.
            m_layout->addItem(place);
            entry.places << place;
            entry.checked << false;
            m_places.insert(place, Place{item, i});
            moved = true;
        } else if (entry.places[i]->sizeHint() != size) {
            entry.places[i]->changeSize(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
            moved = true;
        }
        if (QwtLegendLabel* label = m_shown.value(entry.places[i], nullptr))
            fill(label, Place{item, i});
    }
    // Erasing ends the life of the entry reference. Without it isEmpty() would count an item that
    // has no entries left.
    if (entry.places.isEmpty())
        m_entries.erase(found);
    // changeSize() does not start a layout by itself. A change that keeps every size, such as a
    // new colour, needs none, as the labels were refilled above.
    if (moved)
        m_layout->invalidate();
}

QWidget* PlotLegend::createWidget(const QwtLegendData& data) const
{
    QWidget* label = QwtLegend::createWidget(data);
    if (auto* l = qobject_cast<QwtLegendLabel*>(label)) {
        // Labels the base class makes for its own entries are connected here too, but find() does
        // not know them, so these slots emit nothing for them.
        connect(l, &QwtLegendLabel::clicked, this, &PlotLegend::labelClicked);
        connect(l, &QwtLegendLabel::checked, this, &PlotLegend::labelChecked);
    }
    return label;
}

void PlotLegend::placeLabels()
{
    QWidget* contents = contentsWidget();
    QWidget* viewport = contents->parentWidget();
    // What is in sight, and half of that before and after it.
    QRect sight = viewport ? QRect(contents->mapFrom(viewport, QPoint(0, 0)), viewport->size()) : contents->rect();
    // With a viewport 400 high scrolled to 1000, rows 1000 to 1399 are visible and 800 to 1599 get
    // labels; at the top the range is cut to 0 to 599.
    sight = sight.adjusted(0, -sight.height() / 2, 0, sight.height() / 2) & contents->rect();
    // Labels are released before any are assigned, so those that scrolled out serve the entries
    // that scrolled in and few new widgets are made.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it.key()->geometry().intersects(sight)) {
            ++it;
            continue;
        }
        it.value()->hide();
        m_labelPlaces.remove(it.value());
        m_idle << it.value();
        it = m_shown.erase(it);
    }
    for (int i = 0; i < m_layout->count(); ++i) {
        // The cast holds because updateLegend() puts nothing but spacers into this grid.
        auto* place = static_cast<QSpacerItem*>(m_layout->itemAt(i));
        const QRect geometry = place->geometry();
        if (!geometry.intersects(sight))
            continue;
        // The reference points into the hash, so nothing may be added to m_shown while it is in
        // use. A new key starts as null.
        QwtLegendLabel*& label = m_shown[place];
        if (!label) {
            if (!m_idle.isEmpty()) {
                label = m_idle.takeLast();
            } else {
                label = static_cast<QwtLegendLabel*>(createWidget(QwtLegendData()));
                label->setParent(contents);
            }
            fill(label, m_places.value(place));
            m_labelPlaces.insert(label, place);
        }
        if (label->geometry() != geometry)
            label->setGeometry(geometry);
        // isHidden() asks about the label's own state; isVisible() would also be false whenever
        // the legend itself is not on screen.
        if (label->isHidden())
            label->show();
    }
}

void PlotLegend::renderLegend(QPainter* painter, const QRectF& rect, bool fillBackground) const
{
    // As Qwt's legend renders its labels into an export, each entry in its
    // place of the grid laid out over the rectangle.
    if (m_entries.isEmpty()) {
        QwtLegend::renderLegend(painter, rect, fillBackground);
        return;
    }
    if (fillBackground && (autoFillBackground() || testAttribute(Qt::WA_StyledBackground)))
        QwtPainter::drawBackgound(painter, rect, this);
    const QMargins margins = contentsMargins();
    QRect layoutRect;
    // Edges are rounded inwards, so a rectangle from 10.3 to 200.7 is laid out from 11 to 200,
    // less the margins.
    layoutRect.setLeft(int(std::ceil(rect.left())) + margins.left());
    layoutRect.setTop(int(std::ceil(rect.top())) + margins.top());
    layoutRect.setRight(int(std::floor(rect.right())) - margins.right());
    layoutRect.setBottom(int(std::floor(rect.bottom())) - margins.bottom());
    const uint columns = m_layout->columnsForWidth(layoutRect.width());
    const QList<QRect> rects = m_layout->layoutItems(layoutRect, columns);
    const int count = std::min(m_layout->count(), int(rects.size()));
    // The entries that fit in the rectangle, row by row; where not all do,
    // the last line tells how many more there are.
    auto fitting = [&](int bottom) {
        int n = 0;
        // Counting stops at the first entry that ends too low, so those drawn are always an
        // unbroken run from the start.
        while (n < count && rects[n].bottom() <= bottom)
            ++n;
        return n;
    };
    int shown = fitting(layoutRect.bottom());
    QwtText note;
    double noteHeight = 0.0;
    if (shown < count) {
        note.setFont(m_probe->font());
        note.setRenderFlags(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        note.setText(tr("and %1 more").arg(count - fitting(layoutRect.bottom())));
        noteHeight = std::ceil(note.heightForWidth(layoutRect.width(), m_probe->font()));
        // The note takes room from the entries, so they are counted again. With ten entries 20
        // high, no spacing, and rows 0 to 179, nine fit; a note 16 high lowers the limit to 163,
        // eight remain, and the text becomes "and 2 more".
        shown = fitting(layoutRect.bottom() - int(noteHeight));
        note.setText(tr("and %1 more").arg(count - shown));
    }
    for (int i = 0; i < shown; ++i) {
        const auto* place = static_cast<const QSpacerItem*>(m_layout->itemAt(i));
        // The probe stands in for each entry in turn, so the export needs no label on screen and
        // disturbs none.
        fill(m_probe, m_places.value(place));
        painter->save();
        painter->setClipRect(rects[i], Qt::IntersectClip);
        renderItem(painter, m_probe, rects[i], fillBackground);
        painter->restore();
    }
    if (shown < count) {
        const double top = shown > 0 ? rects[shown - 1].bottom() + 1 + m_layout->spacing() : layoutRect.top();
        painter->save();
        painter->setPen(palette().color(QPalette::WindowText));
        note.draw(painter, QRectF(layoutRect.left(), top, layoutRect.width(), noteHeight));
        painter->restore();
    }
}

bool PlotLegend::find(const QObject* label, QVariant& itemInfo, int& index) const
{
    // Idle labels have no place here, so they yield false and leave the outputs untouched.
    QSpacerItem* place = m_labelPlaces.value(label, nullptr);
    if (!place)
        return false;
    const Place at = m_places.value(place);
    if (!at.item)
        return false;
    itemInfo = infoOf(at.item);
    index = at.index;
    return true;
}

void PlotLegend::labelClicked()
{
    QVariant info;
    int index = -1;
    if (find(sender(), info, index))
        emit clicked(info, index);
}

void PlotLegend::labelChecked(bool on)
{
    QVariant info;
    int index = -1;
    if (!find(sender(), info, index))
        return;
    // The state stays with the entry when its label goes out of sight.
    auto found = m_entries.find(itemOf(info));
    if (found != m_entries.end() && index < found.value().checked.size())
        found.value().checked[index] = on;
    // Emitted last, so a receiver that calls isChecked() sees the new state, and one that changes
    // the legend cannot invalidate an iterator still in use.
    emit checked(info, on, index);
}
