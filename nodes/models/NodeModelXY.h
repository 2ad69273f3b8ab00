/*
 * Declares the state and interface that X and Y models share. A run stores its Y results through
 * the setters, and result tables and plots read them back through the getters. Derived models
 * supply the fit by overriding the virtual matrix methods, while copying and XML storage are
 * handled here for the common fields.
 */
#pragma once
// Base of the model nodes computed on X and Y.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelCalibrationFrame.h"
#include "models/NodeModel.h"

namespace VLT {
namespace Interfaces {

// Owns its data by value: the setters copy what they are given, so the caller's matrices may go
// away afterwards.
class VELTRANEQTNODES_EXPORT NodeModelXY : public NodeModel
{
    Q_OBJECT
public:
    explicit NodeModelXY(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelXY() override;

    VLT_MODEL_FRAME_ACCESSORS(VLT_MODEL_BY_CREF)

    const NodeMatrix& MatY() const { return m_matY; }
    // Makes the embedded Y matrix a copy of the source.
    void setMatY(const NodeMatrix& source) { m_matY.CloneFrom(source); }
    // Returns a reference that follows later setYNames calls and is valid only while the model
    // lives; getYNames returns an independent list.
    const QStringList& vYnames() const { return m_yNames; }
    QStringList getYNames() const { return m_yNames; }
    void setYNames(const QStringList& names) { m_yNames = names; }

    // OPLSResults::cubeTable takes these getters as member pointers, so their const reference
    // signature has to stay the same for all eight.
    const arma::Mat<double>& YPredicted() const { return m_YPredicted; }
    const arma::Mat<double>& YPredictedValidation() const { return m_YPredictedValidation; }
    const arma::Mat<double>& YPredictedError() const { return m_YPredictedError; }
    const arma::Mat<double>& YPredictedErrorValidation() const { return m_YPredictedErrorValidation; }
    const arma::Mat<double>& YResiduals() const { return m_YResiduals; }
    const arma::Mat<double>& YResidualsValidation() const { return m_YResidualsValidation; }
    const arma::Mat<double>& YStudentizedResiduals() const { return m_YStudentizedResiduals; }
    const arma::Mat<double>& YStudentizedResidualsValidation() const { return m_YStudentizedResidualsValidation; }
    // OPLSResults::Builder::takeCubes fills these from the record's cubes, column k being slice k.
    // It must run before the tables that read the getters: 3 slices become 3 columns, labelled
    // from "PC 1+0" to "PC 1+2".
    void setYPredicted(const arma::Mat<double>& m) { m_YPredicted = m; }
    void setYPredictedValidation(const arma::Mat<double>& m) { m_YPredictedValidation = m; }
    void setYPredictedError(const arma::Mat<double>& m) { m_YPredictedError = m; }
    void setYPredictedErrorValidation(const arma::Mat<double>& m) { m_YPredictedErrorValidation = m; }
    void setYResiduals(const arma::Mat<double>& m) { m_YResiduals = m; }
    void setYResidualsValidation(const arma::Mat<double>& m) { m_YResidualsValidation = m; }
    void setYStudentizedResiduals(const arma::Mat<double>& m) { m_YStudentizedResiduals = m; }
    void setYStudentizedResidualsValidation(const arma::Mat<double>& m) { m_YStudentizedResidualsValidation = m; }

    // As NodeModelX::Apply2Matrix, with the GUIDs of the Y columns to model.
    virtual int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third,
                             NodeMatrix* validation, NodeMatrix* prediction, const QStringList& yGUIDs,
                             const VLT_VeltraneDLL_Control_Data& control);
    // The base version returns -1 and touches none of its arguments.
    virtual int ModelTransfer(NodeMatrix* master, NodeMatrix* slave, const QStringList& yGUIDs,
                              const NodeModel* model, const VLT_VeltraneDLL_Control_Data& control);

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // The three stream readers are empty and leave the reader where it stands; this class restores
    // its fields through ReadFromXML_Content.
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

signals:
    // Receivers get the emitter's own list by reference, so they need a direct connection.
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);

private slots:
    void markedDataGUIDsChangedSlot(QStringList& guids, bool rows);

protected:
    // Copies the fields below only; the NodeModel part must already have been copied by the
    // caller.
    void copyModelFieldsFrom(const NodeModelXY& other);

    QStringList m_yNames;
    // Its QObject parent is this model, yet it is never deleted twice: members are destroyed
    // before the QObject base, and the matrix then removes itself from the parent's children.
    NodeMatrix m_matY;
    ModelCalibrationFrame m_frame;
    // This matrix and the seven below are empty, 0 by 0, until a setter or a copy fills them.
    arma::Mat<double> m_YResiduals;
    arma::Mat<double> m_YResidualsValidation;
    arma::Mat<double> m_YStudentizedResiduals;
    arma::Mat<double> m_YStudentizedResidualsValidation;
    arma::Mat<double> m_YPredicted;
    arma::Mat<double> m_YPredictedValidation;
    arma::Mat<double> m_YPredictedError;
    arma::Mat<double> m_YPredictedErrorValidation;
};

} // namespace Interfaces
} // namespace VLT
