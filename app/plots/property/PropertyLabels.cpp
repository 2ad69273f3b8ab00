// Point labels of scatter plots: which label panel a plot gets, where the
// texts come from (name lists, fixed values or running numbers) and the
// markers that show them. The panel owns every marker it lists.
#include "Property.h"

#include "LabelPanels.h"
#include "NameSources.h"
#include "plots/LabelMarker.h"
#include "plots/PlotRecords.h"
#include "plots/SymbolCurve.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelLoadingPlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <utility>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeModelBiplotBase;
namespace vi = VLT::Interfaces;

namespace {

// Counts from 1, as the labels do: 3 gives "1", "2", "3", and 0 gives an empty list.
QStringList numbers(size_t n)
{
    QStringList out;
    for (size_t i = 1; i <= n; ++i)
        out << QString("%1").arg(i);
    return out;
}

// A curve drawn without a symbol has no brush to ask, so its labels are black.
QColor symbolColour(const QwtPlotCurve* curve)
{
    return curve->symbol() ? curve->symbol()->brush().color() : QColor(Qt::black);
}

// A label combo's source number: "No." at index 0 is -1.
int sourceOf(const QComboBox* combo)
{
    return combo->currentIndex() - 1;
}

} // namespace

// ---------------------------------------------------------------- label texts

void Property::getLabels(QStringList& labels, int source, bool columns) const
{
    // Texts are appended and the list is not cleared first, so callers pass an empty one. Without
    // a node, or for a source that does not exist, nothing is added, and the labelling methods
    // take an empty list as nothing to show.
    if (!m_plotNode)
        return;
    const NodeMatrixSubSetPlot& node = *m_plotNode;
    // Running numbers need only the size of the node, so they come before the parent matrix is
    // asked for and work without one.
    if (source == -1) {
        labels << numbers(size_t(columns ? node.getMatColNum() : node.getMatRowNum()));
        return;
    }
    const NodeMatrix* parent = node.getParentMatrix();
    if (!parent || source < 0)
        return;
    // The node may hold only part of the parent matrix. Its GUIDs go into a set so that the walk
    // over the parent's columns or rows can test each one quickly. With parent GUIDs a, b, c and a
    // node holding a and c, entries 0 and 2 are taken.
    const QStringList& own = columns ? node.getColGUIDs() : node.getRowGUIDs();
    const QSet<QString> held(own.begin(), own.end());
    const QStringList& all = columns ? parent->getColGUIDs() : parent->getRowGUIDs();
    const QVector<QStringList>& names = columns ? parent->getColNames() : parent->getRowNames();
    if (source < names.size()) {
        // The name list runs parallel to the parent's GUIDs, not the node's, hence the index i
        // into both. A list that is too short yields an empty text through value(), which keeps
        // the later labels on their own points.
        const QStringList& list = names.at(source);
        for (int i = 0; i < all.size(); ++i)
            if (held.contains(all.at(i)))
                labels << list.value(i);
        return;
    }
    // Sources past the name lists count on into the fixed values. With 3 name lists, source 4
    // gives fixed 1: the second row of X when labelling columns, the second column of Y when
    // labelling rows.
    const int fixed = source - names.size();
    const arma::mat& values = columns ? *parent->getX() : *parent->getY();
    if (fixed >= static_cast<int>(columns ? values.n_rows : values.n_cols))
        return;
    // The GUID list and the matrix may differ in length; the shorter one bounds the loop so that
    // neither is read past its end. Values are written in 'g' format with Qt's default six digits,
    // so 0.123456789 becomes "0.123457".
    const int count = std::min(all.size(), static_cast<int>(columns ? values.n_cols : values.n_rows));
    for (int i = 0; i < count; ++i)
        if (held.contains(all.at(i)))
            labels << QString("%1").arg(columns ? values(fixed, i) : values(i, fixed), 0, 'g');
}

