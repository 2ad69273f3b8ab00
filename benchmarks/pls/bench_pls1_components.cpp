// Cross-validated PLS1 and two-class PLS-DA of random 1000 x 200 (y = randn,
// the classes its sign; mean centring) with 10 contiguous folds and leave
// one out, at 10, 20, 40, 100 and 899 components: random data spend their
// PLS sequence in some forty, so the last rows run past it (899, the
// dialogs' top, is cut to 199). The wide rows take random 200 x 3000 the
// same way with 10 contiguous folds, up to 179 components, all a fold's 180
// samples hold. Beside them scikit-learn's PLSRegression and R's plsr on the
// same folds (bench_pls1_components.py, .R), after checking that their
// left-out predictions with the first components equal ours.
//   bench_pls1_components [--tsv] [--ours-only] [ROW...]
// ROW: a row's name (plsda-loo-100) or a group of them (pls1, pls1-k10, pls1-wide). --tsv
// prints "name<TAB>seconds" lines for scripts; PEERBENCH_RUNS sets the timed runs.
#include "../PeerBench.h"

#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"

namespace {

namespace CP = VLT::CDataPretreat;

struct Row
{
    std::string name;
    bool discriminant, leaveOneOut;
    int components;
};

// A random table and the rows run on it.
struct Table
{
    arma::uword n, p;
    std::vector<Row> rows;
};

std::vector<Table> tables()
{
    Table square{1000, 200, {}};
    for (const bool da : {false, true})
        for (const bool loo : {false, true})
            for (const int A : {10, 20, 40, 100, 899})
                square.rows.push_back({std::string(da ? "plsda" : "pls1") + (loo ? "-loo-" : "-k10-")
                                           + std::to_string(A),
                                       da, loo, A});
    Table wide{200, 3000, {}};
    for (const int A : {10, 20, 100, 179})
        wide.rows.push_back({"pls1-wide-" + std::to_string(A), false, false, A});
    wide.rows.push_back({"plsda-wide-20", true, false, 20});
    return {square, wide};
}

// The run's left-out predictions (n x A), empty where it failed.
arma::mat crossValidate(const arma::mat& X, const arma::vec& y, const Row& row)
{
    const arma::uword n = X.n_rows;
    const VLT::CV_Type type = row.leaveOneOut ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
    const int k = row.leaveOneOut ? static_cast<int>(n) : 10;
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(type, k, 1, static_cast<int>(n), index);
    VLT_VeltraneDLL_Control_Data control;
    arma::cube cv;
    VLT::Result r;
    if (row.discriminant) {
        VLT::PLS1::PLS1_LDA m;
        r = VLT::PLS1::plslda(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), m, row.components, type,
                              VLT::CV_Y_Original, k, 1, index, CP::Center_Mean, CP::Scale_None, 0,
                              VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        cv = m.YPredictedValidation;
    } else {
        VLT::PLS1::PLS1_Model m;
        r = VLT::PLS1::pls(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m,
                           row.components, type, VLT::CV_Y_Original, k, 1, index, CP::Center_Mean, CP::Scale_None,
                           VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        cv = m.YPredictedValidation;
    }
    if (r != VLT::Success)
        return arma::mat();
    return arma::reshape(arma::vectorise(cv), cv.n_rows, cv.n_slices);
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    bool tsv = false;
    const std::vector<std::string> asked = peerbench::askedRows(argc, argv, tsv);
    bool ok = true;
    for (const Table& table : tables()) {
        const arma::uword n = table.n, p = table.p;
        if (std::none_of(table.rows.begin(), table.rows.end(),
                         [&](const Row& row) { return peerbench::chosen(row.name, asked); }))
            continue;
        arma::arma_rng::set_seed(4242);
        const arma::mat X = arma::randn(n, p);
        const arma::vec y = arma::randn(n);
        const arma::vec codes = arma::sign(y);
        if (!tsv)
            std::printf("PLS1 and PLS-DA cross-validation, random %llu x %llu, y = randn, mean centring; %d threads;"
                        " load %s; median of %d\n",
                        static_cast<unsigned long long>(n), static_cast<unsigned long long>(p),
                        VLT::openmpThreadCount(), foldbench::load().c_str(), peerbench::runs());

        const std::string folder = peerbench::scratchFolder();
        ok = peerbench::writeRows(folder + "/X.f64", X) && peerbench::writeRows(folder + "/y.f64", y)
             && peerbench::writeRows(folder + "/codes.f64", codes) && ok;
        std::string peerRows;
        for (const Row& row : table.rows) {
            if (!peerbench::chosen(row.name, asked))
                continue;
            const arma::vec& response = row.discriminant ? codes : y;
            arma::mat pred;
            const double seconds = peerbench::medianOf3([&] { pred = crossValidate(X, response, row); });
            if (pred.is_empty()) {
                ok = false;
                std::printf(tsv ? "%s\tfailed\n" : "%-16s failed\n", row.name.c_str());
                continue;
            }
            if (tsv)
                std::printf("%s\t%.4f\n", row.name.c_str(), seconds);
            else
                std::printf("%-16s %d components: this program %.4f s\n", row.name.c_str(),
                            static_cast<int>(pred.n_cols), seconds);
            std::fflush(stdout);
            // The peers check the first components, short of the end of the sequence.
            const arma::uword checked = std::min<arma::uword>(pred.n_cols, 10);
            ok = ok && peerbench::writeRows(folder + "/pred-" + row.name + ".f64", pred.head_cols(checked));
            peerRows += " " + row.name + ":" + std::to_string(pred.n_cols) + ":" + std::to_string(checked);
        }
        if (!peerRows.empty()) {
            const std::string args = std::to_string(n) + " " + std::to_string(p) + (tsv ? " tsv" : " text") + peerRows;
            ok = peerbench::runPeer("bench_pls1_components.py", folder, args) && ok;
            ok = peerbench::runPeer("bench_pls1_components.R", folder, args, "/usr/bin/Rscript") && ok;
        }
        peerbench::removeFolder(folder);
    }
    return ok ? 0 : 1;
}
