// Editors of scatter series: the plain scatter editor, and the class-grouped
// editors of the symbol curves of result plots, which the panel makes once
// and keeps, so that two of them can follow each other.
#include "Property.h"

#include "InternalScatterColPropertyWidget.h"
#include "plots/SymbolCurve.h"

#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelLoadingPlots.h"

#include <QGridLayout>

#include <qwt_plot_curve.h>

#include <utility>

using VLT::Interfaces::NodeModelBiplotBase;

InternalScatterColPropertyWidget* Property::interiorColWidget() const { return m_interiorColWidget; }

bool Property::isClassGroupedSeries(const QString& guid) const
{
    return m_plotNode && m_plotNode->bIsAlgorithmPlot && m_symbolCurves.value(guid, nullptr)
        && m_plotNode->isInteriorScatterEachCol();
}

void Property::showKeptWidget(QWidget* widget)
{
    if (!widget)
        return;
    auto* grid = static_cast<QGridLayout*>(m_editorPane->layout());
    if (grid->indexOf(widget) < 0)
        grid->addWidget(widget, 0, 0);
    widget->show();
}

InternalScatterColPropertyWidget* Property::newClassEditor(const QString& guid)
{
    auto* editor =
        new InternalScatterColPropertyWidget(m_plotNode, m_symbolCurves.value(guid), m_plot, this, m_editorPane);
    editor->hide();
    m_interiorColWidgets.insert(guid, editor);
    connect(editor, &SeriesEditor::symbolSizeChangeSignal, this, &Property::symbolSizeChangeSlot);
    // Labels move with the group curves.
    const auto relabel = qobject_cast<NodeModelBiplotBase*>(m_plotNode.data())
        ? &Property::scatterLabelChangedAlgorithmCheckBox2
        : &Property::scatterLabelChangedAlgorithmInteriorColCheckBox;
    connect(editor, &InternalScatterColPropertyWidget::showDifferenceShape, this, relabel);
    connect(editor, &InternalScatterColPropertyWidget::symbolColChanged, this, relabel);
    return editor;
}

InternalScatterColPropertyWidget* Property::classEditor(const QString& guid, bool* made)
{
    InternalScatterColPropertyWidget* editor = m_interiorColWidgets.value(guid, nullptr);
    // An editor whose curve its owner replaced since goes with it.
    if (editor && editor->symbolCurve() != m_symbolCurves.value(guid)) {
        m_interiorColWidgets.remove(guid);
        delete editor;
        editor = nullptr;
    }
    if (made)
        *made = !editor;
    if (!editor) {
        editor = newClassEditor(guid);
        for (auto it = m_symbolCurves.cbegin(); it != m_symbolCurves.cend(); ++it)
            if (it.value() && !m_interiorColWidgets.contains(it.key()))
                newClassEditor(it.key());
    }
    // The two series of a pair keep one colouring column and one shape setting.
    if (m_plotNode->property("IsNeedSynchronous").toBool() && m_interiorColWidgets.size() == 2) {
        InternalScatterColPropertyWidget* a = m_interiorColWidgets.first();
        InternalScatterColPropertyWidget* b = m_interiorColWidgets.last();
        for (auto pair : {std::make_pair(a, b), std::make_pair(b, a)}) {
            connect(pair.first, &InternalScatterColPropertyWidget::symbolColChanged, pair.second,
                    &InternalScatterColPropertyWidget::symbolColComboboxSyn, Qt::UniqueConnection);
            connect(pair.first, &InternalScatterColPropertyWidget::showDifferenceShape, pair.second,
                    &InternalScatterColPropertyWidget::showDifferenceShapeSyn, Qt::UniqueConnection);
        }
    }
    return editor;
}

void Property::showClassEditor(const QString& guid, QwtPlotCurve* curve)
{
    m_interiorColWidget = classEditor(guid, nullptr);
    m_editorItem = curve;
    showKeptWidget(m_interiorColWidget);
    highlight(curve, false);
}

void Property::showDotPropertyWidget(const QString& guid, QWidget* window)
{
    Q_UNUSED(window)
    if (isClassGroupedSeries(guid)) {
        bool made = false;
        InternalScatterColPropertyWidget* editor = classEditor(guid, &made);
        // Windows prepare the editors while they build the plot; the user's
        // selection shows them later.
        if (!made) {
            clearEditorPane();
            m_interiorColWidget = editor;
            showKeptWidget(editor);
        }
        return;
    }
    QwtPlotCurve* curve = m_dotCurves.value(guid, nullptr);
    if (!curve)
        return;
    clearEditorPane();
    setEditor(makeSeriesEditor(KindDot, curve), curve);
}
