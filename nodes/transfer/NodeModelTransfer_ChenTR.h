#pragma once
// The Chen transfer and the TR model update have their node types and records
// but no computation: their runs fail at once, so neither reaches a project.

#include "core/VeltraneQTNodes_global.h"
#include "pls/PLS1Model.h"
#include "transfer/NodeModelTransfer.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeModelTransfer_Chen : public NodeModelTransfer
{
    Q_OBJECT
public:
    explicit NodeModelTransfer_Chen(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelTransfer_Chen() override;

    void setTransferModel(const NodeModel*) override {}
    void setTransferModelNodeType(NodeType) override {}
};

class VELTRANEQTNODES_EXPORT NodeModelUpdate_TR : public NodeModelTransfer
{
    Q_OBJECT
public:
    // The shape of an update record; nothing fills it yet.
    struct TR_ModelTransfer
    {
        arma::Mat<double> m0;
        arma::Cube<double> c0;
        arma::Col<double> v0;
        arma::Mat<double> m1, m2, m3, m4, m5, m6, m7, m8;
        arma::Col<unsigned int> u0;
        arma::Mat<double> m9;
        VLT::PLS1::PLS1_Model pls;
    };

    explicit NodeModelUpdate_TR(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelUpdate_TR() override;

    TR_ModelTransfer getTR_TransData() const { return m_tr; }
    void setTransferModelNodeType(NodeType modelType) override;

private:
    TR_ModelTransfer m_tr;
};

} // namespace Interfaces
} // namespace VLT
