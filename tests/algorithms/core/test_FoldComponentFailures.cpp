// A cross-validation whose fold models cannot form their components fails
// and says why, on every path the folds take (the fold cross-products of a
// tall table, and each fold's own fit of a wide one).
#include "CrossValidationFamilies.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

struct Messages
{
    std::vector<std::string> texts;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        static_cast<Messages*>(user)->texts.push_back(data->message);
    }
    bool said(const std::string& part) const
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
};

} // namespace

TEST(FoldComponentFailures, AConstantResponseFailsTheRunWithAReason)
{
    // A constant response leaves nothing for any component to fit: its
    // residual is exactly zero once centred.
    for (const arma::uword p : {12u, 150u}) {
        foldengine::Case c = foldengine::makeCase("case", foldengine::structured(60, p, 61), CP::Scale_None,
                                                  foldengine::interleaved(60, 4), false);
        c.y.fill(2.0);
        for (const foldengine::CvFamily& f : foldengine::cvFamilies(c, CP::Scale_None, VLT::CV_Custom, false)) {
            if (f.name != "PLS1" && f.name != "OPLS" && f.name != "OPLS2")
                continue;
            SCOPED_TRACE(f.name + ", " + std::to_string(p) + " variables");
            VLT_VeltraneDLL_Control_Data control;
            Messages messages;
            EXPECT_EQ(f(control, &Messages::callback, &messages), VLT::Failed);
            EXPECT_TRUE(messages.said("A component could not be formed"));
        }
    }
}
