#pragma once
// What every validation node built on a model keeps besides its record: a copy
// of the new data's bands (not its data block), the validated response names,
// the reference responses, the GUID of the model applied, and the predicted
// responses with their errors. Shared by the X-only and the X-and-Y bases,
// which write it to the project file with the same routine.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelCalibrationFrame.h"

#include <QStringList>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT ValidationMembers
{
public:
    VLT_MODEL_FRAME_ACCESSORS(VLT_MODEL_BY_CREF)
    const QStringList& vYnames() const { return m_yNames; }
    QStringList getYNames() const { return m_yNames; }
    void setYNames(const QStringList& names) { m_yNames = names; }
    const NodeMatrix& MatY() const { return m_matY; }
    void setMatY(const NodeMatrix& matrix)
    {
        if (&matrix != &m_matY)
            m_matY.CloneFrom(matrix);
    }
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

protected:
    ValidationMembers();
    ~ValidationMembers();
    ValidationMembers(const ValidationMembers&) = delete;
    ValidationMembers& operator=(const ValidationMembers&) = delete;

    // Everything but the model GUID, which each clone decides itself.
    void copyValidationMembers(const ValidationMembers& other);

    // After the content of NodeBase: the "GUID_Model" attribute, the names,
    // "MatY" and the bands. Class tables and predictions are not written.
    void saveValidationMembers(QDomDocument& doc, QDomElement& element);
    // A missing list or name key keeps its member, a missing matrix empties
    // it, a missing "MatY" keeps the reference responses.
    void readValidationMembers(const QDomElement& element);
    // The stream form of the keys (the attribute goes with the node's own).
    void saveValidationMembers(QXmlStreamWriter& writer);

    ModelCalibrationFrame m_frame;
    QStringList m_yNames;
    NodeMatrix m_matY{QStringLiteral("Y")};
    QString m_guidModel;
    arma::Mat<double> m_yResiduals;
    arma::Mat<double> m_yStudentizedResiduals;
    arma::Mat<double> m_yPredicted;
    arma::Mat<double> m_yPredictedError;
};

} // namespace Interfaces
} // namespace VLT
