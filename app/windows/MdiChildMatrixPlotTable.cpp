// The hidden table of a plot window: three algorithm models filled from the
// columns (or rows) the plot draws.
#include "MdiChildMatrixPlot.h"

#include "tables/AlgorithmTableModels.h"

#include "matrix/NodeMatrix.h"

// The window owns the models. They are made as a set, and fillTableModels and the accessors below
// depend on these concrete types.
void MdiChildMatrixPlot::createTableModels()
{
    m_plotModel = std::make_unique<AlgorithmPlotModel>();
    m_fixHModel = std::make_unique<AlgorithmFixHModel>();
    m_fixVModel = std::make_unique<AlgorithmFixVModel>();
}

// These pointers stay owned by the window; calling createTableModels again would delete the models
// behind them.
QAbstractItemModel* MdiChildMatrixPlot::tableCentreModel() const { return m_plotModel.get(); }
QAbstractItemModel* MdiChildMatrixPlot::tableFixHModel() const { return m_fixHModel.get(); }
QAbstractItemModel* MdiChildMatrixPlot::tableFixVModel() const { return m_fixVModel.get(); }

// Before the models exist the cast gives null and the list is empty.
QStringList MdiChildMatrixPlot::tableRowGUIDs() const
{
    auto* centre = qobject_cast<AlgorithmPlotModel*>(m_plotModel.get());
    return centre != nullptr ? centre->rowGUIDs() : QStringList();
}

// Fills the models from the stored m_lastTableFill, so it can be repeated without new arguments.
// Nothing happens before a first fill is stored.
void MdiChildMatrixPlot::fillTableModels()
{
    if (!m_plotModel || m_lastTableFill.pairs.isEmpty())
        return;
    // Unused places stay null with index 0: three pairs leave m[3] null. Pairs beyond the fourth
    // are ignored.
    VLT::Interfaces::NodeMatrix* m[4] = {};
    int i[4] = {};
    for (int k = 0; k < m_lastTableFill.pairs.size() && k < 4; ++k) {
        m[k] = m_lastTableFill.pairs.at(k).matrix;
        i[k] = m_lastTableFill.pairs.at(k).index;
    }
    auto* centre = static_cast<AlgorithmPlotModel*>(m_plotModel.get());
    auto* fixH = static_cast<AlgorithmFixHModel*>(m_fixHModel.get());
    auto* fixV = static_cast<AlgorithmFixVModel*>(m_fixVModel.get());
    const QColor& first = m_lastTableFill.first;
    const QColor& second = m_lastTableFill.second;
    // Stacked tables have their own overloads for two and four pairs.
    if (m_lastTableFill.stacked && m_lastTableFill.pairs.size() == 2) {
        centre->setAlgorithmTableData(first, second, m[0], i[0], m[1], i[1]);
        fixH->setAlgorithmTableData(m[0], i[0], m[1], i[1]);
        fixV->setAlgorithmTableData(m[0], i[0], m[1], i[1]);
        return;
    }
    if (m_lastTableFill.stacked && m_lastTableFill.pairs.size() == 4) {
        centre->setAlgorithmTableData(first, second, m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
        fixH->setAlgorithmTableData(m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
        fixV->setAlgorithmTableData(m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
        return;
    }
    // Any other case, even a stacked one with three pairs, uses the form with the row flag and
    // passes four places, empty ones included.
    const bool rows = m_lastTableFill.rows;
    centre->setAlgorithmTableData(first, second, rows, m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
    fixH->setAlgorithmTableData(rows, m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
    fixV->setAlgorithmTableData(rows, m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
}
