#pragma once
// Process-wide default command nodes of the methods whose defaults are a whole
// command: new commands of these classes (createDefaultNode, and so the node
// factory) copy their parameters from here. The nodes are built with their
// plain constructors, which never read this store, so building it cannot call
// back into itself.

#include "core/VeltraneQTNodes_global.h"

#include <memory>

namespace VLT {
namespace Interfaces {

class NodeCommandModelHCA;
class NodeCommandModelKMeans;
class NodeCommandModelKNN;
class NodeCommandModelSVC;
class NodeCommandModelSVR;
class NodeCommandModelMLR;

class VELTRANEQTNODES_EXPORT ModelCommandDefaults
{
public:
    static ModelCommandDefaults* Instance();
    // Deletes the nodes; the next Instance builds them again. Runs by itself
    // when the application object goes away.
    static void releaseInstance();

    NodeCommandModelHCA* getModelHCA() const { return m_hca.get(); }
    NodeCommandModelKMeans* getModelKMeans() const { return m_kmeans.get(); }
    NodeCommandModelKNN* getModelKNN() const { return m_knn.get(); }
    NodeCommandModelSVC* getModelSVC() const { return m_svc.get(); }
    NodeCommandModelSVR* getModelSVR() const { return m_svr.get(); }
    NodeCommandModelMLR* getModelMLR() const { return m_mlr.get(); }

    ~ModelCommandDefaults();
    ModelCommandDefaults(const ModelCommandDefaults&) = delete;
    ModelCommandDefaults& operator=(const ModelCommandDefaults&) = delete;

private:
    ModelCommandDefaults();

    std::unique_ptr<NodeCommandModelHCA> m_hca;
    std::unique_ptr<NodeCommandModelKMeans> m_kmeans;
    std::unique_ptr<NodeCommandModelKNN> m_knn;
    std::unique_ptr<NodeCommandModelSVC> m_svc;
    std::unique_ptr<NodeCommandModelSVR> m_svr;
    std::unique_ptr<NodeCommandModelMLR> m_mlr;
};

} // namespace Interfaces
} // namespace VLT
