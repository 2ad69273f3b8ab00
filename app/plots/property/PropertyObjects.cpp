// Drawn objects in the property panel: their rows under "Objects", their
// editors and handles, deleting them, and keeping them in the plot node.
#include "Property.h"

#include "ObjectEditors.h"
#include "PropertyTreeView.h"
#include "plots/PlotPicker.h"
#include "plots/qwtext/PlotCurve.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <QGridLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>

#include <cmath>
#include <memory>

using VLT::Interfaces::NodeMatrixSubSetPlot;

// The position in the table is the style number: style 0 gives the line entry, style 4 the text
// entry, and -1 or 5 gives nullptr. The table is filled on the first call, and its entries point
// at this panel's own maps and counters. deleteObjectViaItem and restoreObjects call objectKind(0)
// for that filling alone and ignore the result.
const Property::ObjectKind* Property::objectKind(int style)
{
    if (m_objectKinds.empty())
        m_objectKinds = {
            {&m_lineObjects, &m_lineCount, "line", QT_TR_NOOP("Line"), "plot_Objects_Line.png"},
            {&m_rectObjects, &m_rectCount, "rect", QT_TR_NOOP("Rectangle"), "plot_Objects_Rect.png"},
            {&m_ellipseObjects, &m_ellipseCount, "ellipse", QT_TR_NOOP("Ellipse"), "plot_Objects_Oval.png"},
            {&m_arrowObjects, &m_arrowCount, "arrow", QT_TR_NOOP("Arrow"), "plot_Objects_Arrow.png"},
            {&m_textObjects, &m_textCount, "text", QT_TR_NOOP("Text"), "plot_Objects_Text.png"},
        };
    return style >= 0 && style < static_cast<int>(m_objectKinds.size()) ? &m_objectKinds[static_cast<size_t>(style)]
                                                                         : nullptr;
}

// Keys start with the kind's word, so "line3" and "rect3" can't be mixed up and the order of the
// maps doesn't matter. A group key such as "line" has no number and finds nothing here, which
// deleteObjectViaItem relies on to tell an object from a group.
PlotCurve* Property::findObject(const QString& key) const
{
    for (const auto* map : {&m_lineObjects, &m_rectObjects, &m_ellipseObjects, &m_arrowObjects, &m_textObjects})
        if (PlotCurve* object = map->value(key, nullptr))
            return object;
    return nullptr;
}

// Searches by key because a group's position changes: groups appear with their first object and go
// with their last. Without an "Objects" row the loop doesn't run and the result is nullptr.
StandardItem* Property::groupRow(const ObjectKind& kind) const
{
    for (int i = 0; m_objectsRow && i < m_objectsRow->rowCount(); ++i)
        if (m_objectsRow->child(i)->data(Qt::UserRole).toString() == QLatin1String(kind.key))
            return static_cast<StandardItem*>(m_objectsRow->child(i));
    return nullptr;
}

// The style must be set on the object before this call, since it picks the kind. The object is
// then registered in three places that have to stay in step: its tree row, m_itemRows and the map
// of its kind.
void Property::addObjItemSlot(PlotCurve* object)
{
    const ObjectKind* kind = object ? objectKind(object->style()) : nullptr;
    if (!kind)
        return;
    if (!m_objectsRow) {
        m_objectsRow = newKeyedRow(tr("Comments"), QStringLiteral("Objects"));
        m_treeView->model()->appendRow(m_objectsRow);
    }
    StandardItem* group = groupRow(*kind);
    if (!group) {
        group = new StandardItem(QIcon(QStringLiteral(":/res/") + QLatin1String(kind->icon)), tr(kind->text));
        group->setData(QString::fromLatin1(kind->key), Qt::UserRole);
        m_objectsRow->appendRow(group);
    }
    // The number comes from a counter that goes up with each object added, and deleting an object
    // leaves it alone. After line1 and line2, deleting line1 makes the next one line3, so a key
    // isn't given to a second object while the first still exists.
    const QString number = QString::number(*kind->counter);
    auto* row = new StandardItem(QIcon(QStringLiteral(":/res/") + QLatin1String(kind->icon)), number);
    row->setData(QLatin1String(kind->key) + number, Qt::UserRole);
    group->appendRow(row);
    m_itemRows.insert(object, row);
    kind->objects->insert(QLatin1String(kind->key) + number, object);
    ++*kind->counter;
}

