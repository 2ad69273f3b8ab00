// The hidden table of a plot window: three algorithm models filled from the
// columns (or rows) the plot draws.
#include "MdiChildMatrixPlot.h"

#include <QStandardItemModel>

void MdiChildMatrixPlot::createTableModels()
{
    m_plotModel = std::make_unique<QStandardItemModel>();
    m_fixHModel = std::make_unique<QStandardItemModel>();
    m_fixVModel = std::make_unique<QStandardItemModel>();
}

QAbstractItemModel* MdiChildMatrixPlot::tableCentreModel() const { return m_plotModel.get(); }
QAbstractItemModel* MdiChildMatrixPlot::tableFixHModel() const { return m_fixHModel.get(); }
QAbstractItemModel* MdiChildMatrixPlot::tableFixVModel() const { return m_fixVModel.get(); }

void MdiChildMatrixPlot::fillTableModels()
{
}
