#pragma once
// Parameters of one k-nearest-neighbour classification with cross-validation.

#include "commands/NodeCommand.h"
#include "core/CVIndex.h"
#include "core/Distances.h"
#include "core/VeltraneQTNodes_global.h"
#include "knn/KNNTypes.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelKNN : public NodeCommandModelXY
{
    Q_OBJECT
public:
    struct Parameters
    {
        int CV_Type = 3;
        int CV_Y_Order = 10;
        int nFold = 10;
        int nStartIndex = 1;
        arma::Col<unsigned int> cvIndex;
        arma::Row<double> xWeights;
        int CenterMethod = 0;
        int ScaleMethod = -1;
        int Distance_Type = 0;
        int DisTypeParm = 1;
        int DistanceWeight = -1;
        int SampleWeight = -1;
        int maxK = 5;

        bool operator==(const Parameters& o) const;
    };

    explicit NodeCommandModelKNN(NodeBase* parent = nullptr);
    ~NodeCommandModelKNN() override;

    // A new command with every parameter of the default KNN command; null when
    // there is no such default.
    static NodeCommandModelKNN* createDefaultNode(NodeBase* parent);

    // Stores every value as given and rewrites the summary.
    bool setParm(const arma::Row<double>& xWeights, int maxK, VLT::KNN::KNN_DistanceWeight distanceWeight,
                 VLT::KNN::KNN_SampleWeight sampleWeight, VLT::Gfun::Distance_Type distanceType, int distanceParm,
                 const arma::Col<unsigned int>& cvIndex, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold,
                 int nStartIndex, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);

    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_parm.CV_Type); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_parm.CV_Y_Order); }
    int getFold() const { return m_parm.nFold; }
    int getStartIndex() const { return m_parm.nStartIndex; }
    const arma::Col<unsigned int>& getCVIndex() const { return m_parm.cvIndex; }
    const arma::Row<double>& getXWeights() const { return m_parm.xWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(m_parm.CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const
    {
        return VLT::CDataPretreat::ScaleMethod(m_parm.ScaleMethod);
    }
    VLT::Gfun::Distance_Type getDistanceType() const { return VLT::Gfun::Distance_Type(m_parm.Distance_Type); }
    int getDistanceTypeParm() const { return m_parm.DisTypeParm; }
    VLT::KNN::KNN_DistanceWeight getDistanceWeight() const
    {
        return VLT::KNN::KNN_DistanceWeight(m_parm.DistanceWeight);
    }
    VLT::KNN::KNN_SampleWeight getSampleWeight() const { return VLT::KNN::KNN_SampleWeight(m_parm.SampleWeight); }
    int getMaxK() const { return m_parm.maxK; }
    const Parameters& parameters() const { return m_parm; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

private:
    void applyParameters(const Parameters& p);

    Parameters m_parm;
};

} // namespace Interfaces
} // namespace VLT
