/*
 * Declares a command node that carries the settings of a k-means run. The values live in one
 * copyable block that is replaced as a whole, and the getters read from it, casting the stored
 * integers back to the library's enums. Replacing the block through applyParameters also refreshes
 * the node's text description.
 */
#pragma once
// Parameters of one k-means clustering.

#include "commands/NodeCommand.h"
#include "core/Distances.h"
#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelKMeans : public NodeCommandModelX
{
    Q_OBJECT
public:
    // A new field also needs a place in operator==, setParm, the two XML writers and the DOM
    // reader, since each of them lists the fields by hand. The initial values here are those of a
    // directly constructed node.
    struct Parameters
    {
        arma::Row<double> xWeights;
        // This and the next two fields hold enum values as int, the form in which they are written
        // to XML.
        int CenterMethod = 0;
        int ScaleMethod = -1;
        int Distance_Type = 1;
        // The summary shows this only for a Minkowski distance, but it is stored and compared for
        // every type.
        int DisTypeParm = 1;
        int kClass = 2;
        int maxIter = 50;
        double overclustering = 1.0;
        // A flag separate from the matrix below. Nothing in this class ties the two together, so a
        // caller has to set them consistently.
        bool initialCentroidGuess = false;
        arma::Mat<double> init_centroids;
        bool allow_empty_clusters = false;
        bool refined_start = false;
        // Shown in the summary together with percentage, and only while refined_start is true.
        int samplings = 50;
        double percentage = 0.01; // a fraction: 0.01 is 1 %
        arma::Col<unsigned int> assignmentsInit;

        bool operator==(const Parameters& o) const;
    };

    explicit NodeCommandModelKMeans(NodeBase* parent = nullptr);
    ~NodeCommandModelKMeans() override;

    // A new command with every parameter of the default K-means command; null
    // when there is no such default.
    static NodeCommandModelKMeans* createDefaultNode(NodeBase* parent);

    // Stores every value as given and rewrites the summary.
    bool setParm(const arma::Row<double>& xWeights, int kClass, int maxIter, double overclustering,
                 bool initialCentroidGuess, const arma::Mat<double>& initCentroids, bool allowEmptyClusters,
                 bool refinedStart, int samplings, double percentage, const arma::Col<unsigned int>& assignmentsInit,
                 VLT::Gfun::Distance_Type distanceType, int distanceParm,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    // Returned by reference, like the centroids and assignments below. The reference is valid
    // while the node lives and shows new contents once the parameters are replaced.
    const arma::Row<double>& getXWeights() const { return m_parm.xWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        // A plain cast without a range check, as in the other enum getters, so an invalid stored
        // number is passed on.
        return VLT::CDataPretreat::CenterMethod(m_parm.CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const
    {
        return VLT::CDataPretreat::ScaleMethod(m_parm.ScaleMethod);
    }
    VLT::Gfun::Distance_Type getDistanceType() const { return VLT::Gfun::Distance_Type(m_parm.Distance_Type); }
    int getDistanceTypeParm() const { return m_parm.DisTypeParm; }
    int getKclass() const { return m_parm.kClass; }
    int getMaxIter() const { return m_parm.maxIter; }
    double getOverclustering() const { return m_parm.overclustering; }
    bool getInitialCentroidGuess() const { return m_parm.initialCentroidGuess; }
    const arma::Mat<double>& getInitCentroids() const { return m_parm.init_centroids; }
    bool getAllowEmptyClusters() const { return m_parm.allow_empty_clusters; }
    bool getRefinedStart() const { return m_parm.refined_start; }
    int getSamplings() const { return m_parm.samplings; }
    double getPercentage() const { return m_parm.percentage; }
    const arma::Col<unsigned int>& getAssignmentsInit() const { return m_parm.assignmentsInit; }
    // Gives the whole block at once, which with operator== lets a caller test whether two commands
    // have the same settings.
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
    // Shared by the constructor, setParm, createDefaultNode and the clone methods to keep the
    // block and its description together.
    void applyParameters(const Parameters& p);

    Parameters m_parm;
};

} // namespace Interfaces
} // namespace VLT
