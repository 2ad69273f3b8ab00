/*
 * Declares five smoothing commands that share one pattern on top of NodeCommandPretreatSmoothing.
 * Each holds a few plain numbers, takes them through its setParm, exposes them by name through a
 * private fields() for the XML methods, and uses them in Apply2Matrix. The classes differ in their
 * parameters and in the smoothing routine, so a new parameter has to be carried through setParm,
 * fields() and both clone methods of its class.
 */
#pragma once
// Smoothing of every sample along its variables: moving average, moving median,
// Gaussian filter, Savitzky-Golay and penalised least squares. Windows count the
// points on each side of the centre.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

namespace VLT {
namespace Interfaces {

// Unweighted smoothing: the window sizes are its only parameters. Sizes of 2 to the left and 3 to
// the right cover 2 + 1 + 3 = 6 points.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatSmoothingMoveAverage : public NodeCommandPretreatSmoothing
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSmoothingMoveAverage(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSmoothingMoveAverage() override;

    // Windows below 1 become 1.
    bool setParm(int left, int right);
    int getWndSize_L() const { return m_nWndSize_L; }
    int getWndSize_R() const { return m_nWndSize_R; }

    // Copies into an existing node, whereas Clone creates a new one; both have to carry the window
    // sizes.
    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    // Not const, because readParms stores the loaded values through the fields it is given.
    ParmFields fields();

    // The zeros are only placeholders: the constructor calls setParm, which leaves both at 1 or
    // more.
    int m_nWndSize_L = 0;
    int m_nWndSize_R = 0;
};

// Adds a deviation to the window sizes: the windows decide how far the filter reaches, the
// deviation how quickly the weights fall off from the centre.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatSmoothingGaussiaFilter : public NodeCommandPretreatSmoothing
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSmoothingGaussiaFilter(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSmoothingGaussiaFilter() override;

    // Windows below 1 become 1, a deviation not above 0 becomes 1.0.
    bool setParm(int left, int right, double deviation);
    int getWndSize_L() const { return m_nWndSize_L; }
    int getWndSize_R() const { return m_nWndSize_R; }
    double getSTD() const { return m_fSTD; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    // Bypasses setParm, so the limits stated there do not hold for values read from a file.
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    int m_nWndSize_L = 0;
    int m_nWndSize_R = 0;
    // Not a usable value for a Gaussian; the constructor replaces it through setParm before the
    // node can run.
    double m_fSTD = 0.0;
};

// Has the same parameters as the moving average, but a median ignores single spikes that would
// pull a mean along.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatSmoothingMedianFilter : public NodeCommandPretreatSmoothing
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSmoothingMedianFilter(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSmoothingMedianFilter() override;

    // Windows below 1 become 1.
    bool setParm(int left, int right);
    int getWndSize_L() const { return m_nWndSize_L; }
    int getWndSize_R() const { return m_nWndSize_R; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    // Links each member with its name in the file, for loading as well as for saving.
    ParmFields fields();

    int m_nWndSize_L = 0;
    int m_nWndSize_R = 0;
};

// Fits a polynomial inside the window, so window and degree depend on each other: windows of 2 and
// 2 give 5 points, which determine a polynomial of degree 4 at most.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatSmoothingSG : public NodeCommandPretreatSmoothing
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSmoothingSG(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSmoothingSG() override;

    // Every value below 1 becomes 1; the degree is not tied to the window here,
    // the run refuses a degree that does not fit.
    bool setParm(int left, int right, int degree);
    int getWndSize_L() const { return m_nWndSize_L; }
    int getWndSize_R() const { return m_nWndSize_R; }
    int getDegree() const { return m_nDegree; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    int m_nWndSize_L = 0;
    int m_nWndSize_R = 0;
    // Starts below the smallest degree that setParm stores, which is 1.
    int m_nDegree = 0;
};

// The one method here without a window. In penalised least squares a larger lambda gives a
// smoother curve that follows the data less closely, and the difference order decides which kind
// of roughness is penalised.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatSmoothingPLS : public NodeCommandPretreatSmoothing
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSmoothingPLS(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSmoothingPLS() override;

    // A lambda not above 0 becomes 1.0, an order below 1 becomes 1.
    bool setParm(double lambda, int diffOrder);
    double getLambda() const { return m_dLambda; }
    int getDiffOrder() const { return m_nDiffOrder; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    ParmFields fields();

    // Both start outside the range that setParm allows, where lambda is above 0 and the order at
    // least 1.
    double m_dLambda = 0.0;
    int m_nDiffOrder = 0;
};

} // namespace Interfaces
} // namespace VLT
