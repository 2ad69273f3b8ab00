/*
 * Declares one record type per method, with its initial values in the member initialisers, and the
 * singleton node that holds the records. Enumerations are stored as plain integers and cast back
 * by the getters, while the setters apply whatever limits a record has. Callers reach a record
 * through Instance() and one of the virtual getters, which return references, so a change is
 * visible to the next reader at once. Records with the same layout share a base struct or
 * template, and a constructor adjusts the few that start from another value.
 */
#pragma once
// Process-wide store of the default parameters of every pretreatment, model
// and variable-selection method. Command nodes, parameter panels and dialogs
// start from these records; the default-parameter dialog writes them back and
// saves or loads them as XML.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include "core/CVIndex.h"
#include "core/Distances.h"
#include "core/FFT.h"
#include "hca/HCATypes.h"
#include "pca/PCATypes.h"
#include "pcr/PCRTypes.h"
#include "pls/PLSTypes.h"
#include "pls2/PLS2Types.h"
#include "pretreat/CenterScale.h"
#include "pretreat/Normalization.h"
#include "pretreat/OSCTypes.h"
#include "pretreat/ScatterCorrection.h"

#include <QAtomicPointer>
#include <QMutex>
#include <QString>

#include <libsvm/svm.h>

#include <climits>
#include <memory>

namespace VLT {
namespace Interfaces {

// Forward declarations suffice because the header only uses pointers to these classes. Code that
// calls into a returned node has to include that node's own header.
class NodeCommandModelHCA;
class NodeCommandModelKMeans;
class NodeCommandModelKNN;
class NodeCommandModelMLR;
class NodeCommandModelSVC;
class NodeCommandModelSVR;

// The constructor is private, so Instance() is the way to get a store. Record fields are public,
// which means that writing one directly skips the limits its setter applies. The mutex covers
// creation and release but not the records, so threads that share a record while one of them
// changes it need their own coordination.
class VELTRANEQTNODES_EXPORT NodeDefultValue : public NodeBase
{
    Q_OBJECT
public:
    using CenterMethod = VLT::CDataPretreat::CenterMethod;
    using ScaleMethod = VLT::CDataPretreat::ScaleMethod;

    // libsvm parameters of the classification and regression defaults.
    static svm_parameter defaultSvcParameter();
    // Both functions are static because the nested records call them in member initialisers, where
    // no store object is at hand.
    static svm_parameter defaultSvrParameter();

    // ------------------------------------------------------------ pretreatment

    struct CommandPretreat_Smoothing_GaussiaFilter
    {
        // The two sides of the window are stored separately and may differ. The setter keeps each
        // at 1 or more.
        int m_nWndSize_L = 5;
        int m_nWndSize_R = 5;
        // Starts at 2.0, whereas the setter replaces a width of zero or less with 1.0.
        double m_fSTD = 2.0;
        int getWndSize_LDefaultPar() const { return m_nWndSize_L; }
        int getWndSize_RDefaultPar() const { return m_nWndSize_R; }
        double getSTDDefaultPar() const { return m_fSTD; }
        bool setDefaultPar(int left, int right, double std);
    };

    // Common layout for smoothing methods that need nothing but a window. A limit changed in its
    // setter applies to each derived record.
    struct CommandPretreat_Smoothing_Window
    {
        int m_nWndSize_L = 5;
        int m_nWndSize_R = 5;
        int getWndSize_LDefaultPara() const { return m_nWndSize_L; }
        int getWndSize_RDefaultPara() const { return m_nWndSize_R; }
        bool setDefaultPara(int left, int right);
    };
    // Adds no members; the separate type gives the moving average its own record and its own typed
    // getter in the store.
    struct CommandPretreat_Smoothing_MoveAverage : CommandPretreat_Smoothing_Window {};
    struct CommandPretreat_Smoothing_MedianFilter : CommandPretreat_Smoothing_Window {};

    // Adds a polynomial degree to the two window sides. The setter raises each of the three values
    // to at least 1.
    struct CommandPretreat_Smoothing_SG
    {
        int m_nWndSize_L = 5;
        int m_nWndSize_R = 5;
        int m_nDegree = 2;
        int getWndSize_LDefaultPara() const { return m_nWndSize_L; }
        int getWndSize_RDefaultPara() const { return m_nWndSize_R; }
        int getDegreeDefaultPara() const { return m_nDegree; }
        bool setDefaultPara(int left, int right, int degree);
    };

    struct CommandPretreat_Smoothing_PLS
    {
        // Stays above zero when written through the setter, which turns zero or a negative number
        // into 1.0.
        double m_dLambda = 100.0;
        int m_nDiffOrder = 1;
        double getLambda() const { return m_dLambda; }
        int getDiffOrder() const { return m_nDiffOrder; }
        bool setDefaultPara(double lambda, int diffOrder);
    };

    struct CommandPretreat_Smoothing_FFT
    {
        int m_nLeftWindowPoints = 5;
        double m_dLeftCutoffFrequency = 0.0;
        int m_nRightWindowPoints = 5;
        double m_dRightCutoffFrequency = 0.0;
        // Held as an integer; the getter casts it to the enumeration without checking that the
        // code is a named value.
        int m_filterMethod = 0;
        int getLeftWindowPointsDefaultPara() const { return m_nLeftWindowPoints; }
        double getLeftCutoffFrequencyDefaultPara() const { return m_dLeftCutoffFrequency; }
        int getRightWindowPointsDefaultPara() const { return m_nRightWindowPoints; }
        double getRightCutoffFrequencyDefaultPara() const { return m_dRightCutoffFrequency; }
        VLT::FFT::FilterMethod getFilterMethodDefaultPara() const { return VLT::FFT::FilterMethod(m_filterMethod); }
        bool setDefaultPara(int leftPoints, double leftCutoff, int rightPoints, double rightCutoff,
                            VLT::FFT::FilterMethod filter);
    };

    struct CommandPretreat_Normalize_PeakNorm
    {
        // The setter raises negative indices to 0 but knows nothing of the data, so whoever
        // applies the index has to compare it with the number of variables.
        int m_nPeakIndex = 100;
        int getPara() const { return m_nPeakIndex; }
        bool setDefaultPara(int peakIndex);
    };

    // Gap and derivative order are both kept at 1 or more by the setter, so setDefaultPara(0, 0)
    // stores 1 and 1.
    struct CommandPretreat_Derivative_Gap
    {
        int m_nGap = 5;
        int m_nDerivative = 1;
        int getGapDefaultPara() const { return m_nGap; }
        int getDerivativeDefaultPara() const { return m_nDerivative; }
        bool setDefaultPara(int gap, int derivative);
    };

    // Same rules as the gap record, with a segment length added in front. The segment is the first
    // argument, so a call written for the gap record does not carry over by position.
    struct CommandPretreat_Derivative_GapSeg
    {
        int m_nSeg = 5;
        int m_nGap = 5;
        int m_nDerivative = 1;
        int getSegDefaultPara() const { return m_nSeg; }
        int getGapDefaultPara() const { return m_nGap; }
        int getDerivativeDefaultPara() const { return m_nDerivative; }
        bool setDefaultPara(int segment, int gap, int derivative);
    };