void Property::getScatterColLabels(QStringList& labels, int source) const { getLabels(labels, source, true); }
void Property::getScatterRowLabels(QStringList& labels, int source) const { getLabels(labels, source, false); }

// The texts are meant to match the curve's points by index. An empty list means no names could be
// found, and labelPlainCurve then adds no markers.
QStringList Property::algorithmLabels(const QwtPlotCurve* curve, int source) const
{
    QStringList texts;
    if (!curve || !m_plotNode)
        return texts;
    if (source < 0)
        return numbers(curve->dataSize());
    // A set of samples is named from its own matrix; the node's current
    // matrix is that of the set drawn last.
    const NodeMatrix* matrix = m_plotNode->currentPlotNodeMatrix();
    // A symbol curve that wraps this very curve and carries its own label matrix overrides the
    // node's current matrix.
    for (const SymbolCurve* symbol : m_symbolCurves)
        if (symbol && symbol->m_curve == curve && symbol->m_labelMatrix)
            matrix = symbol->m_labelMatrix;
    if (!matrix)
        return texts;
    // The name getters receive the combo index again: sourceOf took one off, and source + 1 puts
    // it back. The first entry after "No." has index 1, becomes source 0 here and is asked for as
    // 1.
    if (m_plotNode->m_bCurrentPlotNodeMatrixRowOrCol)
        matrix->getFixedRowNames(source + 1, texts);
    else
        matrix->getFixedColNames(source + 1, texts);
    return texts;
}

// Scores are named by the rows of the score matrix, loadings by the columns of the loading matrix.
// If the matrix in question is null the list stays empty.
QStringList Property::biplotLabels(bool scores, int points) const
{
    QStringList texts;
    auto* biplot = qobject_cast<NodeModelBiplotBase*>(m_plotNode.data());
    if (!biplot || !m_biplotLabelWidget)
        return texts;
    const int index = (scores ? m_biplotLabelWidget->m_scoresLabelBox : m_biplotLabelWidget->m_loadingsLabelBox)
                          ->currentIndex();
    // Here the raw combo index is used, not a source number: 0 is "No.", and -1, an empty combo,
    // is treated alike. A negative point count is raised to 0 first, as it would turn into a huge
    // size_t.
    if (index <= 0)
        return numbers(size_t(std::max(points, 0)));
    if (scores && biplot->m_scoreMatrix)
        biplot->m_scoreMatrix->getFixedRowNames(index, texts);
    else if (!scores && biplot->m_loadingMatrix)
        biplot->m_loadingMatrix->getFixedColNames(index, texts);
    return texts;
}

// ---------------------------------------------------------------- markers

void Property::addLabel(QwtPlotCurve* curve, int point, const QString& text)
{
    // Lookups that fail hand in a null curve or position -1, and both are dropped here, so callers
    // need not check. The sign is tested before the cast to size_t, which would turn -1 into a
    // very large number.
    if (!curve || !m_plot || point < 0 || size_t(point) >= curve->dataSize())
        return;
    QwtPlotMarker* marker = newLabelMarker(curve->sample(size_t(point)), text, symbolColour(curve));
    marker->attach(m_plot);
    // Listed under the curve that draws the point, which for a grouped symbol curve is the group
    // curve. Hiding or deleting labels per curve has to use that same key.
    m_labelMarkers[curve].append(marker);
}

void Property::deleteLabels(QwtPlotItem* curve)
{
    // Deleting a Qwt item detaches it.
    qDeleteAll(m_labelMarkers.take(curve));
}

void Property::deleteAllLabels()
{
    // The map is emptied before the markers are deleted, so it never lists a deleted marker.
    const auto markers = std::exchange(m_labelMarkers, {});
    for (const QVector<QwtPlotMarker*>& list : markers)
        qDeleteAll(list);
}

