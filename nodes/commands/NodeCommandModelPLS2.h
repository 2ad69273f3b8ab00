#pragma once
// Parameters of one multi-response PLS run and of one PLS2 discriminant run:
// the parameter block, its summary and its project-file form.

#include "commands/NodeCommandModelLatent.h"
#include "pls2/PLS2Types.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelPLS2 : public NodeCommandModelLatent
{
    Q_OBJECT
public:
    explicit NodeCommandModelPLS2(NodeBase* parent = nullptr);
    ~NodeCommandModelPLS2() override;

    // Stores every value (a component count below 1 becomes 2) and rewrites the summary.
    bool setParm(VLT::PLS2::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold,
                 int nMaxPC, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                 const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    VLT::PLS2::PLS_Algorithm getAlgorithm() const { return VLT::PLS2::PLS_Algorithm(m_parm.Algorithm); }

protected:
    const ModelCommandXml::Layout& xmlLayout() const override;
    QString summary() const override;
};

class VELTRANEQTNODES_EXPORT NodeCommandModelPLS2DA : public NodeCommandModelLatent
{
    Q_OBJECT
public:
    explicit NodeCommandModelPLS2DA(NodeBase* parent = nullptr);
    ~NodeCommandModelPLS2DA() override;

    // Stores every value (a component count below 1 becomes 2) and rewrites the summary.
    bool setParm(VLT::PLS2::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold,
                 int nMaxPC, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                 const arma::Row<double>& xWeights, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);

    VLT::PLS2::PLS_Algorithm getAlgorithm() const { return VLT::PLS2::PLS_Algorithm(m_parm.Algorithm); }

protected:
    const ModelCommandXml::Layout& xmlLayout() const override;
    QString summary() const override;
};

} // namespace Interfaces
} // namespace VLT
