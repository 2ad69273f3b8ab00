#pragma once
// Column-wise centring followed by column-wise scaling; keeps the centre and
// the scale factor of every variable for further samples.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"
#include "pretreat/NodeCommandPretreat.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCenterScale : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCenterScale(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCenterScale() override;

    // Stored unchecked; the description has a line for each known method.
    bool setParm(VLT::CDataPretreat::CenterMethod center, VLT::CDataPretreat::ScaleMethod scale);
    VLT::CDataPretreat::CenterMethod getCenterMethod() const { return m_center; }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const { return m_scale; }
    arma::Mat<double> getCenterMat() const { return m_vCenter; }
    arma::Mat<double> getScaleMat() const { return m_vScale; }
    void setCenterMat(arma::Mat<double> center) { m_vCenter = std::move(center); }
    void setScaleMat(arma::Mat<double> scale) { m_vScale = std::move(scale); }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    // reuseParameters true applies the stored centre and scale; a matrix with
    // another number of variables gives -1 after the start message alone.
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    VLT::CDataPretreat::CenterMethod m_center = VLT::CDataPretreat::Center_Mean;
    VLT::CDataPretreat::ScaleMethod m_scale = VLT::CDataPretreat::Scale_None;
    arma::Mat<double> m_vCenter;
    arma::Mat<double> m_vScale;
};

} // namespace Interfaces
} // namespace VLT
