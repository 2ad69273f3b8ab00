/*
 * Draws one point per variable in three windows: a loading row as a line, an orthogonal row
 * against a predictive row, and a loading row against a row of m_corrMatrix. Each constructor
 * builds the plot and curve, fills the combos, restores the choice stored in the node, connects
 * the signals and then calls updatePlot. From then on a combo change runs updatePlot, which stores
 * the indices in the node, takes matrix rows into m_x and m_y, draws them and sets the marks. A
 * node of another class leaves m_node null, and both constructor and updatePlot then return early.
 */
#include "MdiModelLoadings.h"

#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"
#include "plots/results/ModelLoadingPlots.h"

#include <QAction>
#include <QComboBox>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeModelLoadingBase;
using VLT::Interfaces::NodeModelOLoadingBase;
using VLT::Interfaces::NodeModelSplotBase;
namespace rw = ResultWindow;

namespace {

// Component names of the combo: all of them, or from the second on when
// entry k stands for row k + 1.
void fillComponents(QComboBox* box, const NodeMatrix* matrix, bool fromSecond)
{
    // With fromSecond, the names A, B, C give the entries B, C, so entry 0 stands for row 1 and
    // readers of the combo must add 1. A list of one name gives an empty combo.
    const QStringList names = rw::firstRowNames(matrix);
    box->addItems(fromSecond ? QStringList(names.mid(1)) : names);
}

} // namespace

// ---------------------------------------------------------------- loading line

MdiModelLoadingBase::MdiModelLoadingBase(Qtitan::RibbonPage* page, QObject* node)
    : ResultLineWindow(page, node, false), m_node(qobject_cast<NodeModelLoadingBase*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(tr("Loadings"), QString(), tr("PC 1"));
    // A node without its line record gets a default one, so the panel and the
    // window always style the same record.
    if (!m_node->m_lineProperty || !m_node->m_mapSavedProperty.contains(m_node->m_lineGUID)) {
        auto record = std::make_unique<LineProperty>();
        // The raw pointer has to be taken before std::move hands the record over. A pointer the
        // node already held is replaced too when the map has no entry for m_lineGUID.
        m_node->m_lineProperty = record.get();
        m_node->savedPropertyInsert(m_node->m_lineGUID, std::move(record));
    }
    buildPlotAndCurve(tr("Loadings"), m_node->m_lineGUID, m_node->m_lineProperty);
    setRibbonPage(m_page);
    if (Qtitan::RibbonGroup* group = addContextGroup()) {
        addSuggestion(group);
        m_componentBox = rw::addComboBox(group, QString());
        fillComponents(m_componentBox, m_node->m_loadingMatrix, false);
        setComponentFromNode(m_node->m_indexComboBox, m_node->m_optimalAction);
        // Connected only after the combo is filled and set: the first item added to an empty combo
        // emits currentIndexChanged, and updatePlot would then write that index over the stored
        // one before it was read.
        connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiModelLoadingBase::updatePlot);
    }
    updatePlot();
    finishFrame();
}

MdiModelLoadingBase::~MdiModelLoadingBase()
{
    removeContextGroup();
}

void MdiModelLoadingBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int i = rw::currentOrFirst(m_componentBox);
    m_node->m_indexComboBox = i;
    NodeMatrix* loadings = m_node->m_loadingMatrix;
    // A component is a row and a variable a column, so the row is the Y series. X is just the
    // variable's position counted from 1: three variables give 1, 2, 3.
    m_y = rw::row(loadings, i);
    m_x = arma::linspace(1.0, double(m_y.n_elem), m_y.n_elem);
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, i, m_node->m_optimalAction);

    // Points start at x = 1, so a blank entry fills position 0 and the first variable's name falls
    // on 1. An empty name list stays empty instead of becoming a single blank.
    QStringList ticks = rw::firstColNames(loadings);
    if (!ticks.isEmpty())
        ticks.prepend(QString());
    setTitleAndAxisTitles(tr("Loadings"), QString(), m_componentBox ? m_componentBox->currentText() : QString());
    // The flag is false here, where the points are matrix columns; the score windows, whose points
    // are matrix rows, pass true.
    m_node->setCurrentPlotNodeMatrix(loadings, false);
    drawLine(loadings, ticks);
    if (rw::hasRow(loadings, i))
        setAlgorithmTableData(Qt::blue, Qt::blue, true, loadings, i);
    markThisSlot(m_node->m_markedDataGUIDs, false);
}