void Property::setLabelsHidden(bool hide, QwtPlotItem* curve)
{
    // Only the visible flag changes; the plot shows it at the next replot, which is left to the
    // caller.
    const auto apply = [hide](const QVector<QwtPlotMarker*>& list) {
        for (QwtPlotMarker* marker : list)
            marker->setVisible(!hide);
    };
    if (curve) {
        // A curve without labels yields an empty list, so nothing happens, and value() adds no
        // entry for it.
        apply(m_labelMarkers.value(curve));
        return;
    }
    for (const QVector<QwtPlotMarker*>& list : qAsConst(m_labelMarkers))
        apply(list);
}

void Property::labelPlainCurve(QwtPlotCurve* curve, const QStringList& texts)
{
    // Stops at the shorter of points and texts. As the points are taken in order from 0, marker i
    // in the curve's list belongs to point i, which labelScatterCurve relies on when it rewrites
    // markers in place.
    for (int i = 0; curve && size_t(i) < curve->dataSize() && i < texts.size(); ++i)
        addLabel(curve, i, texts.at(i));
}

// The map key is the point's index in the whole curve and selects the text; the position in the
// group selects the sample. If point 5 is sample 2 of its group curve, texts[5] goes to sample 2
// there. A point without a stored position gets -1, which addLabel drops. The curve must not be
// null.
void Property::labelSymbolCurve(SymbolCurve* curve, const QStringList& texts)
{
    // Point i is drawn by a group curve, at its position there.
    for (auto it = curve->m_pointGroupCurve.cbegin(); it != curve->m_pointGroupCurve.cend(); ++it)
        if (it.key() < texts.size())
            addLabel(it.value(), curve->m_pointIndexInGroup.value(it.key(), -1), texts.at(it.key()));
}

// Labels one curve of a matrix plot. The first call makes the markers, later calls move and
// rewrite the same ones. The "Dot" panel must exist, as its combo is read unchecked.
void Property::labelScatterCurve(QwtPlotCurve* curve)
{
    if (!curve || curve->dataSize() == 0 || !m_plotNode)
        return;
    QStringList texts;
    const int source = sourceOf(m_dotLabelWidget->m_labelSourceBox);
    // In a plot with one series per column the points are rows, so they take row labels, and the
    // other way round. Any other layout leaves the list empty and the markers untouched.
    const int rowCol = m_plotNode->plotRowColType();
    if (rowCol == vi::PlotEachCol)
        getScatterRowLabels(texts, source);
    else if (rowCol == vi::PlotEachRow)
        getScatterColLabels(texts, source);
    if (texts.isEmpty())
        return;
    const QVector<QwtPlotMarker*> markers = m_labelMarkers.value(curve);
    if (markers.isEmpty())
        return labelPlainCurve(curve, texts);
    for (int i = 0; i < markers.size() && size_t(i) < curve->dataSize(); ++i) {
        markers[i]->setValue(curve->sample(size_t(i)));
        if (i < texts.size()) {
            // label() returns a copy, so the text is changed in it and the copy is set back; this
            // keeps the label's font and colour.
            QwtText label = markers[i]->label();
            label.setText(QStringLiteral("       ") + texts.at(i));
            markers[i]->setLabel(label);
        }
    }
}

void Property::labelBiplotCurve(QwtPlotCurve* curve)
{
    // The title alone tells scores from loadings, compared with the translated text. A curve with
    // another title gets no labels.
    const QString title = curve->title().text();
    const bool scores = title == tr("X Scores");
    if (scores || title == tr("X Loadings"))
        labelPlainCurve(curve, biplotLabels(scores, int(curve->dataSize())));
}

// ---------------------------------------------------------------- panels

DotRootPropertyWidget* Property::dotLabelWidget() const { return m_dotLabelWidget; }
DotRootPropertyWidget2* Property::biplotLabelWidget() const { return m_biplotLabelWidget; }
DotRootPropertyPredictionWidget* Property::predictionLabelWidget() const { return m_predictionLabelWidget; }