// Takes the object out of the maps and the tree but doesn't free it; deleteObject does that
// afterwards.
void Property::deleteObjItemSlot(PlotCurve* object)
{
    if (!object)
        return;
    for (const ObjectKind& kind : m_objectKinds) {
        // Looks the key up backwards from the pointer. An empty result means the object isn't of
        // this kind.
        const QString key = kind.objects->key(object);
        if (key.isEmpty())
            continue;
        kind.objects->remove(key);
        StandardItem* group = groupRow(kind);
        if (QStandardItem* row = m_itemRows.value(object, nullptr); row && group)
            group->removeRow(row->row());
        if (kind.objects->isEmpty() && group)
            m_objectsRow->removeRow(group->row());
    }
    m_itemRows.remove(object);
    // An open editor may still hold the object, so it has to go before the caller deletes the
    // object. It is cleared after the rows because removing the current row can move the
    // selection, which the tree reports.
    clearEditorPane();
    if (!m_objectsRow)
        return;
    if (m_objectsRow->rowCount() > 0) {
        m_treeView->setCurrentIndex(m_objectsRow->index());
    } else {
        // removeRow deletes the item, so the pointer is reset; addObjItemSlot takes a null pointer
        // as the sign to make the row again.
        m_treeView->model()->removeRow(m_objectsRow->row());
        m_objectsRow = nullptr;
    }
}

// The object must not be null, as its style is read here. The order matters: the outline, the
// rows, the maps and the picker let go of the object first, and only then is it deleted, which
// also detaches it from the plot.
void Property::deleteObject(PlotCurve* object)
{
    if (m_picker && m_picker->outlineCurve() && object->style() == PlotCurve::OvalObject)
        m_picker->dropOvalOutline();
    deleteObjItemSlot(object);
    if (m_picker)
        m_picker->removeObject(object);
    delete object;
}

// The key may name three levels: "Objects" for everything, a single object such as "line2", or a
// whole kind such as "line".
void Property::deleteObjectViaItem(const QString& key)
{
    if (m_picker)
        m_picker->clearSelectedObject();
    deletePreMark();
    objectKind(0);
    // The objects are collected before any is deleted, because deleteObject removes entries from
    // the very maps being read.
    QList<PlotCurve*> doomed;
    if (key == QLatin1String("Objects")) {
        for (const ObjectKind& kind : m_objectKinds)
            doomed += kind.objects->values();
    } else if (PlotCurve* object = findObject(key)) {
        doomed << object;
    } else {
        for (const ObjectKind& kind : m_objectKinds)
            if (key == QLatin1String(kind.key))
                doomed = kind.objects->values();
    }
    if (doomed.isEmpty())
        return;
    // Handles of an object about to go must not outlive it on the plot.
    delete m_objectHandlesCurve;
    // Reset before the loop, because deleting objects can select another row, and
    // showSelectedWidget deletes whatever this pointer still holds.
    m_objectHandlesCurve = nullptr;
    for (PlotCurve* object : qAsConst(doomed))
        deleteObject(object);
    if (m_plot)
        m_plot->replot();
}

// Returns false when the key names no object. The new handle curve replaces the pointer without
// freeing an old one, so showSelectedWidget removes the previous handles before it calls this.
bool Property::showObjectEditor(const QString& key)
{
    PlotCurve* object = findObject(key);
    if (!object || !m_plot)
        return false;
    if (object->style() == PlotCurve::TextObject)
        setEditor(new TextObjectPropertyWidget(m_canvas, object, m_editorPane));
    else
        setEditor(new LineObjectPropertyWidget(m_editorPane, object, m_plot));
    if (m_picker)
        m_picker->selectSh();

    QVector<QPointF> handles;
    const QPointF p0 = object->dataSize() > 0 ? object->sample(0) : QPointF();
    // With a single sample both points coincide, so the handles fall on one spot instead of
    // reading past the data.
    const QPointF p1 = object->dataSize() > 1 ? object->sample(1) : p0;
    switch (object->style()) {
    case PlotCurve::LineObject:
    case PlotCurve::ArrowObject: handles = {p0, p1}; break;
    // The two stored points are opposite corners and the other two are mixed from them: (1,2) and
    // (5,8) add (5,2) and (1,8).
    case PlotCurve::RectObject: handles = {p0, p1, QPointF(p1.x(), p0.y()), QPointF(p0.x(), p1.y())}; break;
    case PlotCurve::OvalObject: {
        // The handles sit in the middle of the sides of the enclosing box. Points (0,0) and (4,2)
        // give centre (2,1), hw 2 and hh 1, hence (2,2), (2,0), (0,1) and (4,1). Taking absolute
        // values makes the result the same whichever corners were drawn.
        const QPointF c = (p0 + p1) / 2.0;
        const double hw = std::abs(p0.x() - p1.x()) / 2.0;
        const double hh = std::abs(p0.y() - p1.y()) / 2.0;
        handles = {QPointF(c.x(), c.y() + hh), QPointF(c.x(), c.y() - hh), QPointF(c.x() - hw, c.y()),
                   QPointF(c.x() + hw, c.y())};
        break;
    }
    default: {
        // The box size is in pixels while the anchor is in plot units, so the corners are worked
        // out on the canvas and converted back. Anchor pixel (100,50) with a box of 80 by 20 gives
        // (180,50), (180,70) and (100,70).
        const QPointF anchor = transformToCanvas(p0);
        const int x = static_cast<int>(anchor.x());
        const int y = static_cast<int>(anchor.y());
        const int w = object->textBoxWidth;
        const int h = object->textBoxHeight;
        handles = {p0, transformToPlot(QPointF(x + w, y)), transformToPlot(QPointF(x + w, y + h)),
                   transformToPlot(QPointF(x, y + h))};
        break;
    }
    }
    m_objectHandlesCurve = new QwtPlotCurve(QString());
    m_objectHandlesCurve->setPen(Qt::red, 7, Qt::SolidLine);
    m_objectHandlesCurve->setStyle(QwtPlotCurve::Dots);
    m_objectHandlesCurve->setItemAttribute(QwtPlotItem::Legend, false);
    m_objectHandlesCurve->setSamples(handles);
    m_objectHandlesCurve->attach(m_plot);
    m_plot->replot();
    return true;
}

