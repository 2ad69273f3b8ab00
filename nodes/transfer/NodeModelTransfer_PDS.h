#pragma once
// A model transferred by piecewise direct standardisation: per master variable
// the regression coefficients on a window of slave variables, the background
// terms and the local ranks.

#include "core/VeltraneQTNodes_global.h"
#include "transfer/NodeModelTransfer.h"
#include "transfer/PDS.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelTransfer_PDS : public NodeModelTransfer
{
    Q_OBJECT
public:
    explicit NodeModelTransfer_PDS(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelTransfer_PDS() override;

    VLT::PDS::PDSData getPDS_TransData() const { return m_pds; }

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
    VLT::PDS::PDSData m_pds;
    // The ranks as doubles, for the result table that shows them in place.
    arma::Col<double> m_rankColumn;
};

} // namespace Interfaces
} // namespace VLT