// The prediction panel is not touched here, since setupPredictionLabelWidget replaces it itself.
// The members are QPointers and turn null when their widget is deleted, so a second call does
// nothing.
void Property::deleteLabelPanels()
{
    delete m_dotLabelWidget.data();
    delete m_biplotLabelWidget.data();
}

bool Property::isExternalColumnScatter() const
{
    // Both pairs of matrix slots are connected to the same check box and combo, and this test
    // decides which pair does the labelling.
    return m_plotNode && m_plotNode->isInteriorScatterEachCol();
}

DotRootProperty* Property::dotRootRecord() const
{
    return m_plotNode ? plotRecord<DotRootProperty>(m_plotNode, m_plotNode->m_dotRootPropertyGUID) : nullptr;
}

QWidget* Property::scatterLabelWidget() const
{
    if (!m_plotNode)
        return nullptr;
    // The order of the tests matters: a matrix plot has only the "Dot" panel to offer, a result
    // plot prefers it while it has a current matrix, then comes the biplot panel, and the
    // prediction panel is last. The result may be null in each case.
    if (!m_plotNode->bIsAlgorithmPlot || (m_plotNode->currentPlotNodeMatrix() && m_dotLabelWidget))
        return m_dotLabelWidget;
    if (qobject_cast<NodeModelBiplotBase*>(m_plotNode.data()))
        return m_biplotLabelWidget;
    return m_predictionLabelWidget;
}

DotRootPropertyPredictionWidget* Property::setupPredictionLabelWidget(const QVector<QString>& sources1,
                                                                      const QVector<QString>& sources2,
                                                                      const QString& caption1,
                                                                      const QString& caption2)
{
    delete m_predictionLabelWidget.data();
    m_predictionLabelWidget =
        new DotRootPropertyPredictionWidget(m_plotNode, sources1, sources2, caption1, caption2, m_editorPane);
    m_predictionLabelWidget->hide();
    return m_predictionLabelWidget;
}

