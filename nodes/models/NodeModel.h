#pragma once
// Base of every model node: the model's basic information and the description
// built from it.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"

#include <QString>

namespace arma { template<typename eT> class Mat; }

namespace VLT {
namespace Interfaces {

class NodeCommandModel;

struct NodeModelBasicInfo
{
    QString modelName;    // method's display name, e.g. "PLS"
    QString nodeName;     // model node's name
    QString createdTime;  // "yyyy/MM/dd  hh:mm:ss"
};

class VELTRANEQTNODES_EXPORT NodeModel : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeModel(const QString& name, NodeBase* parent = nullptr);
    ~NodeModel() override;

    // Records method name, node name, the present time and the command's summary,
    // and makes the information text the node's description.
    void addDisplayInformationOfModelNode(const QString& modelName, const QString& nodeName,
                                          const NodeCommandModel* command);
    QString getModelNodeAllInfo() const;
    void setModelNodeBasicInfo(const NodeModelBasicInfo& info) { m_basicInfo = info; }
    const NodeModelBasicInfo& getModelNodeBasicInfo() const { return m_basicInfo; }
    // Records a new node name and patches the "Name:" line of the description.
    void setNodeNameOfModelNodeBasicInfo(const QString& name);

    // Tells the run's messages (a warning of operation) and the description
    // which NIPALS components stopped at the iteration cap before meeting the
    // tolerance: rows of (component, last squared change). Nothing when empty.
    void reportUnconvergedComponents(const arma::Mat<double>& unconverged, NodeType operation);
    // The text of that report.
    static QString unconvergedText(const arma::Mat<double>& unconverged);
    // Tells the run's messages (a warning of operation) and the description
    // how the model is to be read, after the notes of the same run. Nothing
    // when the note is empty.
    void reportModelNote(const QString& note, NodeType operation);
    // A component model holds at most min(samples - 1, variables - 1)
    // components: when fewer were built than asked for, the note that says so
    // and why; empty otherwise.
    static QString componentCountNote(int asked, int built, long long samples, long long variables);
    void reportComponentCount(int asked, int built, long long samples, long long variables, NodeType operation);

    // Reads the saved children, then rebuilds the result tree on the record
    // read with the content: result tables and plots get their data back.
    void ReadFromXML_Children(QDomElement& element) override;

protected:
    // (Re)builds the model's result sub-tree; a model without results has none.
    virtual int AddResultNodes() { return -1; }

private:
    NodeModelBasicInfo m_basicInfo;
    QString commandDescription;
    QString m_modelNote;
};

} // namespace Interfaces
} // namespace VLT
