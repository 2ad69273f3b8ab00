#pragma once
// Internal: the smallest k-fold cross-validated RMSE of single-response PLS
// on many column subsets of one matrix, as plscv gives it, without its
// record. The cross-products of all columns are formed once; a subset's fold
// models then follow in covariance form from its block of them, downdated by
// each fold's left-out rows, so no subset is copied and no fold is refitted
// from its samples. Only the error per component count is kept. The same
// block gives the subset's regression vector on all samples.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

namespace VLT {
namespace detail {

class VELTRANEDLL_EXPORT SubsetCrossValidation
{
public:
    // Whether the form applies: a pretreatment that follows from sums, an
    // order that does not change between calls and cross-products that stay
    // within memory.
    static bool handles(arma::uword p, CV_Y_Order order, CDataPretreat::CenterMethod centering,
                        CDataPretreat::ScaleMethod scaling);

    // X (n x p) and y (n x 1) as plscv would receive them for every subset;
    // cvIndex labels the samples in the order `order` gives them. check (may
    // be empty) is called while the working copy and its cross-products are
    // formed; once it says stop, the constructor throws StoppedRun. X must
    // outlive the object: a fit or fold whose response does not vary or one
    // of whose components the form cannot decide (see judgeComponent) is
    // worked out by NIPALS on a copy of its rows of X instead, as plscv and
    // the fits on copies would; one whose sequence is spent keeps its fit
    // from there, as NIPALS does.
    SubsetCrossValidation(const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& cvIndex,
                          CV_Y_Order order, int ncomp, CDataPretreat::CenterMethod centering,
                          CDataPretreat::ScaleMethod scaling, const CheckPoint& check = CheckPoint());

    // Whether plscv would accept the columns V (at least two folds, every
    // fold training more samples than components) and the covariance form is
    // the cheaper one for their number.
    bool accepts(const arma::uvec& V) const { return accepts(V.n_elem); }
    bool accepts(arma::uword columns) const;

    // The cross-products of some columns (ascending), shared read-only.
    struct Block
    {
        arma::uvec cols;
        std::shared_ptr<const arma::mat> S;
        bool empty() const { return !S; }
    };

    // The block of the columns V. Entries whose two columns both lie in
    // `near` are copied from it: a walk's next subset mostly overlaps the
    // current one, whose small block is read far faster than the scattered
    // entries of all cross-products. Safe from several threads.
    Block block(const arma::uvec& V, const Block& near = Block()) const;

    // Smallest RMSECV over 1..A components of the columns V (A = min(n - 1,
    // |V| - 1, ncomp)): plscv's RMSECV_min up to rounding. Throws
    // std::runtime_error where plscv's fold fits fail.
    double smallestError(const arma::uvec& V) const { return smallestError(V, block(V)); }
    // The same from V's block.
    double smallestError(const arma::uvec& V, const Block& b) const;
    // Prediction error sums of squares of the left-out samples over 1..A
    // components: plscv's PRESS up to rounding (RMSECV = sqrt(PRESS / n)).
    arma::vec press(const arma::uvec& V, const Block& b) const;

    // A run's control, which press and smallestError look at between their
    // steps: a pause holds there, and once stop is raised they throw
    // StoppedRun.
    struct StoppedRun : std::exception
    {
        const char* what() const noexcept override { return "stopped"; }
    };
    void runUnder(const VLT_VeltraneDLL_Control_Data& control) { m_control = &control; }

    // Number of folds.
    arma::uword folds() const { return m_start.size() - 1; }
    // Squares of the left-out prediction errors over 1..A components of the
    // folds k0 .. k1 - 1 (A x (k1 - k0)), from V's block b, worked out on the
    // calling thread: a cross-validation can be shared out by fold ranges.
    // The numbers depend on the ranges, not on the threads.
    arma::mat foldSquares(const Block& b, arma::uword k0, arma::uword k1) const;
    // Smallest RMSECV from the squares of all folds (A x K), added in fold order.
    double smallestError(const arma::mat& squares) const;

    // Whether the all-sample fit of the columns V is cheaper here than on a
    // copy: within the same width as the cross-validations, where most of
    // the block comes from the current subset's block and serves the
    // candidate's block in turn.
    bool fits(const arma::uvec& V) const
    {
        return V.n_elem >= 2 && m_Z.n_rows >= 2 && 5 * V.n_elem <= 8 * m_Z.n_rows;
    }

    // Regression vector (|V|, in V's order) of a PLS1 fit with A components
    // of the columns V as given (no centring of their own) on y as given:
    // the last column of NIPALS's B up to rounding. Throws std::runtime_error
    // where NIPALS would.
    arma::vec coefficients(const arma::uvec& V) const { return coefficients(V, block(V)); }
    arma::vec coefficients(const arma::uvec& V, const Block& b) const;

    // The same worked out on the calling thread alone, for callers that run
    // many fits side by side: equal to coefficients() up to rounding.
    arma::vec coefficientsOnThread(const arma::uvec& V, const Block& b) const;

