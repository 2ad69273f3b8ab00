#pragma once
// Internal: two-class C-SVC with a linear kernel on small dense problems, as
// many small machines need it (margin influence analysis). It takes the steps
// of libsvm's svm_train for that case one for one: the same class order, the
// same kernel values (dot products summed in column order, held as float
// with the labels' signs), the same working-set choices, shrinking and
// stopping rule, so the support vectors, coefficients and rho come out as
// libsvm's. What differs is the bookkeeping: the kernel columns are formed
// from the dense rows and kept for the whole run, and the buffers are reused
// from one problem to the next.

#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <libsvm/svm.h>

#include <cstdint>
#include <vector>

namespace VLT {
namespace SVM {
namespace detail {

class VELTRANEDLL_EXPORT LinearSvc
{
public:
    // Whether the parameters ask for what this serves: C_SVC, linear kernel,
    // no probability estimates.
    static bool handles(const svm_parameter& param);

    // Trains on the rows of X (n x q) with the labels y (n, integral values).
    // False, with no machine, unless the labels form exactly two classes and
    // n is at most 2048 (all n^2 kernel values are kept).
    bool train(const arma::mat& X, const arma::vec& y, const svm_parameter& param);

    // The trained machine as libsvm's model holds it: support vectors (rows
    // of X) in the model's order, their coefficients, rho and the labels.
    const std::vector<arma::uword>& supportRows() const { return m_svRows; }
    const std::vector<double>& coefficients() const { return m_coef; }
    double rho() const { return m_rho; }
    int label(int k) const { return m_label[k]; }

    // 1 / |w|, w the support vectors of X weighted by their coefficients.
    double margin(const arma::mat& X) const;
    // svm_predict of the rows of T (m x q) with X the training rows.
    double predict(const arma::mat& X, const arma::mat& T, arma::uword row) const;

private:
    // The solver on the problem already laid out in the members.
    void solve(double Cp, double Cn, double eps, bool shrinking);
    const float* column(int i);
    int selectWorkingSet(int& outI, int& outJ);
    void doShrinking();
    bool beShrunk(int i, double Gmax1, double Gmax2) const;
    void reconstructGradient();
    double calculateRho() const;
    void swapIndex(int i, int j);
    double C(int i) const { return m_y[i] > 0 ? m_Cp : m_Cn; }
    bool upper(int i) const { return m_status[i] == 1; }
    bool lower(int i) const { return m_status[i] == 0; }
    void updateStatus(int i);

    // Problem in libsvm's class order.
    int m_l = 0;
    arma::uword m_n0 = 0;             // samples of the first class
    arma::uword m_q = 0;
    arma::mat m_Xp;                   // l x q  rows in class order
    std::vector<arma::uword> m_perm;  // class order -> row of X
    std::vector<double> m_kernel, m_v;// scratch of one kernel column
    // Kernel columns as libsvm's cache holds them: signed, float, entries in
    // position order (swapped along with the positions).
    std::vector<float> m_Q;           // l x l  column slots
    std::vector<int> m_slot;          // position -> slot of its column, -1 none yet
    std::vector<int> m_filled;        // slots in use
    // Solver state, by position (libsvm's swapped order).
    std::vector<int> m_pos;           // position -> class-order index
    std::vector<signed char> m_y;
    std::vector<char> m_status;       // 0 lower, 1 upper, 2 free
    std::vector<double> m_alpha, m_G, m_Gbar, m_p, m_QD;
    std::vector<double> m_yd, m_negy; // +-1 and -+1
    // All bits set where the position may rise (I_up) or fall (I_low).
    std::vector<std::uint64_t> m_upMask, m_lowMask;
    int m_active = 0;
    bool m_unshrink = false;
    // The gradient pass left -y G and its largest value (m_kernel) for the
    // next choice, on unchanged positions.
    bool m_upFresh = false;
    double m_freshGmax = 0.0;
    double m_Cp = 0.0, m_Cn = 0.0, m_eps = 0.0;
    double m_solvedRho = 0.0;

    // Machine.
    std::vector<arma::uword> m_svRows;
    std::vector<double> m_coef;
    double m_rho = 0.0;
    int m_label[2] = {0, 0};
};

// svcCV's accuracy (percent) of the rows of X with the labels y over the
// folds of cvIndex, unit weights, through svc: the same folds, pretreatment,
// machines and predictions. False where svc does not serve a fold (not two
// classes in its training rows) or svcCV would fail; the caller then takes
// svcCV itself.
VELTRANEDLL_EXPORT bool linearSvcAccuracyCV(LinearSvc& svc, const arma::mat& X, const arma::vec& y,
                                            const svm_parameter& param, const arma::Col<unsigned int>& cvIndex,
                                            CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                            double& accuracy);

} // namespace detail
} // namespace SVM
} // namespace VLT
