// The editors of the category rows ("Line", "Area", "Stick", "Bar") and of
// the spectrogram row.
#include "Property.h"

#include "GroupEditors.h"
#include "NameSources.h"
#include "SeriesEditors.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <qwt_plot_spectrogram.h>

using VLT::Interfaces::NodeMatrixSubSetPlot;

QWidget* Property::makeGroupEditor(const QString& key)
{
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (key == QLatin1String("Spectrogram"))
        return new SpectrogramPropertyWidget(m_spectrogram, m_plot, m_editorPane);
    static const QStringList groups = {"Line", "Area", "Stick", "Bar"};
    if (!groups.contains(key))
        return nullptr;
    const QStringList sources = seriesNameSources(node);
    if (key == QLatin1String("Bar"))
        return new BarRootPropertyWidget(node, sources, this, m_editorPane);
    SeriesGroupEditor* editor = nullptr;
    if (key == QLatin1String("Line"))
        editor = new LineRootPropertyWidget(node, m_plot, m_lineCurveList, sources, m_editorPane);
    else if (key == QLatin1String("Area"))
        editor = new AreaRootPropertyWidget(node, m_areaCurveList, sources, m_editorPane);
    else
        editor = new StickRootPropertyWidget(node, m_stickCurveList, sources, m_editorPane);
    // The line, area and stick editors are handed the panel once they are built.
    editor->setPanel(this);
    return editor;
}

bool Property::editorHoldsSeries() const
{
    return qobject_cast<SeriesGroupEditor*>(m_editor.data()) || qobject_cast<BarPropertyWidget*>(m_editor.data());
}