// Rebuilds the objects from the records that savedObjPropertySlot wrote. The saved map keys aren't
// reused; addObjItemSlot numbers the objects anew.
void Property::restoreObjects()
{
    objectKind(0);
    if (!m_plotNode || !m_plot)
        return;
    const auto& lines = m_plotNode->m_mapSavedLineObjProperty;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        const LineObjectProperty* r = it.value();
        // Styles 0 to 3 are the two-point kinds. Texts have a record type and a map of their own.
        if (!r || r->m_style < 0 || r->m_style > 3)
            continue;
        auto* object = new PlotCurve(QString());
        object->setPen(r->m_lineColor, r->m_lineWidth, Qt::SolidLine);
        object->setSamples(QVector<QPointF>{r->m_beginPt, r->m_endPt});
        object->attach(m_plot);
        object->setItemAttribute(QwtPlotItem::Legend, false);
        if (r->m_style == LineObjectProperty::Arrow)
            setArrowHead(object, m_plot, r->m_lineColor);
        // The record's number is used directly as the curve's style, so both enumerations must
        // agree on these four kinds. It has to be set before addObjItemSlot reads it.
        object->setStyle(int(r->m_style));
        if (m_picker)
            m_picker->addObject(object, int(r->m_style));
        addObjItemSlot(object);
    }
    const auto& texts = m_plotNode->m_mapSavedTextObjProperty;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const TextObjectProperty* r = it.value();
        if (!r)
            continue;
        auto* object = new PlotCurve(QString());
        if (m_picker)
            m_picker->addObject(object, PlotCurve::TextObject);
        QFont font(r->m_textObjFontFamily, r->m_textObjFontPointSize);
        font.setStyle(QFont::Style(r->m_textObjFontStyle));
        // This point holds the width and height of the text box, not a position.
        object->textBoxWidth = static_cast<int>(r->m_textObjPos2.x());
        object->textBoxHeight = static_cast<int>(r->m_textObjPos2.y());
        object->setItemAttribute(QwtPlotItem::Legend, false);
        object->setStyle(PlotCurve::TextObject);
        object->setFont(font);
        object->setText(r->m_textObjValue);
        object->setSamples(QVector<QPointF>{r->m_textObjPos});
        object->attach(m_plot);
        addObjItemSlot(object);
    }
}

// Clears the node's records and writes them afresh, so objects deleted in the panel disappear from
// the node too.
void Property::savedObjPropertySlot()
{
    if (!m_plotNode)
        return;
    m_plotNode->savedLineObjPropertyClear();
    m_plotNode->savedTextObjPropertyClear();
    const std::pair<const QMap<QString, PlotCurve*>*, LineObjectProperty::Style> lineKinds[] = {
        {&m_lineObjects, LineObjectProperty::Line},
        {&m_rectObjects, LineObjectProperty::Rectangle},
        {&m_ellipseObjects, LineObjectProperty::Ellipse},
        {&m_arrowObjects, LineObjectProperty::Arrow},
    };
    for (const auto& kind : lineKinds)
        for (auto it = kind.first->cbegin(); it != kind.first->cend(); ++it) {
            const PlotCurve* o = it.value();
            if (o->dataSize() < 2)
                continue;
            // The pen width is cut to a whole number: 2.5 is stored as 2.
            m_plotNode->savedLineObjPropertyInsert(
                it.key(), std::make_unique<LineObjectProperty>(kind.second, o->sample(0), o->sample(1),
                                                               static_cast<int>(o->pen().widthF()), o->pen().color()));
        }
    for (auto it = m_textObjects.cbegin(); it != m_textObjects.cend(); ++it) {
        const PlotCurve* o = it.value();
        if (o->dataSize() < 1)
            continue;
        const QFont& font = o->getFont();
        m_plotNode->savedTextObjPropertyInsert(
            it.key(), std::make_unique<TextObjectProperty>(font.family(), font.pointSize(), int(font.style()),
                                                           o->sample(0), QPointF(o->textBoxWidth, o->textBoxHeight),
                                                           o->text()));
    }
    saveMarksToNode();
}
