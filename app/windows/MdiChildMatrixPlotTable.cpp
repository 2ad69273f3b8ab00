// The hidden table of a plot window: three algorithm models filled from the
// columns (or rows) the plot draws.
#include "MdiChildMatrixPlot.h"

#include "tables/AlgorithmTableModels.h"

#include "matrix/NodeMatrix.h"

void MdiChildMatrixPlot::createTableModels()
{
    m_plotModel = std::make_unique<AlgorithmPlotModel>();
    m_fixHModel = std::make_unique<AlgorithmFixHModel>();
    m_fixVModel = std::make_unique<AlgorithmFixVModel>();
}

QAbstractItemModel* MdiChildMatrixPlot::tableCentreModel() const { return m_plotModel.get(); }
QAbstractItemModel* MdiChildMatrixPlot::tableFixHModel() const { return m_fixHModel.get(); }
QAbstractItemModel* MdiChildMatrixPlot::tableFixVModel() const { return m_fixVModel.get(); }

void MdiChildMatrixPlot::fillTableModels()
{
    if (!m_plotModel || m_lastTableFill.pairs.isEmpty())
        return;
    VLT::Interfaces::NodeMatrix* m[4] = {};
    int i[4] = {};
    for (int k = 0; k < m_lastTableFill.pairs.size() && k < 4; ++k) {
        m[k] = m_lastTableFill.pairs.at(k).matrix;
        i[k] = m_lastTableFill.pairs.at(k).index;
    }
    const bool rows = m_lastTableFill.rows;
    static_cast<AlgorithmPlotModel*>(m_plotModel.get())
        ->setAlgorithmTableData(m_lastTableFill.first, m_lastTableFill.second, rows, m[0], i[0], m[1], i[1], m[2],
                                i[2], m[3], i[3]);
    static_cast<AlgorithmFixHModel*>(m_fixHModel.get())
        ->setAlgorithmTableData(rows, m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
    static_cast<AlgorithmFixVModel*>(m_fixVModel.get())
        ->setAlgorithmTableData(rows, m[0], i[0], m[1], i[1], m[2], i[2], m[3], i[3]);
}