void Property::setupScatterLabelWidget()
{
    // A plot that is not a scatter keeps whatever panels it has. For a scatter the old panels go
    // first, and then one of three branches builds the new one: matrix plot, biplot or other
    // result plot. Each ends by running a check box slot once, which labels the points to match
    // the box.
    if (!m_plotNode || m_plotNode->plotCurveType() != vi::PlotScatter)
        return;
    deleteLabelPanels();
    NodeMatrixSubSetPlot* node = m_plotNode;
    const int rowCol = node->plotRowColType();
    if (!node->bIsAlgorithmPlot) {
        const NodeMatrix* matrix = node->getParentMatrix();
        if (!matrix)
            return;
        // The points are what the series are not.
        QVector<QString> labels;
        if (rowCol == vi::PlotEachCol)
            labels = rowNameSources(*matrix);
        else if (rowCol == vi::PlotEachRow)
            labels = colNameSources(*matrix);
        const QVector<QString> names = seriesNameSources(node).toVector();
        m_dotLabelWidget = new DotRootPropertyWidget(node, labels, m_dotCurveList, names, this, m_editorPane);
        const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
        connect(m_dotLabelWidget->m_labelVisibleBox, &QCheckBox::stateChanged, this,
                &Property::scatterLabelChangedCheckBox);
        connect(m_dotLabelWidget->m_labelVisibleBox, &QCheckBox::stateChanged, this,
                &Property::scatterLabelChangedInteriorColCheckBox);
        connect(m_dotLabelWidget->m_labelSourceBox, index, this, &Property::scatterLabelChangedComboBox);
        connect(m_dotLabelWidget->m_labelSourceBox, index, this, &Property::scatterLabelChangedInteriorColComboBox);
        m_dotLabelWidget->hide();
        // Each acts on its own kind of plot only.
        scatterLabelChangedInteriorColCheckBox();
        scatterLabelChangedCheckBox();
        return;
    }
    if (auto* biplot = qobject_cast<NodeModelBiplotBase*>(node)) {
        const QVector<QString> scores =
            biplot->m_scoreMatrix ? rowNameSources(*biplot->m_scoreMatrix) : QVector<QString>();
        const QVector<QString> loadings =
            biplot->m_loadingMatrix ? colNameSources(*biplot->m_loadingMatrix) : QVector<QString>();
        m_biplotLabelWidget = new DotRootPropertyWidget2(scores, loadings, m_editorPane);
        if (auto* r = plotRecord<DotRootProperty2>(node, node->m_dotRootProperty2GUID)) {
            // The boxes are filled before any signal is connected. Otherwise setChecked could run
            // the check box slot, which stores both combo indexes in the record and would
            // overwrite the saved choices before the next lines read them.
            m_biplotLabelWidget->m_labelVisibleBox->setChecked(r->m_bLabelVisible);
            m_biplotLabelWidget->m_scoresLabelBox->setEnabled(r->m_bLabelVisible);
            m_biplotLabelWidget->m_loadingsLabelBox->setEnabled(r->m_bLabelVisible);
            setLabelIndex(m_biplotLabelWidget->m_scoresLabelBox, r->m_selectedLabelsScoreComboBox);
            setLabelIndex(m_biplotLabelWidget->m_loadingsLabelBox, r->m_selectedLabelsLoadingComboBox);
            const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
            connect(m_biplotLabelWidget->m_labelVisibleBox, &QCheckBox::stateChanged, this,
                    &Property::scatterLabelChangedAlgorithmCheckBox2);
            connect(m_biplotLabelWidget->m_scoresLabelBox, index, this,
                    &Property::scatterLabelChangedAlgorithmComboBox2);
            connect(m_biplotLabelWidget->m_loadingsLabelBox, index, this,
                    &Property::scatterLabelChangedAlgorithmComboBox2);
        }
        m_biplotLabelWidget->hide();
        scatterLabelChangedAlgorithmCheckBox2();
        return;
    }
    const NodeMatrix* current = node->currentPlotNodeMatrix();
    if (!current)
        return;
    // Besides the names, this selects the slots: the by-sample pair labels the symbol curves and
    // follows their groups, the other pair labels the plain dot curves.
    const bool bySample = rowCol == vi::PlotEachCol && node->plotExteriorInteriorType() == 1;
    const QVector<QString> labels =
        bySample || node->m_bCurrentPlotNodeMatrixRowOrCol ? rowNameSources(*current) : colNameSources(*current);
    m_dotLabelWidget = new DotRootPropertyWidget(node, labels, m_dotCurveList, {}, this, m_editorPane);
    const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    if (bySample) {
        connect(m_dotLabelWidget->m_labelVisibleBox, &QCheckBox::stateChanged, this,
                &Property::scatterLabelChangedAlgorithmInteriorColCheckBox);
        connect(m_dotLabelWidget->m_labelSourceBox, index, this,
                &Property::scatterLabelChangedAlgorithmInteriorColComboBox);
    } else {
        connect(m_dotLabelWidget->m_labelVisibleBox, &QCheckBox::stateChanged, this,
                &Property::scatterLabelChangedAlgorithmCheckBox);
        connect(m_dotLabelWidget->m_labelSourceBox, index, this, &Property::scatterLabelChangedAlgorithmComboBox);
    }
    m_dotLabelWidget->hide();
    if (bySample)
        scatterLabelChangedAlgorithmInteriorColCheckBox();
    else
        scatterLabelChangedAlgorithmCheckBox();
}

// ---------------------------------------------------------------- slots

void Property::replot()
{
    if (m_plot)
        m_plot->replot();
}

