#pragma once
// A 2-D plot of a selection of a matrix: a matrix view that is also a plot.

#include "matrix/NodeMatrixSubSet.h"
#include "plots/PlotInterface.h"

#include <QObject>
#include <QString>

namespace VLT {
namespace Interfaces {

struct VELTRANEQTNODES_EXPORT NodeMatrixSubSetPlotInfo : public QObject
{
    Q_OBJECT
public:
    explicit NodeMatrixSubSetPlotInfo(QObject* parent = nullptr);

    QString plotType;
    QString rowColType;
    QString exteriorInteriorType;

    QString value() const;
    void CloneFrom(const NodeMatrixSubSetPlotInfo& other);
};

class VELTRANEQTNODES_EXPORT NodeMatrixSubSetPlot : public NodeMatrixSubSet, public PlotInterface
{
    Q_OBJECT
public:
    explicit NodeMatrixSubSetPlot(const QString& name, NodeBase* parent = nullptr);
    ~NodeMatrixSubSetPlot() override;

    using NodeMatrixSubSet::CloneFrom;
    // Copies the view and, from another plot, its plot settings.
    void CloneFrom(const NodeBase& other) override;
    void resetDescription(bool full) override;
    // The view's content, then the plot settings.
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void ReadFromXML_Content(QDomElement& element) override;

    NodeMatrixSubSetPlotInfo& getPlotInfo() { return m_plotInfo; }
    const NodeMatrixSubSetPlotInfo& getPlotInfo() const { return m_plotInfo; }

public slots:
    void slot_deletedGUIDs(QStringList guids, bool isRow);
    void slot_deletedFixRowGUIDs(QStringList guids);
    void slot_deletedFixColGUIDs(QStringList guids);

private:
    NodeMatrixSubSetPlotInfo m_plotInfo{this};
};

} // namespace Interfaces
} // namespace VLT
