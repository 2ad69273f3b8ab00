/*
 * Puts new default parameters into the records of the store and manages the store's one instance.
 * Many setters first replace out-of-range numbers, either with the nearest limit or with a fixed
 * fallback, while others take their arguments as given. Enumerations become plain integers on the
 * way in, and the getters in the header cast them back. Instance() builds the store on first use
 * under a mutex; releaseInstance() destroys it under the same mutex, after which pointers and
 * references obtained earlier are dead.
 */
#include "NodeDefultValue.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"

#include <QMutexLocker>

namespace VLT {
namespace Interfaces {

namespace {
// Raises a number to the floor and sets no upper limit: atLeast(0, 1) gives 1, atLeast(8, 1) gives
// 8. It works on int, so double parameters are checked with conditionals in the setters instead of
// being truncated here.
int atLeast(int value, int floor) { return value < floor ? floor : value; }
} // namespace

// Starts from a zeroed struct and returns it by value, so each record that calls this in its
// member initialiser gets its own copy to change.
svm_parameter NodeDefultValue::defaultSvcParameter()
{
    svm_parameter p{};
    p.svm_type = C_SVC;
    // With the RBF kernel libsvm works from gamma; degree and coef0 take effect only after a
    // switch to a kernel that uses them.
    p.kernel_type = RBF;
    p.degree = 2;
    p.gamma = 0.01;
    p.coef0 = 0.0;
    p.cache_size = 100.0;
    p.eps = 0.001;
    p.C = 1000.0;
    // A zero weight count goes with the two null arrays. The three must change together, because
    // libsvm reads nr_weight entries from both arrays.
    p.nr_weight = 0;
    p.weight_label = nullptr;
    p.weight = nullptr;
    // C_SVC training reads neither nu nor p. They matter once svm_type changes, as it does in
    // defaultSvrParameter().
    p.nu = 0.5;
    p.p = 0.1;
    p.shrinking = 1;
    p.probability = 0;
    return p;
}

// Takes the classification defaults and overrides two fields, so gamma, C, eps and the cache size
// follow any change made there.
svm_parameter NodeDefultValue::defaultSvrParameter()
{
    svm_parameter p = defaultSvcParameter();
    p.svm_type = EPSILON_SVR;
    // For EPSILON_SVR this is the half-width of the band in which errors cost nothing; 0.01
    // replaces the 0.1 inherited from the classification set.
    p.p = 0.01;
    return p;
}

// ------------------------------------------------------------ pretreatment

bool NodeDefultValue::CommandPretreat_Smoothing_GaussiaFilter::setDefaultPar(int left, int right, double std)
{
    m_nWndSize_L = atLeast(left, 1);
    m_nWndSize_R = atLeast(right, 1);
    // A width of zero or less becomes 1.0, not the record's initial 2.0. For example,
    // setDefaultPar(0, 3, -1.0) stores 1, 3 and 1.0.
    m_fSTD = std <= 0.0 ? 1.0 : std;
    return true;
}

// Serves both the moving-average and the median record through inheritance. Each record has its
// own fields, so a call on one leaves the other alone.
bool NodeDefultValue::CommandPretreat_Smoothing_Window::setDefaultPara(int left, int right)
{
    m_nWndSize_L = atLeast(left, 1);
    m_nWndSize_R = atLeast(right, 1);
    return true;
}

bool NodeDefultValue::CommandPretreat_Smoothing_SG::setDefaultPara(int left, int right, int degree)
{
    m_nWndSize_L = atLeast(left, 1);
    m_nWndSize_R = atLeast(right, 1);
    m_nDegree = atLeast(degree, 1);
    return true;
}

bool NodeDefultValue::CommandPretreat_Smoothing_PLS::setDefaultPara(double lambda, int diffOrder)
{
    // The fallback 1.0 is not the initial value 100.0, so passing zero does not restore the
    // record's starting state.
    m_dLambda = lambda <= 0.0 ? 1.0 : lambda;
    m_nDiffOrder = atLeast(diffOrder, 1);
    return true;
}

bool NodeDefultValue::CommandPretreat_Smoothing_FFT::setDefaultPara(int leftPoints, double leftCutoff,
                                                                    int rightPoints, double rightCutoff,
                                                                    VLT::FFT::FilterMethod filter)
{
    m_nLeftWindowPoints = atLeast(leftPoints, 1);
    m_dLeftCutoffFrequency = leftCutoff <= 0.0 ? 1.0 : leftCutoff;
    m_nRightWindowPoints = atLeast(rightPoints, 1);
    m_dRightCutoffFrequency = rightCutoff <= 0.0 ? 1.0 : rightCutoff;
    // The enumeration converts to int for the comparison; a negative code becomes 0.
    m_filterMethod = atLeast(filter, 0);
    return true;
}

bool NodeDefultValue::CommandPretreat_Normalize_PeakNorm::setDefaultPara(int peakIndex)
{
    // Zero is a legal index here, so only negative values are raised.
    m_nPeakIndex = atLeast(peakIndex, 0);
    return true;
}

bool NodeDefultValue::CommandPretreat_Derivative_Gap::setDefaultPara(int gap, int derivative)
{
    m_nGap = atLeast(gap, 1);
    m_nDerivative = atLeast(derivative, 1);
    return true;
}

bool NodeDefultValue::CommandPretreat_Derivative_GapSeg::setDefaultPara(int segment, int gap, int derivative)
{
    m_nSeg = atLeast(segment, 1);
    m_nGap = atLeast(gap, 1);
    m_nDerivative = atLeast(derivative, 1);
    return true;
}

// Repairs the four values in dependency order: window sides first, then the degree against the
// window, then the derivative against the degree. With left 2, right 2, degree 5 and derivative 4
// the window is 4, the degree drops to 3 and the derivative to 3.
bool NodeDefultValue::CommandPretreat_Derivative_SG::setDefaultPara(int left, int right, int degree,
                                                                    int derivative)
{
    m_nWndSize_L = atLeast(left, 1);
    m_nWndSize_R = atLeast(right, 1);
    // A polynomial needs fewer coefficients than the window has points.
    const int window = m_nWndSize_L + m_nWndSize_R;
    degree = atLeast(degree, 1);
    // Both sides are at least 1 by now, so the window is at least 2 and window - 1 cannot push the
    // degree below 1.
    m_nDegree = degree >= window ? window - 1 : degree;
    derivative = atLeast(derivative, 1);
    // Must follow the degree assignment, since it compares with the corrected m_nDegree and not
    // with the argument.
    m_nDerivative = derivative > m_nDegree ? m_nDegree : derivative;
    return true;
}

bool NodeDefultValue::CommandPretreat_Derivative_Diff::setDefaultPara(int order)
{
    m_nOrder = atLeast(order, 1);
    return true;
}

// The whole-number form widens lambda and the noise level to double and lets the decimal form do
// the checks, so both entries keep the same limits.
bool NodeDefultValue::CommandPretreat_BaseLineRemove_AirPLS::setDefaultPara(int lambda, double wep, double p,
                                                                            int diffOrder, int noiseLevel,
                                                                            int maxIter)
{
    return setDefaultParaDecimal(lambda, wep, p, diffOrder, noiseLevel, maxIter);
}

bool NodeDefultValue::CommandPretreat_BaseLineRemove_AirPLS::setDefaultParaDecimal(double lambda, double wep,
                                                                                   double p, int diffOrder,
                                                                                   double noiseLevel, int maxIter)
{
    m_dLambdal = lambda < 1.0 ? 1.0 : lambda;
    // Too small and too large are repaired differently: 0 or less becomes 0.01, while 0.7 is cut
    // to 0.49. The next line follows the same pattern, with 0.05 as the fallback and 1.0 as the
    // cap.
    m_dWEP = wep <= 0.0 ? 0.01 : (wep > 0.49 ? 0.49 : wep);
    m_dP = p <= 0.0 ? 0.05 : (p > 1.0 ? 1.0 : p);
    m_nDiffOrder = atLeast(diffOrder, 1);
    m_dNoiseLeve = noiseLevel < 0.0 ? 0.0 : noiseLevel;
    m_nMaxIter = atLeast(maxIter, 1);
    return true;
}

bool NodeDefultValue::CommandPretreat_DeTrending::setDefaultPara(int polyOrder)
{
    m_nPolyOrder = atLeast(polyOrder, 1);
    return true;
}

// Changes the method alone. The mean stays as it was until setDefaultPara2() is called, so
// replacing the whole record takes both calls.
bool NodeDefultValue::CommandPretreat_MSC::setDefaultPara(VLT::CDataPretreat::MSCMethod method)
{
    m_method = method;
    return true;
}

bool NodeDefultValue::CommandPretreat_MSC::setDefaultPara2(int mean)
{
    m_dMean = mean;
    return true;
}

bool NodeDefultValue::CommandPretreat_OSC::setDefaultPara(int comp, VLT::CDataPretreat::OSCMethod method)
{
    m_nComp = atLeast(comp, 1);
    m_method = method;
    return true;
}

bool NodeDefultValue::CommandPretreat_ReduceAverage::setDefaultPara(int rowColType, int factor)
{
    // The factor is written before the direction is checked, so it survives a refusal. On a fresh
    // record setDefaultPara(5, 4) returns false, leaves the direction at 0 and sets the factor to
    // 4. A factor below 2 would average nothing, hence the floor.
    m_nReduceFactor = atLeast(factor, 2);
    if (rowColType != 0 && rowColType != 1)
        return false;
    m_reduceRowColType = rowColType;
    return true;
}

bool NodeDefultValue::CommandPretreat_Noise::setDefaultPara(double proportional, double std)
{
    // Clamped to the range 0 to 100, both ends allowed: -2 becomes 0 and 150 becomes 100.
    m_fProportional = proportional < 0.0 ? 0.0 : (proportional > 100.0 ? 100.0 : proportional);
    m_fSTD = std < 0.0 ? 0.0 : std;
    return true;
}

bool NodeDefultValue::CommandPretreat_Interpolate::setDefaultParm(const QString& oldName, double start,
                                                                  double step, double end)
{
    m_xOldName = oldName;
    m_xNewStart = start;
    m_xNewInterp = step <= 0.0 ? 1.0 : step;
    // Keeps the end above the start whatever is passed. With start 1100, step 0 and end 900 the
    // record holds start 1100, step 1.0 and end 1101.
    m_xNewEnd = end <= start ? start + 1.0 : end;
    return true;
}

bool NodeDefultValue::CommandPretreat_CenterScale::setDefaultPara(CenterMethod center, ScaleMethod scale)
{
    m_CenterMethod = center;
    m_ScaleMethod = scale;
    return true;
}

// All three numbers go in unchanged, so the caller is the one to keep them in range.
bool NodeDefultValue::CommandPretreat_COW_Aliment::setDefaultPara(int standardIndex, int segment, int slack)
{
    m_nStandardIndex = standardIndex;
    m_nSeg = segment;
    m_nSlack = slack;
    return true;
}

bool NodeDefultValue::CommandPretreat_QuantileNorm::setDefaultPara(VLT::CDataPretreat::QuantileNormMethod method)
{
    m_method = method;
    return true;
}

// ------------------------------------------------------------------ models

bool NodeDefultValue::CommandModel_PCA::setDefaultPara(VLT::PCA::PCA_Algorithm algorithm, VLT::CV_Type cvType,
                                                       int fold, int maxPC, int startIndex)
{
    m_Algorithm = algorithm;
    m_cvType = cvType;
    m_nFold = fold;
    // One component is accepted, but anything below falls back to two: 0 becomes 2 while 1 stays
    // 1. This is why atLeast() does not fit here.
    m_nMaxPC = maxPC < 1 ? 2 : maxPC;
    m_nStartIndex = startIndex;
    return true;
}

bool NodeDefultValue::CommandModel_PCA::setDefaultPara2(CenterMethod center, ScaleMethod scale)
{
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

bool NodeDefultValue::CommandModel_HCA::setDefaultPara(VLT::HCA::HCALinkageMethods linkage,
                                                       VLT::Gfun::Distance_Type distance, int distanceParm)
{
    m_linkageMethods = linkage;
    m_distanceType = distance;
    m_nDistanceTypeParm = distanceParm;
    return true;
}

bool NodeDefultValue::CommandModel_HCA::setDefaultPara2(CenterMethod center, ScaleMethod scale)
{
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

bool NodeDefultValue::CommandModel_SVC::setDefaultParm(const svm_parameter& parameter, VLT::CV_Type cvType,
                                                       int maxPC, CenterMethod center, ScaleMethod scale)
{
    // The struct assignment copies the weight pointers, not the arrays behind them. If nr_weight
    // is not zero, the caller keeps ownership and the arrays must outlive the record.
    m_svmParameter = parameter;
    m_cvType = cvType;
    m_nMaxPC = maxPC;
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

bool NodeDefultValue::CommandModel_SVR::setDefaultParm(VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                                       int startIndex, CenterMethod center, ScaleMethod scale)
{
    m_cvType = cvType;
    m_cvYOrder = cvYOrder;
    m_nFold = fold;
    m_nStartIndex = startIndex;
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

// Completes setDefaultParm(), which leaves the libsvm parameters and the component limit
// untouched.
bool NodeDefultValue::CommandModel_SVR::setDefaultParm2(const svm_parameter& parameter, int maxPC)
{
    m_svmParameter = parameter;
    m_nMaxPC = maxPC;
    return true;
}

// ------------------------------------------------------ variable selection

bool NodeDefultValue::CommandVarSel_Cars_PLS::setDefaultParm(VLT::PLS1::PLS_Algorithm algorithm,
                                                             VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                                                             int fold, int maxPC, int startIndex, int maxRunTimes,
                                                             bool randSampling, double ratio, CenterMethod center,
                                                             ScaleMethod scale)
{
    m_Algorithm = algorithm;
    m_cvType = cvType;
    m_cvYOrder = cvYOrder;
    m_nFold = fold;
    m_nMaxPC = atLeast(maxPC, 2);
    m_nStartIndex = atLeast(startIndex, 1);
    // Fewer than two runs means the fallback of 100, not a floor of two: 1 becomes 100, but 2
    // stays 2. The initial value of 200 is not restored.
    m_nMaxRunTimes = maxRunTimes < 2 ? 100 : maxRunTimes;
    m_bRandSampling = randSampling;
    m_ratio = ratio;
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

// Uses the limits of the Cars_PLS setter for components, start index and runs; folds, initial
// variable count and regcoefSr pass through unchecked. The threshold has its own setter, so it
// keeps its value here.
bool NodeDefultValue::CommandVarSel_Randomfrog::setDefaultParm(VLT::PLS1::PLS_Algorithm algorithm,
                                                               VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                                                               int fold, int maxPC, int startIndex, int runTimes,
                                                               int initVarNum, int regcoefSr, CenterMethod center,
                                                               ScaleMethod scale)
{
    m_Algorithm = algorithm;
    m_cvType = cvType;
    m_cvYOrder = cvYOrder;
    m_nFold = fold;
    m_nMaxPC = atLeast(maxPC, 2);
    m_nStartIndex = atLeast(startIndex, 1);
    m_nRunTimes = runTimes < 2 ? 100 : runTimes;
    m_nInitVarNum = initVarNum;
    m_regcoef_sr = regcoefSr;
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

bool NodeDefultValue::CommandVarSel_Randomfrog::setDefaultParm2(double threshold)
{
    m_fThreShold = threshold;
    return true;
}

bool NodeDefultValue::CommandVarSel_MWPLS::setDefaultParm(int maxPC, int wndSize, VLT::PLS1::PLS_Algorithm algorithm,
                                                          CenterMethod center, ScaleMethod scale)
{
    // Only negative values trigger the fallbacks here and on the next line; zero components are
    // kept as zero. The window fallback runs before the parity step: -1 becomes 15, 20 becomes 21
    // and 0 becomes 1.
    m_nMaxPC = maxPC < 0 ? 5 : maxPC;
    wndSize = wndSize < 0 ? 15 : wndSize;
    // The window is centred on a variable, so its width is odd.
    m_nWndSize = wndSize % 2 == 0 ? wndSize + 1 : wndSize;
    m_Algorithm = algorithm;
    m_centMethod = center;
    m_scaleMethod = scale;
    return true;
}

bool NodeDefultValue::CommandVarSel_MWPLS::setDefaultParm2(double threshold)
{
    m_fThreShold = threshold;
    return true;
}

// Shared by all records derived from CommandVarSel_Plot. The algorithm is not an argument and
// stays as it was; setDefaultParm2() changes it.
bool NodeDefultValue::CommandVarSel_Plot::setDefaultParm(CenterMethod center, ScaleMethod scale, double threshold,
                                                         int maxPC)
{
    m_centMethod = center;
    m_scaleMethod = scale;
    m_fThreShold = threshold;
    m_nMaxPC = maxPC;
    return true;
}

bool NodeDefultValue::CommandVarSel_Plot::setDefaultParm2(VLT::PLS1::PLS_Algorithm algorithm)
{
    m_Algorithm = algorithm;
    return true;
}

// The last three arguments are plain integers side by side, so a swapped pair still compiles;
// check their order at each call. Y order, folds and start index belong to setDefaultParm2().
bool NodeDefultValue::CommandVarSel_MIA_SVC::setDefaultParm(const svm_parameter& parameter, VLT::CV_Type cvType,
                                                            CenterMethod center, ScaleMethod scale,
                                                            double threshold, int varNumEachTime, int runTimes,
                                                            int criterion)
{
    m_svmParameter = parameter;
    m_cvType = cvType;
    m_centMethod = center;
    m_scaleMethod = scale;
    m_fThreShold = threshold;
    m_nVarNumEachTime = varNumEachTime;
    m_nRunTimes = runTimes;
    m_nMaginOrAcc = criterion;
    return true;
}

bool NodeDefultValue::CommandVarSel_MIA_SVC::setDefaultParm2(VLT::CV_Y_Order cvYOrder, int fold, int startIndex)
{
    m_cvYOrder = cvYOrder;
    m_nFold = fold;
    m_nStartIndex = startIndex;
    return true;
}

bool NodeDefultValue::CommandVarSel_MIA_SVR::setDefaultParm(const svm_parameter& parameter, VLT::CV_Type cvType,
                                                            CenterMethod center, ScaleMethod scale,
                                                            double threshold, int varNumEachTime, int runTimes,
                                                            int criterion)
{
    m_svmParameter = parameter;
    m_cvType = cvType;
    m_centMethod = center;
    m_scaleMethod = scale;
    m_fThreShold = threshold;
    m_nVarNumEachTime = varNumEachTime;
    m_nRunTimes = runTimes;
    // The criterion is kept as a bare integer code, in a field named differently from the one in
    // the SVC record.
    m_nMaginOrRMSE = criterion;
    return true;
}

bool NodeDefultValue::CommandVarSel_MIA_SVR::setDefaultParm2(VLT::CV_Y_Order cvYOrder, int fold, int startIndex)
{
    m_cvYOrder = cvYOrder;
    m_nFold = fold;
    m_nStartIndex = startIndex;
    return true;
}

// --------------------------------------------------------------- the store

QAtomicPointer<NodeDefultValue> NodeDefultValue::m_instance;
// Held while the store is created and while it is destroyed, so the two cannot overlap.
QMutex NodeDefultValue::m_createMutex;

NodeDefultValue* NodeDefultValue::Instance()
{
    // The common path takes no lock. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees the finished object.
    if (NodeDefultValue* store = m_instance.loadAcquire())
        return store;
    // Threads that arrive together queue here, and the second check under the lock lets only the
    // first of them build the store. QMutex is not recursive, so a constructor that called
    // Instance() again would block on itself.
    QMutexLocker lock(&m_createMutex);
    // Nothing built here calls back into Instance(): the command nodes the
    // store owns are made with their plain constructors, which never read it.
    if (!m_instance.loadAcquire())
        m_instance.storeRelease(new NodeDefultValue(QString(), nullptr));
    return m_instance.loadAcquire();
}

// Does nothing when no store exists. A later Instance() call builds a new store with the initial
// values, so changed defaults have to be saved before this runs.
void NodeDefultValue::releaseInstance()
{
    if (!m_instance.loadAcquire())
        return;
    QMutexLocker lock(&m_createMutex);
    // The pointer is swapped for null before delete starts, so the fast path no longer hands out
    // the dying store. If another thread released it first, the swap yields null and delete has no
    // effect. The lock is still held during destruction, so code run by the destructor must not
    // call Instance().
    delete m_instance.fetchAndStoreOrdered(nullptr);
}

// The records need no entry here because their member initialisers supply the values. Each command
// node is built with nullptr, which leaves the unique_ptr as its owner.
NodeDefultValue::NodeDefultValue(const QString& name, NodeBase* parent)
    : NodeBase(name, parent)
    , m_ModelHCA(std::make_unique<NodeCommandModelHCA>(nullptr))
    , m_ModelKMeans(std::make_unique<NodeCommandModelKMeans>(nullptr))
    , m_ModelKNN(std::make_unique<NodeCommandModelKNN>(nullptr))
    , m_ModelMLR(std::make_unique<NodeCommandModelMLR>(nullptr))
    , m_ModelSVC(std::make_unique<NodeCommandModelSVC>(nullptr))
    , m_ModelSVR(std::make_unique<NodeCommandModelSVR>(nullptr))
{
}

// This getter and the five after it lend out a raw pointer. The store stays the owner, so callers
// must not delete it or keep it past releaseInstance().
NodeCommandModelHCA* NodeDefultValue::getModelHCA() { return m_ModelHCA.get(); }
NodeCommandModelKMeans* NodeDefultValue::getModelKMeans() { return m_ModelKMeans.get(); }
NodeCommandModelKNN* NodeDefultValue::getModelKNN() { return m_ModelKNN.get(); }
NodeCommandModelMLR* NodeDefultValue::getModelMLR() { return m_ModelMLR.get(); }
NodeCommandModelSVC* NodeDefultValue::getModelSVC() { return m_ModelSVC.get(); }
NodeCommandModelSVR* NodeDefultValue::getModelSVR() { return m_ModelSVR.get(); }

// Defined here, where the included headers make the command node classes complete, because
// unique_ptr needs the full type to delete them.
NodeDefultValue::~NodeDefultValue()
{
    // A destructor body runs before the members are destroyed, so the records and command nodes
    // still exist while this call runs.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