// ---------------------------------------------------------------- orthogonal loadings

MdiModelOrthOLoadingsBase::MdiModelOrthOLoadingsBase(Qtitan::RibbonPage* page, QObject* node)
    : ResultLineWindow(page, node, false), m_node(qobject_cast<NodeModelOLoadingBase*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(tr("Orthogonal Loading"), QStringLiteral("PC1 + 1"), QStringLiteral("PC1 + 2"));
    buildPlotAndCurve(tr("Orthogonal Loadings"), m_node->m_dotGUID, m_node->m_dotProperty);
    setRibbonPage(m_page);
    if (Qtitan::RibbonGroup* group = addContextGroup()) {
        m_xBox = rw::addComboBox(group, QStringLiteral("X"));
        m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
        // The two combos count differently. X lists the rows of the orthogonal matrix from the
        // first on, while Y skips the first predictive row, so a predictive matrix of four rows
        // gives three Y entries.
        fillComponents(m_xBox, m_node->m_orthLoadingMatrix, false);
        fillComponents(m_yBox, m_node->m_loadingMatrix, true);
        m_xBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, m_xBox->count()));
        m_yBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, m_yBox->count()));
        Property* panel = m_plotWidget->getProperty();
        for (QComboBox* box : {m_xBox, m_yBox}) {
            box->setMinimumWidth(70);
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MdiModelOrthOLoadingsBase::updatePlot);
            // Qt calls slots in the order they were connected, so on a combo change the window
            // redraws first and the panel updates its label choice afterwards.
            if (panel)
                connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                        &Property::scatterLabelChangedAlgorithmCheckBox);
        }
    }
    updatePlot();
    finishFrame();
    // Done last, when the first updatePlot has already drawn the points and passed on the table
    // data.
    if (Property* panel = m_plotWidget->getProperty())
        panel->setupScatterLabelWidget();
}

MdiModelOrthOLoadingsBase::~MdiModelOrthOLoadingsBase()
{
    removeContextGroup();
}

void MdiModelOrthOLoadingsBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int ix = rw::currentOrFirst(m_xBox);
    const int iy = rw::currentOrFirst(m_yBox);
    m_node->m_indexXComboBox = ix;
    m_node->m_indexYComboBox = iy;
    setTitleAndAxisTitles(tr("Orthogonal Loading"), QStringLiteral("PC %1").arg(ix + 1),
                          QStringLiteral("PC1 + %1").arg(iy + 1));
    NodeMatrix* orth = m_node->m_orthLoadingMatrix;
    NodeMatrix* predictive = m_node->m_loadingMatrix;
    // Only the Y index is shifted, to match the way the combos were filled. With ix = 1 and iy =
    // 0, X is orthogonal row 1, titled "PC 2", and Y is predictive row 1, titled "PC1 + 1".
    m_x = rw::row(orth, ix);
    m_y = rw::row(predictive, iy + 1);
    // Both rows name the same variables; a missing one draws nothing.
    if (m_x.n_elem != m_y.n_elem)
        m_x.reset(), m_y.reset();
    m_node->setCurrentPlotNodeMatrix(orth, false);
    drawPoints(orth);
    // The same row numbers as in the plot, shift included; both rows must exist before the table
    // is given either.
    if (rw::hasRow(orth, ix) && rw::hasRow(predictive, iy + 1))
        setAlgorithmTableData(Qt::blue, Qt::blue, true, orth, ix, predictive, iy + 1);
    markThisSlot(m_node->m_markedDataGUIDs, false);
}

// ---------------------------------------------------------------- S-plot

