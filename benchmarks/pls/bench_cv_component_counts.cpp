// Cross-validated PLS1, PLS-DA, PLS2 and PLS2-DA (NIPALS, mean centring but
// in the offset block) on N(0, 1) tables, leave-one-out and 10 folds, from
// few components to the most a table allows: where the fold forms go on in covariance form and
// where they hand folds over to NIPALS on the rows, the cost shows at the
// high counts. Each run is a child process; a row prints the median and the
// fastest of its repeats and a checksum of its cross-validated error curve
// (the sum over the counts of the RMSE of the left-out predictions), so that
// builds of different commits can be set side by side.
//
//   bench_cv_component_counts [--rows issue|grid|offset|pastend|all] [--threads 8,1]
//       [--repeat 3] [--family PLS1] [--route loo|10] [--shape 1000x200]
//       [--counts 10,40] [--offset "+1e4 uncentred"] [--folds] [--warm]
//       [--save DIR] [--against DIR]
//
// --rows issue (default): the rows of the speed table; grid: every family x
// route x table x {10, 40, 100, most}; offset: 1000 x 200 plus 1e4 and 1e6,
// uncentred and mean-centred (--offset picks one); pastend: PLS1 and PLS-DA
// at the count where each table's sequence ends, one past it and some past
// it (a count past the end should cost what the end costs); --threads:
// thread counts of the rows
// that take the run's own (the issue rows fix some to 1); --folds: the
// fold-by-fold route (each fold the plain fit) instead of the default one;
// --warm: each timed run is the second in its process (a program's later
// runs), not the first;
// --save DIR writes each row's curve there, --against DIR prints the largest
// difference from a curve saved there (the responses' spread is 1). Pin the
// process (taskset -c 0-7) for rows of 8 threads.
#include "../FoldBench.h"

#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