    // Regression vector (|V|, in V's order) of a PLS1 fit with up to ncomp
    // components of the columns V on the samples `rows` (caller's indices),
    // both centred and scaled on those samples as plscv pretreats a fold's
    // training samples: NIPALS's last column of B on that copy up to
    // rounding. Throws std::runtime_error where NIPALS would (fewer than two
    // samples or columns, a singular fit).
    arma::vec trainingCoefficients(const arma::uvec& V, const Block& b, const arma::uvec& rows) const;

    // First index of the smallest element; not-a-number is never chosen over
    // a number (as plscv picks its optimum).
    static arma::uword firstMinimum(const arma::vec& v);

    // Work on the cross-products in phases: every phase is a number of
    // items that may run side by side on any threads; next() sets up the
    // following phase once every item of the current one has ended and gives
    // its number of items, 0 once the work is done (the first call gives the
    // first phase). The numbers depend on the items alone, never on the
    // thread that runs one. A stop seen by an item throws StoppedRun.
    class VELTRANEDLL_EXPORT Phases
    {
    public:
        virtual ~Phases() = default;
        virtual std::size_t next() = 0;
        virtual void item(std::size_t i) = 0;
        // Every phase on the calling thread.
        void runHere();
    };

    // Whether the folds can be fitted from the cross-products of the columns
    // V whatever their number (accepts() without the width at which copies
    // are the cheaper form on one thread).
    bool acceptsAnyWidth(arma::uword columns) const;

    // What block() gives, into out once the phases are done.
    std::unique_ptr<Phases> blockInPhases(const arma::uvec& V, const Block& near, Block& out) const;
    // What smallestError(V, b) gives, into error once the phases are done.
    std::unique_ptr<Phases> errorInPhases(const Block& b, double& error) const;
    // What press(V, b) gives, into press once the phases are done.
    std::unique_ptr<Phases> pressInPhases(const Block& b, arma::vec& press) const;
    // What trainingCoefficients(V, b, rows) gives, into out once the phases
    // are done; throws as it does where the samples or columns are too few.
    std::unique_ptr<Phases> trainingCoefficientsInPhases(const arma::uvec& V, const Block& b, const arma::uvec& rows,
                                                         arma::vec& out) const;
    // What coefficients(V, b) gives, into out once the phases are done.
    std::unique_ptr<Phases> coefficientsInPhases(const arma::uvec& V, const Block& b, arma::vec& out) const;
    // Floating-point work of the cross-validation and of the fit on all
    // samples of a block of the given width.
    double crossValidationWork(arma::uword columns) const;
    double fitWork(arma::uword columns) const;

    // One training set of one subset (defined where it is used).
    struct Frame;
    class FitPhases;
    class BlockPhases;

private:
    arma::uword components(arma::uword pV) const;
    // The numbers of a handed-over fold or fit from NIPALS on a copy: the
    // squares of fold f's left-out errors with 1..A components of the
    // columns cols, fitted as plscv fits it; coefficients(V) and
    // trainingCoefficients(V, rows) (in V's order).
    arma::vec foldSquaresOnCopy(const arma::uvec& cols, arma::uword f, arma::uword A) const;
    arma::vec coefficientsOnCopy(const arma::uvec& V) const;
    arma::vec trainingCoefficientsOnCopy(const arma::uvec& V, const arma::uvec& rows) const;
    // The frame of the columns cols (ascending) trained on every sample but
    // the working rows `out` (ascending).
    void trainingFrame(const arma::uvec& cols, const arma::uvec& out, Frame& f) const;

    const VLT_VeltraneDLL_Control_Data* m_control = nullptr;
    const arma::mat* m_X;          // n x p  X as given, for the fits on copies
    arma::vec m_yIn;               // n      y as given
    arma::uvec m_perm;             // n      the sample order the labels refer to
    arma::Col<unsigned int> m_cvIndex, m_labels;
    arma::mat m_Z;                 // n x p  X centred (and scaled) on all samples, rows fold by fold
    arma::vec m_y;                 // n      y in the same row order
    arma::mat m_S;                 // p x p  Z'Z
    arma::rowvec m_c, m_s;         // 1 x p  centre and divisor of the working copy
    arma::rowvec m_sums, m_squares;// 1 x p  column sums and sums of squares of Z
    arma::rowvec m_Zy;             // 1 x p  y'Z
    std::vector<arma::uword> m_start;  // fold k: rows m_start[k] .. m_start[k + 1] - 1 are left out
    arma::uvec m_rowOf;            // n      working row of each of the caller's samples
    arma::uword m_ncomp;
    arma::uword m_minTraining;     // fewest training samples of a fold
    CDataPretreat::CenterMethod m_centering;
    CDataPretreat::ScaleMethod m_scaling;
    bool m_meanCentred, m_scaled;
};

} // namespace detail
} // namespace VLT
