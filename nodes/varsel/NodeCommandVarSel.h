#pragma once
// Base of the variable-selection commands: the kept selection and the variable
// frame of the matrix it was computed on.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

#include <QStringList>
#include <QVector>
#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeCommandVarSel : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandVarSel(const QString& name, NodeBase* parent);
    ~NodeCommandVarSel() override;

    // Applies the selection to the matrix in place. With newData false the
    // variable frame of the matrix is recorded first. The base computes no
    // selection and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, QStringList yGUIDs, bool newData,
                             const VLT_VeltraneDLL_Control_Data& control);

    // 0-based positions of the selected variables in the matrix the command was made for.
    const arma::Col<unsigned int>& getSelectedIndex() const { return vSelectedIndex; }
    void setSelectedIndex(const arma::Col<unsigned int>& index) { vSelectedIndex = index; }

    const QVector<QString>& getXTitles() const { return m_xTitles; }
    const QStringList& getRowGUIDs() const { return m_rowGUIDs; }
    const QStringList& getColGUIDs() const { return m_colGUIDs; }
    const QVector<QStringList>& getColNames() const { return m_colNames; }
    const QVector<QString>& getColNamesTitles() const { return m_colNamesTitles; }
    const QStringList& getColNamesGUIDs() const { return m_colNamesGUIDs; }

protected:
    void recordVariableFrame(const NodeMatrix& matrix);

    arma::Col<unsigned int> vSelectedIndex;
    QVector<QString> m_xTitles;
    QStringList m_rowGUIDs;
    QStringList m_colGUIDs;
    QVector<QStringList> m_colNames;
    QVector<QString> m_colNamesTitles;
    QStringList m_colNamesGUIDs;
};

// Base of the selections computed on X and Y; the batch runs only these.
class VELTRANEQTNODES_EXPORT NodeCommandVarSelXY : public NodeCommandVarSel
{
    Q_OBJECT
public:
    NodeCommandVarSelXY(const QString& name, NodeBase* parent);
    ~NodeCommandVarSelXY() override;
};

} // namespace Interfaces
} // namespace VLT
