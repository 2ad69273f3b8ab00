/*
 * Declares the hooks through which the shared run, the copying and the project XML of
 * NodeModelTransfer reach a single CCA record.
 */
#pragma once
// A model transferred by canonical correlation: the transfer matrix that maps
// slave spectra into the master space, with both calibration matrices.

#include "core/VeltraneQTNodes_global.h"
#include "transfer/CCA.h"
#include "transfer/NodeModelTransfer.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelTransfer_CCA : public NodeModelTransfer
{
    Q_OBJECT
public:
    explicit NodeModelTransfer_CCA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelTransfer_CCA() override;

    // Returns the whole record by value: the caller pays for copying its matrices, and changes to
    // the copy do not reach the node.
    VLT::CCA::CCAData getCCA_TransData() const { return m_cca; }

    int Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yTitles,
                     const VLT_VeltraneDLL_Control_Data& control) override;
    void setTransferModelNodeType(NodeType modelType) override;

    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;
    int computeTransfer(NodeCommandModelTransfer& command, const arma::Mat<double>& master,
                        const arma::Mat<double>& slave) override;
    void copyRecordFrom(const NodeModelTransfer& other) override;

private:
    // Filled by computeTransfer, copyRecordFrom or ReadFromXML_Content. AddResultNodes hands its
    // pFM to the result table, so the matrix has to stay a member and not become a temporary.
    VLT::CCA::CCAData m_cca;
};

} // namespace Interfaces
} // namespace VLT