MdiModelOrthSplotBase::MdiModelOrthSplotBase(Qtitan::RibbonPage* page, QObject* node)
    : ResultLineWindow(page, node, false), m_node(qobject_cast<NodeModelSplotBase*>(node))
{
    if (!m_node)
        return;
    buildPlotAndCurve(tr("S-plot"), m_node->m_dotGUID, m_node->m_dotProperty);
    setRibbonPage(m_page);
    if (Qtitan::RibbonGroup* group = addContextGroup()) {
        addSuggestion(group);
        m_xBox = rw::addComboBox(group, QStringLiteral("X"));
        m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
        // Both combos take their names from m_loadingMatrix, although the Y choice is used to
        // index m_corrMatrix.
        fillComponents(m_xBox, m_node->m_loadingMatrix, true);
        fillComponents(m_yBox, m_node->m_loadingMatrix, true);
        m_xBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, m_xBox->count()));
        m_yBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, m_yBox->count()));
        // A followed suggestion overrides the stored choice; -1 means that there is none. The
        // signals are not connected yet, so these calls cause no redraw.
        if (m_node->m_optimalAction && m_node->m_optimal != -1) {
            m_xBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_xBox->count()));
            m_yBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_yBox->count()));
        }
        Property* panel = m_plotWidget->getProperty();
        for (QComboBox* box : {m_xBox, m_yBox}) {
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MdiModelOrthSplotBase::updatePlot);
            if (panel)
                connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                        &Property::scatterLabelChangedAlgorithmCheckBox);
        }
    }
    updatePlot();
    finishFrame();
    if (Property* panel = m_plotWidget->getProperty())
        panel->setupScatterLabelWidget();
}

MdiModelOrthSplotBase::~MdiModelOrthSplotBase()
{
    removeContextGroup();
}

void MdiModelOrthSplotBase::optimalActionSlot()
{
    if (!m_node || !m_xBox || !m_yBox)
        return;
    // The suggestion counts from 1 and the combo entries from 0: 2 means entry 1. The values -1
    // and 0 fail the first test. Both counts are tested before either combo moves, so the axes
    // cannot end up with only one of them changed.
    const int optimal = m_node->m_optimal;
    // A suggestion that names no item is not applied.
    if (optimal < 1 || optimal > m_xBox->count() || optimal > m_yBox->count())
        return;
    // If both combos have to move, updatePlot runs twice. The first run sees a mixed pair and
    // clears m_optimalAction, the second sees both on the suggestion and sets it again.
    m_xBox->setCurrentIndex(optimal - 1);
    m_yBox->setCurrentIndex(optimal - 1);
}

void MdiModelOrthSplotBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int ix = rw::currentOrFirst(m_xBox);
    const int iy = rw::currentOrFirst(m_yBox);
    m_node->m_indexXComboBox = ix;
    m_node->m_indexYComboBox = iy;
    setTitleAndAxisTitles(tr("S-plot"), m_xBox ? m_xBox->currentText() : QString(),
                          m_yBox ? m_yBox->currentText() : QString());
    NodeMatrix* loadings = m_node->m_loadingMatrix;
    NodeMatrix* corr = m_node->m_corrMatrix;
    // Entry 0 is row 1 of the loadings but row 0 of m_corrMatrix, so only the loading index is
    // shifted. ix = 2 and iy = 2 pair loading row 3 with correlation row 2.
    m_x = rw::row(loadings, ix + 1);
    m_y = rw::row(corr, iy);
    if (m_x.n_elem != m_y.n_elem)
        m_x.reset(), m_y.reset();
    m_node->setCurrentPlotNodeMatrix(loadings, false);
    drawPoints(loadings);
    if (m_node->m_optimal != -1) {
        // The suggestion counts as followed only with both axes on it: for m_optimal = 2 both
        // indices must be 1. The button is then disabled, and the node keeps the state for the
        // next time the window is built. Without a suggestion, button and flag stay as they are.
        const bool onIt = ix == m_node->m_optimal - 1 && iy == m_node->m_optimal - 1;
        if (m_suggestedAction)
            m_suggestedAction->setEnabled(!onIt);
        m_node->m_optimalAction = onIt;
    }
    if (rw::hasRow(loadings, ix + 1) && rw::hasRow(corr, iy))
        setAlgorithmTableData(Qt::blue, Qt::blue, true, loadings, ix + 1, corr, iy);
    markThisSlot(m_node->m_markedDataGUIDs, false);
}