namespace {

namespace CP = VLT::CDataPretreat;

enum class Family { PLS1, PLSDA, PLS2, PLS2DA };
const char* name(Family f)
{
    switch (f) {
    case Family::PLS1: return "PLS1";
    case Family::PLSDA: return "PLS-DA";
    case Family::PLS2: return "PLS2";
    case Family::PLS2DA: return "PLS2-DA";
    }
    return "";
}

struct Row
{
    Family family;
    bool loo;        // leave-one-out, else 10 systematic folds
    arma::uword n, p;
    arma::uword A;   // 0: the most the table allows
    int threads;     // 0: each of --threads
    // Rows of the offset block: the table plus this offset, and left
    // uncentred or mean-centred.
    double offset = 0.0;
    bool uncentred = false;
};

struct Table
{
    arma::mat X, y, Y3, twoClasses, threeClasses;
};

Table makeTable(arma::uword n, arma::uword p)
{
    Table t;
    arma::arma_rng::set_seed(169);
    t.X = arma::randn(n, p);
    t.y = arma::randn(n, 1);
    t.Y3 = arma::join_rows(t.y, arma::randn(n, 2));
    t.twoClasses = arma::sign(t.y + 1e-300);
    t.threeClasses.set_size(n, 1);
    for (arma::uword i = 0; i < n; ++i)
        t.threeClasses(i) = t.y(i) < -0.43 ? 1.0 : t.y(i) < 0.43 ? 2.0 : 3.0;
    return t;
}

// The most components the route allows: every fold keeps more training
// samples than components, and no more than p - 1.
arma::uword most(const Row& r)
{
    const arma::uword train = r.loo ? r.n - 1 : r.n - (r.n + 9) / 10;
    return std::min(r.p - 1, train - 1);
}

// The curve: RMSE of the left-out predictions against what the model
// predicts (the response, the class codes or the class indicators), one
// entry a component count.
arma::vec curveOf(const arma::cube& pred, const arma::mat& target)
{
    arma::vec c(pred.n_slices, arma::fill::value(-1.0));
    if (pred.n_rows != target.n_rows || pred.n_cols != target.n_cols)
        return c;
    for (arma::uword a = 0; a < pred.n_slices; ++a)
        c(a) = std::sqrt(arma::accu(arma::square(pred.slice(a) - target)) / static_cast<double>(target.n_elem));
    return c;
}

arma::mat indicators(const arma::mat& codes)
{
    const arma::vec u = arma::unique(arma::vec(codes.col(0)));
    arma::mat out(codes.n_rows, u.n_elem, arma::fill::zeros);
    for (arma::uword i = 0; i < codes.n_rows; ++i)
        for (arma::uword g = 0; g < u.n_elem; ++g)
            if (codes(i) == u(g))
                out(i, g) = 1.0;
    return out;
}

// The row's table: X plus the row's offset (made before the run, so that
// the time is the fit's alone).
arma::vec run(const Row& r, const Table& t, arma::uword A)
{
    VLT_VeltraneDLL_Control_Data c;
    const CP::CenterMethod centre = r.uncentred ? CP::Center_None : CP::Center_Mean;
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    const arma::rowvec ones = arma::ones<arma::rowvec>(p);
    arma::Col<unsigned int> index;
    const VLT::CV_Type kind = r.loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123;
    const int k = r.loo ? static_cast<int>(n) : 10;
    VLT::Gfun::makeCVindex(kind, k, 1, static_cast<int>(n), index);
    const int a = static_cast<int>(A);
    switch (r.family) {
    case Family::PLS1: {
        VLT::PLS1::PLS1_Model m;
        if (VLT::PLS1::pls(t.X, t.y, ones, arma::ones<arma::rowvec>(1), m, a, kind, VLT::CV_Y_Original, k, 1, index,
                           centre, CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr)
            != VLT::Success)
            return arma::vec();
        return curveOf(m.YPredictedValidation, t.y);
    }
    case Family::PLSDA: {
        VLT::PLS1::PLS1_LDA m;
        if (VLT::PLS1::plslda(t.X, t.twoClasses, ones, m, a, kind, VLT::CV_Y_Original, k, 1, index,
                              centre, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr)
            != VLT::Success)
            return arma::vec();
        return curveOf(m.YPredictedValidation, t.twoClasses);
    }
    case Family::PLS2: {
        VLT::PLS2::PLS2_Model m;
        if (VLT::PLS2::pls(t.X, t.Y3, ones, arma::ones<arma::rowvec>(3), m, a, kind, VLT::CV_Y_Original, k, 1,
                           index, centre, CP::Scale_None, VLT::PLS2::PLS_NIPALS, c, nullptr, nullptr)
            != VLT::Success)
            return arma::vec();
        return curveOf(m.YPredictedValidation, t.Y3);
    }
    case Family::PLS2DA: {
        VLT::PLS2::PLS2_LDA m;
        if (VLT::PLS2::plslda(t.X, t.threeClasses, ones, m, a, kind, VLT::CV_Y_Original, k, 1, index,
                              centre, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, c, nullptr, nullptr)
            != VLT::Success)
            return arma::vec();
        return curveOf(m.YPredictedValidation, indicators(t.threeClasses));
    }
    }
    return arma::vec();
}

std::vector<Row> issueRows()
{
    std::vector<Row> rows;
    for (arma::uword A : {60, 80, 100, 0})
        rows.push_back({Family::PLS1, true, 1000, 200, A, 0});
    rows.push_back({Family::PLS1, true, 1000, 200, 100, 1});
    rows.push_back({Family::PLSDA, true, 1000, 200, 100, 0});
    for (arma::uword A : {50, 100})
        rows.push_back({Family::PLS1, false, 200, 3000, A, 0});
    rows.push_back({Family::PLS2, false, 1000, 200, 100, 0});
    rows.push_back({Family::PLS2DA, false, 1000, 200, 100, 0});
    return rows;
}

std::vector<Row> gridRows()
{
    std::vector<Row> rows;
    for (Family f : {Family::PLS1, Family::PLSDA, Family::PLS2, Family::PLS2DA})
        for (bool loo : {true, false})
            for (const foldbench::Shape s : {foldbench::Shape{1000, 200}, foldbench::Shape{200, 3000}})
                for (arma::uword A : {10, 40, 100, 0})
                    rows.push_back({f, loo, s.n, s.p, A, 0});
    return rows;
}

// The offset block: 1000 x 200 noise plus 1e4 and 1e6, uncentred, beside
// the same tables mean-centred (what the uncentred folds are held to); the
// four families, leave-one-out and 10 folds, 10, 40, 100 components and the
// most.
std::vector<Row> offsetRows()
{
    std::vector<Row> rows;
    for (Family f : {Family::PLS1, Family::PLSDA, Family::PLS2, Family::PLS2DA})
        for (bool loo : {true, false})
            for (double offset : {1e4, 1e6})
                for (bool uncentred : {true, false})
                    for (arma::uword A : {10, 40, 100, 0}) {
                        Row r{f, loo, 1000, 200, A, 0};
                        r.offset = offset;
                        r.uncentred = uncentred;
                        rows.push_back(r);
                    }
    return rows;
}

// Past the response's end: the fit of 1000 x 200 noise ends at 33
// components, that of 200 x 3000 at 21 (the folds' within a few of those).
std::vector<Row> pastTheEndRows()
{
    std::vector<Row> rows;
    for (Family f : {Family::PLS1, Family::PLSDA})
        for (bool loo : {true, false}) {
            for (arma::uword A : {33, 34, 40})
                rows.push_back({f, loo, 1000, 200, A, 0});
            for (arma::uword A : {21, 22, 40})
                rows.push_back({f, loo, 200, 3000, A, 0});
        }
    return rows;
}

using foldbench::numbers;

// "+1e4 uncentred", "+1e6 centred"; empty outside the offset block.
std::string offsetName(const Row& r)
{
    if (r.offset == 0.0)
        return "";
    std::ostringstream k;
    k << "+" << r.offset << (r.uncentred ? " uncentred" : " centred");
    return k.str();
}

std::string rowKey(const Row& r, arma::uword A, int threads)
{
    std::ostringstream k;
    k << name(r.family) << (r.loo ? "_loo_" : "_10folds_") << r.n << "x" << r.p << "_A" << A << "_t" << threads;
    if (r.offset != 0.0)
        k << "_plus" << r.offset << (r.uncentred ? "_uncentred" : "_centred");
    return k.str();
}

} // namespace

