#pragma once
// Point sets drawn over a sample scatter (calibration/validation sets, marked samples).

#include <QString>
#include <QStringList>

#include <memory>

class QColor;
class QObject;
class QwtPlotEx;
class SymbolCurve;
class InternalScatterColProperty;

namespace VLT { namespace Interfaces { class NodeMatrix; } }

// A point set of a sample scatter, styled from its series record (default
// styling without one) and grouped by a Y column of the matrix naming its points.
std::unique_ptr<SymbolCurve> makeSetCurve(QObject* owner, QwtPlotEx* plot, const QString& title,
                                          const QString& guid, const InternalScatterColProperty* property,
                                          const QStringList& shapeGUIDs, VLT::Interfaces::NodeMatrix* current,
                                          const QColor& defaultColor);
// Detaches the curve, takes it off the property panel and deletes it.
void deleteSetCurve(QwtPlotEx* plot, std::unique_ptr<SymbolCurve>& curve);
