// Times the MLR fit with the intercept (mean centring, no scaling) and its
// 10-fold cross-validation (interleaved folds) on random 10000 x 200 and
// 2000 x 500 tables, y = X b + 3 + randn, and on a nearly collinear
// 10000 x 200 table (condition 1e8 of its centred, unit-length columns: the
// solve by decomposition, which cuts its smallest directions), on one thread
// and on eight. Beside them numpy's lstsq on [1 X] and R's lm (bench_mlr.py,
// bench_mlr.R) on the same data and folds, after checking that their
// coefficients and left-out predictions equal ours. On the collinear table
// numpy solves on the centred unit-length columns with our cut (lm, which
// drops columns rather than directions, is not run there).
//   bench_mlr [--tsv] [--ours-only] [ROW...]
// ROW: a row's name (cv-2000x500-t8) or a group of them (fit, cv-10000x200,
// fit-collinear). --tsv prints "name<TAB>seconds" lines for scripts;
// PEERBENCH_RUNS sets the timed runs, PEERBENCH_THREADS the thread counts
// (default "1,8").
#include "../PeerBench.h"

#include "mlr/MLR.h"

#include <sstream>

namespace {

namespace CP = VLT::CDataPretreat;

std::vector<unsigned short> threadCounts()
{
    std::vector<unsigned short> counts;
    const char* given = std::getenv("PEERBENCH_THREADS");
    std::stringstream list(given ? given : "1,8");
    std::string item;
    while (std::getline(list, item, ','))
        if (std::atoi(item.c_str()) > 0)
            counts.push_back(static_cast<unsigned short>(std::atoi(item.c_str())));
    return counts;
}

// Coefficients ((p+1) x 1, intercept first) of the fit on all rows.
arma::mat fit(const arma::mat& X, const arma::vec& y)
{
    VLT::MLR::MLR_NoCV m;
    if (VLT::MLR::mlr(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m, true,
                      CP::Center_Mean, CP::Scale_None)
        != VLT::Success)
        return arma::mat();
    // On the columns as given: the intercept at X = 0, not at the centre.
    arma::mat b = m.BetaCoefficients.t();
    b(0) -= arma::as_scalar(m.xCent * b.rows(1, X.n_cols));
    return b;
}

// Left-out predictions (n x 1) of the 10-fold run.
arma::mat crossValidate(const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& folds)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::MLR::MLR_Model m;
    if (VLT::MLR::mlr(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m, true,
                      VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, folds, CP::Center_Mean, CP::Scale_None,
                      control, nullptr, nullptr)
        != VLT::Success)
        return arma::mat();
    return m.YPredictedValidation;
}

// n x p with the singular values of X M falling evenly in log from 1 to
// 1e-8 (M = Q diag(s) Q', Q a random rotation): every column a mixture of
// all directions, the smallest ones nearly shared.
arma::mat collinearTable(arma::uword n, arma::uword p)
{
    arma::mat Q, R;
    arma::qr_econ(Q, R, arma::mat(arma::randn(p, p)));
    const arma::vec s = arma::exp10(arma::linspace<arma::vec>(0.0, -8.0, p));
    return arma::mat(arma::randn(n, p)) * (Q * arma::diagmat(s) * Q.t());
}

