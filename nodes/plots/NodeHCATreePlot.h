#pragma once
// The plot node of a hierarchical clustering: gives the dendrogram window the
// merge tree of the model that owns it. Plain otherwise: copies and loaded
// nodes find no tree until their model node sets it again.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

namespace VLT {
namespace HCA {
struct HCA_Model;
}
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeHCATreePlot : public NodeBase
{
    Q_OBJECT
public:
    NodeHCATreePlot(const QString& name, NodeBase* parent);
    ~NodeHCATreePlot() override;

    // The clustering record of the owning model node; not owned, not saved.
    VLT::HCA::HCA_Model* m_pHCAModel = nullptr;
};

} // namespace Interfaces
} // namespace VLT
