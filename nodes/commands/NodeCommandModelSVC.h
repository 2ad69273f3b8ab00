#pragma once
// Parameters of one support vector classification.

#include "commands/NodeCommandModelSvm.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelSVC : public NodeCommandModelSvm
{
    Q_OBJECT
public:
    explicit NodeCommandModelSVC(NodeBase* parent = nullptr);
    ~NodeCommandModelSVC() override;

    // A new command with every parameter of the default SVC command; null when
    // there is no such default.
    static NodeCommandModelSVC* createDefaultNode(NodeBase* parent);

    // Stores every value as given (the class weights as copies) and rewrites the summary.
    bool setParm(const svm_parameter& parameter, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold,
                 int nStartIndex, const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);
};

} // namespace Interfaces
} // namespace VLT