int main(int argc, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    std::string rowsKind = "issue", familyFilter, routeFilter, shapeFilter, offsetFilter, saveDir, againstDir;
    std::vector<long> threadList = {8}, counts;
    int repeats = 3;
    bool folds = false, warm = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--rows") rowsKind = value();
        else if (arg == "--threads") threadList = numbers(value());
        else if (arg == "--repeat") repeats = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--family") familyFilter = value();
        else if (arg == "--route") routeFilter = value();
        else if (arg == "--shape") shapeFilter = value();
        else if (arg == "--offset") offsetFilter = value();
        else if (arg == "--counts") counts = numbers(value());
        else if (arg == "--folds") folds = true;
        else if (arg == "--warm") warm = true;
        else if (arg == "--save") saveDir = value();
        else if (arg == "--against") againstDir = value();
        else {
            std::fprintf(stderr, "unknown argument %s (see the head of the source)\n", arg.c_str());
            return 2;
        }
    }
    std::vector<Row> rows;
    if (rowsKind == "issue" || rowsKind == "all")
        rows = issueRows();
    if (rowsKind == "grid" || rowsKind == "all") {
        const std::vector<Row> g = gridRows();
        rows.insert(rows.end(), g.begin(), g.end());
    }
    if (rowsKind == "offset" || rowsKind == "all") {
        const std::vector<Row> o = offsetRows();
        rows.insert(rows.end(), o.begin(), o.end());
    }
    if (rowsKind == "pastend" || rowsKind == "all") {
        const std::vector<Row> e = pastTheEndRows();
        rows.insert(rows.end(), e.begin(), e.end());
    }
    std::printf("PLS cross-validation by component count, N(0, 1) tables, mean centring, NIPALS, %s route%s; load %s; "
                "OMP_WAIT_POLICY %s; %d processors; median and fastest of %d\n",
                folds ? "fold-by-fold" : "default", warm ? ", second run of each process" : "", foldbench::load().c_str(),
                VLT::openMPWaitIsPassive() ? "passive" : "default", VLT::openmpThreadCount(), repeats);
    std::printf("%-8s %-8s %-9s %4s %7s %9s %9s   %-22s %s\n", "family", "route", "table", "A", "threads", "median",
                "fastest", "checksum", againstDir.empty() ? "" : "vs saved");
    int status = 0;
    std::map<std::pair<arma::uword, arma::uword>, Table> tables;
    std::map<std::tuple<arma::uword, arma::uword, double>, Table> shiftedTables;
    for (const Row& r : rows) {
        if (!familyFilter.empty() && familyFilter != name(r.family))
            continue;
        if (!routeFilter.empty() && routeFilter != (r.loo ? "loo" : "10"))
            continue;
        if (!offsetFilter.empty() && (r.offset == 0.0 || offsetFilter != offsetName(r)))
            continue;
        char shape[32];
        std::snprintf(shape, sizeof shape, "%llux%llu", static_cast<unsigned long long>(r.n),
                      static_cast<unsigned long long>(r.p));
        if (!shapeFilter.empty() && shapeFilter != shape)
            continue;
        const arma::uword A = r.A == 0 ? most(r) : std::min(r.A, most(r));
        // --counts names counts as the rows do (0 for the most) or as they come out.
        const auto named = [&](long c) { return c == static_cast<long>(r.A) || c == static_cast<long>(A); };
        if (!counts.empty() && std::none_of(counts.begin(), counts.end(), named))
            continue;
        auto found = tables.find({r.n, r.p});
        if (found == tables.end())
            found = tables.emplace(std::make_pair(r.n, r.p), makeTable(r.n, r.p)).first;
        if (r.offset != 0.0 && shiftedTables.find({r.n, r.p, r.offset}) == shiftedTables.end()) {
            Table shifted = found->second;
            shifted.X += r.offset;
            shiftedTables.emplace(std::make_tuple(r.n, r.p, r.offset), std::move(shifted));
        }
        const Table& t = r.offset != 0.0 ? shiftedTables.at({r.n, r.p, r.offset}) : found->second;
        const std::vector<long> threadsOfRow = r.threads > 0 ? std::vector<long>{r.threads} : threadList;
        for (const long threads : threadsOfRow) {
            const std::string key = rowKey(r, A, static_cast<int>(threads));
            const std::string file = saveDir.empty() ? std::string() : saveDir + "/" + key + ".txt";
            std::vector<double> seconds;
            double check = 0.0;
            for (int k = 0; k < repeats; ++k) {
                const foldbench::Outcome o =
                    foldbench::inChild(static_cast<unsigned short>(threads), !folds, [&] {
                        const arma::vec curve = run(r, t, A);
                        if (curve.is_empty() || curve.min() < 0.0)
                            return -1.0;
                        if (!file.empty() && k == 0)
                            curve.save(file, arma::raw_ascii);
                        return arma::accu(curve);
                    }, warm);
                if (o.seconds < 0.0 || o.check < 0.0) {
                    status = 1;
                    break;
                }
                seconds.push_back(o.seconds);
                check = o.check;
            }
            if (seconds.empty()) {
                std::printf("%-8s %-8s %-9s %4llu %7ld   failed\n", name(r.family), r.loo ? "LOO" : "10 folds", shape,
                            static_cast<unsigned long long>(A), threads);
                continue;
            }
            std::vector<double> sorted = seconds;
            std::sort(sorted.begin(), sorted.end());
            std::string against;
            if (!againstDir.empty()) {
                arma::vec saved, now;
                const std::string theirs = againstDir + "/" + key + ".txt";
                if (!file.empty() && saved.load(theirs, arma::raw_ascii) && now.load(file, arma::raw_ascii)
                    && saved.n_elem == now.n_elem) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%.2e", arma::abs(saved - now).max());
                    against = text;
                } else {
                    against = file.empty() ? "(give --save too)" : "(no saved curve)";
                }
            }
            std::printf("%-8s %-8s %-9s %4llu %7ld %9.5f %9.5f   %-22.15g %s%s\n", name(r.family),
                        r.loo ? "LOO" : "10 folds", shape, static_cast<unsigned long long>(A), threads,
                        sorted[sorted.size() / 2], sorted.front(), check, against.c_str(), offsetName(r).c_str());
            std::fflush(stdout);
        }
    }
    return status;
}