// Needs an existing "Dot" panel. With the box checked, relabel runs first and finds it checked, so
// it does the full labelling. Markers kept from before may still be hidden at that point, as
// rewriting them does not show them; the call to setLabelsHidden afterwards does.
void Property::applyLabelCheck(void (Property::*relabel)(), bool remake)
{
    const bool on = m_dotLabelWidget->m_labelVisibleBox->isChecked();
    if (on)
        (this->*relabel)();
    // Matrix plots keep their markers and only hide them.
    if (!remake)
        setLabelsHidden(!on, nullptr);
    else if (!on)
        deleteAllLabels();
    m_dotLabelWidget->m_labelSourceBox->setEnabled(on);
    // The source index is stored even when labels are being switched off, so the choice is not
    // lost with them.
    if (DotRootProperty* r = dotRootRecord()) {
        r->m_selectedLabelsIndex = m_dotLabelWidget->m_labelSourceBox->currentIndex();
        r->m_bLabelVisible = on;
    }
    replot();
}

// Old markers are deleted before the check box is looked at, so none survive a change of source.
// When it returns false it has already replotted, and the caller can simply return.
bool Property::storeLabelSource(bool remake)
{
    if (DotRootProperty* r = dotRootRecord())
        r->m_selectedLabelsIndex = m_dotLabelWidget->m_labelSourceBox->currentIndex();
    if (remake)
        deleteAllLabels();
    // Labels switched off take the new source when they come on again.
    if (m_dotLabelWidget->m_labelVisibleBox->isChecked())
        return true;
    replot();
    return false;
}

void Property::scatterLabelChangedCheckBox()
{
    if (m_dotLabelWidget && !isExternalColumnScatter())
        applyLabelCheck(&Property::scatterLabelChangedComboBox, false);
}

void Property::scatterLabelChangedComboBox()
{
    if (!m_dotLabelWidget || !storeLabelSource(false))
        return;
    // For the other kind of scatter the source is stored but the labels are left to
    // scatterLabelChangedInteriorColComboBox, connected to the same combo.
    if (!isExternalColumnScatter()) {
        const QMap<QString, QwtPlotCurve*> curves = m_dotCurves;
        for (QwtPlotCurve* curve : curves)
            labelScatterCurve(curve);
    }
    replot();
}

void Property::scatterLabelChangedInteriorColCheckBox()
{
    if (m_dotLabelWidget && isExternalColumnScatter())
        applyLabelCheck(&Property::scatterLabelChangedInteriorColComboBox, false);
}

void Property::scatterLabelChangedInteriorColComboBox()
{
    if (!m_dotLabelWidget || !isExternalColumnScatter() || !storeLabelSource(true))
        return;
    QStringList texts;
    // Text i belongs to the i-th row the node holds, and the sample maps are looked up with the
    // same number. A sample missing from them gives a null curve or position -1 and gets no
    // marker.
    getScatterRowLabels(texts, sourceOf(m_dotLabelWidget->m_labelSourceBox));
    // Each sample is a point of the curve of its group.
    for (int i = 0; i < m_sampleCurves.size() && i < texts.size(); ++i)
        addLabel(dynamic_cast<QwtPlotCurve*>(m_sampleCurves.value(i)), m_samplePositions.value(i, -1), texts.at(i));
    replot();
}

void Property::scatterLabelChangedAlgorithmCheckBox()
{
    if (m_dotLabelWidget)
        applyLabelCheck(&Property::scatterLabelChangedAlgorithmComboBox, true);
}

void Property::scatterLabelChangedAlgorithmComboBox()
{
    if (!m_dotLabelWidget || !storeLabelSource(true))
        return;
    // storeLabelSource(true) has just deleted the old markers; without that, labelPlainCurve would
    // put a second set on top. The texts are fetched per curve because each may be named from a
    // different matrix.
    const int source = sourceOf(m_dotLabelWidget->m_labelSourceBox);
    const QMap<QString, QwtPlotCurve*> curves = m_dotCurves;
    for (QwtPlotCurve* curve : curves)
        labelPlainCurve(curve, algorithmLabels(curve, source));
    replot();
}