    // After a call to the setter the values satisfy 1 <= derivative <= degree < left + right. The
    // initial values obey this too: 2 <= 2 < 10. Writing a single field directly can break the
    // relation, because the limits depend on one another.
    struct CommandPretreat_Derivative_SG
    {
        int m_nWndSize_L = 5;
        int m_nWndSize_R = 5;
        int m_nDegree = 2;
        int m_nDerivative = 2;
        int getWndSize_LDefaultPara() const { return m_nWndSize_L; }
        int getWndSize_RDefaultPara() const { return m_nWndSize_R; }
        int getDegreeDefaultPara() const { return m_nDegree; }
        int getDerivativeDefaultPara() const { return m_nDerivative; }
        bool setDefaultPara(int left, int right, int degree, int derivative);
    };

    struct CommandPretreat_Derivative_Diff
    {
        // First differences by default; the setter does not go below order 1 and sets no upper
        // limit.
        int m_nOrder = 1;
        int getOrder() const { return m_nOrder; }
        bool setDefaultPara(int order);
    };

    // The setters keep lambda at 1 or more, WEP above 0 and up to 0.49, P above 0 and up to 1, the
    // noise level at 0 or more, and both integer counts at 1 or more. The initial values lie
    // inside these ranges.
    struct CommandPretreat_BaseLineRemove_AirPLS
    {
        double m_dLambdal = 5.0;
        double m_dWEP = 0.1;
        double m_dP = 0.05;
        int m_nDiffOrder = 2;
        double m_dNoiseLeve = 0.0;
        int m_nMaxIter = 100;
        double getLambdalDefaultPara() const { return m_dLambdal; }
        double getWEPDefaultPara() const { return m_dWEP; }
        double getdPDefaultPara() const { return m_dP; }
        int getDiffOrderDefaultPara() const { return m_nDiffOrder; }
        double getNoiseLeveDefaultPara() const { return m_dNoiseLeve; }
        int getMaxIterDefaultPara() const { return m_nMaxIter; }
        // A decimal passed to this form loses its fraction before any check: a lambda of 5.7
        // arrives as 5. Use setDefaultParaDecimal() when the fraction matters.
        bool setDefaultPara(int lambda, double wep, double p, int diffOrder, int noiseLevel, int maxIter);
        // The same floors for a lambda and noise level given as decimals.
        bool setDefaultParaDecimal(double lambda, double wep, double p, int diffOrder, double noiseLevel,
                                   int maxIter);
    };

    // Holds just the polynomial order, which starts at 1, the lowest value the setter stores.
    struct CommandPretreat_DeTrending
    {
        int m_nPolyOrder = 1;
        int getPolyOrderDefaultPara() const { return m_nPolyOrder; }
        bool setDefaultPara(int polyOrder);
    };

    struct CommandPretreat_MSC
    {
        // Set by setDefaultPara2(), independently of the method.
        double m_dMean = 1.0;
        int m_method = 0;
        double getMeanDefaultPara() const { return m_dMean; }
        VLT::CDataPretreat::MSCMethod getdMSCMethodDefaultPara() const
        {
            return VLT::CDataPretreat::MSCMethod(m_method);
        }
        bool setDefaultPara(VLT::CDataPretreat::MSCMethod method);
        bool setDefaultPara2(int mean);
    };

    struct CommandPretreat_OSC
    {
        // Stored as an integer count, although the getter returns it as double. The setter keeps
        // it at 1 or more.
        int m_nComp = 1;
        int m_method = 1;
        double getCompDefaultPara() const { return m_nComp; }
        // Returns the OSC method; the name is the same as that of the MSC record's getter, but the
        // enumeration is a different one.
        VLT::CDataPretreat::OSCMethod getdMSCMethodDefaultPara() const
        {
            return VLT::CDataPretreat::OSCMethod(m_method);
        }
        bool setDefaultPara(int comp, VLT::CDataPretreat::OSCMethod method);
    };

    struct CommandPretreat_ReduceAverage
    {
        // 1 averages groups of samples, 0 groups of variables.
        int m_reduceRowColType = 0;
        // Number of neighbours merged into one, so 2 is the smallest factor that reduces anything.
        // With a factor of 4, for instance, 100 variables would form 25 groups.
        int m_nReduceFactor = 2;
        int getreduceRowColTypeDefaultPara() const { return m_reduceRowColType; }
        int getReduceFactorDefaultPara() const { return m_nReduceFactor; }
        // A direction other than 0 and 1 is refused (false) and the one
        // before stays: every command made from the record would run one way
        // and describe itself the other, and a project holding one would not
        // open again. The factor is taken either way.
        bool setDefaultPara(int rowColType, int factor);
    };

    // Both values may be zero. The setter caps the proportional part at 100 and leaves the
    // standard deviation without an upper limit.
    struct CommandPretreat_Noise
    {
        double m_fProportional = 3.0;
        double m_fSTD = 0.003;
        double getProportionalDefaultPara() const { return m_fProportional; }
        double getSTDDefaultPara() const { return m_fSTD; }
        bool setDefaultPara(double proportional, double std);
    };

    // The setter guarantees a step above zero and an end above the start, so stepping from start
    // towards end moves forward. It does not require the step to fit into the range, nor does it
    // check the name.
    struct CommandPretreat_Interpolate
    {
        QString m_xOldName = QStringLiteral("WL");
        double m_xNewStart = 1100.0;
        double m_xNewInterp = 1.0;
        double m_xNewEnd = 2000.0;
        QString getOldNameDefaultPara() const { return m_xOldName; }
        double getNewStartDefaultPara() const { return m_xNewStart; }
        double getNewInterpDefaultPara() const { return m_xNewInterp; }
        double getNewEndDefaultPara() const { return m_xNewEnd; }
        bool setDefaultParm(const QString& oldName, double start, double step, double end);
    };

    struct CommandPretreat_CenterScale
    {
        int m_CenterMethod = 0;
        // The initial code is negative. Code that uses a scale code as an index, or that treats 0
        // as the starting state, has to allow for that; the same start value appears in the model
        // and variable-selection records.
        int m_ScaleMethod = -1;
        CenterMethod getCenterMethodDefaultPara() const { return CenterMethod(m_CenterMethod); }
        ScaleMethod getScaleMethodDefaultPara() const { return ScaleMethod(m_ScaleMethod); }
        bool setDefaultPara(CenterMethod center, ScaleMethod scale);
    };

    // The setter stores its arguments unchanged, so zero or negative numbers reach the reader of
    // the record as they are.
    struct CommandPretreat_COW_Aliment
    {
        int m_nStandardIndex = 1;
        int m_nSeg = 5;
        int m_nSlack = 1;
        int getStandardIndexDefaultPara() const { return m_nStandardIndex; }
        int getSegDefaultPara() const { return m_nSeg; }
        int getSlackDefaultPara() const { return m_nSlack; }
        bool setDefaultPara(int standardIndex, int segment, int slack);
    };

