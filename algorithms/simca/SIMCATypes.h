#pragma once
// Types shared by the SIMCA routine and the nodes that hand it class models.

namespace VLT {
namespace SIMCA {

// Kind of record behind each untyped class-model pointer. 0 is the record of a
// cross-validated PCA model; 1 to 4 are further model kinds the routine accepts.
enum SIMCA_SubModelType : int {
    SubModel_PCA = 0
};

} // namespace SIMCA
} // namespace VLT