void Property::scatterLabelChangedAlgorithmInteriorColCheckBox()
{
    if (m_dotLabelWidget)
        applyLabelCheck(&Property::scatterLabelChangedAlgorithmInteriorColComboBox, true);
}

void Property::scatterLabelChangedAlgorithmInteriorColComboBox()
{
    if (!m_dotLabelWidget || !storeLabelSource(true))
        return;
    const int source = sourceOf(m_dotLabelWidget->m_labelSourceBox);
    const QList<SymbolCurve*> curves = m_symbolCurves.values();
    for (SymbolCurve* curve : curves) {
        // Markers are attached to the plot themselves, so labels made for a curve that is off the
        // plot would show without their points.
        if (!curve || !curve->m_curve->plot())
            continue;
        const QStringList texts = algorithmLabels(curve->m_curve, source);
        // While the groups are shown, their curves draw the points, so the markers are listed
        // under them and take their colours; otherwise the symbol curve's own curve carries the
        // labels.
        if (curve->m_differenceShown)
            labelSymbolCurve(curve, texts);
        else
            labelPlainCurve(curve->m_curve, texts);
    }
    replot();
}

// Both combos are stored together, whichever changed. The biplot panel must exist. Null means the
// node has no record, and the caller then stores nothing more.
DotRootProperty2* Property::storeBiplotSources()
{
    auto* r = plotRecord<DotRootProperty2>(m_plotNode, m_plotNode->m_dotRootProperty2GUID);
    if (r) {
        r->m_selectedLabelsScoreComboBox = m_biplotLabelWidget->m_scoresLabelBox->currentIndex();
        r->m_selectedLabelsLoadingComboBox = m_biplotLabelWidget->m_loadingsLabelBox->currentIndex();
    }
    return r;
}

void Property::scatterLabelChangedAlgorithmCheckBox2()
{
    if (!m_biplotLabelWidget)
        return;
    // Switching on goes through the combo slot, which deletes old markers before making new ones.
    // The editors of class-grouped series also trigger this slot when their grouping changes, so
    // it must cope with labels already being there.
    const bool on = m_biplotLabelWidget->m_labelVisibleBox->isChecked();
    if (on)
        scatterLabelChangedAlgorithmComboBox2();
    else
        deleteAllLabels();
    m_biplotLabelWidget->m_scoresLabelBox->setEnabled(on);
    m_biplotLabelWidget->m_loadingsLabelBox->setEnabled(on);
    if (DotRootProperty2* r = storeBiplotSources())
        r->m_bLabelVisible = on;
    replot();
}

void Property::scatterLabelChangedAlgorithmComboBox2()
{
    if (!m_biplotLabelWidget)
        return;
    storeBiplotSources();
    // Deleted before the box is checked, so with labels off the plot ends up without markers.
    deleteAllLabels();
    if (!m_biplotLabelWidget->m_labelVisibleBox->isChecked())
        return replot();
    // Looks for the first symbol curve, in GUID order, that shows its groups. Its points take the
    // score texts and are labelled on the group curves.
    SymbolCurve* grouped = nullptr;
    for (SymbolCurve* curve : qAsConst(m_symbolCurves))
        if (curve && curve->m_differenceShown) {
            grouped = curve;
            break;
        }
    if (grouped)
        labelSymbolCurve(grouped, biplotLabels(true, int(grouped->m_curve->dataSize())));
    // The grouped curve may be listed among the dot curves too. It is skipped here, or its points
    // would be labelled twice. With no grouped curve, each dot curve is labelled by its title.
    const QMap<QString, QwtPlotCurve*> curves = m_dotCurves;
    for (QwtPlotCurve* curve : curves)
        if (!grouped || curve != grouped->m_curve)
            labelBiplotCurve(curve);
    replot();
}