    struct CommandPretreat_QuantileNorm
    {
        // Starts at code 1, not 0, so a zeroed record would not equal a default one.
        int m_method = 1;
        VLT::CDataPretreat::QuantileNormMethod getMethodDefaultPara() const
        {
            return VLT::CDataPretreat::QuantileNormMethod(m_method);
        }
        bool setDefaultPara(VLT::CDataPretreat::QuantileNormMethod method);
    };

    // ------------------------------------------------------------------ models

    // Defaults of a latent-variable model command: algorithm, cross-validation
    // scheme, Y order, folds, largest number of components, starting sample,
    // centring and scaling, each an enumeration held as its 32-bit value.
    template<typename Algorithm>
    struct CommandModelLatent
    {
        // The initial codes here and in the next two fields are the numeric values of enumerators
        // declared elsewhere. Renumbering one of those enumerations would silently change what the
        // defaults select.
        int m_Algorithm = 1;
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nMaxPC = 7;
        int m_nStartIndex = 1;
        int m_centMethod = 0;
        int m_scaleMethod = -1;

        // The template parameter affects nothing but this return type; the stored layout is
        // identical for every algorithm family.
        Algorithm getAlgorithmPara() const { return Algorithm(m_Algorithm); }
        VLT::CV_Type getCVTypePara() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCVYOrderPara() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getFoldPara() const { return m_nFold; }
        int getMaxPCPara() const { return m_nMaxPC; }
        int getStartIndexPara() const { return m_nStartIndex; }
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }

    protected:
        // Largest number of components below minPC becomes 2.
        bool store(int algorithm, int cvType, int cvYOrder, int fold, int maxPC, int startIndex, int center,
                   int scale, int minPC)
        {
            // All nine parameters are int, so the compiler cannot catch a swapped pair. The typed
            // setters of the derived records are where mix-ups are stopped, which is why this
            // function is protected.
            m_Algorithm = algorithm;
            m_cvType = cvType;
            m_cvYOrder = cvYOrder;
            m_nFold = fold;
            // The replacement is 2 whatever the limit. With minPC 1, a request of 0 becomes 2 and
            // 1 is kept; with minPC 2, a request of 1 becomes 2; with INT_MIN no value is below
            // the limit, so each one is kept.
            m_nMaxPC = maxPC < minPC ? 2 : maxPC;
            m_nStartIndex = startIndex;
            m_centMethod = center;
            m_scaleMethod = scale;
            return true;
        }
    };

    // Typed front of store() for PLS. The last argument, 1, allows a model with a single
    // component.
    struct CommandModel_PLS : CommandModelLatent<VLT::PLS1::PLS_Algorithm>
    {
        bool setDefaultParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                            int fold, int maxPC, int startIndex, CenterMethod center, ScaleMethod scale)
        {
            return store(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, center, scale, 1);
        }
    };
    // Inherits fields, limits and setter from the PLS record but is held separately, so changing
    // the PLS defaults leaves the discriminant ones as they are.
    struct CommandModel_PLSDA : CommandModel_PLS {};

