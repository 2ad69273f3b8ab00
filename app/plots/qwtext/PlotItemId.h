#pragma once
// A GUID and a title reference for the plot items the program makes. Qwt's
// items carry neither, so they live in our item classes: a GUID dies with its
// item and can never pass to a later item that reuses the address.

#include <QString>
#include <QUuid>

#include <qwt_plot_item.h>
#include <qwt_text.h>

class PlotItemId
{
public:
    PlotItemId() : m_guid(QUuid::createUuid().toString()) {}
    virtual ~PlotItemId() = default;

    void setGUID(const QString& guid) { m_guid = guid; }
    const QString& getGUID() const { return m_guid; }

private:
    QString m_guid;
};

// Any Qwt item with an identity, e.g. `PlotItemTagged<QwtPlotCurve>`.
template <typename Item>
class PlotItemTagged : public Item, public PlotItemId
{
public:
    using Item::Item;
};

// The GUID of an item made by the program; empty for a foreign item.
inline QString plotItemGUID(const QwtPlotItem* item)
{
    const auto* id = dynamic_cast<const PlotItemId*>(item);
    return id ? id->getGUID() : QString();
}

// The text of an item's title.
inline QString getTittle(const QwtPlotItem* item) { return item ? item->title().text() : QString(); }
