#pragma once
// Bases of the validation nodes, which apply a trained model to new samples of
// known response, and the command carriers handed to them.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "validation/ValidationMembers.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeModelX;
class NodeModelXY;

class VELTRANEQTNODES_EXPORT NodeCommandValidationX : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandValidationX(const QString& name, NodeBase* parent);
    ~NodeCommandValidationX() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandValidationXY : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandValidationXY(const QString& name, NodeBase* parent);
    ~NodeCommandValidationXY() override;
};

// Name and creation time of a validation node, in this order.
struct NodeValidationBasicInfo
{
    QString nodeName;
    QString createdTime;
};

// The base of every validation node: its basic information and the
// description built from it.
class VELTRANEQTNODES_EXPORT NodeValidation : public NodeBase
{
    Q_OBJECT
public:
    NodeValidation(const QString& name, NodeBase* parent);
    ~NodeValidation() override;

    // Copies both fields; the description stays as it is.
    void setValidationNodeBasicInfo(const NodeValidationBasicInfo& info);
    NodeValidationBasicInfo validationNodeBasicInfo() const { return m_basicInfo; }
    // Stores name and the current time and makes the description of them.
    void addDisplayInformationOfValidationNode(const QString& name);
    QString getValidationNodeAllInfo() const;
    // After a rename: stores the name and rewrites the "Name:" line of the
    // description, when it has one.
    void setNodeNameOfValidationNodeBasicInfo(const QString& name);
    // Points the node's tables and plots at its model's tables again, after
    // the model replaced its result folders.
    void followModel() { (void)AddResultNodes(); }

protected:
    virtual int AddResultNodes() { return 0; }

private:
    NodeValidationBasicInfo m_basicInfo;
};

// The validation base of the models built on X alone.
class VELTRANEQTNODES_EXPORT NodeValidationX : public NodeValidation, public ValidationMembers
{
    Q_OBJECT
public:
    NodeValidationX(const QString& name, NodeBase* parent);
    ~NodeValidationX() override;

    NodeBase* Clone() const override;
    // Keeps this node's model: the model GUID becomes that of its parent.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // Validates the model on the new matrix, whose responses are known, and builds
    // the results under this node; the base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, NodeCommandValidationX* command, const NodeModelX& model,
                             const VLT_VeltraneDLL_Control_Data& control);

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);
};

// The validation base of the models built on X and Y.
class VELTRANEQTNODES_EXPORT NodeValidationXY : public NodeValidation, public ValidationMembers
{
    Q_OBJECT
public:
    NodeValidationXY(const QString& name, NodeBase* parent);
    ~NodeValidationXY() override;

    NodeBase* Clone() const override;
    // Keeps this node's model: the model GUID becomes that of its parent.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Children(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

    // yNames: titles of the new matrix's response columns to validate. The
    // base computes nothing and gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                             const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control);

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);
};

} // namespace Interfaces
} // namespace VLT