    // Differs from the PLS record only in the limit of 2, so a request for one component is stored
    // as two.
    struct CommandModel_OPLS : CommandModelLatent<VLT::PLS1::PLS_Algorithm>
    {
        bool setDefaultParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                            int fold, int maxPC, int startIndex, CenterMethod center, ScaleMethod scale)
        {
            return store(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, center, scale, 2);
        }
    };
    struct CommandModel_OPLSDA : CommandModel_OPLS {};

    // Uses the limit of the OPLS record together with the PCR algorithm enumeration, which keeps a
    // PLS algorithm from being stored here by mistake.
    struct CommandModel_PCR : CommandModelLatent<VLT::PCR1::PCR_Algorithm>
    {
        bool setDefaultParm(VLT::PCR1::PCR_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                            int fold, int maxPC, int startIndex, CenterMethod center, ScaleMethod scale)
        {
            return store(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, center, scale, 2);
        }
    };

    struct CommandModel_PCAMD : CommandModelLatent<VLT::PCA::PCA_Algorithm>
    {
        // Reads the same field as the inherited getCVTypePara(). This spelling matches
        // CommandModel_PCA, so code written for either record can use one name.
        VLT::CV_Type getCvTypePara() const { return VLT::CV_Type(m_cvType); }
        bool setDefaultPara(VLT::PCA::PCA_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                            int fold, int maxPC, int startIndex)
        {
            // Passes the current centring and scaling back in, because store() overwrites every
            // field and these two must survive the call. INT_MIN switches the component limit off,
            // so even 0 is stored as given.
            return store(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, m_centMethod, m_scaleMethod,
                         INT_MIN);
        }
        // Writes the two fields directly and leaves the rest alone, so it can be called before or
        // after setDefaultPara() with the same result.
        bool setDefaultPara2(CenterMethod center, ScaleMethod scale)
        {
            m_centMethod = center;
            m_scaleMethod = scale;
            return true;
        }
    };

    // Stands apart from CommandModelLatent because it has no Y order. Its setter also takes
    // centring and scaling in a second call and replaces a component limit below 1 with 2.
    struct CommandModel_PCA
    {
        int m_Algorithm = 1;
        int m_cvType = 3;
        int m_nFold = 7;
        int m_nMaxPC = 7;
        int m_nStartIndex = 1;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        VLT::PCA::PCA_Algorithm getPCA_AlgorithmPara() const { return VLT::PCA::PCA_Algorithm(m_Algorithm); }
        VLT::CV_Type getCvTypePara() const { return VLT::CV_Type(m_cvType); }
        int getFoldPara() const { return m_nFold; }
        int getMaxPCPara() const { return m_nMaxPC; }
        int getStartIndexPara() const { return m_nStartIndex; }
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }
        bool setDefaultPara(VLT::PCA::PCA_Algorithm algorithm, VLT::CV_Type cvType, int fold, int maxPC,
                            int startIndex);
        bool setDefaultPara2(CenterMethod center, ScaleMethod scale);
    };

    struct CommandModel_HCA
    {
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        int m_linkageMethods = 0;
        int m_distanceType = 0;
        // An integer that accompanies the distance type. The setter stores the two together and
        // checks neither, so they should be chosen as a pair.
        int m_nDistanceTypeParm = 1;
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }
        VLT::HCA::HCALinkageMethods getLinkageMethods() const { return VLT::HCA::HCALinkageMethods(m_linkageMethods); }
        VLT::Gfun::Distance_Type getDistanceType() const { return VLT::Gfun::Distance_Type(m_distanceType); }
        int getDistanceTypeParm() const { return m_nDistanceTypeParm; }
        bool setDefaultPara(VLT::HCA::HCALinkageMethods linkage, VLT::Gfun::Distance_Type distance, int distanceParm);
        bool setDefaultPara2(CenterMethod center, ScaleMethod scale);
    };

    struct CommandModel_SVC
    {
        int m_cvType = 3;
        int m_nMaxPC = 7;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        svm_parameter m_svmParameter = defaultSvcParameter();
        VLT::CV_Type getCVTypePara() const { return VLT::CV_Type(m_cvType); }
        int getMaxPCPara() const { return m_nMaxPC; }
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }
        // Returns a copy, so editing the result does not change the record; pass it back through
        // the setter. The copy shares any weight arrays with the record and does not own them.
        svm_parameter getSVMParameter() const { return m_svmParameter; }
        bool setDefaultParm(const svm_parameter& parameter, VLT::CV_Type cvType, int maxPC, CenterMethod center,
                            ScaleMethod scale);
    };

    struct CommandModel_SVR
    {
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nStartIndex = 1;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        svm_parameter m_svmParameter = defaultSvrParameter();
        // Starts at 1, where CommandModel_SVC starts at 7. It is set together with the libsvm
        // parameters in setDefaultParm2().
        int m_nMaxPC = 1;
        VLT::CV_Type getCVTypePara() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCVYOrderPara() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getFoldPara() const { return m_nFold; }
        int getStartIndexPara() const { return m_nStartIndex; }
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }
        svm_parameter getSVMParameter() const { return m_svmParameter; }
        int getMaxPCPara() const { return m_nMaxPC; }
        bool setDefaultParm(VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int startIndex,
                            CenterMethod center, ScaleMethod scale);
        bool setDefaultParm2(const svm_parameter& parameter, int maxPC);
    };

    // ------------------------------------------------------ variable selection

    struct CommandVarSel_Cars_PLS
    {
        int m_Algorithm = 1;
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nMaxPC = 7;
        int m_nStartIndex = 1;
        // Starts at 200, but a request below 2 is stored as 100. Saving an invalid number is
        // therefore not a way back to the initial value.
        int m_nMaxRunTimes = 200;
        bool m_bRandSampling = false;
        // Stored exactly as passed, unlike the component limit, start index and run count, which
        // the setter corrects.
        double m_ratio = 0.9;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        VLT::PLS1::PLS_Algorithm getAlgorithm() const { return VLT::PLS1::PLS_Algorithm(m_Algorithm); }
        VLT::CV_Type getCvType() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCvYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getFold() const { return m_nFold; }
        int getMaxPC() const { return m_nMaxPC; }
        int getStartIndex() const { return m_nStartIndex; }
        int getMaxRunTimes() const { return m_nMaxRunTimes; }
        bool getRandSampling() const { return m_bRandSampling; }
        double getRatio() const { return m_ratio; }
        CenterMethod getCenterMethod() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethod() const { return ScaleMethod(m_scaleMethod); }
        bool setDefaultParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                            int fold, int maxPC, int startIndex, int maxRunTimes, bool randSampling, double ratio,
                            CenterMethod center, ScaleMethod scale);
    };

    // Base for methods whose only default is a threshold. Any double is accepted, negative numbers
    // included.
    struct CommandVarSel_Threshold
    {
        double m_fThreShold = 1.0;
        double getThreShold() const { return m_fThreShold; }
        bool setDefaultParm(double threshold)
        {
            m_fThreShold = threshold;
            return true;
        }
    };
    struct CommandVarSel_FisherCoefficient : CommandVarSel_Threshold {};
    struct CommandVarSel_UnweightedW : CommandVarSel_Threshold {};
    struct CommandVarSel_WeightedW : CommandVarSel_Threshold {};
    // A derived struct cannot give an inherited field a new member initialiser, so the constructor
    // body replaces the base value 1.0 with 0.1.
    struct CommandVarSel_StepMLR : CommandVarSel_Threshold
    {
        CommandVarSel_StepMLR() { m_fThreShold = 0.1; }
    };

    // One layout for the MCUVE records, with the algorithm enumeration as the parameter. The
    // getters cast to it and setDefaultParm() accepts only that type, so PLS and PCR codes cannot
    // be mixed up by a caller that uses the setter.
    template<typename Algorithm>
    struct CommandVarSel_MCUVE
    {
        int m_Algorithm = 1;
        int m_nMaxPC = 7;
        int m_nTimes = 1000;
        double m_fRatio = 0.6;
        int m_nNoisVarNum = 100;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        double m_fThreShold = 1.0;
        Algorithm getAlgorithm() const { return Algorithm(m_Algorithm); }
        int getMaxPC() const { return m_nMaxPC; }
        int getTimes() const { return m_nTimes; }
        double getRatio() const { return m_fRatio; }
        int getNoisVarNum() const { return m_nNoisVarNum; }
        CenterMethod getCenterMethod() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethod() const { return ScaleMethod(m_scaleMethod); }
        double getThreShold() const { return m_fThreShold; }
        bool setDefaultParm(Algorithm algorithm, int maxPC, int times, double ratio, int noiseVarNum,
                            CenterMethod center, ScaleMethod scale)
        {
            m_Algorithm = algorithm;
            m_nMaxPC = maxPC < 2 ? 2 : maxPC;
            // Below two runs the stored count is 100, not 2 and not the initial 1000. The
            // component limit on the line before works as a true floor: 1 becomes 2.
            m_nTimes = times < 2 ? 100 : times;
            m_fRatio = ratio;
            m_nNoisVarNum = noiseVarNum;
            m_centMethod = center;
            m_scaleMethod = scale;
            return true;
        }
        // Separate from setDefaultParm(), so the threshold can change without the model settings
        // being passed again, and new model settings leave the threshold as it was.
        bool setDefaultParm2(double threshold)
        {
            m_fThreShold = threshold;
            return true;
        }
    };
    // Five empty types follow so that the store can hold five independent records. Four use the
    // PLS enumeration, and the one for PCR uses its own.
    struct CommandVarSel_OPLS_MCUVE : CommandVarSel_MCUVE<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_OPLSDA_MCUVE : CommandVarSel_MCUVE<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_PCR_MCUVE : CommandVarSel_MCUVE<VLT::PCR1::PCR_Algorithm> {};
    struct CommandVarSel_PLS_MCUVE : CommandVarSel_MCUVE<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_PLSDA_MCUVE : CommandVarSel_MCUVE<VLT::PLS1::PLS_Algorithm> {};

    // Fields and getters without a setter, so that a record can take the layout alone. Such a
    // record is changed by writing its public fields, and no limits are applied then.
    template<typename Algorithm>
    struct CommandVarSel_UVEFields
    {
        int m_Algorithm = 1;
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nMaxPC = 7;
        int m_nStartIndex = 1;
        int m_nNoisVarNum = 100;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        double m_fThreShold = 1.0;
        Algorithm getAlgorithm() const { return Algorithm(m_Algorithm); }
        VLT::CV_Type getCVType() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getFold() const { return m_nFold; }
        int getMaxPC() const { return m_nMaxPC; }
        int getStartIndex() const { return m_nStartIndex; }
        int getNoisVarNum() const { return m_nNoisVarNum; }
        CenterMethod getCenterMethod() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethod() const { return ScaleMethod(m_scaleMethod); }
        double getThreShold() const { return m_fThreShold; }
    };
    // Adds the setters to the shared fields. The base depends on the template parameter, so its
    // members are not found by plain name lookup; each access needs this-> or the template does
    // not compile.
    template<typename Algorithm>
    struct CommandVarSel_UVE : CommandVarSel_UVEFields<Algorithm>
    {
        bool setDefaultParm(Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                            int maxPC, int startIndex, int noiseVarNum, CenterMethod center, ScaleMethod scale)
        {
            this->m_Algorithm = algorithm;
            this->m_cvType = cvType;
            this->m_cvYOrder = cvYOrder;
            this->m_nFold = fold;
            this->m_nMaxPC = maxPC < 2 ? 2 : maxPC;
            this->m_nStartIndex = startIndex;
            // Works as a floor of 1, although the test is against 2: 0 and 1 both give 1, while 2
            // stays 2. Unlike the run counts in other records, nothing falls back to the initial
            // 100.
            this->m_nNoisVarNum = noiseVarNum < 2 ? 1 : noiseVarNum;
            this->m_centMethod = center;
            this->m_scaleMethod = scale;
            return true;
        }
        // Leaves everything but the threshold untouched; the value is not checked.
        bool setDefaultParm2(double threshold)
        {
            this->m_fThreShold = threshold;
            return true;
        }
    };
    struct CommandVarSel_OPLS_UVE : CommandVarSel_UVE<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_OPLSDA_UVE : CommandVarSel_UVE<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_PCR_UVE : CommandVarSel_UVE<VLT::PCR1::PCR_Algorithm> {};
    struct CommandVarSel_PLS_UVE : CommandVarSel_UVE<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_PLSDA_UVE : CommandVarSel_UVE<VLT::PLS1::PLS_Algorithm> {};
    // Derives from the field layout directly and not from CommandVarSel_UVE, so it has no
    // setDefaultParm(). Its algorithm getter returns the PLS2 enumeration, which is a different
    // type from the PLS1 one.
    struct CommandVarSel_PLS2_UVE : CommandVarSel_UVEFields<VLT::PLS2::PLS_Algorithm> {};
    struct CommandVarSel_PLS2DA_UVE : CommandVarSel_UVEFields<VLT::PLS2::PLS_Algorithm> {};

    struct CommandVarSel_Randomfrog
    {
        int m_Algorithm = 1;
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nMaxPC = 7;
        int m_nStartIndex = 1;
        // Starts at 2000, while the setter's fallback for fewer than two runs is 100.
        int m_nRunTimes = 2000;
        int m_nInitVarNum = 10;
        // An integer code that the setter stores unchecked, next to initVarNum in the argument
        // list. Both are int, so their order needs care at each call.
        int m_regcoef_sr = 0;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        double m_fThreShold = 0.1;
        VLT::PLS1::PLS_Algorithm getAlgorithm() const { return VLT::PLS1::PLS_Algorithm(m_Algorithm); }
        VLT::CV_Type getCvType() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCvYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getFold() const { return m_nFold; }
        int getMaxPC() const { return m_nMaxPC; }
        int getStartIndex() const { return m_nStartIndex; }
        int getRunTimes() const { return m_nRunTimes; }
        int getInitVarNum() const { return m_nInitVarNum; }
        int getRegcoefSr() const { return m_regcoef_sr; }
        CenterMethod getCenterMethod() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethod() const { return ScaleMethod(m_scaleMethod); }
        double getThreShold() const { return m_fThreShold; }
        bool setDefaultParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                            int fold, int maxPC, int startIndex, int runTimes, int initVarNum, int regcoefSr,
                            CenterMethod center, ScaleMethod scale);
        // The threshold starts at 0.1 and changes here alone; setDefaultParm() does not touch it.
        bool setDefaultParm2(double threshold);
    };
    // The two empty types keep the regression and the discriminant defaults apart while sharing
    // one setter, so its limits hold for both.
    struct CommandVarSel_Randomfrog_PLS : CommandVarSel_Randomfrog {};
    struct CommandVarSel_Randomfrog_PLSDA : CommandVarSel_Randomfrog {};

    // Shared fields of the moving-window records, again without a setter. The starting width of 21
    // is odd, which a record with no setter keeps only if direct writes respect it.
    template<typename Algorithm>
    struct CommandVarSel_MWFields
    {
        int m_nMaxPC = 3;
        int m_nWndSize = 21;
        int m_Algorithm = 1;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        double m_fThreShold = 1.0;
        int getMaxPC() const { return m_nMaxPC; }
        int getWndSize() const { return m_nWndSize; }
        Algorithm getAlgorithm() const { return Algorithm(m_Algorithm); }
        CenterMethod getCenterMethod() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethod() const { return ScaleMethod(m_scaleMethod); }
        double getThreShold() const { return m_fThreShold; }
    };
    struct CommandVarSel_MWPLS : CommandVarSel_MWFields<VLT::PLS1::PLS_Algorithm>
    {
        // Raises the component limit from the shared 3 to 10 for this record alone; the other
        // moving-window records start from 3.
        CommandVarSel_MWPLS() { m_nMaxPC = 10; }
        // The component limit and the window come first, ahead of the algorithm, unlike in the
        // other PLS setters. A negative limit becomes 5, a negative width becomes 15, and an even
        // width is raised by one.
        bool setDefaultParm(int maxPC, int wndSize, VLT::PLS1::PLS_Algorithm algorithm, CenterMethod center,
                            ScaleMethod scale);
        bool setDefaultParm2(double threshold);
    };
    // This record and the four after it inherit fields and getters only, so their values change
    // through the references the store returns.
    struct CommandVarSel_MWPLSDA : CommandVarSel_MWFields<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_MWOPLS : CommandVarSel_MWFields<VLT::PLS1::PLS_Algorithm> {};
    struct CommandVarSel_MWPLS2 : CommandVarSel_MWFields<VLT::PLS2::PLS_Algorithm> {};
    struct CommandVarSel_MWPLS2DA : CommandVarSel_MWFields<VLT::PLS2::PLS_Algorithm> {};
    struct CommandVarSel_MWPCR : CommandVarSel_MWFields<VLT::PCR1::PCR_Algorithm> {};

    // S-plot, selectivity ratio and VIP share one layout; the S-plot
    // threshold is 0.2.
    struct CommandVarSel_Plot
    {
        int m_Algorithm = 1;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        double m_fThreShold = 1.0;
        int m_nMaxPC = 7;
        VLT::PLS1::PLS_Algorithm getAlgorithm() const { return VLT::PLS1::PLS_Algorithm(m_Algorithm); }
        CenterMethod getCenterMethod() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethod() const { return ScaleMethod(m_scaleMethod); }
        double getThreShold() const { return m_fThreShold; }
        int getMaxPC() const { return m_nMaxPC; }
        // The threshold comes before the component limit. An int converts to double without
        // complaint, so swapped arguments would compile and store the wrong numbers.
        bool setDefaultParm(CenterMethod center, ScaleMethod scale, double threshold, int maxPC);
        bool setDefaultParm2(VLT::PLS1::PLS_Algorithm algorithm);
    };
    struct CommandVarSel_Splot_OPLS : CommandVarSel_Plot
    {
        // Runs after the member initialisers of the base, so 0.2 replaces the shared 1.0. The
        // second S-plot record needs its own constructor, because it derives from the common
        // layout and not from this struct.
        CommandVarSel_Splot_OPLS() { m_fThreShold = 0.2; }
    };
    struct CommandVarSel_Splot_OPLSDA : CommandVarSel_Plot
    {
        CommandVarSel_Splot_OPLSDA() { m_fThreShold = 0.2; }
    };
    // The records from here to the last VIP one add nothing and keep the shared threshold of 1.0.
    struct CommandVarSel_SR_OPLS : CommandVarSel_Plot {};
    struct CommandVarSel_SR_OPLSDA : CommandVarSel_Plot {};
    struct CommandVarSel_SR_PCR : CommandVarSel_Plot {};
    struct CommandVarSel_SR_PLS : CommandVarSel_Plot {};
    struct CommandVarSel_SR_PLSDA : CommandVarSel_Plot {};
    struct CommandVarSel_VIP_OPLS : CommandVarSel_Plot {};
    struct CommandVarSel_VIP_OPLSDA : CommandVarSel_Plot {};
    struct CommandVarSel_VIP_PCR : CommandVarSel_Plot {};
    struct CommandVarSel_VIP_PLS : CommandVarSel_Plot {};
    struct CommandVarSel_VIP_PLSDA : CommandVarSel_Plot {};

    // Defaults for repeated classification runs on variable subsets. The initial values ask for
    // 5000 runs with 50 variables each; the setter checks neither number against the data.
    struct CommandVarSel_MIA_SVC
    {
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nStartIndex = 1;
        int m_nRunTimes = 5000;
        // Each record gets its own copy of the libsvm defaults, so tuning this one does not affect
        // other SVC records.
        svm_parameter m_svmParameter = defaultSvcParameter();
        int m_nVarNumEachTime = 50;
        // Plain code for the ranking criterion. It starts at 0 here, while the matching field of
        // the SVR record starts at 1, so the two defaults are not interchangeable.
        int m_nMaginOrAcc = 0;
        double m_fThreShold = 0.2;
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        VLT::CV_Type getCVTypePara() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getnFold() const { return m_nFold; }
        int getStartIndex() const { return m_nStartIndex; }
        int getRunTimes() const { return m_nRunTimes; }
        svm_parameter getSVMParameter() const { return m_svmParameter; }
        int getVarNumEachTime() const { return m_nVarNumEachTime; }
        int getMaginOrAcc() const { return m_nMaginOrAcc; }
        double getThreShold() const { return m_fThreShold; }
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }
        bool setDefaultParm(const svm_parameter& parameter, VLT::CV_Type cvType, CenterMethod center,
                            ScaleMethod scale, double threshold, int varNumEachTime, int runTimes, int criterion);
        // Covers the three cross-validation values that setDefaultParm() leaves out. The
        // cross-validation type itself is set there, so a full change of scheme takes both calls.
        bool setDefaultParm2(VLT::CV_Y_Order cvYOrder, int fold, int startIndex);
    };

    struct CommandVarSel_MIA_SVR
    {
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nStartIndex = 1;
        int m_nRunTimes = 5000;
        int m_nVarNumEachTime = 50;
        int m_nMaginOrRMSE = 1;
        // Comes from the regression set, so the type is EPSILON_SVR and p is 0.01. A parameter
        // struct taken from the SVC record would carry C_SVC into this one, because the setter
        // does not check the type.
        svm_parameter m_svmParameter = defaultSvrParameter();
        int m_centMethod = 0;
        int m_scaleMethod = -1;
        double m_fThreShold = 0.2;
        VLT::CV_Type getCVTypePara() const { return VLT::CV_Type(m_cvType); }
        VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
        int getnFold() const { return m_nFold; }
        int getStartIndex() const { return m_nStartIndex; }
        int getRunTimes() const { return m_nRunTimes; }
        int getVarNumEachTime() const { return m_nVarNumEachTime; }
        int getMaginOrRMSE() const { return m_nMaginOrRMSE; }
        svm_parameter getSVMParameter() const { return m_svmParameter; }
        CenterMethod getCenterMethodPara() const { return CenterMethod(m_centMethod); }
        ScaleMethod getScaleMethodPara() const { return ScaleMethod(m_scaleMethod); }
        double getThreShold() const { return m_fThreShold; }
        bool setDefaultParm(const svm_parameter& parameter, VLT::CV_Type cvType, CenterMethod center,
                            ScaleMethod scale, double threshold, int varNumEachTime, int runTimes, int criterion);
        bool setDefaultParm2(VLT::CV_Y_Order cvYOrder, int fold, int startIndex);
    };

    // --------------------------------------------------------------- the store

    static NodeDefultValue* Instance();
    // Destroys the store along with its records and command nodes. Call it when no reference or
    // pointer from the getters is still in use.
    static void releaseInstance();

    // Reached through releaseInstance(). Deleting the pointer from Instance() directly would leave
    // the static pointer aimed at freed memory.
    ~NodeDefultValue() override;

    // The records are written and read as one empty element per method under
    // the given element; no node attributes and no children.
    void Save2XML(QDomDocument& doc, QDomElement& element) override;
    // The overrides come in two families: Save2XML and ReadFromXML work on a QDom tree in memory,
    // Save3XML and Read3FromXML on Qt's stream writer and reader. A record added to the store has
    // to be handled in both for its values to last.
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save2XML_Children(QDomDocument& doc, QDomElement& element) override;
    void ReadFromXML(QDomElement& element) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save3XML(QXmlStreamWriter& writer) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Save3XML_Children(QXmlStreamWriter& writer) override;
    void Save3XML_Attributes(QXmlStreamWriter& writer) override;
    void Save3XML_Labels(QXmlStreamWriter& writer) override;
    void Read3FromXML(QXmlStreamReader& reader) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Children(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    // The spelling has to stay as it is, because override makes the compiler look for a base
    // function with exactly this name.
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

    // Like the record getters below, returns a reference to the live record and not a copy.
    // Changes apply at once for every later reader, and the reference is valid until the store is
    // released. Assign to a reference variable; plain auto would copy the record and lose the
    // edits.
    virtual CommandPretreat_Smoothing_GaussiaFilter& getGaussiaFilter() { return m_GaussiaFilter; }
    virtual CommandPretreat_Smoothing_MoveAverage& getMoveAverage() { return m_MoveAverage; }
    virtual CommandPretreat_Smoothing_MedianFilter& getMedianFilter() { return m_MedianFilter; }
    virtual CommandPretreat_Smoothing_SG& getSmoothingSG() { return m_Smoothing_SG; }
    virtual CommandPretreat_Smoothing_PLS& getSmoothingPLS() { return m_Smoothing_PLS; }
    virtual CommandPretreat_Normalize_PeakNorm& getPeakNorm() { return m_PeakNorm; }
    virtual CommandPretreat_Derivative_Gap& getGap() { return m_Gap; }
    virtual CommandPretreat_Derivative_GapSeg& getGapSeg() { return m_GapSeg; }
    virtual CommandPretreat_Derivative_SG& getDerivativeSG() { return m_Derivative_SG; }
    virtual CommandPretreat_Derivative_Diff& getDerivativeDiff() { return m_Derivative_Diff; }
    virtual CommandPretreat_BaseLineRemove_AirPLS& getAirPLS() { return m_AirPLS; }
    virtual CommandPretreat_DeTrending& getDeTrending() { return m_DeTrending; }
    virtual CommandPretreat_MSC& getMSC() { return m_MSC; }
    virtual CommandPretreat_OSC& getOSC() { return m_OSC; }
    virtual CommandPretreat_ReduceAverage& getReduceAverage() { return m_ReduceAverage; }
    virtual CommandPretreat_Noise& getNoise() { return m_Noise; }
    virtual CommandPretreat_Interpolate& getInterpolate() { return m_Interpolate; }
    virtual CommandPretreat_CenterScale& getCenterScale() { return m_CenterScale; }
    virtual CommandPretreat_COW_Aliment& getCOWAliment() { return m_COW_Aliment; }
    virtual CommandPretreat_QuantileNorm& getQuantileNorm() { return m_QuantileNorm; }
    virtual CommandModel_PCA& getModelPCA() { return m_model_PCA; }
    virtual CommandModel_PCAMD& getModelPCAMD() { return m_model_PCAMD; }
    virtual CommandModel_PLS& getModelPLS() { return m_model_PLS; }
    virtual CommandModel_PLSDA& getModelPLSDA() { return m_model_PLSDA; }
    // Uses the PLS record type but returns a record of its own, so PLS and PLS2 defaults can
    // differ. Its algorithm code is therefore read through the PLS1 enumeration. The PLS2DA getter
    // below is built the same way on the PLSDA type.
    virtual CommandModel_PLS& getModelPLS2() { return m_model_PLS2; }
    virtual CommandModel_PLSDA& getModelPLS2DA() { return m_model_PLS2DA; }
    virtual CommandModel_OPLSDA& getModelOPLSDA() { return m_model_OPLSDA; }
    virtual CommandModel_PCR& getModelPCR() { return m_model_PCR; }
    virtual CommandModel_OPLS& getModelOPLS() { return m_model_OPLS; }
    virtual CommandVarSel_Cars_PLS& getVarSelCarsPLS() { return m_VarSel_Cars_PLS; }
    virtual CommandVarSel_FisherCoefficient& getVarSelFisherCoefficient() { return m_VarSel_FisherCoefficient; }
    virtual CommandVarSel_OPLS_MCUVE& getVarSelOPLSMCUVE() { return m_VarSel_OPLS_MCUVE; }
    virtual CommandVarSel_OPLSDA_MCUVE& getVarSelOPLSDAMCUVE() { return m_VarSel_OPLSDA_MCUVE; }
    virtual CommandVarSel_PCR_MCUVE& getVarSelPCRMCUVE() { return m_VarSel_PCR_MCUVE; }
    virtual CommandVarSel_PLS_MCUVE& getVarSelPLSMCUVE() { return m_VarSel_PLS_MCUVE; }
    virtual CommandVarSel_PLSDA_MCUVE& getVarSelPLSDAMCUVE() { return m_VarSel_PLSDA_MCUVE; }
    virtual CommandVarSel_MIA_SVC& getVarSelMIA_SVC() { return m_VarSel_MIA_SVC; }
    virtual CommandVarSel_MIA_SVR& getVarSelMIA_SVR() { return m_VarSel_MIA_SVR; }
    virtual CommandVarSel_MWPCR& getVarSelMWPCR() { return m_VarSel_MWPCR; }
    virtual CommandVarSel_MWPLS& getVarSelMWPLS() { return m_VarSel_MWPLS; }
    virtual CommandVarSel_MWOPLS& getVarSelMWOPLS() { return m_VarSel_MWOPLS; }
    virtual CommandVarSel_MWPLSDA& getVarSelMWPLSDA() { return m_VarSel_MWPLSDA; }
    // This record and the PLS2DA one have no setter, so edits go straight into the fields of the
    // returned reference.
    virtual CommandVarSel_MWPLS2& getVarSelMWPLS2() { return m_VarSel_MWPLS2; }
    virtual CommandVarSel_MWPLS2DA& getVarSelMWPLS2DA() { return m_VarSel_MWPLS2DA; }
    virtual CommandVarSel_Randomfrog_PLS& getVarSelRandomfrogPLS() { return m_VarSel_Randomfrog_PLS; }
    virtual CommandVarSel_Randomfrog_PLSDA& getVarSelRandomfrogPLSDA() { return m_VarSel_Randomfrog_PLSDA; }
    virtual CommandVarSel_Splot_OPLS& getVarSelSplot_OPLS() { return m_VarSel_Splot_OPLS; }
    virtual CommandVarSel_Splot_OPLSDA& getVarSelSplot_OPLSDA() { return m_VarSel_Splot_OPLSDA; }
    virtual CommandVarSel_SR_OPLS& getVarSelSR_OPLS() { return m_VarSel_SR_OPLS; }
    virtual CommandVarSel_SR_OPLSDA& getVarSelSR_OPLSDA() { return m_VarSel_SR_OPLSDA; }
    virtual CommandVarSel_SR_PCR& getVarSelSR_PCR() { return m_VarSel_SR_PCR; }
    virtual CommandVarSel_SR_PLS& getVarSelSR_PLS() { return m_VarSel_SR_PLS; }
    virtual CommandVarSel_SR_PLSDA& getVarSelSR_PLSDA() { return m_VarSel_SR_PLSDA; }
    virtual CommandVarSel_StepMLR& getVarSelStepMLR() { return m_VarSel_StepMLR; }
    virtual CommandVarSel_UnweightedW& getVarSelUnweightedW() { return m_VarSel_UnweightedW; }
    virtual CommandVarSel_OPLS_UVE& getVarSelOPLSUVE() { return m_VarSel_OPLS_UVE; }
    virtual CommandVarSel_OPLSDA_UVE& getVarSelOPLSDAUVE() { return m_VarSel_OPLSDA_UVE; }
    virtual CommandVarSel_PCR_UVE& getVarSelPCRUVE() { return m_VarSel_PCR_UVE; }
    virtual CommandVarSel_PLS_UVE& getVarSelPLSUVE() { return m_VarSel_PLS_UVE; }
    virtual CommandVarSel_PLS2_UVE& getVarSelPLS2UVE() { return m_VarSel_PLS2_UVE; }
    virtual CommandVarSel_PLSDA_UVE& getVarSelPLSDAUVE() { return m_VarSel_PLSDA_UVE; }
    virtual CommandVarSel_PLS2DA_UVE& getVarSelPLS2DAUVE() { return m_VarSel_PLS2DA_UVE; }
    virtual CommandVarSel_VIP_OPLS& getVarSelVIP_OPLS() { return m_VarSel_VIP_OPLS; }
    virtual CommandVarSel_VIP_OPLSDA& getVarSelVIP_OPLSDA() { return m_VarSel_VIP_OPLSDA; }
    virtual CommandVarSel_VIP_PCR& getVarSelVIP_PCR() { return m_VarSel_VIP_PCR; }
    virtual CommandVarSel_VIP_PLS& getVarSelVIP_PLS() { return m_VarSel_VIP_PLS; }
    virtual CommandVarSel_VIP_PLSDA& getVarSelVIP_PLSDA() { return m_VarSel_VIP_PLSDA; }
    virtual CommandVarSel_WeightedW& getVarSelWeightedW() { return m_VarSel_WeightedW; }

    // Methods whose defaults are a whole command: new commands of these
    // classes copy their parameters from the store's own command nodes.
    virtual NodeCommandModelHCA* getModelHCA();
    // Lends the node to the caller; ownership stays with the store. Changing the node changes what
    // later commands copy.
    virtual NodeCommandModelKMeans* getModelKMeans();
    virtual NodeCommandModelKNN* getModelKNN();
    virtual NodeCommandModelMLR* getModelMLR();
    virtual NodeCommandModelSVC* getModelSVC();
    virtual NodeCommandModelSVR* getModelSVR();

private:
    // Private so that no second store can be built from outside; Instance() is the one caller.
    NodeDefultValue(const QString& name, NodeBase* parent);

    // Null until the first Instance() call and again after releaseInstance(). It is atomic so that
    // Instance() can test it without taking the mutex.
    static QAtomicPointer<NodeDefultValue> m_instance;
    static QMutex m_createMutex;

    // Records are held by value and start from their own member initialisers, so they live exactly
    // as long as the store. A new record needs a member here and a getter above.
    CommandPretreat_Smoothing_GaussiaFilter m_GaussiaFilter;
    CommandPretreat_Smoothing_MoveAverage m_MoveAverage;
    CommandPretreat_Smoothing_MedianFilter m_MedianFilter;
    CommandPretreat_Smoothing_SG m_Smoothing_SG;
    CommandPretreat_Smoothing_PLS m_Smoothing_PLS;
    CommandPretreat_Normalize_PeakNorm m_PeakNorm;
    CommandPretreat_Derivative_Gap m_Gap;
    CommandPretreat_Derivative_GapSeg m_GapSeg;
    CommandPretreat_Derivative_SG m_Derivative_SG;
    CommandPretreat_Derivative_Diff m_Derivative_Diff;
    CommandPretreat_BaseLineRemove_AirPLS m_AirPLS;
    CommandPretreat_DeTrending m_DeTrending;
    CommandPretreat_MSC m_MSC;
    CommandPretreat_OSC m_OSC;
    CommandPretreat_ReduceAverage m_ReduceAverage;
    CommandPretreat_Noise m_Noise;
    CommandPretreat_Interpolate m_Interpolate;
    CommandPretreat_CenterScale m_CenterScale;
    CommandPretreat_COW_Aliment m_COW_Aliment;
    CommandPretreat_QuantileNorm m_QuantileNorm;
    CommandModel_PCA m_model_PCA;
    CommandModel_PCAMD m_model_PCAMD;
    CommandModel_PLS m_model_PLS;
    // A second record of the PLS type, independent of m_model_PLS.
    CommandModel_PLS m_model_PLS2;
    CommandModel_PLSDA m_model_PLSDA;
    CommandModel_PLSDA m_model_PLS2DA;
    CommandModel_OPLSDA m_model_OPLSDA;
    CommandModel_PCR m_model_PCR;
    CommandModel_OPLS m_model_OPLS;
    CommandVarSel_Cars_PLS m_VarSel_Cars_PLS;
    CommandVarSel_FisherCoefficient m_VarSel_FisherCoefficient;
    CommandVarSel_OPLS_MCUVE m_VarSel_OPLS_MCUVE;
    CommandVarSel_OPLSDA_MCUVE m_VarSel_OPLSDA_MCUVE;
    CommandVarSel_PCR_MCUVE m_VarSel_PCR_MCUVE;
    CommandVarSel_PLS_MCUVE m_VarSel_PLS_MCUVE;
    CommandVarSel_PLSDA_MCUVE m_VarSel_PLSDA_MCUVE;
    CommandVarSel_MIA_SVC m_VarSel_MIA_SVC;
    CommandVarSel_MIA_SVR m_VarSel_MIA_SVR;
    CommandVarSel_MWOPLS m_VarSel_MWOPLS;
    CommandVarSel_MWPLS m_VarSel_MWPLS;
    CommandVarSel_MWPLSDA m_VarSel_MWPLSDA;
    CommandVarSel_MWPLS2 m_VarSel_MWPLS2;
    CommandVarSel_MWPLS2DA m_VarSel_MWPLS2DA;
    CommandVarSel_MWPCR m_VarSel_MWPCR;
    CommandVarSel_Randomfrog_PLS m_VarSel_Randomfrog_PLS;
    CommandVarSel_Randomfrog_PLSDA m_VarSel_Randomfrog_PLSDA;
    CommandVarSel_Splot_OPLS m_VarSel_Splot_OPLS;
    CommandVarSel_Splot_OPLSDA m_VarSel_Splot_OPLSDA;
    CommandVarSel_SR_OPLS m_VarSel_SR_OPLS;
    CommandVarSel_SR_OPLSDA m_VarSel_SR_OPLSDA;
    CommandVarSel_SR_PCR m_VarSel_SR_PCR;
    CommandVarSel_SR_PLS m_VarSel_SR_PLS;
    CommandVarSel_SR_PLSDA m_VarSel_SR_PLSDA;
    CommandVarSel_StepMLR m_VarSel_StepMLR;
    CommandVarSel_UnweightedW m_VarSel_UnweightedW;
    CommandVarSel_OPLS_UVE m_VarSel_OPLS_UVE;
    CommandVarSel_OPLSDA_UVE m_VarSel_OPLSDA_UVE;
    CommandVarSel_PCR_UVE m_VarSel_PCR_UVE;
    CommandVarSel_PLS_UVE m_VarSel_PLS_UVE;
    CommandVarSel_PLS2_UVE m_VarSel_PLS2_UVE;
    CommandVarSel_PLSDA_UVE m_VarSel_PLSDA_UVE;
    CommandVarSel_PLS2DA_UVE m_VarSel_PLS2DA_UVE;
    CommandVarSel_VIP_OPLS m_VarSel_VIP_OPLS;
    CommandVarSel_VIP_OPLSDA m_VarSel_VIP_OPLSDA;
    CommandVarSel_VIP_PCR m_VarSel_VIP_PCR;
    CommandVarSel_VIP_PLS m_VarSel_VIP_PLS;
    CommandVarSel_VIP_PLSDA m_VarSel_VIP_PLSDA;
    CommandVarSel_WeightedW m_VarSel_WeightedW;

    // Built with their plain constructors, which never read this store.
    std::unique_ptr<NodeCommandModelHCA> m_ModelHCA;
    // The command nodes are declared after the records, so they are built last and destroyed
    // first. The constructor's initialiser list follows this same order; keep the two in step when
    // adding a node.
    std::unique_ptr<NodeCommandModelKMeans> m_ModelKMeans;
    std::unique_ptr<NodeCommandModelKNN> m_ModelKNN;
    std::unique_ptr<NodeCommandModelMLR> m_ModelMLR;
    std::unique_ptr<NodeCommandModelSVC> m_ModelSVC;
    std::unique_ptr<NodeCommandModelSVR> m_ModelSVR;
};

} // namespace Interfaces
} // namespace VLT
