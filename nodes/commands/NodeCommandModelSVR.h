#pragma once
// Parameters of one support vector regression.

#include "commands/NodeCommandModelSvm.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelSVR : public NodeCommandModelSvm
{
    Q_OBJECT
public:
    explicit NodeCommandModelSVR(NodeBase* parent = nullptr);
    ~NodeCommandModelSVR() override;

    // A new command with every parameter of the default SVR command; null when
    // there is no such default.
    static NodeCommandModelSVR* createDefaultNode(NodeBase* parent);

    // Stores every value as given (the class weights as copies) and rewrites the summary.
    bool setParm(const svm_parameter& parameter, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold,
                 int nStartIndex, const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                 const arma::Row<double>& yWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);
    const arma::Row<double>& getYWeights() const { return m_parm.yWeights; }
};

} // namespace Interfaces
} // namespace VLT