double unitCondition(const arma::mat& X)
{
    arma::mat Z = X.each_row() - arma::mean(X, 0);
    Z.each_row() /= arma::sqrt(arma::sum(arma::square(Z), 0));
    return arma::cond(Z);
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    bool tsv = false;
    const std::vector<std::string> asked = peerbench::askedRows(argc, argv, tsv);
    const std::vector<unsigned short> threads = threadCounts();
    bool ok = true;
    struct Table
    {
        arma::uword n, p;
        bool collinear;
    };
    for (const Table shape : {Table{10000, 200, false}, Table{2000, 500, false}, Table{10000, 200, true}}) {
        const std::string size =
            shape.collinear ? "collinear" : std::to_string(shape.n) + "x" + std::to_string(shape.p);
        std::vector<std::string> rows;
        for (const char* kind : {"fit", "cv"})
            for (const unsigned short t : threads)
                if (peerbench::chosen(std::string(kind) + "-" + size + "-t" + std::to_string(t), asked))
                    rows.push_back(std::string(kind) + "-" + size + "-t" + std::to_string(t));
        if (rows.empty())
            continue;
        arma::arma_rng::set_seed(165);
        const arma::mat X = shape.collinear ? collinearTable(shape.n, shape.p) : arma::mat(arma::randn(shape.n, shape.p));
        const arma::vec y = 3.0 + X * arma::randn(shape.p) + arma::randn(shape.n);
        arma::Col<unsigned int> folds(shape.n);
        for (arma::uword i = 0; i < shape.n; ++i)
            folds(i) = static_cast<unsigned int>(i % 10);
        if (!tsv) {
            std::printf("MLR with the intercept, %s %llux%llu, mean centring; load %s; median of %d\n",
                        shape.collinear ? "nearly collinear" : "random", static_cast<unsigned long long>(shape.n),
                        static_cast<unsigned long long>(shape.p), foldbench::load().c_str(), peerbench::runs());
            if (shape.collinear)
                std::printf("condition of the centred, unit-length columns %.3g\n", unitCondition(X));
        }

        const std::string folder = peerbench::scratchFolder();
        ok = peerbench::writeRows(folder + "/X.f64", X) && peerbench::writeRows(folder + "/y.f64", y) && ok;
        std::vector<std::string> peerRows(threads.size());
        for (const std::string& row : rows) {
            const bool cv = row.compare(0, 3, "cv-") == 0;
            const unsigned short t = static_cast<unsigned short>(std::atoi(row.substr(row.rfind('t') + 1).c_str()));
            foldbench::capThreads(t);
            arma::mat answer;
            // One untimed run first: the table's generation just before left
            // BLAS's threads spinning, and the first run faults in its memory.
            answer = cv ? crossValidate(X, y, folds) : fit(X, y);
            const double seconds = peerbench::medianOf3([&] { answer = cv ? crossValidate(X, y, folds) : fit(X, y); });
            if (answer.is_empty()) {
                ok = false;
                std::printf(tsv ? "%s\tfailed\n" : "%-18s failed\n", row.c_str());
                continue;
            }
            if (tsv)
                std::printf("%s\t%.4f\n", row.c_str(), seconds);
            else
                std::printf("%-18s %d threads: this program %.4f s\n", row.c_str(), VLT::openmpThreadCount(),
                            seconds);
            std::fflush(stdout);
            ok = peerbench::writeRows(folder + "/" + row + ".f64", answer) && ok;
            const std::size_t at = static_cast<std::size_t>(
                std::find(threads.begin(), threads.end(), t) - threads.begin());
            peerRows[at] += " " + row;
        }
        foldbench::capThreads(0);
        // Each thread count in a peer process of its own, its BLAS capped from the start.
        for (std::size_t i = 0; i < threads.size(); ++i) {
            if (peerRows[i].empty())
                continue;
            const std::string args =
                std::to_string(shape.n) + " " + std::to_string(shape.p) + (tsv ? " tsv" : " text") + peerRows[i];
            const std::string cap = "env OPENBLAS_NUM_THREADS=" + std::to_string(threads[i])
                                    + " OMP_NUM_THREADS=" + std::to_string(threads[i]) + " ";
            ok = peerbench::runPeer("bench_mlr.py", folder, args, (cap + "/usr/bin/python3").c_str()) && ok;
            if (!shape.collinear)
                ok = peerbench::runPeer("bench_mlr.R", folder, args, (cap + "/usr/bin/Rscript").c_str()) && ok;
        }
        peerbench::removeFolder(folder);
    }
    return ok ? 0 : 1;
}
