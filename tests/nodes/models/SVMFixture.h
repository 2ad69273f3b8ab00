/*
 * Builds a heap-allocated SVC or SVR command from one fixed set of libsvm parameters, in which
 * only the SVM type varies.
 */
#pragma once
// SVC and SVR commands with an RBF kernel and five systematic folds.

#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"

#include <libsvm/svm.h>

#include <type_traits>

namespace svmtest {

using namespace VLT::Interfaces;

inline svm_parameter parameters(int type)
{
    // The braces zero the fields not set below, among them the class-weight count and its
    // pointers.
    svm_parameter p{};
    p.svm_type = type;
    p.kernel_type = RBF;
    p.degree = 3;
    p.gamma = 0.25;
    p.cache_size = 100;
    p.eps = 1e-3;
    p.C = 10;
    p.nu = 0.5;
    p.p = 0.1;
    p.shrinking = 1;
    return p;
}

// The caller receives a raw pointer and owns the command.
template <class Command>
Command* svmCommand(int type)
{
    auto* c = new Command();
    // The SVR setParm takes one row vector more than the other. if constexpr discards the branch
    // that does not fit Command, so neither signature has to accept the other's arguments.
    if constexpr (std::is_same_v<Command, NodeCommandModelSVR>)
        c->setParm(parameters(type), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, arma::Col<unsigned int>(),
                   arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);
    else
        c->setParm(parameters(type), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, arma::Col<unsigned int>(),
                   arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);
    return c;
}

} // namespace svmtest
