/*
 * Holds the settings of a hierarchical clustering run in one command node, as a weight row plus
 * plain integers. The choices go in as enum arguments or from XML, sit in a single parameter block
 * as int, and come out of the getters cast back to their enums.
 */
#pragma once
// Parameters of one hierarchical cluster analysis.

#include "commands/NodeCommand.h"
#include "core/Distances.h"
#include "core/VeltraneQTNodes_global.h"
#include "hca/HCATypes.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelHCA : public NodeCommandModelX
{
    Q_OBJECT
public:
    // The enum choices are kept as int. The getters cast them back without a range check, so a
    // number has to be a valid enumerator by the time it is stored.
    struct Parameters
    {
        arma::Row<double> xWeights;
        int CenterMethod = 0;
        int ScaleMethod = -1;
        int LinkageMethods = 3;
        int Distance_Type = 0;
        int DisTypeParm = 1;

        // Written by hand because Armadillo's == compares element by element and does not yield
        // one bool. A field added to the struct has to be added to the comparison too.
        bool operator==(const Parameters& o) const;
    };

    explicit NodeCommandModelHCA(NodeBase* parent = nullptr);
    ~NodeCommandModelHCA() override;

    // A new command with the parameters of the default HCA command, except the
    // variable weights, which start empty; null when there is no such default.
    static NodeCommandModelHCA* createDefaultNode(NodeBase* parent);

    // Stores every value as given and rewrites the summary.
    bool setParm(const arma::Row<double>& xWeights, VLT::Gfun::Distance_Type distanceType, int distanceParm,
                 VLT::HCA::HCALinkageMethods linkage, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);

    // Refers into the node itself, so the reference must not outlive it, and its contents change
    // when the parameters are replaced. Copy the row to keep a snapshot.
    const arma::Row<double>& getXWeights() const { return m_parm.xWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(m_parm.CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const
    {
        return VLT::CDataPretreat::ScaleMethod(m_parm.ScaleMethod);
    }
    VLT::HCA::HCALinkageMethods getLinkageMethods() const { return VLT::HCA::HCALinkageMethods(m_parm.LinkageMethods); }
    VLT::Gfun::Distance_Type getDistanceType() const { return VLT::Gfun::Distance_Type(m_parm.Distance_Type); }
    int getDistanceTypeParm() const { return m_parm.DisTypeParm; }
    const Parameters& parameters() const { return m_parm; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

private:
    void applyParameters(const Parameters& p);

    Parameters m_parm;
};

} // namespace Interfaces
} // namespace VLT
