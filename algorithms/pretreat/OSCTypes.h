#pragma once
// Variant of orthogonal signal correction recorded with an OSC step. The
// correction itself does not read it; it travels with the step's parameters.

namespace VLT {
namespace CDataPretreat {

enum OSCMethod : int {
    OSC_Variant0 = 0,
    OSC_Variant1 = 1
};

} // namespace CDataPretreat
} // namespace VLT
