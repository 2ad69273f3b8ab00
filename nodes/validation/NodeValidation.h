#pragma once
// Bases of the validation nodes, which apply a trained model to new samples of
// known response, and the command carriers handed to them.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelCalibrationFrame.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeModelX;
class NodeModelXY;

class VELTRANEQTNODES_EXPORT NodeCommandValidationX : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandValidationX(const QString& name, NodeBase* parent);
    ~NodeCommandValidationX() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandValidationXY : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandValidationXY(const QString& name, NodeBase* parent);
    ~NodeCommandValidationXY() override;
};

class VELTRANEQTNODES_EXPORT NodeValidation : public NodeBase
{
    Q_OBJECT
public:
    NodeValidation(const QString& name, NodeBase* parent);
    ~NodeValidation() override;
};

// Keeps a copy of every band of the new data except its data block, the GUID
// of the model applied, the validated response names and reference responses.
class VELTRANEQTNODES_EXPORT NodeValidationX : public NodeValidation
{
    Q_OBJECT
public:
    NodeValidationX(const QString& name, NodeBase* parent);
    ~NodeValidationX() override;

    // Validates the model on the new matrix, whose responses are known, and builds
    // the results under this node; the base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandValidationX* command, const NodeModelX& model,
                             const VLT_VeltraneDLL_Control_Data& control);

    VLT_MODEL_FRAME_ACCESSORS(VLT_MODEL_BY_CREF)
    QStringList getYNames() const { return m_yNames; }
    void setYNames(const QStringList& names) { m_yNames = names; }
    const NodeMatrix& MatY() const { return m_matY; }
    void setMatY(const NodeMatrix& matrix) { m_matY.CloneFrom(matrix); }
    QString get_GUID_Model() const { return m_guidModel; }
    void setGUID_Model(const QString& guid) { m_guidModel = guid; }
    const arma::Mat<double>& YResiduals() const { return m_yResiduals; }
    void setYResiduals(const arma::Mat<double>& m) { m_yResiduals = m; }
    const arma::Mat<double>& YStudentizedResiduals() const { return m_yStudentizedResiduals; }
    void setYStudentizedResiduals(const arma::Mat<double>& m) { m_yStudentizedResiduals = m; }
    const arma::Mat<double>& YPredicted() const { return m_yPredicted; }
    void setYPredicted(const arma::Mat<double>& m) { m_yPredicted = m; }
    const arma::Mat<double>& YPredictedError() const { return m_yPredictedError; }
    void setYPredictedError(const arma::Mat<double>& m) { m_yPredictedError = m; }

    NodeBase* Clone() const override;
    // Keeps this node's model: the model GUID becomes that of its parent.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);

protected:
    void copyValidationMembers(const NodeValidationX& other);

    ModelCalibrationFrame m_frame;
    QStringList m_yNames;
    NodeMatrix m_matY{QStringLiteral("Y")};
    QString m_guidModel;
    arma::Mat<double> m_yResiduals;
    arma::Mat<double> m_yStudentizedResiduals;
    arma::Mat<double> m_yPredicted;
    arma::Mat<double> m_yPredictedError;
};

class VELTRANEQTNODES_EXPORT NodeValidationXY : public NodeValidation
{
    Q_OBJECT
public:
    NodeValidationXY(const QString& name, NodeBase* parent);
    ~NodeValidationXY() override;

    virtual int Apply2Matrix(NodeMatrix* matrix, QStringList yGUIDs, NodeCommandValidationXY* command,
                             const NodeModelXY& model,
                             const VLT_VeltraneDLL_Control_Data& control);
};

} // namespace Interfaces
} // namespace VLT
