/*
 * Builds the curve of one point set and takes it down again. The returned pointer owns the curve,
 * while the property panel only keeps a raw pointer to it under its guid, so an owner has to end
 * the curve through deleteSetCurve or leave a dead entry there. Nothing here gives the curve
 * samples or attaches it to a plot.
 */
#include "SetCurve.h"

#include "QwtPlotEx.h"
#include "SymbolCurve.h"
#include "property/Property.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotProperty.h"

#include <QColor>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeMatrix;

std::unique_ptr<SymbolCurve> makeSetCurve(QObject* owner, QwtPlotEx* plot, const QString& title, const QString& guid,
                                          const InternalScatterColProperty* property, const QStringList& shapeGUIDs,
                                          NodeMatrix* current, const QColor& defaultColor)
{
    auto curve = std::make_unique<SymbolCurve>(owner, title);
    Property* panel = plot ? plot->getProperty() : nullptr;
    if (panel)
        panel->m_symbolCurves.insert(guid, curve.get());
    curve->setContext(property && property->m_showDifferenceShapeCheckBox, panel, guid, shapeGUIDs, current);
    // Grouped by a Y column of the matrix naming the points, when it has that column.
    const arma::mat* y = current ? current->getY() : nullptr;
    const int groupCol = property ? property->m_symbolColCombobox : 0;
    // The sign is tested before the cast, because a negative column turned into uword would become
    // a huge index. When a test fails the group values stay empty.
    if (y && !y->is_empty() && groupCol >= 0 && arma::uword(groupCol) < y->n_cols)
        curve->setGroupValues(y->col(arma::uword(groupCol)));

    QwtPlotCurve* inner = curve->m_curve;
    const QColor brush = property ? property->m_symbolBrushColor : defaultColor;
    const QColor pen = property ? property->m_symbolPenColor : defaultColor;
    const int shape = property ? property->m_symbolShapeStyle : int(QwtSymbol::Ellipse);
    const int size = property ? property->m_symbolSize : 5;
    // The curve takes ownership of the symbol.
    inner->setSymbol(new QwtSymbol(QwtSymbol::Style(shape), QBrush(brush, Qt::SolidPattern),
                                   QPen(QBrush(pen, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
                                   QSize(size, size)));
    inner->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    inner->setPen(brush, 1, Qt::SolidLine);
    inner->setStyle(QwtPlotCurve::Dots);
    return curve;
}

void deleteSetCurve(QwtPlotEx* plot, std::unique_ptr<SymbolCurve>& curve)
{
    if (!curve)
        return;
    // Detaching comes first because it removes labels that the panel keys by the curve, and the
    // panel has to let go of the raw pointer before reset frees the object.
    curve->detach();
    if (Property* panel = plot ? plot->getProperty() : nullptr)
        panel->deleteSymbolCurve(curve.get());
    curve.reset();
}
