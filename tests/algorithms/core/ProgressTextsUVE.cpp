// Runs of the PLS UVE selections for the progress-text test; apart from it,
// as their records cannot share a source file with the PCR ones.
#include "ProgressTexts.h"

#include "varsel/PLS1MCUVE.h"
#include "varsel/PLS1UVE.h"

using namespace VLT;
using CDataPretreat::Center_Mean;
using CDataPretreat::Scale_None;

namespace progresstexts {

// Builds a list of named, deferred runs: nothing is computed here, and each entry calls its PLS
// selection only when invoked, handing on the caller's control, callback and user pointer. The
// entries hold d by reference, so the data must outlive the returned vector, while the local
// settings are captured by value because they end with this function.
std::vector<NamedRun> plsUveRuns(const Data& d)
{
    const CV_Type cv = CV_Custom;
    const CV_Y_Order order = CV_Y_Original;
    const auto nipals = PLS1::PLS_NIPALS;
    return {
        {"PLS-UVE", [&d, cv, order, nipals](auto& c, auto cb, void* u) {
             // A model local to the call lets an entry be run again without results left from
             // before.
             PLS1::PLS1_UVE m;
             return PLS1::plsuve(d.X, d.y, 6, 0.99, d.xOnes, d.yOne, m, 2, cv, order, 4, 1, d.folds, Center_Mean,
                                 Scale_None, nipals, c, cb, u);
         }},
        {"PLSDA-UVE", [&d, cv, order, nipals](auto& c, auto cb, void* u) {
             PLS1::PLS1_LDA_UVE m;
             // The discriminant run takes the class labels in place of d.y.
             return PLS1::plsldauve(d.X, d.classes, 6, 0.99, d.xOnes, d.yOne, 0, m, 2, cv, order, 4, 1, d.folds,
                                    Center_Mean, Scale_None, nipals, c, cb, u);
         }},
        {"OPLS-UVE", [&d, cv, order, nipals](auto& c, auto cb, void* u) {
             PLS1::OPLS1_UVE m;
             return PLS1::oplsuve(d.X, d.y, 6, 0.99, d.xOnes, d.yOne, m, 2, cv, order, 4, 1, d.folds, Center_Mean,
                                  Scale_None, nipals, c, cb, u);
         }},
        {"PLS-MCUVE", [&d, cv, order, nipals](auto& c, auto cb, void* u) {
             PLS1::PLS1_MCUVE m;
             // Unlike the other three, this call takes neither the custom folds nor the cv and
             // order settings.
             return PLS1::plsmcuve(d.X, d.y, 6, 2, 4, 0.8, m, d.xOnes, d.yOne, Center_Mean, Scale_None, nipals, c,
                                   cb, u);
         }},
    };
}

} // namespace progresstexts
