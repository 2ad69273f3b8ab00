#pragma once
// Parameters of one PLS-DA run.

#include "commands/NodeCommandModelLatent.h"
#include "pls/PLSTypes.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelPLSDA : public NodeCommandModelLatent
{
    Q_OBJECT
public:
    explicit NodeCommandModelPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandModelPLSDA() override;

    // Stores every value (a component count below 1 becomes 2) and rewrites the summary.
    bool setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                 int nFold, int nMaxPC, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                 const arma::Row<double>& xWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);

    VLT::PLS1::PLS_Algorithm getAlgorithm() const { return VLT::PLS1::PLS_Algorithm(m_parm.Algorithm); }

protected:
    const ModelCommandXml::Layout& xmlLayout() const override;
    QString summary() const override;
};

} // namespace Interfaces
} // namespace VLT
