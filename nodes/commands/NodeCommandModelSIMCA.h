#pragma once
// Parameters of one SIMCA class modelling: the class models it runs over, each
// with its kind, name and number of components. The class models are records
// owned by other nodes; the command only borrows their addresses.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "simca/SIMCATypes.h"

#include <string>
#include <vector>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelSIMCA : public NodeCommandModelXY
{
    Q_OBJECT
public:
    explicit NodeCommandModelSIMCA(NodeBase* parent = nullptr);
    ~NodeCommandModelSIMCA() override;

    // Stores the four lists when the class models, their kinds and the component
    // counts have one length; otherwise keeps the old lists and returns false.
    bool setParm(std::vector<void*> subModels, std::vector<VLT::SIMCA::SIMCA_SubModelType> subModelTypes,
                 std::vector<std::string> subModelNames, std::vector<int> pcs);

    std::vector<void*> getSubModel() const { return m_subModels; }
    std::vector<VLT::SIMCA::SIMCA_SubModelType> getSubModelTypes() const { return m_subModelTypes; }
    std::vector<std::string> getSubModelNames() const { return m_subModelNames; }
    std::vector<int> getPCs() const { return m_pcs; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    // The kinds, names and component counts are saved; class-model addresses
    // cannot be, so a read command holds null addresses, one per class model,
    // until its owner points them at the models again.
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

private:
    std::vector<void*> m_subModels;
    std::vector<VLT::SIMCA::SIMCA_SubModelType> m_subModelTypes;
    std::vector<std::string> m_subModelNames;
    std::vector<int> m_pcs;
};

} // namespace Interfaces
} // namespace VLT
