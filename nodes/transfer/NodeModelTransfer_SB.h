#pragma once
// A model transferred by slope and bias: the transferred model is kept as it
// is and its predictions on the slave are corrected to slope * prediction +
// bias, with one pair per component count (and response for PLS2, per
// response for MLR). The pairs come from master and slave spectra of the same
// samples, or from slave spectra with known responses.

#include "core/VeltraneQTNodes_global.h"
#include "transfer/NodeModelTransfer.h"
#include "transfer/SlopeBias.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelTransfer_SB : public NodeModelTransfer
{
    Q_OBJECT
public:
    explicit NodeModelTransfer_SB(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelTransfer_SB() override;

    // PLS, OPLS, MLR and PCR models: one pair per component count (orthogonal
    // counts 0 .. n for OPLS) or per response (MLR).
    VLT::SlopeBias::SBList getSBData1() const { return m_single; }
    // PLS2 models: per component count, a pair per response.
    VLT::SlopeBias::SBTable getSBData2() const { return m_perResponse; }
    // The pairs as saved and shown: 2 x n (slope, bias) for one list,
    // 2m x N (slope and bias per response) for the per-response list.
    const arma::Mat<double>& sbMatrix() const { return m_sb; }

    // Master/slave mode with a master of the slave's size; slave/Y mode with
    // no master and the slave's response titles to fit against.
    int Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yTitles,
                     const VLT_VeltraneDLL_Control_Data& control) override;
    void setTransferModelNodeType(NodeType modelType) override;

    // Fill the lists with the kernel of the model's type: -1 for a model
    // type that is not transferred by slope and bias, -2 for sizes that do
    // not fit (and for Y without columns).
    int computeSBofMasterAndSlave(const NodeModel* model, const arma::Mat<double>& master,
                                  const arma::Mat<double>& slave);
    int computeSBofSlaveAndY(const NodeModel* model, const arma::Mat<double>& y, const arma::Mat<double>& slave);

    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;
    bool canStart(const NodeMatrix* slave, const NodeMatrix* master, const QStringList& yTitles) const override;
    int computeFromNodes(NodeCommandModelTransfer& command, const NodeModel& model, const NodeMatrix& slave,
                         const NodeMatrix* master, const QStringList& yTitles) override;
    void copyRecordFrom(const NodeModelTransfer& other) override;

    // Rebuilds the matrix form from the lists (left as it is when both are empty).
    arma::Mat<double> getMat_SB_TransData();
    // Appends the pairs of a matrix form: 2 rows to the single list, more
    // rows (or 2 rows of a PLS2 transfer) to the per-response list.
    void fromMat_SB_TransData(const arma::Mat<double>& sb);

private:
    VLT::SlopeBias::SBList m_single;
    VLT::SlopeBias::SBTable m_perResponse;
    arma::Mat<double> m_sb;
    QStringList m_responseTitles;  // slave/Y mode only, for the row titles
};

} // namespace Interfaces
} // namespace VLT
